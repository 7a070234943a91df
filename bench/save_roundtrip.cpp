// Writing and reading a full save (184 pairs, nine cities) in memory, and
// the same round trip through the class library's serializer under mono
// when mcs and mono are installed, for comparison.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/core/default_game_data.h"
#include "game/core/new_game_data_model.h"
#include "game/persistence/save_dictionary.h"
#include "game/persistence/save_file.h"
#include "game/persistence/save_record_codec.h"

namespace {

SaveRecord FullSave() {
  SaveRecord record;
  record.dic = SaveDictionary::WriteDataToDictionary(*DefaultGameData::Create(), 25);
  record.TimeStamp = NetDateTime::Now();
  return record;
}

void BM_SaveRoundTrip(benchmark::State& state) {
  const SaveRecord record = FullSave();
  size_t bytes = 0;
  for (auto _ : state) {
    auto encoded = SaveRecordCodec::Encode(record);
    auto decoded = SaveRecordCodec::Decode(encoded.value());
    bytes = encoded->size();
    benchmark::DoNotOptimize(decoded);
  }
  state.counters["pairs"] = static_cast<double>(record.dic.size());
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveRoundTrip);

void BM_SaveEncode(benchmark::State& state) {
  const SaveRecord record = FullSave();
  for (auto _ : state) benchmark::DoNotOptimize(SaveRecordCodec::Encode(record));
}
BENCHMARK(BM_SaveEncode);

void BM_SaveDecode(benchmark::State& state) {
  const std::vector<uint8_t> bytes = SaveRecordCodec::Encode(FullSave()).value();
  for (auto _ : state) benchmark::DoNotOptimize(SaveRecordCodec::Decode(bytes));
}
BENCHMARK(BM_SaveDecode);

// The state to dictionary to state conversions a save and a load add.
void BM_DictionaryRoundTrip(benchmark::State& state) {
  const auto data = DefaultGameData::Create();
  for (auto _ : state) {
    auto loaded = SaveDictionary::ReadDataFromDictionary(SaveDictionary::WriteDataToDictionary(*data, 25));
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(BM_DictionaryRoundTrip);

std::string Run(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    if (pclose(pipe) != 0) out.clear();
  }
  return out;
}

// One measurement by the peer itself (its own timer over 2000 rounds),
// reported as a counter beside ours.
void BM_MonoPeerRoundTrip(benchmark::State& state) {
  const std::filesystem::path source =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "tests/interop/peer/core_peer.cs";
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "depot-bench-peer";
  std::filesystem::create_directories(dir);
  const std::string exe = (dir / "Core.exe").string();
  const std::string save = (dir / "save.dat").string();
  (void)SaveRecordCodec::WriteFile(save, FullSave());
  double ns = 0;
  for (auto _ : state) {
    if (Run("command -v mcs >/dev/null && command -v mono >/dev/null && mcs -nologo -out:'" + exe + "' '" +
            source.string() + "' && echo ok") != "ok\n") {
      state.SkipWithError("mcs or mono missing");
      return;
    }
    ns = std::atof(Run("mono '" + exe + "' bench '" + save + "' 2000").c_str());
  }
  state.counters["mono_ns_per_roundtrip"] = ns;
}
BENCHMARK(BM_MonoPeerRoundTrip)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
