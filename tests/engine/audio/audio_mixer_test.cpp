/*
 * Checks the mixer's decibel parameters by listening to the rendered samples. Looping sources of
 * constant 1.0 are routed into named groups, so the output level equals the sum of the group gains
 * times the master gain. Tests set a parameter, render buffers by hand and compare the last
 * sample, or samples along the ramp, with the expected gain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "support/test_world.h"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;

class AudioMixerTest : public depot::testing::TestWorld {
 protected:
  // A looping source of constant 1.0 in `group`, so the mix shows the gain.
  AudioSource* Dc(const char* group) {
    auto* o = engine::GameObject::Create(group);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = AudioClip::Create("dc", 48000, std::vector<float>(4800, 1.0f));
    s->loop = true;
    // The group is looked up by name and set before Play, so the voice is routed from its first
    // sample.
    s->outputAudioMixerGroup = Audio::Get().mixer().FindGroup(group);
    s->Play();
    return s;
  }
  // The level of the mix once a gain change has ramped in (second buffer).
  float Level() {
    std::vector<float> out(512);
    Audio::Get().Render(out.data(), 512);
    Audio::Get().Render(out.data(), 512);
    return out.back();
  }
};

TEST_F(AudioMixerTest, DecibelsMapToGainWithSilenceAtMinus80AndAClampAt20) {
  struct Case {
    float db, gain;
  } cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-79.9f, 1.0116e-4f}, {-80, 0}, {-200, 0}, {20, 10}, {60, 10}};
  // The gain is 10^(dB / 20), so -20 gives 0.1. The tolerance still tells -79.9 from silence,
  // because 1.0116e-4 lies just over 1e-4 away from 0.
  for (auto c : cases) EXPECT_NEAR(AudioMixer::DecibelsToGain(c.db), c.gain, 1e-4f) << c.db;
}

TEST_F(AudioMixerTest, SwitchingGroupsOnAndOffInDecibels) {
  AudioMixer& mixer = Audio::Get().mixer();
  Dc("SFX");
  EXPECT_NEAR(Level(), 1.0f, 1e-5f);
  ASSERT_TRUE(mixer.SetFloat("VolSFX", -80));
  EXPECT_EQ(Level(), 0.0f);
  float db = 1;
  ASSERT_TRUE(mixer.GetFloat("VolSFX", db));
  EXPECT_EQ(db, -80.0f);
  // Music is its own group: the effects switch leaves it alone.
  Dc("Music");
  EXPECT_NEAR(Level(), 1.0f, 1e-5f);
  mixer.SetFloat("VolSFX", 0);
  // Two sources of 1.0 add up to 2.0 without being clipped, and halving the master below brings
  // the sum back to 1.0.
  EXPECT_NEAR(Level(), 2.0f, 1e-5f);
  // Master scales both children.
  mixer.SetFloat("VolMaster", -6.0206f);
  EXPECT_NEAR(Level(), 1.0f, 1e-4f);
  mixer.SetFloat("VolMaster", -80);
  EXPECT_EQ(Level(), 0.0f);
}

TEST_F(AudioMixerTest, AGainChangeRampsOverOneBufferInsteadOfJumping) {
  Dc("SFX");
  std::vector<float> out(512);
  // This first buffer plays at full gain, which gives the ramp a level of 1.0 to fall from.
  Audio::Get().Render(out.data(), 512);
  Audio::Get().mixer().SetFloat("VolSFX", -80);
  Audio::Get().Render(out.data(), 512);
  EXPECT_GT(out[0], 0.99f);
  EXPECT_NEAR(out[255], 0.5f, 0.01f);
  EXPECT_EQ(out[511], 0.0f);
}

TEST_F(AudioMixerTest, BadParametersAreRefusedAndLeaveTheValue) {
  AudioMixer& mixer = Audio::Get().mixer();
  mixer.SetFloat("VolMusic", -12);
  EXPECT_FALSE(mixer.SetFloat("VolMusic", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(mixer.SetFloat("VolNope", 0));
  float db = 0;
  EXPECT_FALSE(mixer.GetFloat("VolNope", db));
  ASSERT_TRUE(mixer.GetFloat("VolMusic", db));
  EXPECT_EQ(db, -12.0f);
  EXPECT_TRUE(Logged("VolNope"));
  // Too low a value is accepted and clamped to -80, unlike NaN or an unknown name, which return
  // false.
  EXPECT_TRUE(mixer.SetFloat("VolMusic", -500));
  mixer.GetFloat("VolMusic", db);
  EXPECT_EQ(db, -80.0f);
}

}  // namespace
