/*
 * Tests a currency display that sends icon copies flying between a screen point and its icon, each
 * carrying a share of the amount. A launch takes particles from a pool, and a landing adds the
 * particle's share to the total, after which the shown number counts up to it. Tests set options,
 * call Start, launch flights, and then either inspect the particles before any frame runs or call
 * Settle to let everything arrive. The fixture places the particle container at the centre of the
 * screen, so local points can be turned into screen points by adding half the screen size.
 */
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/widgets/CurrencyHudWidget.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using namespace Pellarin::UI::Widgets;
using engine::Object;
using engine::Vector2;

namespace {

constexpr double kFrame = 1.0 / 64.0;

// Builds the display from an icon, a label and a particle container, and offers helpers that read
// the pool through the widget's public methods.
class CurrencyHudWidgetTest : public ::testing::Test {
protected:
    CurrencyHudWidgetTest()
        : texture("Coins", 128, 128), coin("Coin", &texture, engine::Rect(0, 0, 64, 32)),
          canvas(Object::Create("Canvas")) {
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        Object& hud = Object::Create("Hud", &canvas);
        hud.AddComponent<engine::RectTransform>();
        // Stays inactive until Start, since the widget fills its pool on activation and needs the
        // references, the icon's sprite and the test's settings by then.
        hud.SetActive(false);
        Object& icon = Object::Create("Icon", &hud);
        iconImage = &icon.AddComponent<engine::Image>();
        iconImage->SetSprite(&coin);
        Object& text = Object::Create("Amount", &hud);
        label = &text.AddComponent<engine::Label>();
        Object& container = Object::Create("Particles", &hud);
        container.AddComponent<engine::RectTransform>();
        group = &container.AddComponent<engine::CanvasGroup>();
        widget = &hud.AddComponent<CurrencyHudWidget>();
        widget->currencyIconImage = engine::Ref<engine::Image>(iconImage);
        widget->currencyAmountText = engine::Ref<engine::Label>(label);
        widget->particleContainer = engine::Ref<engine::CanvasGroup>(group);
    }

    // Call after changing settings that matter at creation, such as groupParticleCount, and before
    // launching flights.
    void Start() {
        Hud().SetActive(true);
        Step(); // lets the overlay canvas fit the screen
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    // Steps until nothing is in flight and the count-up has caught up.
    void Settle(int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            // Both conditions are needed: after the last landing the shown amount still lags
            // behind its target for some frames.
            if (ActiveCount() == 0 && widget->ShownAmount() >= static_cast<float>(widget->AmountTextTarget())) return;
            Step();
        }
        // FAIL returns from this helper only; the calling test goes on with its own checks.
        FAIL() << "flights did not settle";
    }
    Object& Hud() const { return widget->Owner(); }
    // A screen point whose local point in the container is `local` (the container sits at the
    // centre of the overlay canvas).
    static Vector2 Screen(Vector2 local) {
        // Adds the local offset unscaled, which relies on one canvas unit being one screen pixel.
        return Vector2(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f) + local;
    }
    int ActiveCount() const {
        return static_cast<int>(widget->ParticlePool().size()) - widget->CalculateInactiveParticleCount();
    }
    // Lists shares in pool order and skips idle particles, so for a flight in an otherwise idle
    // pool the order shows how the amount was split.
    std::vector<int> ActiveShares() const {
        std::vector<int> shares;
        for (const auto& particle : widget->ParticlePool()) {
            if (particle->IsActive()) shares.push_back(particle->CarriedCurrency());
        }
        return shares;
    }

    // The order matters: the coin is built on the texture and the canvas object is created last,
    // with the engine up before all of them.
    engine::Engine engine;
    engine::Texture texture;
    engine::Sprite coin;
    Object& canvas;
    engine::Image* iconImage = nullptr;
    engine::Label* label = nullptr;
    engine::CanvasGroup* group = nullptr;
    CurrencyHudWidget* widget = nullptr;
};

TEST_F(CurrencyHudWidgetTest, CreationMakesAHiddenPoolOfIconCopies) {
    // Set before Start, because the pool gets its first size on activation.
    widget->groupParticleCount = 4;
    Start();
    ASSERT_EQ(widget->ParticlePool().size(), 4u);
    EXPECT_EQ(group->Owner().ChildCount(), 4);
    for (const auto& particle : widget->ParticlePool()) {
        engine::Image& image = particle->Image();
        EXPECT_EQ(image.Owner().Name(), "CurrencyHudParticle");
        EXPECT_EQ(image.Owner().Parent(), &group->Owner()) << "parented to the container";
        EXPECT_EQ(image.GetSprite(), &coin);
        EXPECT_EQ(image.GetRectTransform().SizeDelta(), Vector2(32, 16)); // native size x 0.5
        EXPECT_FALSE(particle->IsActive());
        EXPECT_EQ(image.GetColor(), engine::Color(1, 1, 1, 0));
        EXPECT_TRUE(image.Owner().IsActiveSelf()) << "hidden by alpha, not by deactivation";
    }
}

// One launch with its settings and the number of particles it should put in flight. An exact count
// of 0 means that the number is derived from the amount.
struct CountCase {
    int maxAmount;
    int amount;
    int exact;
    int expected;
};

TEST_F(CurrencyHudWidgetTest, ParticleCountFollowsTheAmountOrTheExactCount) {
    // With a maximum of 100 and a group of 20, an amount of 50 gives 50/100 x 20 = 10 particles;
    // 250 is capped at 20, and 0 or -7 still gives 1. A maximum of 0 gives the full group for
    // every amount, and an exact count above 0 overrides it all.
    const CountCase cases[] = {
        {0, 5, 0, 20},    {0, 1000, 0, 20}, {100, 5, 0, 1},  {100, 50, 0, 10}, {100, 100, 0, 20},
        {100, 250, 0, 20}, {0, 5, 3, 3},    {100, 50, 25, 25}, {100, 0, 0, 1}, {100, -7, 0, 1},
    };
    Start();
    for (const CountCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "max " << c.maxAmount << " amount " << c.amount << " exact " << c.exact);
        // Clears the previous row's flights, which no frame has moved yet, so that the count and
        // shares belong to this row alone.
        widget->SetCurrencyAmount(0);
        widget->maxParticleCurrencyAmount = c.maxAmount;
        widget->AddCurrencyWithAnimation(c.amount, Screen({300, 200}), 1.0f, c.exact);
        EXPECT_EQ(ActiveCount(), c.expected);
        const std::vector<int> shares = ActiveShares();
        // However the amount is split, no unit may be lost, also for a negative amount, where the
        // single particle carries -7.
        EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), c.amount);
    }
    EXPECT_EQ(widget->ParticlePool().size(), 25u) << "grown once for the 25-particle flight";
}

TEST_F(CurrencyHudWidgetTest, SharesAreCumulativeCeilingsInSinglePrecision) {
    struct ShareCase {
        int amount;
        int count;
        std::vector<int> shares;
    };
    // For 100 in 20 exact arithmetic would give 5 each. In floats some totals come out slightly
    // too high and round up by one more, so a 6 is made up for by a later 4. For 5 in 20 the total
    // passes a whole number every fourth particle, so the others carry 0.
    const ShareCase cases[] = {
        {7, 3, {3, 2, 2}},
        {100, 20, {5, 5, 6, 4, 5, 6, 4, 5, 5, 5, 5, 6, 4, 5, 5, 5, 5, 5, 5, 5}},
        {5, 20, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
    };
    Start();
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.amount);
        widget->SetCurrencyAmount(0);
        widget->AddCurrencyWithAnimation(c.amount, Screen({300, 200}), 1.0f, c.count);
        EXPECT_EQ(ActiveShares(), c.shares);
    }
}

TEST_F(CurrencyHudWidgetTest, EarnFlightBurstsFromThePointAndCountsEveryShareHome) {
    Start();
    widget->SetCurrencyAmount(10);
    EXPECT_EQ(label->Text(), "10");
    int landings = 0;
    std::vector<int64_t> finishedFrames;
    widget->OnCurrencyParticleMovementFinished.Add([&] { ++landings; });
    widget->OnCurrencyAddAnimationFinished.Add([&] { finishedFrames.push_back(engine::Time::FrameCount()); });

    widget->AddCurrencyWithAnimation(7, Screen({300, 200}), 2.0f, 3);
    // Looks at the particles before any frame has run, so these are the launch values.
    for (const auto& particle : widget->ParticlePool()) {
        // The pool holds more than the three launched particles; idle ones keep other values.
        if (!particle->IsActive()) continue;
        EXPECT_EQ(particle->Image().GetRectTransform().AnchoredPosition(), Vector2(300, 200));
        // Half the coin's native 64 x 32, as in the pool, times the extra scale of 2.
        EXPECT_EQ(particle->Image().GetRectTransform().SizeDelta(), Vector2(64, 32)) << "extraScale 2";
        // The icon and the container share the same centre, so the icon lies at the container's
        // origin.
        EXPECT_EQ(particle->Destination(), Vector2::Zero());
        // Start speeds vary below a limit; the factor leaves room for rounding in the length.
        EXPECT_LE(particle->Velocity().Length(), 2000.0f * 1.0001f);
        EXPECT_EQ(particle->Image().GetColor(), engine::Color(1, 1, 1, 1));
    }
    Settle();
    EXPECT_EQ(landings, 3);
    EXPECT_EQ(widget->CurrencyAmount(), 17);
    EXPECT_EQ(label->Text(), "17");
    EXPECT_EQ(widget->ShownAmount(), 17.0f);
    // Raised each time the count-up catches a landing, and twice at the very end: once when the
    // shown amount rounds to the target, again when it reaches it.
    ASSERT_GE(finishedFrames.size(), 2u);
    // The two closing events come in consecutive frames.
    EXPECT_EQ(finishedFrames.back(), finishedFrames[finishedFrames.size() - 2] + 1);
    const size_t raised = finishedFrames.size();
    Step(10);
    EXPECT_EQ(finishedFrames.size(), raised) << "not raised while idle";
}

TEST_F(CurrencyHudWidgetTest, LandingPopsTheIconWhichKeepsItsLastScale) {
    widget->iconPopSpeed = 8.0f; // 8/64 per frame: exact steps
    Start();
    widget->AddCurrencyWithAnimation(1, Screen({300, 200}), 1.0f, 1);
    int framesAfterLanding = -1;
    // Stops in the very frame of the landing, so the checks below see the icon before another pass
    // changes it. The limit keeps a flight that never lands from hanging the test.
    for (int i = 0; i < 2000 && framesAfterLanding < 0; ++i) {
        Step();
        if (ActiveCount() == 0) framesAfterLanding = 0;
    }
    ASSERT_EQ(framesAfterLanding, 0);
    // The pop runs after the particles in the landing frame: full scale, then the first decay.
    EXPECT_FLOAT_EQ(iconImage->Owner().LocalScale().x, 1.3f);
    // The factor starts at 1 and has already lost one step of 0.125.
    EXPECT_EQ(widget->IconAnimationFactor(), 0.875f);
    Step(20);
    EXPECT_EQ(widget->IconAnimationFactor(), 0.0f);
    // The scale is written before the factor decays, so the last write uses 0.125 and leaves the
    // icon at 1.0375 rather than 1.
    EXPECT_FLOAT_EQ(iconImage->Owner().LocalScale().x, engine::Lerp(1.0f, 1.3f, 0.125f));
}

TEST_F(CurrencyHudWidgetTest, OverlappingFlightsGrowThePoolWhichNeverShrinks) {
    widget->maxParticleCurrencyAmount = 100;
    Start();
    widget->AddCurrencyWithAnimation(100, Screen({300, 200}), 1.0f, 0);
    // The first 20 particles are all still in flight, so this launch has to add 20 new ones.
    widget->AddCurrencyWithAnimation(100, Screen({-300, 200}), 1.0f, 0);
    EXPECT_EQ(widget->ParticlePool().size(), 40u);
    EXPECT_EQ(ActiveCount(), 40);
    widget->groupParticleCount = 40;
    widget->AddCurrencyWithAnimation(0, Screen({0, 300}), 1.0f, 0);
    EXPECT_EQ(ActiveCount(), 40) << "a zero amount launches nothing when every particle is in flight";
    Settle();
    EXPECT_EQ(widget->CurrencyAmount(), 200);
    EXPECT_EQ(widget->ParticlePool().size(), 40u);
    // Now that all particles have landed, one is free to fly with a share of 0.
    widget->AddCurrencyWithAnimation(0, Screen({0, 300}), 1.0f, 0);
    EXPECT_EQ(ActiveShares(), std::vector<int>{0}) << "a zero amount still shows one particle";
}

TEST_F(CurrencyHudWidgetTest, SetCurrencyAmountDropsFlightsButDisablingDeliversThem) {
    Start();
    widget->AddCurrencyWithAnimation(50, Screen({300, 200}), 1.0f, 0);
    Step(5);
    // Setting an amount replaces the total and throws away what was still in flight.
    widget->SetCurrencyAmount(3);
    EXPECT_EQ(ActiveCount(), 0);
    Step(200);
    EXPECT_EQ(widget->CurrencyAmount(), 3) << "dropped shares never arrive";

    // One counter serves both events, so a final 0 shows that neither was raised.
    int events = 0;
    widget->OnCurrencyParticleMovementFinished.Add([&] { ++events; });
    widget->OnCurrencyAddAnimationFinished.Add([&] { ++events; });
    widget->AddCurrencyWithAnimation(50, Screen({300, 200}), 1.0f, 0);
    Step(5);
    // Makes sure that nothing has landed yet, so the amount gained below comes from disabling
    // alone.
    ASSERT_EQ(ActiveCount(), 20);
    // Disabling hands over all open shares at once, 3 + 50 = 53, and writes the label directly
    // instead of counting up.
    Hud().SetActive(false);
    EXPECT_EQ(ActiveCount(), 0);
    EXPECT_EQ(widget->CurrencyAmount(), 53);
    EXPECT_EQ(label->Text(), "53");
    EXPECT_EQ(events, 0);
}

TEST_F(CurrencyHudWidgetTest, SpendFlightLeavesTheIconAndStillAddsItsShares) {
    Start();
    widget->SetCurrencyAmount(40);
    // Runs the other way, from the icon at the origin to the given point, yet a landing adds its
    // share just as an earning flight does: 40 + 3 + 3 = 46.
    widget->DecreaseCurrencyWithAnimation(6, Screen({300, 200}), 1.0f, 2);
    for (const auto& particle : widget->ParticlePool()) {
        if (!particle->IsActive()) continue;
        EXPECT_EQ(particle->Image().GetRectTransform().AnchoredPosition(), Vector2::Zero());
        EXPECT_EQ(particle->Destination(), Vector2(300, 200));
    }
    Settle();
    EXPECT_EQ(widget->CurrencyAmount(), 46) << "kept as built: the game only spends with amount 0";
}

TEST_F(CurrencyHudWidgetTest, ReusedParticleWithAnOpposedOldDirectionLandsInItsFirstFrame) {
    // With a pool of one, the second flight must reuse the particle of the first.
    widget->groupParticleCount = 1;
    widget->particleBurstStartSpeed = 0.0f; // straight flights
    Start();
    widget->AddCurrencyWithAnimation(1, Screen({300, 0}), 1.0f, 0);
    Settle();
    const CurrencyHudParticle& particle = *widget->ParticlePool()[0];
    // Taken while flying from (300, 0) to the origin and still stored after the landing. The next
    // flight heads the opposite way, along (1, 0).
    EXPECT_EQ(particle.FirstDestinationDirection(), Vector2(-1, 0));
    int landings = 0;
    widget->OnCurrencyParticleMovementFinished.Add([&] { ++landings; });
    widget->DecreaseCurrencyWithAnimation(0, Screen({300, 0}), 1.0f, 0);
    Step();
    EXPECT_EQ(landings, 1);
    EXPECT_FALSE(particle.IsActive());
}

TEST_F(CurrencyHudWidgetTest, ZeroTimeScaleHoldsFlightsAndCountUp) {
    Start();
    widget->AddCurrencyWithAnimation(20, Screen({300, 200}), 1.0f, 0);
    // Stopped before the first frame, so every launched particle is held at its start point.
    engine::Time::SetScale(0.0f);
    std::vector<Vector2> before;
    for (const auto& particle : widget->ParticlePool()) before.push_back(particle->Image().GetRectTransform().AnchoredPosition());
    Step(100);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(widget->ParticlePool()[i]->Image().GetRectTransform().AnchoredPosition(), before[i]);
    }
    EXPECT_EQ(ActiveCount(), 20);
    engine::Time::SetScale(1.0f);
    // After the scale is restored, all 20 units still arrive, so the pause loses nothing.
    Settle();
    EXPECT_EQ(widget->CurrencyAmount(), 20);
}

TEST_F(CurrencyHudWidgetTest, UnconvertiblePopPointIsLoggedAndTheFlightStartsAtHome) {
    // A world canvas behind its camera: no screen ray meets its plane.
    Object& cameraObject = Object::Create("Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    auto* canvasComponent = canvas.GetComponent<engine::Canvas>();
    canvasComponent->SetRenderMode(engine::Canvas::RenderMode::World);
    canvasComponent->SetWorldCamera(&camera);
    canvas.SetPosition(engine::Vector3(0, 0, -50));
    Start();
    // Created before the launch, so that it catches the message logged during that call.
    engine::LogCapture log;
    widget->AddCurrencyWithAnimation(4, Vector2(10, 20), 1.0f, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Currency Hud Widget, ScreenPointToLocalPointInRectangle failed for position (10.00, 20.00)"))
        << testing::PrintToString(log.Messages());
    // The failed conversion does not cancel the launch: both particles fly, starting at the
    // container's origin.
    ASSERT_EQ(ActiveCount(), 2);
    for (const auto& particle : widget->ParticlePool()) {
        if (!particle->IsActive()) continue;
        EXPECT_EQ(particle->Image().GetRectTransform().AnchoredPosition(), Vector2::Zero());
    }
}

TEST_F(CurrencyHudWidgetTest, BadLaunchSettingsAreRejected) {
    Start();
    EXPECT_THROW(widget->AddCurrencyWithAnimation(5, Screen({0, 0}), 1.0f, -1), engine::ArgumentError);
    widget->textIncreaseDuration = 0.0f;
    EXPECT_THROW(widget->DecreaseCurrencyWithAnimation(5, Screen({0, 0}), 1.0f, 0), engine::ArgumentError);
    // Both calls throw before any particle becomes active, so a rejected launch leaves no flight
    // behind.
    EXPECT_EQ(ActiveCount(), 0);
}

} // namespace
