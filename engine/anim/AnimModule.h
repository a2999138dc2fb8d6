#pragma once

#include "engine/core/Engine.h"

#include <cstdint>
#include <vector>

namespace engine {

class Animator;
class Animation;

// Per-engine animation state: the enabled animators and legacy animations, each list in
// creation order, advanced at FrameHook::TimedState on scaled time. An animator enabled during
// the pass (by an event or a behaviour) waits for the next frame.
class AnimModule final : public EngineModule {
public:
    explicit AnimModule(Engine& engine);
    static AnimModule& Current();

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(Animation& animation);
    void Remove(Animation& animation);

    size_t AnimatorCount() const;

private:
    template <typename T>
    struct List {
        std::vector<T*> entries; // by creation order; removed entries are null until compacted
        size_t holes = 0;
        void Add(T& item);
        void Remove(T& item);
        void Compact();
    };
    void Advance();

    List<Animator> animators_;
    List<Animation> animations_;
    std::vector<Animator*> addedAnimators_;   // enabled during a pass
    std::vector<Animation*> addedAnimations_;
    bool advancing_ = false;
};

} // namespace engine
