// Settings store costs: an explicit save of 100 changed keys, the main thread's share of an
// automatic commit, and opening a 2,000-key store and reading it all. The store lives in
// $TMPDIR (default /tmp); point TMPDIR at the disk you care about, since tmpfs makes fsync free.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/store/settings_store.h"

namespace {

namespace fs = std::filesystem;

class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::string pattern = (fs::temp_directory_path() / "ks-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TemporaryDirectory() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    fs::path path;
};

std::vector<std::string> numberedKeys(const char* prefix, int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back(prefix + std::to_string(i));
    return keys;
}

// Fills a store the size of a long-played profile: ints and date-like strings.
void fillProfile(ks::SettingsStore& store, int keyCount) {
    for (int i = 0; i < keyCount; ++i) {
        if (i % 4 == 0)
            store.setString("text" + std::to_string(i), "2026-12-23T10:43:07+01:00");
        else
            store.setInt("value" + std::to_string(i), i);
    }
    store.save();
}

// Reports the spread of per-iteration samples in milliseconds: the average hides the checkpoint
// stalls that matter for a frame.
void reportSpread(benchmark::State& state, std::vector<double>& milliseconds) {
    if (milliseconds.empty()) return;
    std::sort(milliseconds.begin(), milliseconds.end());
    const auto at = [&](double fraction) {
        return milliseconds[std::min(milliseconds.size() - 1, static_cast<size_t>(fraction * milliseconds.size()))];
    };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = milliseconds.back();
}

void saveHundredChangedKeys(benchmark::State& state) {
    TemporaryDirectory directory;
    ks::SettingsStore store(directory.path / "settings.db");
    fillProfile(store, 2000);
    const auto keys = numberedKeys("PosLevel", 100);
    std::vector<double> samples;
    int32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (const auto& key : keys) store.setInt(key, round);
        const auto start = std::chrono::steady_clock::now();
        store.save();
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    reportSpread(state, samples);
}
BENCHMARK(saveHundredChangedKeys)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// What a frame pays when the automatic commit fires: snapshot and hand-off, never the disk.
void tickHandOffOfHundredKeys(benchmark::State& state) {
    TemporaryDirectory directory;
    ks::SettingsStore store(directory.path / "settings.db");
    fillProfile(store, 2000);
    const auto keys = numberedKeys("PosLevel", 100);
    std::vector<double> samples;
    int32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (const auto& key : keys) store.setInt(key, round);
        const auto start = std::chrono::steady_clock::now();
        store.tick(1.0);
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        store.waitForCommits();  // keep every iteration a fresh hand-off, as at one commit a second
        state.ResumeTiming();
    }
    reportSpread(state, samples);
}
BENCHMARK(tickHandOffOfHundredKeys)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void openAndReadTwoThousandKeys(benchmark::State& state) {
    TemporaryDirectory directory;
    const fs::path file = directory.path / "settings.db";
    {
        ks::SettingsStore store(file);
        fillProfile(store, 2000);
    }
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ks::SettingsStore store(file);
        int64_t sum = 0;
        for (const auto& [key, value] : store.entries())
            sum += static_cast<int64_t>(key.size()) + static_cast<int64_t>(value.index());
        benchmark::DoNotOptimize(sum);
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    reportSpread(state, samples);
}
BENCHMARK(openAndReadTwoThousandKeys)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
