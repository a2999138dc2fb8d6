#include "engine/core/Engine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Made the first time the outer module's hook runs, inside that hook.
class Inner final : public EngineModule {
public:
    explicit Inner(Engine& engine) {
        for (int i = 0; i < 64; ++i) // enough to grow the hook list several times over
            engine.AddHook(FrameHook::TimedState, [] {});
        engine.AddHook(FrameHook::TimedState, [] { Calls().push_back("inner"); });
    }
};

class Outer final : public EngineModule {
public:
    explicit Outer(Engine& engine) {
        engine.AddHook(FrameHook::TimedState, [&engine] {
            Calls().push_back("outer");
            engine.Module<Inner>();
        });
    }
};

} // namespace

TEST(Modules, AModuleMadeInsideAHookAddsHooksThatRunInTheSamePass) {
    Calls().clear();
    Engine engine;
    engine.Module<Outer>();
    engine.Step(1.0 / 64);
    engine.Step(1.0 / 64);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"outer", "inner", "outer", "inner"}));
}
