/*
 * Adapts the Wing behaviour to a single group of pieces: pieces are taken from multiWingLeft with
 * direction -1, and an unset group counts as empty.
 */
#include "game/player/Cape.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/render/Renderer.h"

ENGINE_TYPE(Cape, "Cape", Wing, FIELD(renderer));

namespace {

size_t PieceCount(const engine::Ref<engine::Object>& group) {
    const engine::Object* object = group.Get();
    return object != nullptr ? object->ChildCount() : 0;
}

} // namespace

void Cape::ActivateWings() {
    SetFlapSpeed(wingSpeed);
    if (engine::SkinnedMeshRenderer* cloth = renderer.Get()) cloth->SetEnabled(false);
    if (engine::Object* pieces = multiWingLeft.Get()) pieces->SetActive(true);
    hasWing = true;
}

bool Cape::GetWing(engine::Object*& instance, int& direction) {
    instance = nullptr;
    direction = 0;
    if (PieceCount(multiWingLeft) == 0) return false;
    instance = &multiWingLeft->Child(0);
    direction = -1;
    return true;
}

void Cape::LoseWing() {
    // hasWing drops on the call that finds no piece, not on the one that sheds a piece. The check
    // also guards the dereference of multiWingLeft below.
    if (PieceCount(multiWingLeft) == 0) {
        hasWing = false;
        return;
    }
    isLeft_ = false;
    Shed(multiWingLeft->Child(0), -1);
}

void Cape::SetDuration(float wingDuration) {
    const size_t pieces = PieceCount(multiWingLeft);
    // A duration of 3 over 4 pieces gives 0.75 each; with no pieces the divisor is 1, which avoids
    // dividing by zero.
    singleWingLoose_ = wingDuration / static_cast<float>(pieces > 0 ? pieces : 1);
}
