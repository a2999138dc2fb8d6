/*
 * Drives a scripted advertising backend by hand and checks what reaches a mediator component and,
 * through it, a button that offers a rewarded video. The base fixture installs the backend and
 * steps the engine; the fixtures built on it add the mediator alone, or the mediator plus a
 * complete button hierarchy. A test changes the availability or sends a load report through sdk,
 * steps frames so that the report is delivered and the animations run, and then compares which
 * child objects are switched on. Backend, mediator and button come up in that order, and the
 * button's root is enabled last.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/kit/FadeAnimationView.h"
#include "foundation/kit/OrvanePlumeMediator.h"
#include "foundation/kit/RvButton.h"
#include "foundation/kit/UiScaleAnimationView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Orvane::Kit;
using engine::Object;
using engine::Vector3;

namespace {

// A power of two, so frame times add up without rounding and the frame counts expected below are
// exact.
constexpr double kFrame = 1.0 / 64.0;

class ServicesTest : public ::testing::Test {
protected:
    // The engine member is already constructed when this body installs the backend, and a derived
    // fixture creates its components after both.
    ServicesTest() {
        auto backend = std::make_unique<engine::ScriptedServicesBackend>();
        // Taken before the move hands the backend over; from here on sdk is a non-owning pointer
        // for scripting replies and reading recorded calls.
        sdk = backend.get();
        engine::OrvanePlume::UseBackend(std::move(backend));
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }

    engine::Engine engine;
    engine::ScriptedServicesBackend* sdk = nullptr;
};

// --- the mediator ---------------------------------------------------------------------------------

class MediatorTest : public ServicesTest {
protected:
    MediatorTest() : mediator(Object::Create("Services").AddComponent<OrvanePlumeMediator>()) {}
    OrvanePlumeMediator& mediator;
};

TEST_F(MediatorTest, ForwardsEveryCallToTheSdkAndSurvivesSceneLoads) {
    EXPECT_EQ(OrvanePlumeMediator::Instance(), &mediator);
    // The owner has left the active scene, which is what lets it outlive a scene load.
    EXPECT_NE(&mediator.Owner().GetScene(), &engine::Scenes::Active());

    EXPECT_FALSE(mediator.IsRewardedVideoAvailable());
    EXPECT_FALSE(mediator.IsInterstitialAvailable());
    sdk->SetRewardedVideoAvailable(true);
    sdk->SetInterstitialAvailable(true);
    EXPECT_TRUE(mediator.IsRewardedVideoAvailable());
    EXPECT_TRUE(mediator.IsInterstitialAvailable());

    std::vector<bool> watched;
    sdk->SetRewardedReply(engine::ScriptedReply::NextDelivery(true));
    mediator.ShowRewardedVideo([&](bool result) { watched.push_back(result); }, "ClawMachineTicket");
    // The first request is still pending here, and changing the reply must not alter it: the
    // answers arrive as true, then false.
    sdk->SetRewardedReply(engine::ScriptedReply::NextDelivery(false));
    mediator.ShowRewardedVideo([&](bool result) { watched.push_back(result); });
    EXPECT_TRUE(watched.empty()); // the SDK answers at a delivery point, never inside the call
    Step();
    EXPECT_EQ(watched, (std::vector<bool>{true, false}));
    auto shows = sdk->CallsOf("ShowRewardedVideo");
    // An ASSERT because shows[0] below would read past the end of an empty list.
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].arguments, (std::vector<std::string>{"ClawMachineTicket"}));
}

TEST_F(MediatorTest, LoadSubscriptionsComeAndGoThroughIt) {
    std::vector<bool> loads;
    engine::EventToken token = mediator.SubscribeOnRewardedVideoLoaded([&](bool loaded) { loads.push_back(loaded); });
    sdk->SendRewardedVideoLoaded(false);
    sdk->SendRewardedVideoLoaded(true);
    Step();
    // The token from subscribing identifies the handler to remove; the third report then finds no
    // listener, so loads stays at two entries.
    mediator.UnSubscribeOnRewardedVideoLoaded(token);
    sdk->SendRewardedVideoLoaded(true);
    Step();
    EXPECT_EQ(loads, (std::vector<bool>{false, true}));
}

// --- the rewarded-video button ----------------------------------------------------------------------

class RvButtonTest : public ServicesTest {
protected:
    // The mediator is declared before the canvas and so is created first; the button needs one by
    // the time its root is enabled.
    RvButtonTest()
        : mediator(Object::Create("Services").AddComponent<OrvanePlumeMediator>()),
          canvas(Object::Create("Canvas")) {
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        root = &Object::Create("RvButton", &canvas);
        root->AddComponent<engine::RectTransform>();
        root->SetActive(false); // wired first, enabled by each test

        Object& overlayObject = Child("Overlay");
        // With from at 1 the waiting overlay is still expected at alpha 0.6, so the fade works
        // relative to the image's own alpha.
        overlayObject.AddComponent<engine::Image>().SetColor(engine::Color(0, 0, 0, 0.6f));
        overlay = &overlayObject.AddComponent<FadeAnimationView>();
        overlay->from = 1; // shown in the waiting state, faded out when a video loads
        overlay->to = 0;
        spinner = &Child("Spinner").AddComponent<UiScaleAnimationView>();
        spinner->fromMultiplier = 1;
        spinner->toMultiplier = 0;
        icon = &Child("Icon").AddComponent<engine::Image>();
        label = &Child("Caption").AddComponent<engine::Label>();

        // The root is inactive at this point, so the button is not enabled until the references
        // below are filled in.
        button = &root->AddComponent<RvButton>();
        button->rvDisabledOverlay = overlay;
        button->rvSpinner = spinner;
        button->rvIconImage = icon;
        button->text = label;
        button->button = &root->AddComponent<engine::Button>();
    }

    Object& Child(const char* name) {
        Object& object = Object::Create(name, root);
        object.AddComponent<engine::RectTransform>();
        return object;
    }

    // Icon, overlay and spinner objects: the visible state.
    struct State {
        bool icon, overlay, spinner;
        // Defaulted comparison lets one EXPECT_EQ check all three flags together.
        bool operator==(const State&) const = default;
    };
    // Reads each object's own flag, so the result stays meaningful while the root is switched off.
    State Visible() const {
        return {icon->Owner().IsActiveSelf(), overlay->Owner().IsActiveSelf(), spinner->Owner().IsActiveSelf()};
    }
    static constexpr State kReady{true, false, false};
    static constexpr State kWaiting{false, true, true};

    // Checks that the out-animations are rewound as well as the objects shown: an overlay left
    // faded or a spinner left at scale zero would be active yet invisible.
    void ExpectWaitingStartStates() const {
        EXPECT_EQ(icon->Owner().IsActiveSelf(), false);
        EXPECT_EQ(overlay->Owner().GetComponent<engine::Image>()->Alpha(), 0.6f);
        EXPECT_EQ(spinner->Owner().LocalScale(), Vector3::One());
    }

    // Steps until the icon shows; the number of frames that took, or -1.
    int FramesUntilIcon(int limit = 60) {
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (icon->Owner().IsActiveSelf()) return i;
        }
        return -1;
    }

    OrvanePlumeMediator& mediator;
    Object& canvas;
    Object* root = nullptr;
    FadeAnimationView* overlay = nullptr;
    UiScaleAnimationView* spinner = nullptr;
    engine::Image* icon = nullptr;
    engine::Label* label = nullptr;
    RvButton* button = nullptr;
};

TEST_F(RvButtonTest, EnabledWithAVideoShowsTheIconAtOnce) {
    // This sets what the button reads on being enabled; SendRewardedVideoLoaded is the separate
    // route that reports a change to subscribers.
    sdk->SetRewardedVideoAvailable(true);
    root->SetActive(true);
    // No frame is stepped first, so the state has to be set inside the enabling call itself.
    EXPECT_EQ(Visible(), kReady);
    EXPECT_EQ(button->RvIconImage(), icon);
    button->SetText("Free");
    EXPECT_EQ(label->Text(), "Free");
    EXPECT_NE(button->Button(), nullptr);
}

TEST_F(RvButtonTest, ALoadWhileWaitingPlaysBothOutAnimationsBeforeTheIconShows) {
    // 1/64 + 0.16 is about 0.1756 s; frame 11 ends at 0.1719 s and frame 12 at 0.1875 s, hence the
    // 12 below.
    spinner->duration = 0.2f; // the later of the two decides
    root->SetActive(true);
    EXPECT_EQ(Visible(), kWaiting);
    ExpectWaitingStartStates();

    sdk->SendRewardedVideoLoaded(true);
    // Delivered in frame 1 (game time 1/64); the spinner resolves at 1/64 + 0.16 s, frame 12.
    EXPECT_EQ(FramesUntilIcon(), 12);
    EXPECT_EQ(Visible(), kReady);
}

TEST_F(RvButtonTest, AFailedLoadGoesBackToTheWaitingStartStates) {
    root->SetActive(true);
    sdk->SendRewardedVideoLoaded(true);
    ASSERT_GT(FramesUntilIcon(), 0);
    // Without these extra frames the overlay could still be part-way through its fade, and the
    // rewind to the start states would be tested less strictly.
    Step(10); // the out-animations have ended: overlay faded out, spinner shrunk
    ASSERT_EQ(Visible(), kReady);
    sdk->SendRewardedVideoLoaded(false);
    Step();
    EXPECT_EQ(Visible(), kWaiting);
    ExpectWaitingStartStates();
}

TEST_F(RvButtonTest, ADisabledButtonHearsNoLoadsAndRereadsAvailabilityWhenEnabled) {
    root->SetActive(true);
    root->SetActive(false);
    sdk->SendRewardedVideoLoaded(true);
    // Twenty frames is well beyond the 7 that a heard report needs with default durations, so a
    // late reaction would show up too.
    Step(20);
    EXPECT_FALSE(icon->Owner().IsActiveSelf());

    sdk->SetRewardedVideoAvailable(true);
    root->SetActive(true);
    EXPECT_EQ(Visible(), kReady);
    // Subscribed once again, not twice: one report, one reaction.
    sdk->SendRewardedVideoLoaded(false);
    Step();
    EXPECT_EQ(Visible(), kWaiting);
}

// Ready, disabled, enabled while no video is ready, then a video loads: the spinner switched
// off by the ready state must be running again, or its out-animation never resolves.
TEST_F(RvButtonTest, TheIconComesBackAfterReadyDisabledWaitingAndALoad) {
    sdk->SetRewardedVideoAvailable(true);
    root->SetActive(true);
    ASSERT_EQ(Visible(), kReady);
    root->SetActive(false);
    // Changed while the button is disabled, so it can learn of it just by reading the availability
    // again on enabling.
    sdk->SetRewardedVideoAvailable(false);
    root->SetActive(true);
    EXPECT_EQ(Visible(), kWaiting);
    ExpectWaitingStartStates();

    sdk->SendRewardedVideoLoaded(true);
    // Shorter than the 12 frames above because the spinner keeps its default duration here.
    EXPECT_EQ(FramesUntilIcon(), 7);
    EXPECT_EQ(Visible(), kReady);
}

TEST_F(RvButtonTest, WithoutAMediatorEnablingFailsLoudly) {
    mediator.Owner().DestroyImmediate();
    // Capturing starts after the destroy, so the counts cover the enabling and disabling alone.
    engine::LogCapture log;
    root->SetActive(true);
    // The exception is logged rather than thrown out of SetActive, which is why the test can carry
    // on to disable the root.
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
    root->SetActive(false); // and disabling still drops the handler quietly
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
}

} // namespace
