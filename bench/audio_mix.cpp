// The cost of our own mixing: one device buffer of 1024 frames with a number
// of voices playing at once (resampled, as the interface sounds are), and the
// start-up synthesis of the game's clips.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/ui/ui_sound_clips.h"

namespace {

void BM_MixBuffer(benchmark::State& state) {
  engine::EngineConfig config;
  config.dataDir = "/tmp/depot-bench-audio";
  engine::Engine e(config);
  const UiSoundClips& clips = UiSoundClips::Get();
  const int voices = static_cast<int>(state.range(0));
  for (int i = 0; i < voices; ++i) {
    auto* s = engine::GameObject::Create("voice")->AddComponent<engine::AudioSource>();
    s->clip = i == 0 ? clips.Music : clips.LevelUp;
    s->loop = true;
    s->pitch = i == 0 ? 1.0f : 0.7f + 0.05f * static_cast<float>(i);
    s->Play();
  }
  std::vector<float> out(1024);
  for (auto _ : state) {
    engine::Audio::Get().Render(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  // 1024 frames at 48 kHz is 21.3 ms of sound: the share of real time spent mixing.
  state.counters["frames/s"] =
      benchmark::Counter(1024.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(4)->Arg(16)->Arg(64);

void BM_SynthesizeClips(benchmark::State& state) {
  for (auto _ : state) {
    UiSoundClips clips = UiSoundClips::Make();
    benchmark::DoNotOptimize(clips.Music->data().data());
  }
}
BENCHMARK(BM_SynthesizeClips)->Unit(benchmark::kMillisecond);

}  // namespace
