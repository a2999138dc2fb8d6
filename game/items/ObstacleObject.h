#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string_view>

class GayserController;

enum class ObstacleType : int32_t { Flying = 0, Gayser = 1 };

// A track obstacle. The contact dispatcher reads its points and kind; the obstacle itself
// knocks a flying obstacle away (its effect left behind) or shuts a geyser off.
class ObstacleObject : public engine::Component {
public:
    using ObstacleType = ::ObstacleType;

    static constexpr std::string_view Player = "Player";
    // Seconds between a flying obstacle's hit and the end of its wrapper object.
    static constexpr float DestroyDelay = 0.05f;

    // Its sign is the obstacle's side: 0 or below counts as a devil obstacle.
    int32_t charityPoint = 0;
    ObstacleType obstacleType = ObstacleType::Flying;
    // The hit effect, inactive until the hit.
    engine::Ref<engine::Object> particle;

    // Raised once per hit of a flying obstacle, before its effect is released.
    engine::Event<> OnPlayerCollision;

    // The geyser on the same object, taken at the first frame of a Gayser obstacle.
    GayserController* Gayser() const;

    void OnFirstFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void FlyingHit();

    engine::Ref<GayserController> gayser_;
    bool hit_ = false;
};
