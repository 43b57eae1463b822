// One picture of the whole panel, the three gauges in their places, as the
// browser panel and `tessel-panel render` draw it: bitmaps blitted, text
// windows set from cached glyphs. The gauges hold the approach's modes.
#ifdef TESSEL_HAVE_RENDER
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/bench_panel.h"
#include "host/render/font_files.h"
#include "host/render/gauge_renderer.h"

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

void render_panel(benchmark::State& state, double light) {
    BenchPanel bench;
    bench.load("Tessel_AP");
    bench.load("Tessel_FMA");
    bench.load("Tessel_NAV2");
    bench.start_aircraft("approach");
    for (int i = 0; i < 36; ++i)
        bench.frame();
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

} // namespace
} // namespace gauge_bench
#endif
