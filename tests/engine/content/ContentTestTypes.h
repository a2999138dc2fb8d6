/*
 * Types that the content tests load from files and inspect. Loggers write each engine callback to
 * one shared log, while the other types cover field kinds such as enums, lists, nested records,
 * object references, assets, curves and events.
 */
#pragma once

#include "engine/content/Asset.h"
#include "engine/content/ConfigAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace test {

std::vector<std::string>& Log();

// Each callback appends "label.Callback", for example "first.OnCreate", so one list shows the
// order across all loggers. The label is a registered field, and the scene tests expect it to be
// filled in before OnAfterLoad runs.
class Logger : public engine::Component {
public:
    std::string label;
    void OnAfterLoad() override { Add("OnAfterLoad"); }
    void OnCreate() override { Add("OnCreate"); }
    void OnEnable() override { Add("OnEnable"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnFirstFrame() override { Add("OnFirstFrame"); }
    void Update() override { Add("Update"); }
    void AfterUpdate() override { Add("AfterUpdate"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void Add(const std::string& what) { Log().push_back(label + "." + what); }
};

enum class Side { Angel, Devil };

struct Info {
    int32_t id = 0;
    std::string name;
    // A record may hold records of its own type, to any depth.
    std::vector<Info> entries;
    // The two counters are not registered as fields; they only count hook calls on this instance.
    int afterLoads = 0;
    int beforeStores = 0;
    void OnAfterLoad() { ++afterLoads; }
    void OnBeforeStore() { ++beforeStores; }
};

class DoorSettings : public engine::ConfigAsset {
public:
    float openTime = 0;
    std::vector<std::string> names;
    engine::Asset<DoorSettings> next; // settings may chain, and loop
};

class Light : public engine::Component {
public:
    // One element for each call, so a test can check both how often the method ran and with what
    // argument.
    std::vector<int> opened;
    void OnOpened(int times) { opened.push_back(times); }
};

class Door : public engine::Component {
public:
    float speed = 1;
    Side side = Side::Angel;
    int32_t count = 0;
    std::vector<std::string> tags;
    engine::Ref<engine::Object> target;
    engine::Ref<Door> partner;
    engine::Ref<Light> light;
    engine::Ref<engine::Object> outside;
    engine::Asset<DoorSettings> settings;
    Info info;
    engine::Curve curve;
    engine::Event<int> opened;

    int runtimeOnly = 42; // not serialized: copies get the default
    int afterLoads = 0;
    int beforeStores = 0;
    void OnAfterLoad() override { ++afterLoads; }
    void OnBeforeStore() override { ++beforeStores; }
};

} // namespace test
