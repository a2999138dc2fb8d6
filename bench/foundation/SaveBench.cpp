// Writing and reading save texts of the sizes the game stores: the store's three lists of item
// ids and a float, the city map's two lists of placed levels. Goal: each under 50 us, cost
// linear in the text length (the Scaling runs report it with the text length as N).
#include "foundation/utilities/SaveDefinitionClassAttribute.h"
#include "foundation/utilities/SaveSystemDeserializer.h"
#include "foundation/utilities/SaveSystemSerializer.h"

#include "engine/core/Vector2Int.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <string>
#include <vector>

namespace SaveBench {

// Measures how fast two sample save classes turn into text and back. The values live in static
// fields, which the Fill functions load and the serializer and deserializer reach through a
// SaveClassInfo found by name. Each benchmark fills its class first and then hands that
// description to Write or Read, so the fill stays outside the timed loop. Since the fields are
// shared by the whole process, contents left by one benchmark are still there when the next
// starts. The parse-only benchmarks at the end use the same texts at one fixed size.
class StoreSized {
public:
    static std::vector<std::string> UnlockedStoreItemIds;
    static std::vector<std::string> SelectedStoreItemIds;
    static std::vector<std::string> SeenStoreItemIds;
    static float ProgressPercent;
};
std::vector<std::string> StoreSized::UnlockedStoreItemIds;
std::vector<std::string> StoreSized::SelectedStoreItemIds;
std::vector<std::string> StoreSized::SeenStoreItemIds;
float StoreSized::ProgressPercent;

class MapSized {
public:
    static std::vector<engine::Vector2Int> UpgradeSaveAngel;
    static std::vector<engine::Vector2Int> UpgradeSaveDevil;
};
std::vector<engine::Vector2Int> MapSized::UpgradeSaveAngel;
std::vector<engine::Vector2Int> MapSized::UpgradeSaveDevil;

} // namespace SaveBench

// The string is the lookup key that Store() passes to Find, so the two must change together; the
// same holds for the map class and Map().
SAVE_DEFINITION_CLASS(SaveBench::StoreSized, "SaveBench.StoreSized", SAVE_FIELD(UnlockedStoreItemIds),
                      SAVE_FIELD(SelectedStoreItemIds), SAVE_FIELD(SeenStoreItemIds), SAVE_FIELD(ProgressPercent));
SAVE_DEFINITION_CLASS(SaveBench::MapSized, "SaveBench.MapSized", SAVE_FIELD(UpgradeSaveAngel),
                      SAVE_FIELD(UpgradeSaveDevil));

namespace {

using Pellarin::Utilities::SaveClassInfo;
using Pellarin::Utilities::SaveDefinitionClassAttribute;
using Pellarin::Utilities::SaveSystemDeserializer;
using Pellarin::Utilities::SaveSystemSerializer;
using namespace SaveBench;

const SaveClassInfo& Store() { return *SaveDefinitionClassAttribute::Find("SaveBench.StoreSized"); }
const SaveClassInfo& Map() { return *SaveDefinitionClassAttribute::Find("SaveBench.MapSized"); }

// Gives all three lists the same ids. The number is padded to at least three digits: 7 gives
// store_item_007, while 1000 gives store_item_1000, one character longer, so text length is not
// exactly proportional to count at the largest sizes.
void FillStore(int count) {
    for (auto* list : {&StoreSized::UnlockedStoreItemIds, &StoreSized::SelectedStoreItemIds, &StoreSized::SeenStoreItemIds}) {
        // The lists are static and the library may call a benchmark function several times, so
        // without this they would grow from call to call.
        list->clear();
        for (int i = 0; i < count; ++i) list->push_back(fmt::format("store_item_{:03}", i));
    }
    StoreSized::ProgressPercent = 0.4285714f;
}

void FillMap(int count) {
    for (auto* list : {&MapSized::UpgradeSaveAngel, &MapSized::UpgradeSaveDevil}) {
        list->clear();
        // Coordinates stay in 0..16 and 0..4; i = 7 gives {7, 1}, as 21 % 5 is 1. The pairs repeat
        // after 85 entries, so 200 entries hold duplicates.
        for (int i = 0; i < count; ++i) list->push_back({i % 17, i * 3 % 5});
    }
}

void Write(benchmark::State& state, const SaveClassInfo& saveClass) {
    size_t length = 0;
    for (auto _ : state) {
        std::string text = SaveSystemSerializer::SerializeType(saveClass);
        length = text.size();
        // Makes the text count as used, so the compiler can't drop the work that built it.
        benchmark::DoNotOptimize(text);
    }
    state.counters["text_bytes"] = static_cast<double>(length);
    // N is the byte count, not the benchmark's argument, so the linear fit is per byte of text.
    state.SetComplexityN(static_cast<int64_t>(length));
}

void Read(benchmark::State& state, const SaveClassInfo& saveClass) {
    // Made once before the loop from the fields just filled, so serializing is not timed and every
    // pass reads the same text.
    const std::string text = SaveSystemSerializer::SerializeType(saveClass);
    for (auto _ : state) {
        SaveSystemDeserializer::Deserialize(text, saveClass);
        // The result lands in static fields that nothing here reads; this makes the compiler treat
        // those writes as observed.
        benchmark::ClobberMemory();
    }
    state.counters["text_bytes"] = static_cast<double>(text.size());
    state.SetComplexityN(static_cast<int64_t>(text.size()));
}

void BM_WriteStoreSave(benchmark::State& state) {
    FillStore(static_cast<int>(state.range(0)));
    Write(state, Store());
}
void BM_ReadStoreSave(benchmark::State& state) {
    FillStore(static_cast<int>(state.range(0)));
    Read(state, Store());
}
void BM_WriteMapSave(benchmark::State& state) {
    FillMap(static_cast<int>(state.range(0)));
    Write(state, Map());
}
void BM_ReadMapSave(benchmark::State& state) {
    FillMap(static_cast<int>(state.range(0)));
    Read(state, Map());
}

// 200 elements per list is the goal's size; the other sizes show the cost per text byte.
BENCHMARK(BM_WriteStoreSave)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadStoreSave)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteMapSave)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadMapSave)->Arg(200)->Unit(benchmark::kMicrosecond);
// Range takes both ends and the powers of 4 between them, so the counts are 25, 64, 256, 1024 and
// 1600, not 25, 100, 400 and 1600.
BENCHMARK(BM_WriteStoreSave)->Name("Scaling/WriteStoreSave")->RangeMultiplier(4)->Range(25, 1600)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadStoreSave)->Name("Scaling/ReadStoreSave")->RangeMultiplier(4)->Range(25, 1600)->Complexity(benchmark::oN);
BENCHMARK(BM_WriteMapSave)->Name("Scaling/WriteMapSave")->RangeMultiplier(4)->Range(25, 1600)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadMapSave)->Name("Scaling/ReadMapSave")->RangeMultiplier(4)->Range(25, 1600)->Complexity(benchmark::oN);

} // namespace

// The engine's JSON reader alone on the same texts: its share of each read.
namespace {
// The fixed 200 matches the Arg(200) of BM_ReadMapSave; change both together or the two times no
// longer describe the same text.
void BM_ParseOnlyMap(benchmark::State& state) {
    FillMap(200);
    const std::string text = SaveSystemSerializer::SerializeType(Map());
    for (auto _ : state) benchmark::DoNotOptimize(engine::JsonDocument::Parse(text));
}
BENCHMARK(BM_ParseOnlyMap)->Unit(benchmark::kMicrosecond);
// Counterpart of BM_ReadStoreSave at 200 ids per list; the document is parsed but no static field
// is written.
void BM_ParseOnlyStore(benchmark::State& state) {
    FillStore(200);
    const std::string text = SaveSystemSerializer::SerializeType(Store());
    for (auto _ : state) benchmark::DoNotOptimize(engine::JsonDocument::Parse(text));
}
BENCHMARK(BM_ParseOnlyStore)->Unit(benchmark::kMicrosecond);
} // namespace
