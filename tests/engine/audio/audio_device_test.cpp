// The output device path: with a window-mode engine the mix is pulled by
// SDL's callback thread (the dummy driver under the test runner).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "support/test_world.h"

namespace {

TEST(AudioDeviceTest, ClipsPlayToTheirEndWhileTheCallbackPullsTheMix) {
  const std::string dir = depot::testing::MakeTempDir("depot-audio");
  {
    engine::EngineConfig config;
    config.dataDir = dir;
    config.headless = false;
    engine::Engine e(config);
    engine::Audio& audio = engine::Audio::Get();
    auto* s = engine::GameObject::Create("speaker")->AddComponent<engine::AudioSource>();
    s->clip = engine::AudioClip::Create("blip", 44100, std::vector<float>(2205, 0.2f));  // 50 ms
    s->pitch = 1.5f;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // Retune and restart from the main thread while the callback runs.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) {
      s->volume = 0.1f * static_cast<float>(i);
      audio.mixer().SetFloat("VolMaster", -3.0f * static_cast<float>(i));
      s->PlayOneShot(s->clip);
      e.Frame(1.0f / 60.0f);
    }
    while (s->isPlaying() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
      e.Frame(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(s->isPlaying()) << (audio.hasDevice() ? "with a device" : "silent");
  }
  depot::testing::RemoveTree(dir);
}

}  // namespace
