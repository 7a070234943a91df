// The station at peak load: every upgrade of the active city at its cap
// (bus speed 15, 500 seats, 500 station places, 2000 arrivals a minute,
// top walking speed) and the passenger pools in steady use. One headless
// frame of the whole city scene, without rendering.
//
//   BM_StationPeakFrame  the median frame time (run with
//                        --benchmark_repetitions=N --benchmark_report_aggregates_only)
//   BM_SaveOnTheFrame    the time a save takes on the frame that saves
//   BM_StationSoak       DEPOT_SOAK_HOURS (default 1) of game time at peak;
//                        reports the scene objects and resident memory
//                        before and after, which must not grow, and the
//                        passengers served and the balance of the hour.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "game/core/build_index.h"
#include "game/core/game_handler.h"
#include "game/core/new_city_model.h"
#include "game/core/run_stats.h"
#include "game/persistence/persist_data.h"
#include "game/presentation/smiley_pop.h"
#include "game/scenes/game_scenes.h"
#include "game/simulation/active_city.h"
#include "support/test_world.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Raises every level far past its cap; the formulas cap the values.
void MaxOut() {
  NewCityModel* city = ActiveCity();
  if (!city) return;
  city->Bus->TicketLevel = 200;
  city->Bus->SpeedLevel = 2000;
  city->Bus->CapacityLevel = 2000;
  city->Station->StationCapacityLevel = 2000;
  city->Station->QueueCapacityLevel = 2000;
  city->People->DensityLevel = 5000;
  city->People->SpeedLevel = 500;
}

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
    std::getline(status, key);
  }
  return 0;
}

size_t SceneObjects(engine::Engine& engine) {
  // Smileys come and go by design; everything else is fixed for the scene.
  size_t n = 0;
  engine.ForEachObject([&n](engine::GameObject& o) {
    if (!o.GetComponent<SmileyPop>()) ++n;
  });
  return n;
}

struct PeakCity {
  std::string dir = depot::testing::MakeTempDir("depot-peak");
  engine::Engine engine{[this] {
    engine::EngineConfig config;
    config.dataDir = dir;
    return config;
  }()};
  PeakCity() {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    RegisterGameScenes();
    engine.LoadScene(build_index::City(0));
    engine.Frame(kFrame);
    MaxOut();
    // Two minutes of game time: the pools reach their steady use.
    engine.RunFor(120, kFrame);
  }
  ~PeakCity() { depot::testing::RemoveTree(dir); }
};

void BM_StationPeakFrame(benchmark::State& state) {
  PeakCity city;
  for (auto _ : state) city.engine.Frame(kFrame);
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StationPeakFrame)->Unit(benchmark::kMicrosecond);

void BM_StationSoak(benchmark::State& state) {
  const char* env = std::getenv("DEPOT_SOAK_HOURS");
  const double hours = env && *env ? std::atof(env) : 1.0;
  for (auto _ : state) {
    PeakCity city;
    const size_t objectsBefore = SceneObjects(city.engine);
    city.engine.RunFor(600, kFrame);  // let the allocator settle before the memory baseline
    const long memoryBefore = ResidentKiB();
    RunStats::Reset();
    const auto start = std::chrono::steady_clock::now();
    city.engine.RunFor(hours * 3600, kFrame);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["game_hours"] = hours;
    state.counters["wall_seconds"] = wall;
    state.counters["objects_before"] = static_cast<double>(objectsBefore);
    state.counters["objects_after"] = static_cast<double>(SceneObjects(city.engine));
    state.counters["rss_kib_before"] = static_cast<double>(memoryBefore);
    state.counters["rss_kib_after"] = static_cast<double>(ResidentKiB());
    // A faster frame must not change what the hour earns.
    state.counters["passengers_served"] = static_cast<double>(RunStats::passengersServed);
    state.counters["balance"] = GameHandler::instance ? GameHandler::instance->CurrentBalance : 0;
  }
}
BENCHMARK(BM_StationSoak)->Iterations(1)->Unit(benchmark::kSecond);

// What the frame that saves spends on the save itself (the files reach the
// disk apart from it; each round waits for them outside the measurement).
void BM_SaveOnTheFrame(benchmark::State& state) {
  PeakCity city;
  PersistData* persist = PersistData::instance.Get();
  if (!persist) {
    state.SkipWithError("no persistence service");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(persist->Save());
    state.PauseTiming();
    (void)PersistData::WaitForSaves();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SaveOnTheFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
