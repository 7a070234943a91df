/*
 * Checks playback of single sources: resampling, clip length, looping, one-shots, live volume
 * changes and bad input. Time advances in two ways: Frames steps the headless engine at 60 frames
 * a second, which moves voices along without a device, while Render pulls samples straight from
 * the mix so their values can be compared. Both use up clip time, so the clips are sized to
 * outlast or to end within the steps a test takes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "support/test_world.h"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;

class AudioSourceTest : public depot::testing::TestWorld {
 protected:
  AudioSource* Source(engine::AudioClipPtr clip, float pitch = 1.0f) {
    auto* s = engine::GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->pitch = pitch;
    return s;
  }
  // Sample i holds i / n, a straight line, so linear interpolation at any position x between
  // samples should give exactly x / n.
  static engine::AudioClipPtr Ramp(int rate, int n) {
    std::vector<float> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(n);
    return AudioClip::Create("ramp", rate, std::move(v));
  }
};

TEST_F(AudioSourceTest, PitchResamplesByLinearInterpolation) {
  // Output sample k reads the clip at k * pitch * clipRate / deviceRate.
  struct Case {
    int clipRate;
    float pitch;
  } cases[] = {{48000, 1.0f}, {48000, 2.0f}, {48000, 0.5f}, {44100, 1.0f}, {44100, 1.37f}, {48000, 0.3f}};
  const int n = 1000;
  for (auto c : cases) {
    Source(Ramp(c.clipRate, n), c.pitch)->Play();
    std::vector<float> out(64);
    Audio::Get().Render(out.data(), 64);
    // The step is the number of clip samples per output sample. At a device rate of 48000, a 44100
    // clip at pitch 1.37 advances about 1.259 samples each time.
    const double step = static_cast<double>(c.pitch) * c.clipRate / Audio::Get().sampleRate();
    for (int k = 0; k < 64; ++k)
      ASSERT_NEAR(out[static_cast<size_t>(k)], k * step / n, 1e-5) << c.clipRate << " " << c.pitch << " k=" << k;
    // The mix sums its voices, so a ramp left over from this case would spoil the next one's
    // samples.
    for (auto* s : engine::FindObjectsOfType<AudioSource>()) engine::Destroy(s->gameObject());
    Frames(1);
  }
}

TEST_F(AudioSourceTest, WithoutADeviceAClipEndsAfterItsLengthOverPitch) {
  ASSERT_FALSE(Audio::Get().hasDevice());  // the tests run headless
  struct Case {
    float pitch;
    int framesToEnd;  // 0.5 s of clip at 60 frames a second
  } cases[] = {{1.0f, 30}, {2.0f, 15}, {0.5f, 60}};
  for (auto c : cases) {
    auto* s = Source(AudioClip::Create("half", 48000, std::vector<float>(24000, 0.1f)), c.pitch);
    s->Play();
    // Playback is checked one frame before and one frame after the expected end, which leaves room
    // for rounding. At pitch 2 the 0.5 s clip lasts 0.25 s, or 15 frames.
    Frames(c.framesToEnd - 1);
    EXPECT_TRUE(s->isPlaying()) << c.pitch;
    EXPECT_GT(s->time(), 0.0f);
    Frames(2);
    EXPECT_FALSE(s->isPlaying()) << c.pitch;
    engine::Destroy(s->gameObject());
    Frames(1);
  }
}

TEST_F(AudioSourceTest, LoopsPlayOnUntilStoppedAndReplayRestarts) {
  auto* s = Source(AudioClip::Create("short", 48000, std::vector<float>(480, 0.1f)));
  s->loop = true;
  s->Play();
  // Half a second is about 50 passes of this 10 ms clip, so a time below 0.01 s shows the position
  // wrapping.
  Frames(30);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_LT(s->time(), 0.01f + 1e-4f);  // wrapped around
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  s->loop = false;
  s->clip = AudioClip::Create("long", 48000, std::vector<float>(48000, 0.1f));
  s->Play();
  Frames(6);
  // Playing again six frames into the clip rewinds it and keeps a single voice instead of layering
  // a second.
  s->Play();
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_EQ(Audio::Get().VoiceCount(), 1u);
}

TEST_F(AudioSourceTest, DeactivationStopsAndPlayOnAwakePlaysOnEnable) {
  auto* o = engine::GameObject::Create("speaker");
  // The object is switched off before the component is added, so the clip and loop flag are in
  // place when it is first enabled.
  o->SetActive(false);
  auto* s = o->AddComponent<AudioSource>();
  s->clip = AudioClip::Create("tone", 48000, std::vector<float>(48000, 0.1f));
  s->loop = true;
  EXPECT_FALSE(s->isPlaying());
  o->SetActive(true);  // playOnAwake
  EXPECT_TRUE(s->isPlaying());
  o->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->playOnAwake = false;
  o->SetActive(true);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  // A looping voice would not run out by itself, so a count of 0 shows that destroying the object
  // removed it.
  engine::Destroy(o);
  Frames(1);
  EXPECT_EQ(Audio::Get().VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, OneShotsLayerOverThePlayingClipAndDoNotCountAsPlaying) {
  auto* s = Source(nullptr);
  // The volume scale may exceed 1: 0.25 * 2 plus the second clip's 0.25 gives the 0.75 expected
  // below.
  s->PlayOneShot(AudioClip::Create("a", 48000, std::vector<float>(4800, 0.25f)), 2.0f);
  s->PlayOneShot(AudioClip::Create("b", 48000, std::vector<float>(4800, 0.25f)));
  EXPECT_FALSE(s->isPlaying());
  std::vector<float> out(16);
  Audio::Get().Render(out.data(), 16);
  EXPECT_NEAR(out[0], 0.75f, 1e-6f);
  Frames(7);  // 0.1 s of clip has played
  EXPECT_EQ(Audio::Get().VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, VolumeAndMuteApplyWhilePlaying) {
  auto* s = Source(AudioClip::Create("dc", 48000, std::vector<float>(48000, 1.0f)));
  s->Play();
  s->volume = 0.25f;
  // A frame runs between changing a setting and rendering, and the second buffer is read because
  // the first still ramps towards the new gain.
  Frames(1);
  std::vector<float> out(512);
  Audio::Get().Render(out.data(), 512);
  Audio::Get().Render(out.data(), 512);
  EXPECT_NEAR(out.back(), 0.25f, 1e-6f);
  s->mute = true;
  Frames(1);
  // One buffer is enough here, as the ramp reaches its target on the last sample, the one
  // compared.
  Audio::Get().Render(out.data(), 512);
  EXPECT_EQ(out.back(), 0.0f);
  // Settings that stood still for a while still reach the voice when they move.
  Frames(5);
  s->mute = false;
  s->volume = 0.5f;
  Frames(1);
  Audio::Get().Render(out.data(), 512);
  Audio::Get().Render(out.data(), 512);
  EXPECT_NEAR(out.back(), 0.5f, 1e-6f);
}

TEST_F(AudioSourceTest, BadClipsAndPitchesPlaySafely) {
  // A refused sample rate still yields a clip object, but an empty one. A NaN sample is replaced
  // by 0, and each of the two clips logs one warning.
  auto bad = AudioClip::Create("bad", 7, {0.5f, 0.5f});
  EXPECT_EQ(bad->samples(), 0u);
  auto nan = AudioClip::Create("nan", 48000, {std::numeric_limits<float>::quiet_NaN(), 0.5f});
  EXPECT_EQ(nan->data()[0], 0.0f);
  EXPECT_EQ(warnings().size(), 2u);
  auto* s = Source(bad);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(Audio::SanitizePitch(std::numeric_limits<float>::quiet_NaN()), 1.0f);
  EXPECT_EQ(Audio::SanitizePitch(0.0f), 0.05f);
  EXPECT_EQ(Audio::SanitizePitch(-3.0f), 0.05f);
  EXPECT_EQ(Audio::SanitizePitch(100.0f), 4.0f);
  // A pitch of 0 would hold a clip forever; it still ends.
  auto* frozen = Source(AudioClip::Create("tiny", 48000, std::vector<float>(48, 0.1f)), 0.0f);
  // The pitch is raised to 0.05, so 48 samples, 1 ms at normal speed, last 20 ms and end within
  // two frames of about 33 ms.
  frozen->Play();
  Frames(2);
  EXPECT_FALSE(frozen->isPlaying());
}

}  // namespace
