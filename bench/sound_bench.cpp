// The sound player: loading a clip (device, RIFF walk, buffer, copy) and
// playing one (position and play), against the platform library's software
// device. The platform's observer is off: what the host logs is not the
// player's cost.
#include <benchmark/benchmark.h>

#include "bench/bench_panel.h"
#include "frame/sound_player.h"
#include "platform/platform_control.h"

namespace gauge_bench {
namespace {

struct ClipCase {
    const char* module;
    const char* clip;
};

// The player makes a new device on every load and never releases one, as
// it does on Windows; the platform forgets them every so often so that the
// figure stays that of a load in a fresh process.
void load(benchmark::State& state, ClipCase c) {
    BenchPanel bench;
    GaugeInstance& gauge = bench.load(c.module);
    const std::string path = gauge.module->path();
    platform_set_observer(nullptr, nullptr);
    int loads = 0;
    for (auto _ : state) {
        SoundClip clip = sound_clip_load(nullptr, path.c_str(), c.clip);
        if (clip == nullptr) {
            state.SkipWithError("the clip did not load");
            break;
        }
        sound_clip_release(clip);
        if (++loads == 32) {
            state.PauseTiming();
            platform_reset();
            loads = 0;
            state.ResumeTiming();
        }
    }
}

void play(benchmark::State& state, ClipCase c) {
    BenchPanel bench;
    GaugeInstance& gauge = bench.load(c.module);
    platform_set_observer(nullptr, nullptr);
    SoundClip clip = sound_clip_load(nullptr, gauge.module->path().c_str(), c.clip);
    if (clip == nullptr) {
        state.SkipWithError("the clip did not load");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(sound_clip_play(clip, 0));
    sound_clip_release(clip);
}

[[maybe_unused]] const bool registered = [] {
    benchmark::RegisterBenchmark("sound/load/STOP", load, ClipCase{"Tessel_FMA", "STOP"});
    benchmark::RegisterBenchmark("sound/load/AP_DISCO", load, ClipCase{"Tessel_AP", "AP_DISCO"});
    benchmark::RegisterBenchmark("sound/load/AP_MASTER", load, ClipCase{"Tessel_AP", "AP_MASTER"});
    benchmark::RegisterBenchmark("sound/play/STOP", play, ClipCase{"Tessel_FMA", "STOP"});
    benchmark::RegisterBenchmark("sound/play/KNOBS_SOUND", play,
                                 ClipCase{"Tessel_NAV2", "KNOBS_SOUND"});
    return true;
}();

} // namespace
} // namespace gauge_bench
