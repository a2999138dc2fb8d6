#pragma once

// A run cut down to the player: an engine on the shipped content (for the audio table), a
// scripted services backend, and, when asked, a game manager with its gameplay controller, so
// the player reaches its settings and reports its endings as in the game scene. Roads are
// splines built in code; the player object is built in code with its model, trackers, goodness
// meter, finish controller and the character's balance component.

#include "../ContentRig.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/spline/Spline.h"
#include "foundation/utilities/DynamicSettings.h"
#include "foundation/utilities/InputHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayController.h"
#include "game/level/GameSettings.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFinishController.h"
#include "game/player/PlayerOutfitController.h"
#include "game/player/PlayerRotation.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace PlayerTests {

constexpr double kFrame = 1.0 / 60;

class PlayerRig : public GameTests::ContentRig {
public:
    explicit PlayerRig(bool withGame = true) {
        Pellarin::Utilities::InputHandler::SetScreenDPI(1);
        Pellarin::Utilities::InputHandler::SetDeltaMousePosition({});
        PlayerController::isFallFail = false;
        GoodnessController::isAngel = false;
        if (withGame) AddGame();
    }

    // A game manager with its gameplay controller (created inactive, so their fields are set
    // when they are created).
    void AddGame() {
        auto* fps = &engine::Object::Create("DynamicSettings").AddComponent<Pellarin::Utilities::DynamicSettings>();
        engine::Object& gameplayObject = engine::Object::Create("GameplayController");
        gameplayObject.SetActive(false);
        gameplay = &gameplayObject.AddComponent<GameplayController>();
        gameplayObject.SetActive(true);
        gameplay->OnGameplayFinished.Add([this](bool success) {
            reports.push_back(success);
            reportTimes.push_back(engine::Time::UnscaledTimeAsDouble());
        });
        engine::Object& managerObject = engine::Object::Create("GameManager");
        managerObject.SetActive(false);
        manager = &managerObject.AddComponent<GameManager>();
        manager->gameplayController = gameplay;
        manager->dynamicSettings = fps;
        managerObject.SetActive(true);
    }

    // A spline through world points.
    engine::Spline& Road(const std::string& name, std::vector<engine::Vector3> points,
                         engine::SplineKind kind = engine::SplineKind::Linear) {
        auto& spline = engine::Object::Create(name).AddComponent<engine::Spline>();
        spline.kind = kind;
        spline.points = std::move(points);
        return spline;
    }
    // A straight road along +z from `start`.
    engine::Spline& Straight(const std::string& name, engine::Vector3 start, float length) {
        return Road(name, {start, start + engine::Vector3(0, 0, length)});
    }

    // The player object: root (PlayerController, meter, finish controller), the model with the
    // outfit's default bands and the balance component, and both trackers. A list of one or
    // more splines goes into splineList; `single` puts the first into splineComputer instead.
    PlayerController& AddPlayer(const std::vector<engine::Spline*>& splines, bool single = false) {
        engine::Object& root = engine::Object::Create("Player");
        root.SetActive(false);
        auto& controller = root.AddComponent<PlayerController>();
        auto& meter = root.AddComponent<GoodnessController>();
        auto& finish = root.AddComponent<PlayerFinishController>();
        engine::Object& model = engine::Object::Create("Model", &root);
        auto& outfit = model.AddComponent<PlayerOutfitController>();
        const std::pair<PlayerType, engine::Vector2> bands[] = {
            {PlayerType::Devil, {-100, -75}}, {PlayerType::Hateful, {-75, -50}}, {PlayerType::Naughty, {-50, -25}},
            {PlayerType::Neutral, {-25, 25}}, {PlayerType::Decent, {25, 50}},    {PlayerType::Good, {50, 75}},
            {PlayerType::Angel, {75, 100}},
        };
        for (const auto& [type, band] : bands) outfit.thresholdNew.Add(type, band);
        auto& rotation = model.AddComponent<PlayerRotation>();
        engine::Object& light = engine::Object::Create("DirectionalLight", &root);

        controller.player = model;
        controller.tracker = engine::Object::Create("Tracker", &root);
        controller.tracker2 = engine::Object::Create("Tracker2", &root);
        controller.directionalLight = light;
        controller.goodnessController = meter;
        controller.playerFinishController = finish;
        controller.playerRotation = rotation;
        controller.clampMax = 2.5f;
        controller.trackerCoef = 0.5f;
        controller.lerpSpeed = 10;
        meter.playerOutfitController = outfit;
        outfit.goodnessController = meter;
        if (single && !splines.empty()) {
            controller.splineComputer = splines.front();
        } else {
            for (engine::Spline* spline : splines) controller.splineList.emplace_back(spline);
        }
        player = &controller;
        return controller;
    }
    // Activates the player built by AddPlayer (its creation) and runs its first frame.
    void Start() {
        player->Owner().SetActive(true);
        Step();
    }

    void Step(double seconds = kFrame) { engine->Step(seconds); }
    // Frames of one length until `seconds` have passed (rounded to whole frames).
    void StepFor(double seconds, double frame = kFrame) {
        const int frames = static_cast<int>(std::lround(seconds / frame));
        for (int i = 0; i < frames; ++i) engine->Step(frame);
    }

    GameplayController* gameplay = nullptr;
    GameManager* manager = nullptr;
    PlayerController* player = nullptr;
    std::vector<bool> reports;
    std::vector<double> reportTimes;
};

// This frame's drag, in inches (the rig's density is 1 pixel per inch).
inline void Drag(float inchesX) { Pellarin::Utilities::InputHandler::SetDeltaMousePosition({inchesX, 0}); }

inline float Yaw(const engine::Object& object) {
    const engine::Vector3 forward = object.Forward();
    return std::atan2(forward.x, forward.z);
}

} // namespace PlayerTests
