// Benchmarks of the engine core: the frame loop, spawning and destroying, scene loading, events,
// timed sequences and lookups. Each benchmark builds its own engine outside the timed loop; only
// one engine lives at a time. Counters report the figures the goals are stated in.

#include "engine/content/Documents.h"
#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Find.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Exact in binary, and short of the default fixed step, so frames run at most one fixed step.
constexpr double kFrame = 1.0 / 64.0;

double NanosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

double SecondsBetween(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double>(end - start).count();
}

// --- components ---------------------------------------------------------------------------------

// Adds to a field every frame: the smallest useful Update.
class Adder : public engine::Component {
public:
    int32_t total = 0;
    int32_t step = 1;
    void Update() override { total += step; }
};

// Template and scene content: a component with an Update, one with references, one with data.
class Spinner : public engine::Component {
public:
    float speed = 90;
    float angle = 0;
    void Update() override { angle += speed * static_cast<float>(kFrame); }
};

class Linker : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    int32_t weight = 0;
};

class Marker : public engine::Component {
public:
    std::string label;
    int32_t value = 0;
};

// Handles an event by adding what it carries.
class Listener : public engine::Component {
public:
    int64_t sum = 0;
    void OnValue(int value) { sum += value; }
};

// Resumes once per frame for as long as it lives.
class Waiter : public engine::Component {
public:
    int64_t resumes = 0;
    engine::Sequence EveryFrame() {
        while (true) {
            ++resumes;
            co_await engine::WaitNextFrame();
        }
    }
};

// The type a lookup searches for.
class Beacon : public engine::Component {
public:
    int32_t channel = 0;
};

} // namespace

ENGINE_TYPE(Adder, "Bench.Adder", engine::Component, FIELD(total), FIELD(step));
ENGINE_TYPE(Spinner, "Bench.Spinner", engine::Component, FIELD(speed));
ENGINE_TYPE(Linker, "Bench.Linker", engine::Component, FIELD(target), FIELD(weight));
ENGINE_TYPE(Marker, "Bench.Marker", engine::Component, FIELD(label), FIELD(value));
ENGINE_TYPE(Listener, "Bench.Listener", engine::Component);
ENGINE_TYPE(Waiter, "Bench.Waiter", engine::Component);
ENGINE_TYPE(Beacon, "Bench.Beacon", engine::Component, FIELD(channel));

namespace {

// --- content on disk -----------------------------------------------------------------------------

// A content root in the temporary directory, removed afterwards.
class BenchAssets {
public:
    explicit BenchAssets(const char* name)
        : root_(std::filesystem::temp_directory_path() /
                ("engine-core-bench-" + std::to_string(getpid()) + "-" + name)) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~BenchAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    BenchAssets(const BenchAssets&) = delete;
    BenchAssets& operator=(const BenchAssets&) = delete;

    // Writes a file under the root; returns its size in bytes.
    size_t Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << text;
        return text.size();
    }

    engine::EngineSettings Settings() const {
        engine::EngineSettings settings;
        settings.assets = root_;
        return settings;
    }

private:
    std::filesystem::path root_;
};

std::string Id(int index) { return "o" + std::to_string(index); }

// One content object: a Spinner and a Linker (its target set when refTarget >= 0), and a Marker
// when withMarker.
nlohmann::ordered_json ObjectEntry(int index, bool withMarker, int refTarget) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["id"] = Id(index);
    object["name"] = "Object" + std::to_string(index);
    object["position"] = nlohmann::ordered_json::array({index % 10, (index / 10) % 10, index / 100});
    nlohmann::ordered_json components = nlohmann::ordered_json::array();
    nlohmann::ordered_json spinner = {{"type", "Bench.Spinner"}};
    spinner["fields"] = {{"speed", 30 + index % 7}};
    components.push_back(spinner);
    nlohmann::ordered_json linker = {{"type", "Bench.Linker"}};
    nlohmann::ordered_json linkerFields = {{"weight", index}};
    if (refTarget >= 0) linkerFields["target"] = {{"ref", Id(refTarget)}};
    linker["fields"] = linkerFields;
    components.push_back(linker);
    if (withMarker) {
        nlohmann::ordered_json marker = {{"type", "Bench.Marker"}};
        marker["fields"] = {{"label", "marker" + std::to_string(index)}, {"value", index}};
        components.push_back(marker);
    }
    object["components"] = components;
    object["children"] = nlohmann::ordered_json::array();
    return object;
}

constexpr int kTemplateObjects = 100;
constexpr int kTemplateReferences = 50;

// 100 objects of 3 components: a root, 9 groups under it, 10 leaves under each group. Objects
// 0-49 refer to objects 50-99.
std::string TemplateDocument() {
    auto entry = [](int index) {
        return ObjectEntry(index, true, index < kTemplateReferences ? index + kTemplateReferences : -1);
    };
    nlohmann::ordered_json root = entry(0);
    int next = 10;
    for (int group = 1; group <= 9; ++group) {
        nlohmann::ordered_json groupObject = entry(group);
        for (int leaf = 0; leaf < 10; ++leaf) groupObject["children"].push_back(entry(next++));
        root["children"].push_back(groupObject);
    }
    return root.dump();
}

constexpr int kSceneObjects = 1000;

// 1,000 objects of 2 components: 100 roots of 9 children each; every other object refers to
// the next one.
std::string SceneDocument() {
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (int index = 0; index < kSceneObjects;) {
        nlohmann::ordered_json root = ObjectEntry(index, false, index % 2 == 0 ? index + 1 : -1);
        ++index;
        for (int child = 0; child < 9; ++child, ++index)
            root["children"].push_back(ObjectEntry(index, false, index % 2 == 0 ? index + 1 : -1));
        objects.push_back(root);
    }
    nlohmann::ordered_json scene = nlohmann::ordered_json::object();
    scene["name"] = "Big";
    scene["objects"] = objects;
    return scene.dump();
}

size_t CountObjects(engine::Object& root) {
    size_t count = 1;
    for (size_t i = 0; i < root.ChildCount(); ++i) count += CountObjects(root.Child(i));
    return count;
}

// Counts the Linker targets that point into the tree of `root`.
size_t CountInternalReferences(engine::Object& object, engine::Object& root) {
    size_t count = 0;
    if (auto* linker = object.GetComponent<Linker>()) {
        engine::Object* target = linker->target.Get();
        if (target != nullptr && (target == &root || target->IsChildOf(root))) ++count;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) count += CountInternalReferences(object.Child(i), root);
    return count;
}

// --- 1. a frame of active components --------------------------------------------------------------

constexpr int kActiveComponents = 1000;

std::vector<engine::Component*> MakeAdders(int count) {
    std::vector<engine::Component*> adders;
    adders.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::Object& object = engine::Object::Create("Adder" + std::to_string(i));
        adders.push_back(&object.AddComponent<Adder>());
    }
    return adders;
}

// A loop calling a virtual method through base pointers: the floor a frame is held against.
// Averages enough passes to read far above the clock's resolution.
double BareVirtualCallNanoseconds(const std::vector<engine::Component*>& targets) {
    constexpr int kPasses = 500;
    for (engine::Component* target : targets) target->Update(); // warm the caches
    const Clock::time_point start = Clock::now();
    for (int pass = 0; pass < kPasses; ++pass) {
        for (engine::Component* target : targets) target->Update();
        benchmark::ClobberMemory();
    }
    return NanosecondsSince(start) / (static_cast<double>(kPasses) * static_cast<double>(targets.size()));
}

// The bare loop alone, on components of a live engine.
void CoreBareVirtualCall1000(benchmark::State& state) {
    engine::Engine engine;
    std::vector<engine::Component*> targets = MakeAdders(kActiveComponents);
    benchmark::DoNotOptimize(targets.data());
    for (auto _ : state) {
        for (engine::Component* target : targets) target->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kActiveComponents);
    state.counters["calls"] = kActiveComponents;
}
BENCHMARK(CoreBareVirtualCall1000)->Unit(benchmark::kMicrosecond);

// Goal: per-component cost within 2x of the bare virtual call; at most 20 us per frame.
void CoreFrameUpdate1000(benchmark::State& state) {
    engine::Engine engine;

    // The fixed cost of a frame with nothing in it, for the split below.
    constexpr int kEmptyFrames = 2000;
    Clock::time_point start = Clock::now();
    for (int i = 0; i < kEmptyFrames; ++i) engine.Step(kFrame);
    const double emptyFrameNs = NanosecondsSince(start) / kEmptyFrames;

    std::vector<engine::Component*> adders = MakeAdders(kActiveComponents);
    engine.Step(kFrame); // first frame: the adders join the update list
    engine.Step(kFrame);
    const double bareNs = BareVirtualCallNanoseconds(adders);
    const int32_t before = static_cast<Adder*>(adders.back())->total;

    start = Clock::now();
    for (auto _ : state) engine.Step(kFrame);
    const double frameNs = NanosecondsSince(start) / static_cast<double>(state.iterations());

    // Every frame must have called every adder once.
    if (static_cast<Adder*>(adders.back())->total - before != static_cast<int32_t>(state.iterations())) {
        state.SkipWithError("a frame did not update every component");
        return;
    }
    const double componentNs = frameNs / kActiveComponents;
    state.SetItemsProcessed(state.iterations() * kActiveComponents);
    state.counters["components"] = kActiveComponents;
    state.counters["frame_us"] = frameNs / 1000.0;
    state.counters["component_ns"] = componentNs;
    state.counters["bare_call_ns"] = bareNs;
    state.counters["ratio"] = componentNs / bareNs;
    state.counters["empty_frame_ns"] = emptyFrameNs;
    // The update pass alone, the frame's fixed cost taken out.
    state.counters["update_pass_ns_per_component"] = (frameNs - emptyFrameNs) / kActiveComponents;
}
BENCHMARK(CoreFrameUpdate1000)->Unit(benchmark::kMicrosecond);

// --- 2. a frame of disabled and inactive components -------------------------------------------------

constexpr int kIdleComponents = 10000;

// Goal: under 1 us per frame. Half the components are disabled on active objects, half are
// enabled under inactive parents; all of them were updated once before, so the frame loop has
// had to drop them rather than never having seen them.
void CoreFrameDisabled10000(benchmark::State& state) {
    engine::Engine engine;
    std::vector<Adder*> adders;
    std::vector<engine::Object*> parents;
    adders.reserve(kIdleComponents);
    for (int i = 0; i < kIdleComponents / 2; ++i) {
        engine::Object& object = engine::Object::Create("Disabled" + std::to_string(i));
        adders.push_back(&object.AddComponent<Adder>());
    }
    constexpr int kParents = 50;
    for (int p = 0; p < kParents; ++p) {
        engine::Object& parent = engine::Object::Create("InactiveParent" + std::to_string(p));
        parents.push_back(&parent);
        for (int c = 0; c < kIdleComponents / 2 / kParents; ++c) {
            engine::Object& child = engine::Object::Create("Child" + std::to_string(c), &parent);
            adders.push_back(&child.AddComponent<Adder>());
        }
    }
    engine.Step(kFrame);
    engine.Step(kFrame);
    for (int i = 0; i < kIdleComponents / 2; ++i) adders[static_cast<size_t>(i)]->SetEnabled(false);
    for (engine::Object* parent : parents) parent->SetActive(false);
    engine.Step(kFrame); // the update list drops them here
    engine.Step(kFrame);

    int64_t before = 0;
    for (const Adder* adder : adders) before += adder->total;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) engine.Step(kFrame);
    const double frameNs = NanosecondsSince(start) / static_cast<double>(state.iterations());
    int64_t after = 0;
    for (const Adder* adder : adders) after += adder->total;
    if (after != before) {
        state.SkipWithError("a disabled or inactive component was updated");
        return;
    }
    state.counters["components"] = kIdleComponents;
    state.counters["frame_ns"] = frameNs;
}
BENCHMARK(CoreFrameDisabled10000)->Unit(benchmark::kNanosecond);

// --- 3. spawning and destroying a template -------------------------------------------------------------

// Loads the 100-object template from a fresh content root; nullptr (and the benchmark skipped)
// when it does not come out as written.
engine::Template* LoadBigTemplate(benchmark::State& state) {
    engine::Template* big = engine::Resources::Load<engine::Template>("Bench/Big");
    if (big == nullptr) {
        state.SkipWithError("the template did not load");
        return nullptr;
    }
    if (CountObjects(big->Root()) != kTemplateObjects ||
        CountInternalReferences(big->Root(), big->Root()) != kTemplateReferences) {
        state.SkipWithError("the template is not 100 objects with 50 internal references");
        return nullptr;
    }
    return big;
}

// Checks one copy: every object there and every internal reference remapped into it.
bool IsWholeCopy(engine::Object& copy) {
    return CountObjects(copy) == kTemplateObjects && CountInternalReferences(copy, copy) == kTemplateReferences &&
           copy.IsActiveInHierarchy();
}

// Goal: at most 100 us per spawn (copy, placement, OnCreate and OnEnable of 300 components).
void CoreSpawnTemplate100(benchmark::State& state) {
    BenchAssets assets("spawn");
    assets.Write("resources/Bench/Big.json", TemplateDocument());
    engine::Engine engine(assets.Settings());
    engine::Template* big = LoadBigTemplate(state);
    if (big == nullptr) return;
    {
        engine::Object& probe = engine::Spawn(big->Root());
        if (!IsWholeCopy(probe)) {
            state.SkipWithError("a spawn did not copy the whole template");
            return;
        }
        probe.Destroy();
        engine.Step(kFrame);
    }

    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        engine::Object& copy = engine::Spawn(big->Root());
        state.SetIterationTime(SecondsBetween(start, Clock::now()));
        copy.Destroy(); // untimed: keeps the world the same size from one spawn to the next
        engine.Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["objects"] = kTemplateObjects;
    state.counters["components"] = kTemplateObjects * 3;
    state.counters["references"] = kTemplateReferences;
}
BENCHMARK(CoreSpawnTemplate100)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Goal: at most 50 us for a deferred destroy of a live copy, measured as the frame that carries
// it out. The same frame without the destroy is reported beside it, and the difference.
void CoreDestroyTemplate100(benchmark::State& state) {
    BenchAssets assets("destroy");
    assets.Write("resources/Bench/Big.json", TemplateDocument());
    engine::Engine engine(assets.Settings());
    engine::Template* big = LoadBigTemplate(state);
    if (big == nullptr) return;

    double plainFrames = 0;
    double destroyFrames = 0;
    for (auto _ : state) {
        engine::Object& copy = engine::Spawn(big->Root());
        engine.Step(kFrame); // its first frame: now updated like any live object

        Clock::time_point start = Clock::now();
        engine.Step(kFrame);
        Clock::time_point end = Clock::now();
        plainFrames += SecondsBetween(start, end);

        start = Clock::now();
        copy.Destroy();
        engine.Step(kFrame);
        end = Clock::now();
        destroyFrames += SecondsBetween(start, end);
        state.SetIterationTime(SecondsBetween(start, end));
    }
    if (engine::Scenes::Active().RootCount() != 0) {
        state.SkipWithError("a destroyed copy is still in the scene");
        return;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["objects"] = kTemplateObjects;
    state.counters["frame_with_destroy_us"] = destroyFrames / iterations * 1e6;
    state.counters["frame_without_destroy_us"] = plainFrames / iterations * 1e6;
    state.counters["destroy_only_us"] = (destroyFrames - plainFrames) / iterations * 1e6;
}
BENCHMARK(CoreDestroyTemplate100)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- 4. loading a scene document ---------------------------------------------------------------------

// Goal: at most 5 ms to read, build and activate a 1,000-object scene (Single mode, over an
// empty scene: the previous copy is dropped, untimed, by loading an empty document first).
void CoreLoadScene1000(benchmark::State& state) {
    BenchAssets assets("scene");
    const size_t bytes = assets.Write("scenes/Big.json", SceneDocument());
    assets.Write("scenes/Empty.json", R"({"name": "Empty", "objects": []})");
    engine::Engine engine(assets.Settings());
    {
        engine::Scene& probe = engine::Scenes::LoadImmediate("scenes/Big.json");
        size_t objects = 0;
        for (size_t r = 0; r < probe.RootCount(); ++r) objects += CountObjects(probe.Root(r));
        if (objects != kSceneObjects || engine::FindAll<Linker>().size() != kSceneObjects) {
            state.SkipWithError("the scene did not build as written");
            return;
        }
    }

    // The share of the document parse, read the same way the load reads it.
    constexpr int kReads = 3;
    const std::string file = (assets.Settings().assets / "scenes/Big.json").string();
    const Clock::time_point readStart = Clock::now();
    for (int i = 0; i < kReads; ++i) benchmark::DoNotOptimize(engine::detail::ReadJsonFile(file).Root().Count());
    const double readMs = NanosecondsSince(readStart) / kReads / 1e6;

    for (auto _ : state) {
        engine::Scenes::LoadImmediate("scenes/Empty.json");
        const Clock::time_point start = Clock::now();
        engine::Scene& scene = engine::Scenes::LoadImmediate("scenes/Big.json");
        state.SetIterationTime(SecondsBetween(start, Clock::now()));
        benchmark::DoNotOptimize(&scene);
    }
    state.SetItemsProcessed(state.iterations() * kSceneObjects);
    state.counters["objects"] = kSceneObjects;
    state.counters["components"] = kSceneObjects * 2;
    state.counters["file_kb"] = static_cast<double>(bytes) / 1024.0;
    state.counters["json_read_ms"] = readMs;
}
BENCHMARK(CoreLoadScene1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- 5. raising an event ------------------------------------------------------------------------------

constexpr int kHandlers = 10;

// Goal: at most 150 ns per raise, with 10 handlers bound to component methods.
void CoreEventRaise10(benchmark::State& state) {
    engine::Engine engine;
    engine::Event<int> event;
    std::vector<Listener*> listeners;
    for (int i = 0; i < kHandlers; ++i) {
        engine::Object& object = engine::Object::Create("Listener" + std::to_string(i));
        Listener& listener = object.AddComponent<Listener>();
        event.Add(&listener, &Listener::OnValue);
        listeners.push_back(&listener);
    }
    int value = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) event.Raise(++value & 0xFF);
    const double raiseNs = NanosecondsSince(start) / static_cast<double>(state.iterations());
    if (listeners.back()->sum == 0 || listeners.front()->sum != listeners.back()->sum) {
        state.SkipWithError("a handler was not called");
        return;
    }
    state.SetItemsProcessed(state.iterations() * kHandlers);
    state.counters["handlers"] = kHandlers;
    state.counters["handler_ns"] = raiseNs / kHandlers;
}
BENCHMARK(CoreEventRaise10)->Unit(benchmark::kNanosecond);

// --- 6. timed sequences --------------------------------------------------------------------------------

constexpr int kSequences = 1000;

// Goal: at most 40 ns per resume. A frame resumes 1,000 sequences, each waiting one frame;
// the cost of an empty frame, measured first on the same engine, is taken out.
void CoreSequenceResume1000(benchmark::State& state) {
    engine::Engine engine;
    std::vector<Waiter*> waiters;
    for (int i = 0; i < kSequences; ++i) {
        engine::Object& object = engine::Object::Create("Waiter" + std::to_string(i));
        waiters.push_back(&object.AddComponent<Waiter>());
    }
    engine.Step(kFrame);

    constexpr int kEmptyFrames = 2000;
    Clock::time_point start = Clock::now();
    for (int i = 0; i < kEmptyFrames; ++i) engine.Step(kFrame);
    const double emptyFrameNs = NanosecondsSince(start) / kEmptyFrames;

    for (Waiter* waiter : waiters) waiter->StartSequence(waiter->EveryFrame());
    engine.Step(kFrame);
    const int64_t before = waiters.back()->resumes;

    start = Clock::now();
    for (auto _ : state) engine.Step(kFrame);
    const double frameNs = NanosecondsSince(start) / static_cast<double>(state.iterations());
    if (waiters.back()->resumes - before != state.iterations() || waiters.front()->resumes != waiters.back()->resumes) {
        state.SkipWithError("a sequence did not resume once per frame");
        return;
    }
    state.SetItemsProcessed(state.iterations() * kSequences);
    state.counters["sequences"] = kSequences;
    state.counters["frame_us"] = frameNs / 1000.0;
    state.counters["empty_frame_ns"] = emptyFrameNs;
    state.counters["resume_ns"] = (frameNs - emptyFrameNs) / kSequences;
}
BENCHMARK(CoreSequenceResume1000)->Unit(benchmark::kMicrosecond);

// --- 7. finding the first component of a type ------------------------------------------------------------

constexpr int kFindObjects = 10000;

// Goal: at most 20 us. 100 roots of 100 objects (the root and 99 children); every object has
// one component, of three other types, but the last child of the last root, the only Beacon.
void CoreFindFirstAmong10000(benchmark::State& state) {
    engine::Engine engine;
    constexpr int kRoots = 100;
    Beacon* beacon = nullptr;
    int made = 0;
    auto addOther = [&made](engine::Object& object) {
        switch (made++ % 3) {
        case 0: object.AddComponent<Spinner>(); break;
        case 1: object.AddComponent<Linker>(); break;
        default: object.AddComponent<Marker>(); break;
        }
    };
    for (int r = 0; r < kRoots; ++r) {
        engine::Object& root = engine::Object::Create("Root" + std::to_string(r));
        addOther(root);
        for (int c = 1; c < kFindObjects / kRoots; ++c) {
            engine::Object& child = engine::Object::Create("Child" + std::to_string(c), &root);
            if (r == kRoots - 1 && c == kFindObjects / kRoots - 1) {
                beacon = &child.AddComponent<Beacon>();
                ++made;
            } else {
                addOther(child);
            }
        }
    }
    engine.Step(kFrame);
    if (made != kFindObjects || engine::FindFirst<Beacon>() != beacon) {
        state.SkipWithError("the lookup did not find the one Beacon");
        return;
    }

    for (auto _ : state) benchmark::DoNotOptimize(engine::FindFirst<Beacon>());
    state.SetItemsProcessed(state.iterations());
    state.counters["objects"] = kFindObjects;
}
BENCHMARK(CoreFindFirstAmong10000)->Unit(benchmark::kNanosecond);

} // namespace
