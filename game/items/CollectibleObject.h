#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "game/items/CollectableType.h"

#include <cstdint>
#include <string_view>
#include <vector>

// A scored item of the track: a book or other pickup, a gate, a math gate, a luck gate, a
// wings pickup or a moving obstacle. The player's contact code computes what a contact is
// worth; the item only removes itself, flies off, patrols and hands the live features' pickups
// to their features. Placeholders of kind Book are swapped by their stage for the pickups of
// the selected set, and the live features swap some of those for their own.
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
    // The obstacle's facing, which is also its direction of travel.
    bool isLookingRight = false;
    // Seconds of one full sweep from one end of the patrol to the other; 0 stands still.
    float patrolTime = 0;
    float flyTime = 0;
    float vanishTime = 0;
    // The parts of a moving obstacle's figure, faded out when it is hit; the belt is optional.
    engine::Ref<engine::SkinnedMeshRenderer> meshRenderer;
    engine::Ref<engine::Renderer> weaponRenderer;
    engine::Ref<engine::Renderer> accessoryRenderer;
    engine::Ref<engine::Renderer> beltRenderer;
    // Half the patrol's width in local x (content key "_patrolMax").
    float patrolMax = 2.3f;

    // Height, in local y, a hit moving obstacle flies up to.
    static constexpr float FlyHeight = 10.0f;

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
    // Carries one of the live features' pickup flags.
    bool IsFeaturePickup() const { return isClawMachineTicket || isMatch3Move || isChestroomKey || isStickersPack; }

    // Consumes the item once: a standing item is destroyed, a moving obstacle flies off and
    // fades. A second call does nothing.
    void TryConsume();
    // Marks the item destroyed and destroys its object (at the end of the frame).
    void Destruct();
    // Fades the figure's parts to transparent white over vanishTime and drops their shadows.
    void CloseShadowsAndMaterials();
    // The patrol legs; a time of -1 means patrolTime.
    void PatrolRight(float time);
    void PatrolLeft(float time);

    void OnFirstFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

private:
    // Hands a flagged pickup to its feature; false when it carries no flag.
    bool HandToFeature();
    float LegTime(float time) const;

    bool isDestroyed_ = false;
    bool isConsumed_ = false;
};
