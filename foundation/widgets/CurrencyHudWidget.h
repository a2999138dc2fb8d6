#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "foundation/widgets/CurrencyHudParticle.h"

#include <memory>
#include <vector>

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class Label;
} // namespace engine

namespace Pellarin::UI::Widgets {

// One currency on the HUD: an icon and an amount. Earnings fly in as a burst of icon copies
// from a screen point; each copy adds its share to the shown number when it lands, popping the
// icon and counting the text up. The reverse flight is the visual of spending. The widget only
// displays: callers decide the number and never hear back from it.
//
// Everything runs on scaled game time: at a time scale of 0 flights and count-up stand still.
class CurrencyHudWidget : public engine::Component {
public:
    // Shown amount rounded to the nearest integer, halves to even.
    int CurrencyAmount() const;
    // Shows the amount at once; flights in the air are hidden and their shares dropped.
    void SetCurrencyAmount(int currencyAmount);
    // Earn flight from popScreenPosition (pixels) home to the icon. exactParticleCount, when not
    // 0, overrides the particle count; ArgumentError when it is negative or when
    // textIncreaseDuration is not above 0.
    void AddCurrencyWithAnimation(int addAmount, engine::Vector2 popScreenPosition, float extraScale,
                                  int exactParticleCount);
    // Spend flight from the icon out to popScreenPosition. Its arrivals add their shares to the
    // display like an earn flight's, so the game passes 0 after setting the new balance.
    void DecreaseCurrencyWithAnimation(int addAmount, engine::Vector2 popScreenPosition, float extraScale,
                                       int exactParticleCount);
    void CurrencyAddAnimationFinish();

    // Read-back of the running state.
    float ShownAmount() const { return currencyAmount_; }
    int AmountTextTarget() const { return currencyAmountTextTarget_; }
    int AmountTextIncrease() const { return currencyAmountTextIncrease_; }
    float IconAnimationFactor() const { return currencyIconAnimationFactor_; }
    // Every particle ever made, in creation order; the pool only grows.
    const std::vector<std::unique_ptr<CurrencyHudParticle>>& ParticlePool() const { return pool_; }
    int CalculateInactiveParticleCount() const;

    void OnCreate() override;
    void OnDisable() override;
    void Update() override;

    engine::Ref<engine::Image> currencyIconImage;
    engine::Ref<engine::Label> currencyAmountText;
    // Only its rectangle is used: particle positions are its local coordinates, and its local
    // (0, 0), where the icon is expected to sit, is the flights' home point.
    engine::Ref<engine::CanvasGroup> particleContainer;
    int groupParticleCount = 20;
    float particleScale = 0.5f;
    // The amount that earns a full group; below 1 every flight is a full group.
    int maxParticleCurrencyAmount = 0;
    float particleBurstStartSpeed = 2000.0f;
    float particleBurstBrakeLerp = 6.0f;
    float particleBurstDuration = 0.5f;
    // Added toward the destination once per frame, not per second.
    float particleMoveAcceleration = 25.0f;
    float maxParticleSpeed = 2000.0f;
    float iconPopSpeed = 10.0f;
    float iconPopScale = 1.3f;
    float textIncreaseDuration = 0.5f;

    engine::Event<> OnCurrencyParticleMovementFinished;
    engine::Event<> OnCurrencyAddAnimationFinished;

private:
    void Launch(int addAmount, engine::Vector2 popScreenPosition, float extraScale, int exactParticleCount,
                bool towardIcon);
    void CreateParticlePool();
    CurrencyHudParticle& CreateCurrencyParticle();
    void CurrencyParticle_OnMovementFinished(int carriedCurrency);
    void UpdateCurrencyAmount(float currencyAmount);
    void UpdateCurrencyIcon(float deltaTime);
    void UpdateAmountText(float deltaTime);

    float currencyAmount_ = 0.0f;
    engine::Ref<engine::Canvas> canvas_;
    std::vector<std::unique_ptr<CurrencyHudParticle>> pool_;
    bool inFlight_ = false; // some particle may be flying: the pool is stepped only then
    float currencyIconAnimationFactor_ = 0.0f;
    int currencyAmountTextTarget_ = 0;
    int currencyAmountTextIncrease_ = 0;
};

} // namespace Pellarin::UI::Widgets
