#pragma once

// Registered stand-ins for the animator's tests: an event receiver and state behaviours.

#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace animtest {

// Everything the stand-ins saw, as "label.What@frame" or "label.What".
std::vector<std::string>& Calls();

class EventReceiver : public engine::Component {
public:
    std::string label = "receiver";
    std::function<void()> onPop; // runs inside OnPop, to act from an event

    void OnPop();
    void OnHalf();
    void OnEnd();
    void Fail();          // throws
    void Takes(int) {}    // a method with an argument cannot receive an event
};

class StateRecorder : public engine::StateBehaviour {
public:
    std::string label = "state";
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};

// Picks a blend when its state is entered, as an idle variation would.
class BlendPicker : public engine::StateBehaviour {
public:
    float blend = 3;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};

} // namespace animtest
