/*
 * Checks the synthesiser from its parts up to a finished clip. Oscillators, note pitches and
 * envelopes are compared with values worked out by hand, and noise by its range, mean and
 * repeatability. A tone is then written into a one-second buffer and judged by sample position,
 * and filtered noise is scaled and turned into a clip.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace engine::synth;

TEST(SynthTest, OscillatorsNotesAndEnvelopesHaveTheirShapes) {
  struct Osc {
    Wave wave;
    double phase;
    float value;
  } osc[] = {{Wave::Sine, 0.25, 1},  {Wave::Sine, 0.75, -1},  {Wave::Triangle, 0, -1}, {Wave::Triangle, 0.5, 1},
             {Wave::Square, 0.1, 1}, {Wave::Square, 0.6, -1}, {Wave::Saw, 0.75, 0.5f}, {Wave::Saw, 1.25, -0.5f}};
  // Phase counts whole periods and wraps: a saw at 1.25 reads as at 0.25, which is 2 * 0.25 - 1 =
  // -0.5.
  for (auto c : osc) EXPECT_NEAR(Oscillate(c.wave, c.phase), c.value, 1e-6f) << static_cast<int>(c.wave);
  EXPECT_DOUBLE_EQ(NoteHz(69), 440.0);
  EXPECT_NEAR(NoteHz(60), 261.6256, 1e-4);

  const Envelope e{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
  struct Env {
    double t, hold;
    float level;
  } env[] = {{-1, 1, 0},      {0.05, 1, 0.5f}, {0.1, 1, 1},         {0.15, 1, 0.75f}, {0.5, 1, 0.5f},
             {1.1, 1, 0.25f}, {1.2, 1, 0},     {0.1, 0.05, 0.375f}, {0.0, 0.0, 0}};
  // The release falls from the level reached when the hold ended. With hold 0.05 the attack is
  // half done at 0.5, and 0.05 of the 0.2 release takes a quarter off, leaving 0.375.
  for (auto c : env) EXPECT_NEAR(e.Level(c.t, c.hold), c.level, 1e-5f) << c.t << " " << c.hold;
}

TEST(SynthTest, NoiseIsBoundedCentredAndRepeatable) {
  Noise a(7), b(7), c(8);
  double sum = 0;
  bool differs = false;
  for (int i = 0; i < 100000; ++i) {
    const float x = a.Next();
    ASSERT_GE(x, -1.0f);
    ASSERT_LE(x, 1.0f);
    ASSERT_EQ(x, b.Next());
    differs = differs || x != c.Next();
    sum += x;
  }
  EXPECT_TRUE(differs);
  EXPECT_LT(std::fabs(sum / 100000), 0.01);
}

TEST(SynthTest, ATonePlaysItsPitchForItsLengthAndFiltersShapeNoise) {
  Buffer b(1.0, 48000);
  b.Add({.start = 0.25,
         .hold = 0.5,
         .hz = 1000,
         .envelope = {.attack = 0.001f, .decay = 0.0f, .sustain = 1, .release = 0.001f}});
  const std::vector<float>& s = b.samples();
  ASSERT_EQ(s.size(), 48000u);
  EXPECT_EQ(s[12000 - 10], 0.0f);  // before the start
  EXPECT_EQ(s[37000], 0.0f);       // after the release
  int crossings = 0;
  // The window starts after the attack and ends with the hold, at sample (0.25 + 0.5) * 48000 =
  // 36000.
  for (size_t i = 12100; i < 36000; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  EXPECT_NEAR(crossings, 2 * 1000 * (36000 - 12100) / 48000, 2);  // two a period

  // A low-pass keeps a slow wave and removes most of a fast one.
  auto through = [](double hz) {
    OnePole lp(500, 48000);
    float peak = 0;
    for (int i = 0; i < 48000; ++i) {
      const float y = lp.LowPass(Oscillate(Wave::Sine, hz * i / 48000.0));
      // The first tenth of a second is left out, so the filter's settling does not count.
      if (i > 4800) peak = std::max(peak, std::fabs(y));
    }
    return peak;
  };
  EXPECT_GT(through(50), 0.9f);
  EXPECT_LT(through(8000), 0.1f);

  Buffer n(0.5, 48000);
  n.AddNoise(0, 0.5, 1, {.attack = 0.0f, .decay = 0.0f, .sustain = 1, .release = 0.0f}, 1000, 1000, 4, 3);
  n.Normalize(0.5f);
  float peak = 0;
  for (float x : n.samples()) peak = std::max(peak, std::fabs(x));
  EXPECT_FLOAT_EQ(peak, 0.5f);
  auto clip = std::move(n).ToClip("noise");
  EXPECT_EQ(clip->frequency(), 48000);
  EXPECT_EQ(clip->samples(), 24000u);
}

}  // namespace
