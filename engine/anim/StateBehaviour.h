#pragma once

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/content/ConfigAsset.h"

namespace engine {

class Animator;
class TypeInfo;

// Code attached to a state of an animator controller. A behaviour is a registered type
// derived from StateBehaviour (its base in the ENGINE_TYPE block), named in the controller
// by its full type name with optional field values:
//
//     ENGINE_TYPE(Demo::IdleVariation, "Demo.IdleVariation", engine::StateBehaviour, FIELD(variants))
//     "behaviours": ["Demo.IdleVariation"]  or  [{"type": "Demo.IdleVariation", "fields": {"variants": 4}}]
//
// Each animator gets its own instances, copied from the controller's, so a behaviour may keep
// state per animator. Callbacks run inside the animator's advance at FrameHook::TimedState.
class StateBehaviour : public ConfigAsset {
public:
    // The state has been entered: Play, enabling, a reset, or the start of a transition to it.
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    // The state has been left: the end of a transition away from it, or a Play of another state.
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}

    // The behaviour's registered type. (It hides ConfigAsset::Type, which only assets loaded
    // from their own file carry.)
    const TypeInfo& Type() const { return *behaviourType_; }

private:
    friend class ControllerReader;
    friend class Animator;
    const TypeInfo* behaviourType_ = nullptr;
};

} // namespace engine
