#pragma once

// A player for the finish built in code, on the shell rig's game manager (so the run's report
// can be watched): the player root with its controller (disabled: the finish moves the root),
// meter and finish controller, the model and both trackers, a wing controller on the model, and
// helpers for wings, chart slots and a finish area. Frames and physics steps are 1/60 s, one
// physics step per frame.

#include "../flow/GameManagerRig.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/spline/Spline.h"
#include "foundation/utilities/AutoAnimation.h"
#include "game/level/FinishController.h"
#include "game/level/FinishPoint.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFinishController.h"
#include "game/player/Wing.h"
#include "game/player/WingController.h"

#include <functional>
#include <string>
#include <vector>

namespace FinishTests {

constexpr float kFrame = 1.0f / 60;

inline engine::Spline& Road(engine::Object& object, std::vector<engine::Vector3> points) {
    auto& spline = object.AddComponent<engine::Spline>();
    spline.kind = engine::SplineKind::Linear;
    spline.points = std::move(points);
    return spline;
}

class FinishRig {
public:
    FinishRig() {
        shell.Build(false);
        engine::Time::SetFixedStep(kFrame);
        shell.gameplay->OnGameplayFinished.Add([this](bool success) {
            reports.push_back(success);
            reportTime = engine::Time::UnscaledTime();
        });
        Step();

        root = &engine::Object::Create("Player");
        player = &root->AddComponent<PlayerController>();
        player->SetEnabled(false);
        meter = &root->AddComponent<GoodnessController>();
        finish = &root->AddComponent<PlayerFinishController>();
        player->goodnessController = meter;
        player->playerFinishController = finish;
        finish->playerController = player;
        finish->groundLayer = engine::LayerMask::FromNames({"FinishGround"});
        model = &engine::Object::Create("Model", root);
        tracker = &engine::Object::Create("Tracker", root);
        tracker2 = &engine::Object::Create("Tracker2", root);
        player->player = model;
        player->tracker = tracker;
        player->tracker2 = tracker2;
        wings = &model->AddComponent<WingController>();
        finish->wingController = wings;
    }

    // A feathered wing on the model, listed for its side with that duration.
    Wing& AddWing(bool angel, int left, int right, float duration) {
        engine::Object& object = engine::Object::Create(angel ? "AngelWing" : "DevilWing", model);
        auto& wing = object.AddComponent<Wing>();
        engine::Object& leftGroup = engine::Object::Create("Left", &object);
        engine::Object& rightGroup = engine::Object::Create("Right", &object);
        for (int i = 0; i < left; ++i) engine::Object::Create("L" + std::to_string(i), &leftGroup);
        for (int i = 0; i < right; ++i) engine::Object::Create("R" + std::to_string(i), &rightGroup);
        wing.multiWingLeft = leftGroup;
        wing.multiRightLeft = rightGroup;
        wing.leftWing = &leftGroup.AddComponent<AutoAnimation>();
        wing.rightWing = &rightGroup.AddComponent<AutoAnimation>();
        (angel ? wings->angelWings : wings->devilWings).push_back(WingData{angel ? PlayerType::Angel : PlayerType::Devil,
                                                                            engine::Ref<Wing>(wing), duration});
        return wing;
    }

    // A solid chart slot on "FinishGround", centred at `center`.
    static FinishPoint& Slot(engine::Vector3 center, engine::Vector3 size, int32_t multiplier) {
        engine::Object& object = engine::Object::Create("x" + std::to_string(multiplier));
        object.SetLayer(engine::Layers::NameToLayer("FinishGround"));
        object.SetPosition(center);
        object.AddComponent<engine::BoxCollider>().size = size;
        auto& collector = object.AddComponent<GoldCollector>();
        collector.multiplier = multiplier;
        auto& point = object.AddComponent<FinishPoint>();
        point.goldCollector = collector;
        return point;
    }

    // A finish area with the angel side at x 0 and the devil side at x 20, both with the same
    // roads: the walk road from the origin to `walkEnd`, the fly road through `fly`.
    FinishController& AddFinish(engine::Vector3 walkEnd, std::vector<engine::Vector3> fly) {
        engine::Object& area = engine::Object::Create("Finish");
        area.SetActive(false);
        auto& controller = area.AddComponent<FinishController>();
        for (bool angel : {true, false}) {
            engine::Object& side = engine::Object::Create(angel ? "FinishAngel" : "FinishDevil", &area);
            side.SetLocalPosition({angel ? 0.0f : 20.0f, 0, 0});
            auto& single = side.AddComponent<SingleFinish>();
            single.walkRoad = Road(side, {engine::Vector3::Zero(), walkEnd});
            engine::Object& flyRoad = engine::Object::Create("FlyRoad", &side);
            single.flyRoad = Road(flyRoad, fly);
            engine::Object& chest = engine::Object::Create("Chest", &side);
            auto& animator = chest.AddComponent<engine::Animator>();
            animator.SetEnabled(false);
            single.chest = animator;
            (angel ? controller.finishAngel : controller.finishDevil) = single;
        }
        area.SetActive(true);
        return controller;
    }

    // The finish road's hand-over: the area, then the walk at `forwardSpeed`.
    void StartFinish(FinishController& area, int32_t points, float forwardSpeed) {
        meter->charityPoint = points;
        finish->SetSpline(&area);
        const engine::Spline* road = finish->FinishSpline();
        if (road != nullptr) root->SetPosition(road->StartPoint());
        finish->StartFinishWalking(forwardSpeed);
    }

    // One frame; with `held`, touch 0 is down during it.
    void Step(bool held = false) {
        if (held) {
            engine::InputState state;
            state.touches.push_back(engine::Touch{0, {100, 100}, {}, engine::TouchPhase::Stationary});
            engine::Input::SetState(state);
        }
        shell.engine.Step(kFrame);
    }
    void Steps(int frames, bool held = false) {
        for (int i = 0; i < frames; ++i) Step(held);
    }
    // Frames until `done` holds, at most `limit`; whether it did.
    bool StepUntil(const std::function<bool()>& done, bool held = false, int limit = 60 * 120) {
        for (int i = 0; i < limit && !done(); ++i) Step(held);
        return done();
    }
    static float Now() { return engine::Time::UnscaledTime(); }

    ShellTests::ShellRig shell;
    std::vector<bool> reports;
    float reportTime = -1;
    engine::Object* root = nullptr;
    PlayerController* player = nullptr;
    GoodnessController* meter = nullptr;
    PlayerFinishController* finish = nullptr;
    engine::Object* model = nullptr;
    engine::Object* tracker = nullptr;
    engine::Object* tracker2 = nullptr;
    WingController* wings = nullptr;
};

} // namespace FinishTests
