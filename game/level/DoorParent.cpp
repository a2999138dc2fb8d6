/*
 * Opens a door pair by enabling the curve animators of its halves, and removes it through a
 * sequence that waits, frees the confetti and destroys the owner.
 */
#include "game/level/DoorParent.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "foundation/utilities/CurveAnimator.h"

ENGINE_TYPE(DoorParent, "DoorParent", engine::Component, FIELD(left), FIELD(right), FIELD(confetti),
            METHOD(OpenDoor), METHOD(WaitDestroy));

void DoorParent::OpenDoor() {
    // A missing half is logged and does not stop the other from opening.
    for (const auto& half : {left, right}) {
        if (ToolsPellar::CurveAnimator* animator = half.Get())
            animator->isEnabled = true;
        else
            engine::Log::Error("{} is missing a door half: it stays shut", Describe());
    }
}

void DoorParent::WaitDestroy() {
    StartSequence(WaitDestroySequence());
}

engine::Sequence DoorParent::WaitDestroySequence() {
    co_await engine::WaitUnscaledSeconds(0.5);
    for (const engine::Ref<engine::Object>& piece : confetti) {
        engine::Object* object = piece.Get();
        if (object == nullptr) continue;
        // Out of the door, so it outlives the pair.
        const engine::Object* parent = object->Parent();
        // Moves the piece up to its grandparent, or to no parent at all if its parent has none.
        object->SetParent(parent != nullptr ? parent->Parent() : nullptr, true);
        object->SetActive(true);
    }
    co_await engine::WaitNextFrame();
    Owner().Destroy();
}
