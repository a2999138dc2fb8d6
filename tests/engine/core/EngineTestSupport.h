#pragma once

// Small components that record what the engine calls on them, for the core's tests.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace test {

// Every recorder appends "<name>.<Callback>" here.
std::vector<std::string>& Calls();

class Recorder : public engine::Component {
public:
    std::string label = "recorder";
    bool recordPhysics = false; // fixed steps come and go with frame lengths; most tests ignore them

    void OnAfterLoad() override { Record("OnAfterLoad"); }
    void OnCreate() override { Record("OnCreate"); }
    void OnEnable() override { Record("OnEnable"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnFirstFrame() override { Record("OnFirstFrame"); }
    void Update() override { Record("Update"); }
    void AfterUpdate() override { Record("AfterUpdate"); }
    void PhysicsStep() override {
        if (recordPhysics) Record("PhysicsStep");
    }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationQuit() override { Record("OnApplicationQuit"); }

    void Record(const std::string& callback) { Calls().push_back(label + "." + callback); }
};

// Overrides only Update.
class Counter : public engine::Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// Throws from the callbacks it is told to.
class Thrower : public engine::Component {
public:
    bool throwOnCreate = false;
    bool throwOnUpdate = false;
    void OnCreate() override {
        if (throwOnCreate) throw std::runtime_error("create failed");
    }
    void Update() override {
        Calls().push_back("Thrower.Update");
        if (throwOnUpdate) throw std::runtime_error("update failed");
    }
};

// A recorder whose OnCreate runs a hook, so tests can act inside a callback.
class Hooked : public Recorder {
public:
    std::function<void(Hooked&)> onCreate;
    std::function<void(Hooked&)> onUpdate;
    void OnCreate() override {
        Recorder::OnCreate();
        if (onCreate) onCreate(*this);
    }
    void Update() override {
        Recorder::Update();
        if (onUpdate) onUpdate(*this);
    }
};

// Only these frame lengths are exact in binary, so boundaries land where the tests expect.
constexpr double kFrame = 1.0 / 64.0;

// Records a label on an object: Recorder with that label.
Recorder& AddRecorder(engine::Object& object, std::string label);

} // namespace test
