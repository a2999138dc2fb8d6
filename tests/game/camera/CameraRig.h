#pragma once

// The camera rig on the small game scene of the shell tests: a "CameraController" object with
// the twelve views as children (one priority, only the start view on, as in the game scene),
// and the main camera with its brain, wired into the gameplay controller. The first frame has
// run: the controller is subscribed and the brain shows the start view.

#include "../flow/GameManagerRig.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraController.h"

#include <string>
#include <string_view>

namespace CameraTests {

class CameraRig {
public:
    static constexpr float kBlendTime = 1.25f;

    explicit CameraRig(bool wired = true) {
        shell.Build(false);
        engine::Object& root = engine::Object::Create("CameraController");
        root.SetActive(false);
        controller = &root.AddComponent<CameraController>();
        if (wired) {
            controller->startCamera = &View(root, "StartCamera", true);
            controller->gameCamera = &View(root, "GameCamera");
            controller->gameCameraTracker2 = &View(root, "GameCameraTracker2");
            controller->stairCamera = &View(root, "StairCamera");
            controller->finishFlyCamera = &View(root, "FinishFlyCamera");
            controller->finishLandCamera = &View(root, "FinishLandCamera");
            controller->storeCamera = &View(root, "StoreCamera");
            controller->metaCamera = &View(root, "MetaCamera");
            controller->metaCameraInside = &View(root, "MetaCameraInside");
            controller->danceCamera = &View(root, "DanceCamera");
            controller->danceCamera->SetFollowOffset({0, 2, 6});
            controller->danceCamera->SetTrackedObjectOffset({0, 1.5f, 0});
            controller->wheelCamera = &View(root, "WheelCamera");
            controller->feverCamera = &View(root, "FeverCamera");
        }
        engine::Object& eye = engine::Object::Create("Main Camera");
        eye.AddComponent<engine::Camera>();
        brain = &eye.AddComponent<engine::CameraBrain>();
        brain->SetDefaultBlendTime(0);
        if (wired) controller->brain = brain;
        controller->blendTime = kBlendTime;
        root.SetActive(true);
        shell.gameplay->cameraController = controller;
        Steps(1);
    }

    void Steps(int count) { shell.Steps(count); }

    engine::VirtualCamera& Camera(const char* name) const {
        engine::Object* object = controller->Owner().FindChild(name);
        if (object == nullptr) throw engine::StateError(std::string("no camera ") + name);
        return *object->GetComponent<engine::VirtualCamera>();
    }
    bool IsOn(const char* name) const { return Camera(name).Owner().IsActiveSelf(); }
    // The view the brain shows (or blends to).
    std::string Shown() const {
        engine::VirtualCamera* active = brain->ActiveCamera();
        return active != nullptr ? active->Owner().Name() : "";
    }

    // An entry at `level` whose message holds `fragment`.
    bool Logged(engine::LogLevel level, std::string_view fragment) const {
        for (const engine::LogEntry& entry : shell.log.Entries())
            if (entry.level == level && entry.message.find(fragment) != std::string::npos) return true;
        return false;
    }

    ShellTests::ShellRig shell;
    CameraController* controller = nullptr;
    engine::CameraBrain* brain = nullptr;

private:
    static engine::VirtualCamera& View(engine::Object& root, const char* name, bool on = false) {
        engine::Object& object = engine::Object::Create(name, &root);
        engine::VirtualCamera& camera = object.AddComponent<engine::VirtualCamera>();
        camera.SetPriority(10);
        object.SetActive(on);
        return camera;
    }
};

} // namespace CameraTests
