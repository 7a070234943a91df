// Time to draw one frame of the demo city (several hundred shapes) with the
// main-screen canvas over it, on the software renderer, pixels read back.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "support/render_demo_scene.h"

namespace {

void RenderFrame(benchmark::State& state) {
  engine::EngineConfig config;
  config.headless = true;
  engine::Engine e(config);
  int shapes = depot::testing::BuildDemoCity(static_cast<int>(state.range(2)));
  depot::testing::BuildDemoCanvas();
  auto& r = e.Service<engine::Renderer>();
  r.fallbackCamera = depot::testing::DemoCamera();
  r.antiAliasWorld = state.range(3) != 0;
  e.Frame(1.0f / 60);
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  r.RenderToPixels(w, h);  // warm the sprite and glyph caches
  double drawMs = 0, worldMs = 0, uiMs = 0;
  for (auto _ : state) {
    auto px = r.RenderToPixels(w, h);
    benchmark::DoNotOptimize(px.data());
    drawMs += r.stats().milliseconds;
    worldMs += r.stats().worldMilliseconds;
    uiMs += r.stats().uiMilliseconds;
  }
  state.counters["shapes"] = shapes;
  state.counters["faces"] = r.stats().faces;
  const double n = static_cast<double>(state.iterations());
  state.counters["draw_ms"] = drawMs / n;
  state.counters["world_ms"] = worldMs / n;
  state.counters["ui_ms"] = uiMs / n;
}

}  // namespace

// Arguments: width, height, city blocks per side, anti-aliased world edges.
BENCHMARK(RenderFrame)
    ->Args({540, 960, 7, 1})
    ->Args({540, 960, 7, 0})
    ->Args({1080, 1920, 7, 1})
    ->Args({1080, 1920, 7, 0})
    ->Args({540, 960, 10, 1})
    ->Unit(benchmark::kMillisecond);
