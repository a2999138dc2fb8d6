/*
 * Holds the call list shared by the recording components and registers the core tests' component
 * types.
 */
#include "EngineTestSupport.h"

#include "engine/core/Registration.h"

namespace test {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// The label is set after AddComponent returns, so anything recorded during that call carries the
// default label.
Recorder& AddRecorder(engine::Object& object, std::string label) {
    auto& recorder = object.AddComponent<Recorder>();
    recorder.label = std::move(label);
    return recorder;
}

} // namespace test

ENGINE_TYPE(test::Recorder, "Test.Recorder", engine::Component, FIELD(label));
ENGINE_TYPE(test::Counter, "Test.Counter", engine::Component, FIELD(updates));
ENGINE_TYPE(test::Thrower, "Test.Thrower", engine::Component, FIELD(throwOnCreate), FIELD(throwOnUpdate));
ENGINE_TYPE(test::Hooked, "Test.Hooked", test::Recorder);
