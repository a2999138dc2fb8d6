/*
 * Times JSON parsing by throughput and two float-to-text conversions by value. The inputs are
 * generated by fixed rules before the timed loop, so runs are comparable.
 */
#include "engine/text/JsonDocument.h"
#include "engine/text/NumberText.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// A save text like the store's: three arrays of 200 item ids and a number. Goal: 100 MB/s or more.
std::string SaveLikeText() {
    std::string text = "{";
    for (const char* name : {"UnlockedStoreItemIds", "SelectedStoreItemIds", "SeenStoreItemIds"}) {
        text += "\"";
        text += name;
        text += "\":[";
        for (int i = 0; i < 200; ++i) {
            if (i > 0) text += ",";
            text += "\"store_item_outfit_" + std::to_string(1000 + i) + "\"";
        }
        // The comma after every array, the last included, is valid because the number always
        // follows.
        text += "],";
    }
    text += "\"ProgressPercent\":0.375}";
    return text;
}

void JsonReaderSaveText(benchmark::State& state) {
    const std::string text = SaveLikeText();
    for (auto _ : state) {
        engine::JsonDocument document = engine::JsonDocument::Parse(text);
        benchmark::DoNotOptimize(document.Root().Count());
    }
    // Bytes per iteration times iterations lets the library report a rate to hold against the MB/s
    // goal.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(JsonReaderSaveText);

std::vector<float> SampleFloats() {
    std::vector<float> values;
    float value = 0.000123f;
    for (int i = 0; i < 1024; ++i) {
        // Every third value is negative, starting with the first: -0.000123, 0.500169, 1.185231.
        values.push_back(i % 3 == 0 ? -value : value);
        value = value * 1.37f + 0.5f;
        // Growth by 1.37 covers many magnitudes up to 1e9. The restart scales with i, so each
        // climb takes different values.
        if (value > 1e9f) value = 0.000123f * static_cast<float>(i);
    }
    return values;
}

// Per value. Goal: 150 ns or less.
void FloatToTextPerValue(benchmark::State& state) {
    const std::vector<float> values = SampleFloats();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::FloatToText(values[i]));
        // Cycles through the samples, so the time reported is an average over mixed signs and
        // magnitudes.
        i = (i + 1) % values.size();
    }
}
BENCHMARK(FloatToTextPerValue);

void FloatToShortestTextPerValue(benchmark::State& state) {
    const std::vector<float> values = SampleFloats();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::FloatToShortestText(values[i]));
        i = (i + 1) % values.size();
    }
}
BENCHMARK(FloatToShortestTextPerValue);

} // namespace
