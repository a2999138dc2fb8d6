#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/items/CollectableType.h"

#include <cstdint>
#include <string_view>
#include <vector>

// A scored item of the track: a book or other pickup, a gate, a math gate, a luck gate, a
// wings pickup or a moving obstacle. The player's contact code computes what a contact is
// worth; the item only removes itself. Placeholders of kind Book are swapped by their stage for
// the pickups of the selected set, and the live features swap some of those for their own.
class CollectibleObject : public engine::Component {
public:
    static constexpr std::string_view PlayerTag = "Player";

    // Above 0 an angel item, 0 or below a devil item.
    int32_t charityPoint = 0;
    bool isGate = false;
    bool canCombo = false;
    // Worth exactly the points still missing for wings.
    bool enoughCharityForWings = false;
    CollectableType collectableType = CollectableType::Book;
    // Set by the live features on the pickups they place at the side choice.
    bool isClawMachineTicket = false;
    bool isMatch3Move = false;
    bool isChestroomKey = false;
    bool isStickersPack = false;
    // The other gates of the same row, removed when this gate is taken.
    std::vector<engine::Ref<engine::Object>> gateMate;
    bool isDynamic = false;
    bool isMathGate = false;
    // The whole math-gate assembly, removed when the gate is taken.
    engine::Ref<engine::Object> mathParent;
    bool isLookingRight = false;
    float patrolTime = 0;
    float flyTime = 0;
    float vanishTime = 0;

    // Nothing in the game listens to these two; they are kept for tools and tests.
    static inline engine::Event<int32_t, bool> OnObjectCollected;
    static inline engine::Event<int32_t> OnObstacleHit;

    bool IsDestroyed() const { return isDestroyed_; }
    void SetIsDestroyed(bool destroyed) { isDestroyed_ = destroyed; }
    bool IsConsumed() const { return isConsumed_; }

    // Neither a gate, a moving obstacle nor a math gate.
    bool IsCollectible() const { return !isGate && !isDynamic && !isMathGate; }
    bool IsGate() const { return isGate; }
    bool IsNotGate() const { return !isGate; }
    bool IsDynamic() const { return isDynamic; }
    bool IsMathGate() const { return isMathGate; }

    // Removes the item once; a second call does nothing.
    void TryConsume();
    // Marks the item destroyed and destroys its object (at the end of the frame).
    void Destruct();

    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool isDestroyed_ = false;
    bool isConsumed_ = false;
};
