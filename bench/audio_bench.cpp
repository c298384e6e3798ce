// The mixer's share of one core with 24 sources playing: the cost of mixing one second of
// 48 kHz stereo in the device's 512-frame blocks, and the per-frame hand-over of 24 sources.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace {

constexpr int kSources = 24;
constexpr int kOutputRate = 48000;
constexpr size_t kBlock = 512;

// Clips like the generated set: 44.1 kHz, mono effects and stereo music, a few seconds long.
std::shared_ptr<ks::AudioClip> toneClip(int channels, double hz, double seconds) {
    auto clip = std::make_shared<ks::AudioClip>();
    clip->sampleRate = 44100;
    clip->channels = channels;
    const size_t frames = static_cast<size_t>(seconds * clip->sampleRate);
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            clip->samples.push_back(0.1f * static_cast<float>(std::sin(2 * 3.14159265 * hz * (c + 1) * i / 44100.0)));
    return clip;
}

void BM_MixOneSecondOf24Sources(benchmark::State& state) {
    ks::AudioMixer mixer(kOutputRate);
    std::vector<ks::AudioMixer::Update> updates;
    for (int i = 0; i < kSources; ++i) {
        ks::VoiceSettings s;
        s.clip = toneClip(i % 3 == 0 ? 2 : 1, 110.0 + 20 * i, 2.0 + i % 4);
        s.pitch = 0.7f + 0.05f * i;  // engines at different revolutions: every voice resamples
        s.loop = true;
        s.running = true;
        s.gainLeft = 0.5f;
        s.gainRight = 0.4f;
        s.startSerial = 1;
        updates.push_back({mixer.addVoice(), s});
    }
    std::vector<ks::VoiceReport> reports;
    mixer.apply(updates, reports);
    std::vector<float> block(kBlock * 2);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (size_t done = 0; done < static_cast<size_t>(kOutputRate); done += kBlock) mixer.mix(block.data(), kBlock);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(block.data());
    }
    // Mixing one second of sound took this share of one second of one core.
    state.counters["core_percent"] = 100.0 * seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MixOneSecondOf24Sources)->Unit(benchmark::kMillisecond);

void BM_HandOver24SourcesPerFrame(benchmark::State& state) {
    ks::EngineConfig config;
    config.headless = true;
    ks::Engine engine(config);
    auto& audio = engine.service<ks::AudioService>();
    for (int i = 0; i < kSources; ++i) {
        auto& object = engine.createObject("Source" + std::to_string(i));
        object.transform().setPosition({static_cast<float>(i), 0, 5});
        auto* source = object.addComponent<ks::AudioSource>();
        source->setClipData(toneClip(1, 200.0 + i, 1.0));
        source->loop = true;
        source->spatial = i % 2 == 0;
        source->Play();
    }
    for (auto _ : state) {
        audio.sync();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HandOver24SourcesPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
