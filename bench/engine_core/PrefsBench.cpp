/*
 * Times integer and string writes and reads against a preference store kept in a real file. Each
 * benchmark function builds its own BenchStore, whose directory name joins the process id and a
 * label, so parallel runs and different benchmarks don't share a file. Keys that are read get
 * written before the timed loop.
 */
#include "engine/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A store on a fresh file in the temporary directory, removed afterwards.
class BenchStore {
public:
    explicit BenchStore(const char* name)
        : dir_(std::filesystem::temp_directory_path() /
               ("engine-prefs-bench-" + std::to_string(getpid()) + "-" + name)) {
        // Clears what an earlier process with the same id may have left behind.
        std::filesystem::remove_all(dir_);
        store_ = engine::PreferenceStore::Open(dir_ / "prefs.db");
    }
    ~BenchStore() {
        // The store must go before its directory; left to member destruction, it would outlive the
        // remove_all below.
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    engine::PreferenceStore& operator*() { return *store_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::PreferenceStore> store_;
};

// Goal: at most 100 us per write, durable when the call returns.
void PrefsDurableWrite(benchmark::State& state) {
    BenchStore store("write");
    int32_t value = 0;
    // The increment comes before the mask, so the values run 1, 2, ... 65535, 0 and each write
    // differs from the last.
    for (auto _ : state)
        (*store).SetInt("Level", ++value & 0xFFFF);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PrefsDurableWrite);

// A long text, like a saved collection.
void PrefsDurableWriteLongString(benchmark::State& state) {
    BenchStore store("write-string");
    std::string text(4096, 'x');
    size_t i = 0;
    for (auto _ : state) {
        // Flips one character per write, 'x' to 'y' and back on the next pass over the 4096, so
        // the text is never the same twice running.
        text[i++ % text.size()] ^= 1;
        (*store).SetString("StickerCollections", text);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PrefsDurableWriteLongString);

// Goal: at most 100 ns per read.
void PrefsRead(benchmark::State& state) {
    BenchStore store("read");
    // Fills the store so that the lookup has 200 other keys to pass over.
    for (int i = 0; i < 200; ++i)
        (*store).SetInt("Key" + std::to_string(i), i);
    (*store).SetInt("Orvane_ClawMachine_Attempts", 3);
    for (auto _ : state)
        benchmark::DoNotOptimize((*store).GetInt("Orvane_ClawMachine_Attempts"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PrefsRead);

void PrefsReadString(benchmark::State& state) {
    BenchStore store("read-string");
    (*store).SetString("CurrentLang", "English");
    for (auto _ : state)
        benchmark::DoNotOptimize((*store).GetString("CurrentLang"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PrefsReadString);

} // namespace
