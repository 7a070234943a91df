// Frames per second of the headless loop on a city scene.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "game/core/build_index.h"
#include "game/scenes/game_scenes.h"
#include "support/test_world.h"

namespace {

void BM_IdleCityFrame(benchmark::State& state) {
  const std::string dir = depot::testing::MakeTempDir("depot-bench");
  // Set before the engine exists, so its start-up messages are filtered too.
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  {
    // The engine lives only inside this block, so it is gone before RemoveTree deletes its data
    // directory.
    engine::EngineConfig config;
    config.dataDir = dir;
    engine::Engine engine(config);
    RegisterGameScenes();
    engine.LoadScene(build_index::City(0));
    // 120 frames of 1/60 s are two seconds of game time, run outside the measurement.
    for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60.0f);  // past the start burst
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    // kIsRate divides by the measured time: 6000 frames in 2 s show as 3000.
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  }
  depot::testing::RemoveTree(dir);
}
BENCHMARK(BM_IdleCityFrame);

}  // namespace
