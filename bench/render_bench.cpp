// One picture of the whole panel, the three gauges in their places, as
// `tessel-panel render` draws it: bitmaps blitted, text windows set from
// cached glyphs; and the same picture kept up to date as the browser panel
// does, drawn again only where a gauge changed. The gauges hold the
// approach's modes.
#ifdef TESSEL_HAVE_RENDER
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/bench_panel.h"
#include "host/render/font_files.h"
#include "host/render/gauge_renderer.h"
#include "host/render/panel_picture.h"

namespace gauge_bench {
namespace {

FontSet fonts_or_abort() {
    FontSet fonts;
    if (std::string problem = load_default_fonts(fonts); !problem.empty()) {
        std::fprintf(stderr, "render_bench: %s\n", problem.c_str());
        std::abort();
    }
    return fonts;
}

// The three gauges on the approach, two seconds into it: every window lit.
void fly_the_panel(BenchPanel& bench) {
    bench.load("Tessel_AP");
    bench.load("Tessel_FMA");
    bench.load("Tessel_NAV2");
    bench.start_aircraft("approach");
    for (int i = 0; i < 36; ++i)
        bench.frame();
}

void render_panel(benchmark::State& state, double light) {
    BenchPanel bench;
    fly_the_panel(bench);
    GaugeRenderer renderer(fonts_or_abort());
    renderer.options().panel_light = light;
    PanelLayout layout = renderer.lay_out_panel(bench.panel());
    Framebuffer picture;
    renderer.render_panel(layout, picture); // glyphs and bitmaps cached from here on
    for (auto _ : state) {
        renderer.render_panel(layout, picture);
        benchmark::DoNotOptimize(picture.rgba_bytes());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(picture.byte_size()));
}

void render_panel_full_light(benchmark::State& state) {
    render_panel(state, 1.0);
}
// Every element without the bright flag dimmed pixel by pixel.
void render_panel_dimmed(benchmark::State& state) {
    render_panel(state, 0.35);
}

BENCHMARK(render_panel_full_light)->Unit(benchmark::kMicrosecond);
BENCHMARK(render_panel_dimmed)->Unit(benchmark::kMicrosecond);

// The same panel kept up to date by PanelPicture, as the page draws it each
// tick: the layout taken and every gauge's drawing inputs compared, then
// drawn again only where they changed.
void keep_panel_picture(benchmark::State& state, const char* changing_gauge) {
    BenchPanel bench;
    fly_the_panel(bench);
    GaugeRenderer renderer(fonts_or_abort());
    PanelPicture picture(renderer);
    picture.update(bench.panel(), 1.0);
    // A window of the changing gauge, its first digit flipped before each
    // update, as a callback rewrites it between frames.
    char* digit = nullptr;
    if (changing_gauge != nullptr) {
        for (const ElementSlot& slot : bench.panel().find(changing_gauge)->elements) {
            if (digit == nullptr && slot.text && slot.text[0] >= '0' && slot.text[0] <= '9' &&
                (slot.element->image_flags & ELEMENT_HIDDEN) == 0)
                digit = slot.text.get();
        }
        if (digit == nullptr) {
            std::fprintf(stderr, "render_bench: %s shows no digit\n", changing_gauge);
            std::abort();
        }
    }
    std::size_t changed = 0;
    for (auto _ : state) {
        if (digit != nullptr)
            *digit = *digit == '1' ? '7' : '1';
        changed += picture.update(bench.panel(), 1.0).size();
        benchmark::DoNotOptimize(picture.picture().rgba_bytes());
    }
    // Each update must have done what its name says.
    const bool as_named = changing_gauge != nullptr
                              ? changed == static_cast<std::size_t>(state.iterations())
                              : changed == 0;
    if (!as_named) {
        std::fprintf(stderr, "render_bench: %zu rectangles in %lld updates\n", changed,
                     static_cast<long long>(state.iterations()));
        std::abort();
    }
    state.SetItemsProcessed(state.iterations());
}

void panel_picture_nothing_changed(benchmark::State& state) {
    keep_panel_picture(state, nullptr);
}
void panel_picture_autopilot_changed(benchmark::State& state) {
    keep_panel_picture(state, "Tessel_AP");
}
void panel_picture_nav2_changed(benchmark::State& state) {
    keep_panel_picture(state, "Tessel_NAV2");
}

BENCHMARK(panel_picture_nothing_changed)->Unit(benchmark::kMicrosecond);
BENCHMARK(panel_picture_autopilot_changed)->Unit(benchmark::kMicrosecond);
BENCHMARK(panel_picture_nav2_changed)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace gauge_bench
#endif
