/*
 * Logs event and state callbacks in one shared static list, which the tests clear and compare, and
 * registers the types under the names that controller JSON uses.
 */
#include "AnimTestTypes.h"

#include "engine/core/Registration.h"
#include "engine/core/Time.h"

#include <stdexcept>

namespace animtest {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

namespace {
void Record(const std::string& what) {
    Calls().push_back(what + "@" + std::to_string(engine::Time::FrameCount()));
}
} // namespace

// Recorded before the hook runs, so the entry is present even when the hook destroys this object.
void EventReceiver::OnPop() {
    Record(label + ".OnPop");
    if (onPop) onPop();
}
void EventReceiver::OnHalf() { Record(label + ".OnHalf"); }
void EventReceiver::OnEnd() { Record(label + ".OnEnd"); }
void EventReceiver::Fail() { throw std::runtime_error("event failed"); }

void StateRecorder::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& state, int layer) {
    // A layer other than 0 appends a question mark, so a test that expects the plain text fails.
    Calls().push_back(label + ".enter:" + state.Name() + (layer == 0 ? "" : "?"));
}
void StateRecorder::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo& state, int) {
    Calls().push_back(label + ".exit:" + state.Name());
}

void BlendPicker::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    animator.SetFloat("Blend", blend);
}

} // namespace animtest

// Fail and Takes are registered too, so that FireEvent can be tried with them.
ENGINE_TYPE(animtest::EventReceiver, "AnimTest.EventReceiver", engine::Component, FIELD(label), METHOD(OnPop),
            METHOD(OnHalf), METHOD(OnEnd), METHOD(Fail), METHOD(Takes));
ENGINE_TYPE(animtest::StateRecorder, "AnimTest.StateRecorder", engine::StateBehaviour, FIELD(label));
ENGINE_TYPE(animtest::BlendPicker, "AnimTest.BlendPicker", engine::StateBehaviour, FIELD(blend));
