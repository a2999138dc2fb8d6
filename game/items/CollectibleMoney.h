#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <string_view>

namespace Game {

// A money pickup on a finish road, hidden until the finish starts with a total on its road's
// side.
class CollectibleMoney : public engine::Component {
public:
    static constexpr std::string_view Player = "Player";

    // Both off in the scene, switched on when the pickup is revealed.
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::Collider> collider;
    // Lies on the angel finish road (false: the devil road).
    bool isGood = false;
    // Coin bundles the pickup is worth.
    int32_t multiplier = 1;

    static inline engine::Event<int32_t> OnMoneyCollected;

    bool IsCollected() const { return collected_; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Pays and removes the pickup, once.
    void Collect();

private:
    void FinishStarted(int32_t points);

    bool subscribed_ = false;
    bool collected_ = false;
};

} // namespace Game
