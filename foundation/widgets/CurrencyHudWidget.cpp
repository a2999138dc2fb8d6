/*
 * Shows a currency amount and animates changes with pooled icons that fly between a screen point
 * and the container's origin. Launch splits an amount into shares and gives them to free
 * particles; it does not touch the amount itself. Update steps the particles, each landing adds
 * its share to an integer target, and the displayed float then climbs to that target. OnCreate has
 * to come before a launch, as it finds the canvas and fills the pool.
 */
#include "foundation/widgets/CurrencyHudWidget.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Pellarin::UI::Widgets {

namespace {

// Integer sum that stops at the ends of the int range instead of overflowing.
int SaturatingAdd(int a, int b) {
    // Widening first keeps the sum exact: 2147483647 + 1 is 2147483648 in 64 bits and is then
    // clamped back to 2147483647.
    return engine::ClampToInt32(int64_t{a} + int64_t{b});
}

} // namespace

// The amount is fractional while it catches up, so 99.6 reads as 100.
int CurrencyHudWidget::CurrencyAmount() const { return engine::RoundToInt(currencyAmount_); }

void CurrencyHudWidget::OnCreate() {
    canvas_ = engine::Ref<engine::Canvas>(engine::Canvas::Of(Owner()));
    CreateParticlePool();
}

void CurrencyHudWidget::CreateParticlePool() {
    // Creating a full group up front lets a usual launch run without making objects; Launch adds
    // more when too few are free.
    for (int i = 0; i < groupParticleCount; ++i) CreateCurrencyParticle();
}

CurrencyHudParticle& CurrencyHudWidget::CreateCurrencyParticle() {
    engine::Object& container = particleContainer->Owner();
    // The sprite is read once per particle, so pooled particles keep the icon that was set when
    // they were made.
    engine::Sprite* sprite = currencyIconImage->GetSprite();
    engine::Object& object = engine::Object::Create("CurrencyHudParticle", &container);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchoredPosition3D(engine::Vector3(0, 0, 0));
    object.SetLocalScale(engine::Vector3(1, 1, 1));
    auto& image = object.AddComponent<engine::Image>();
    // A coin in flight is never a tap's target: it must not take a tap meant for a button below.
    image.SetRaycastTarget(false);
    image.SetSprite(sprite);
    image.SetNativeSize();
    rect.SetSizeDelta(rect.SizeDelta() * particleScale);
    // The size must be final by now, because the constructor records it as the base for
    // extraScale: a 64 unit sprite with particleScale 0.5 is stored as 32. Holding particles by
    // pointer keeps their addresses fixed when the pool grows, even while one of them is inside
    // Step.
    pool_.push_back(std::make_unique<CurrencyHudParticle>(image, particleMoveAcceleration, maxParticleSpeed));
    CurrencyHudParticle& particle = *pool_.back();
    particle.OnMovementFinished.Add(this, &CurrencyHudWidget::CurrencyParticle_OnMovementFinished);
    return particle;
}

int CurrencyHudWidget::CalculateInactiveParticleCount() const {
    return static_cast<int>(std::count_if(pool_.begin(), pool_.end(), [](const auto& p) { return !p->IsActive(); }));
}

void CurrencyHudWidget::AddCurrencyWithAnimation(int addAmount, engine::Vector2 popScreenPosition, float extraScale,
                                                 int exactParticleCount) {
    // Flies from the pop position to the container's origin.
    Launch(addAmount, popScreenPosition, extraScale, exactParticleCount, true);
}

void CurrencyHudWidget::DecreaseCurrencyWithAnimation(int addAmount, engine::Vector2 popScreenPosition,
                                                      float extraScale, int exactParticleCount) {
    // Same launch in the other direction, from the container's origin out to the pop position.
    Launch(addAmount, popScreenPosition, extraScale, exactParticleCount, false);
}

// The checks run before the pool is touched, so a throw leaves particles and amounts as they were.
// An exactParticleCount of 0 means the count is worked out from the amount.
void CurrencyHudWidget::Launch(int addAmount, engine::Vector2 popScreenPosition, float extraScale,
                               int exactParticleCount, bool towardIcon) {
    if (exactParticleCount < 0) {
        throw engine::ArgumentError(fmt::format(
            "Currency Hud Widget, exactParticleCount must not be negative (got {0})", exactParticleCount));
    }
    // The negated comparison also rejects NaN. The value is a divisor in the landing handler.
    if (!(textIncreaseDuration > 0.0f)) {
        throw engine::ArgumentError(fmt::format(
            "Currency Hud Widget, textIncreaseDuration must be above 0 (got {0})", textIncreaseDuration));
    }
    engine::RectTransform* containerRect = particleContainer->Owner().GetComponent<engine::RectTransform>();
    if (containerRect == nullptr) {
        throw engine::ReferenceError("Currency Hud Widget, the particle container has no rect transform");
    }
    const engine::Camera* camera = canvas_ ? canvas_->WorldCamera() : nullptr;
    engine::Vector2 popPoint = engine::Vector2::Zero();
    if (!engine::RectUtility::ScreenPointToLocalPointInRectangle(*containerRect, popScreenPosition, camera,
                                                                  popPoint)) {
        engine::Log::Error("Currency Hud Widget, ScreenPointToLocalPointInRectangle failed for position {0}",
                           fmt::format("({:.2f}, {:.2f})", popScreenPosition.x, popScreenPosition.y));
        // The launch goes on with the container's origin in place of the pop point, so the
        // currency is still delivered.
        popPoint = engine::Vector2::Zero();
    }

    int count = groupParticleCount;
    if (exactParticleCount != 0) {
        count = exactParticleCount;
    } else if (maxParticleCurrencyAmount >= 1) {
        const float fraction =
            engine::Clamp01(static_cast<float>(addAmount) / static_cast<float>(maxParticleCurrencyAmount));
        // With maxParticleCurrencyAmount 100 and a group of 10, an amount of 25 gives 2.5 and so 3
        // particles; amounts of 100 or more use all 10.
        count = engine::CeilToInt(fraction * static_cast<float>(groupParticleCount));
    }
    count = std::max(count, 0);

    // Only the shortage is created: a count of 8 with 5 free adds 3. New particles start free, so
    // the loop below finds enough of them.
    for (int missing = count - CalculateInactiveParticleCount(); missing > 0; --missing) CreateCurrencyParticle();

    const engine::Vector2 start = towardIcon ? popPoint : engine::Vector2::Zero();
    const engine::Vector2 destination = towardIcon ? engine::Vector2::Zero() : popPoint;
    // Cumulative shares rounded up in single precision, so the shares sum to addAmount exactly.
    // The count is tested after each launch: a count of 0 still sends one particle with it all.
    int launched = 0;
    int previousShare = 0;
    const size_t poolSize = pool_.size();
    for (size_t i = 0; i < poolSize; ++i) {
        CurrencyHudParticle& particle = *pool_[i];
        if (particle.IsActive()) continue;
        ++launched;
        const float t = count > 0 ? static_cast<float>(launched) / static_cast<float>(count) : 1.0f;
        // An amount of 10 over 3 particles gives running totals of 4, 7 and 10, so the particles
        // carry 4, 3 and 3.
        const int share = engine::CeilToInt(engine::Lerp(0.0f, static_cast<float>(addAmount), t));
        particle.SetLocalScale(extraScale);
        particle.StartAnimation(share - previousShare, start, destination, particleBurstStartSpeed,
                                particleBurstBrakeLerp, particleBurstDuration);
        previousShare = share;
        // Tells Update that the pool needs stepping; without it the new flights would not move.
        inFlight_ = true;
        if (launched >= count) break;
    }
}

void CurrencyHudWidget::CurrencyParticle_OnMovementFinished(int carriedCurrency) {
    // Restarts the icon pop at full size, even if an earlier pop is still fading.
    currencyIconAnimationFactor_ = 1.0f;
    // The target jumps while the shown amount follows. Showing 100 with a share of 30 and
    // textIncreaseDuration 0.5, the target is 130 and the rate 60 per second. Rounding the rate up
    // keeps it at 1 or more for any positive gap, so a small gap still closes.
    currencyAmountTextTarget_ = SaturatingAdd(currencyAmountTextTarget_, carriedCurrency);
    // Each landing restarts a catch-up of textIncreaseDuration seconds.
    currencyAmountTextIncrease_ = engine::CeilToInt(
        (static_cast<float>(currencyAmountTextTarget_) - currencyAmount_) / textIncreaseDuration);
    // Handlers run with the target already raised, but CurrencyAmount still returns the amount on
    // screen.
    OnCurrencyParticleMovementFinished.Raise();
}

void CurrencyHudWidget::CurrencyAddAnimationFinish() { OnCurrencyAddAnimationFinished.Raise(); }

void CurrencyHudWidget::Update() {
    const float deltaTime = engine::Time::DeltaTime();
    // By index: a landing handler may launch a new flight and grow the pool (and set the flag).
    if (inFlight_) {
        inFlight_ = false;
        bool flying = false;
        for (size_t i = 0; i < pool_.size(); ++i) {
            pool_[i]->Step(deltaTime);
            flying = flying || pool_[i]->IsActive();
        }
        // Merging instead of assigning keeps the flag that a launch from a landing handler has
        // set, even if it reused a particle this loop had already passed.
        inFlight_ = inFlight_ || flying;
    }
    // Icon and text follow the particle steps, so a landing shows its effect in the same frame.
    UpdateCurrencyIcon(deltaTime);
    UpdateAmountText(deltaTime);
}

void CurrencyHudWidget::UpdateCurrencyIcon(float deltaTime) {
    if (engine::Approximately(currencyIconAnimationFactor_, 0.0f)) return;
    // Scale first, then decay: the icon keeps its last popped scale until the next landing.
    const float scale = engine::Lerp(1.0f, iconPopScale, currencyIconAnimationFactor_);
    currencyIconImage->Owner().SetLocalScale(engine::Vector3(scale, scale, scale));
    // The factor falls from 1 to 0 in 1 / iconPopSpeed seconds: a speed of 4 takes 0.25 seconds.
    // The floor at 0 lets the early return above take over.
    currencyIconAnimationFactor_ = std::max(currencyIconAnimationFactor_ - iconPopSpeed * deltaTime, 0.0f);
}

void CurrencyHudWidget::UpdateAmountText(float deltaTime) {
    const float target = static_cast<float>(currencyAmountTextTarget_);
    if (!(currencyAmount_ < target)) return;
    // The minimum stops the climb at the target: 129.5 at 60 per second over 0.02 seconds would
    // reach 130.7 and is cut to 130.
    UpdateCurrencyAmount(
        std::min(currencyAmount_ + deltaTime * static_cast<float>(currencyAmountTextIncrease_), target));
    if (CurrencyAmount() >= currencyAmountTextTarget_) OnCurrencyAddAnimationFinished.Raise();
}

// Sets the amount and the label together, so the text matches what CurrencyAmount returns.
void CurrencyHudWidget::UpdateCurrencyAmount(float currencyAmount) {
    currencyAmount_ = currencyAmount;
    currencyAmountText->SetText(std::to_string(CurrencyAmount()));
}

void CurrencyHudWidget::SetCurrencyAmount(int currencyAmount) {
    // Flights are dropped without landing, so their shares are not added on top of the new amount
    // and no landing event is raised.
    for (auto& particle : pool_) particle->SetActive(false);
    // Target and shown amount become the same number, which leaves UpdateAmountText nothing to
    // catch up.
    currencyAmountTextTarget_ = currencyAmount;
    UpdateCurrencyAmount(static_cast<float>(currencyAmount));
}

void CurrencyHudWidget::OnDisable() {
    // Nothing stays in the air while hidden: every share in flight is shown at once.
    for (auto& particle : pool_) {
        if (!particle->IsActive()) continue;
        // With a target of 130 and shares of 3 and 4 in the air, the target becomes 137. Inactive
        // particles are skipped because a landed one still holds its old share and would be
        // counted twice.
        currencyAmountTextTarget_ = SaturatingAdd(currencyAmountTextTarget_, particle->CarriedCurrency());
        particle->SetActive(false);
    }
    // Jumps straight to the target, ending a running catch-up without raising the finish event.
    UpdateCurrencyAmount(static_cast<float>(currencyAmountTextTarget_));
}

} // namespace Pellarin::UI::Widgets

// The pool, the amounts and the flight state are not in the field list; they are built up at run
// time.
ENGINE_TYPE(Pellarin::UI::Widgets::CurrencyHudWidget, "Pellarin.UI.Widgets.CurrencyHudWidget", engine::Component,
            FIELD(currencyIconImage), FIELD(currencyAmountText), FIELD(particleContainer), FIELD(groupParticleCount),
            FIELD(particleScale), FIELD(maxParticleCurrencyAmount), FIELD(particleBurstStartSpeed),
            FIELD(particleBurstBrakeLerp), FIELD(particleBurstDuration), FIELD(particleMoveAcceleration),
            FIELD(maxParticleSpeed), FIELD(iconPopSpeed), FIELD(iconPopScale), FIELD(textIncreaseDuration));
