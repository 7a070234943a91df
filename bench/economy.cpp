// Cost per call of what the economy core runs many times a frame: the derived
// upgrade values (every queued passenger, every bus, the upgrade screen) and
// the money text of the balance label. "allocs" is heap allocations per call.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "game/core/default_game_data.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/money_format.h"
#include "game/core/new_game_data_model.h"
#include "game/core/time_format.h"

namespace {
// Runs up for the whole program and is never reset, so each benchmark takes a reading before its
// loop and reports the difference.
std::atomic<long> g_allocations{0};
}

// Counting replacements of the global allocation functions.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  // Relaxed order is enough: only the total matters, and no other data is published through it.
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure here, so an empty request asks for
  // one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Memory from the replaced operator new comes from malloc, so both forms of delete must hand it to
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// City 0 at mid-game levels, live, as the running game reads it.
struct LiveCity {
  // Sets the levels before publishing the raw pointer. The shared_ptr member keeps the data alive
  // while it is published.
  LiveCity() {
    data = DefaultGameData::Create();
    NewCityModel& city = *data->Cities[0];
    city.Bus->TicketMultiplier = 1.05f;
    city.Station->CapacityMultiplier2 = 1.05f;
    city.Bus->TicketLevel = 57;
    city.Bus->SpeedLevel = 23;
    city.Bus->CapacityLevel = 40;
    city.Station->StationCapacityLevel = 61;
    city.People->DensityLevel = 88;
    LiveGameData::Set(data.get());
  }
  // Runs before the members are destroyed, so the global pointer is cleared while the data still
  // exists.
  ~LiveCity() { LiveGameData::Set(nullptr); }
  std::shared_ptr<NewGameDataModel> data;
};

// Runs one call per iteration against city 0 and reports the mean number of allocations.
template <class F>
void Measure(benchmark::State& state, F&& call) {
  LiveCity live;
  // Read after LiveCity is built, so the cost of creating the game data stays out of the count.
  const long before = g_allocations.load();
  for (auto _ : state) call(*live.data->Cities[0]);
  // kAvgIterations divides by the iteration count: 3000 allocations over 1000 iterations show as
  // 3.
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_TicketCurrentProfit(benchmark::State& state) {
  // DoNotOptimize keeps the result in use; without it the compiler could drop a call whose value
  // nobody reads.
  Measure(state, [](NewCityModel& c) { benchmark::DoNotOptimize(c.Bus->TicketCurrentProfit()); });
}
void BM_TicketNextCost(benchmark::State& state) {
  Measure(state, [](NewCityModel& c) { benchmark::DoNotOptimize(c.Bus->TicketNextCost()); });
}
void BM_SpeedCurrentVal(benchmark::State& state) {
  Measure(state, [](NewCityModel& c) { benchmark::DoNotOptimize(c.Bus->SpeedCurrentVal()); });
}
void BM_CapacityCurrentVal(benchmark::State& state) {
  Measure(state, [](NewCityModel& c) { benchmark::DoNotOptimize(c.Bus->CapacityCurrentVal()); });
}
void BM_StationCapacityCurrentVal(benchmark::State& state) {
  Measure(state, [](NewCityModel& c) { benchmark::DoNotOptimize(c.Station->StationCapacityCurrentVal()); });
}
void BM_DensityCurrentVal(benchmark::State& state) {
  Measure(state, [](NewCityModel& c) { benchmark::DoNotOptimize(c.People->DensityCurrentVal()); });
}
void BM_ProfitPerSecond(benchmark::State& state) {
  // Built before Measure takes its first reading, so its own allocations are not counted. It also
  // exists before the live data is set and outlasts its removal.
  GameHandler wallet;
  Measure(state, [&](NewCityModel&) { benchmark::DoNotOptimize(wallet.ProfitPerSecond()); });
}

// Balances across the range the game shows: a few coins to the K, AA and
// OMG scales.
constexpr double kAmounts[] = {7, 12.34, 999999, 1.5e17, 3.56e30, 1.7976931348623157e308};

void BM_MoneyFormatDefault(benchmark::State& state) {
  // The benchmark argument is an index into kAmounts, not an amount.
  const double amount = kAmounts[state.range(0)];
  const long before = g_allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(MoneyFormat::Default(amount));
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
  // Formats once more to show the text beside the timing; this comes after the counter is taken,
  // so it adds nothing to the allocations.
  state.SetLabel(MoneyFormat::Default(amount));
}

// The balance label keeps its string and has it rewritten each frame.
void BM_MoneyFormatDefaultIntoLabel(benchmark::State& state) {
  const double amount = kAmounts[state.range(0)];
  // Declared outside the loop so that capacity gained in one iteration is there for the next; a
  // string made inside the loop would start empty each time.
  std::string label;
  const long before = g_allocations.load();
  for (auto _ : state) {
    MoneyFormat::Default(amount, label);
    benchmark::DoNotOptimize(label.data());
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_GetNumberDetails(benchmark::State& state) {
  const double amount = kAmounts[state.range(0)];
  const long before = g_allocations.load();
  // The returned details are built afresh each iteration, so any allocation they need counts in
  // full.
  for (auto _ : state) benchmark::DoNotOptimize(MoneyFormat::GetNumberDetails(amount));
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_FormatTime(benchmark::State& state) {
  const long before = g_allocations.load();
  // The input is the same each time, so the result describes this one value and not a range as the
  // money benchmarks do.
  for (auto _ : state) benchmark::DoNotOptimize(TimeFormat::FormatTime(3725.0f));
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_TicketCurrentProfit);
BENCHMARK(BM_TicketNextCost);
BENCHMARK(BM_SpeedCurrentVal);
BENCHMARK(BM_CapacityCurrentVal);
BENCHMARK(BM_StationCapacityCurrentVal);
BENCHMARK(BM_DensityCurrentVal);
BENCHMARK(BM_ProfitPerSecond);
// DenseRange includes both ends, so 0 to 5 covers the six entries of kAmounts. A change to the
// array's length needs the same change in all three ranges, since the index is not checked.
BENCHMARK(BM_MoneyFormatDefault)->DenseRange(0, 5);
BENCHMARK(BM_MoneyFormatDefaultIntoLabel)->DenseRange(0, 5);
BENCHMARK(BM_GetNumberDetails)->DenseRange(0, 5);
BENCHMARK(BM_FormatTime);
