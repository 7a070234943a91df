#include "game/ui/ui_sound_clips.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/synth.h"

namespace {

using engine::synth::Buffer;
using engine::synth::Envelope;
using engine::synth::NoteHz;
using engine::synth::Tone;
using engine::synth::Wave;
constexpr int kRate = UiSoundClips::kRate;

engine::AudioClipPtr Pop(const char* name, double fromHz, double toHz) {
  Buffer b(0.14, kRate);
  b.Add({.start = 0,
         .hold = 0.02,
         .hz = fromHz,
         .endHz = toHz,
         .wave = Wave::Sine,
         .amplitude = 0.9f,
         .envelope = {.attack = 0.003f, .decay = 0.05f, .sustain = 0.35f, .release = 0.09f},
         .harmonics = {0.25f}});
  // A breath of filtered noise gives the pop its soft attack.
  b.AddNoise(0, 0.03, 0.25f, {.attack = 0.001f, .decay = 0.01f, .sustain = 0.3f, .release = 0.015f}, 2500, 900, 1.2f,
             11);
  b.Normalize(0.7f);
  b.FadeEdges(0.0005, 0.01);
  return std::move(b).ToClip(name);
}

engine::AudioClipPtr Click() {
  // Voiced about 2.4 times higher than heard: the manager plays it at 0.3 to 0.55.
  Buffer b(0.012, kRate);
  b.Add({.start = 0,
         .hold = 0.0042,
         .hz = 7200,
         .wave = Wave::Sine,
         .amplitude = 0.6f,
         .envelope = {.attack = 0.0002f, .decay = 0.004f, .sustain = 0.0f, .release = 0.006f}});
  b.AddNoise(0, 0.01, 0.8f, {.attack = 0.0001f, .decay = 0.003f, .sustain = 0.1f, .release = 0.005f}, 9000, 5000, 2.0f,
             23);
  b.Normalize(0.75f);
  b.FadeEdges(0.0, 0.002);
  return std::move(b).ToClip("ButtonClick");
}

Tone Brass(double start, double hold, double midi, float amp) {
  return {.start = start,
          .hold = hold,
          .hz = NoteHz(midi),
          .wave = Wave::Saw,
          .amplitude = amp,
          .envelope = {.attack = 0.02f, .decay = 0.08f, .sustain = 0.75f, .release = 0.12f},
          .vibratoHz = 5.5f,
          .vibratoDepth = 0.08f};
}

engine::AudioClipPtr Fanfare() {
  Buffer b(1.45, kRate);
  // Da-da-da-daaa: G4 C5 E5, then a held G5 over a C major chord.
  const double lead[] = {67, 72, 76};
  for (int i = 0; i < 3; ++i) b.Add(Brass(i * 0.12, 0.08, lead[i], 0.35f));
  b.Add(Brass(0.36, 0.75, 79, 0.4f));
  for (double m : {60.0, 64.0, 67.0}) b.Add(Brass(0.36, 0.75, m, 0.18f));
  // Saw waves are bright; a gentle low-pass makes them read as brass.
  engine::synth::OnePole lp(3200, kRate);
  for (float& s : b.samples()) s = lp.LowPass(s);
  b.Normalize(0.7f);
  b.FadeEdges(0.002, 0.05);
  return std::move(b).ToClip("LevelUp");
}

Tone Bell(double start, double hz, float amp, float ring) {
  // Faint partials at three and five times the note, dying with it, read
  // as a small glass bell.
  return {.start = start,
          .hold = 0.002 + ring,
          .hz = hz,
          .wave = Wave::Sine,
          .amplitude = amp,
          .envelope = {.attack = 0.002f, .decay = ring, .sustain = 0.0f, .release = 0.01f},
          .harmonics = {0.0f, 0.35f, 0.0f, 0.12f}};
}

engine::AudioClipPtr CoinsClip() {
  Buffer b(0.75, kRate);
  // Coins landing one after another, each a short metallic ding slightly
  // different from the last (fixed, not random, so the clip never changes).
  const std::array<double, 6> at{0.0, 0.06, 0.11, 0.19, 0.26, 0.36};
  const std::array<double, 6> hz{2637, 3136, 2794, 3520, 2960, 3322};
  for (size_t i = 0; i < at.size(); ++i) {
    b.Add(Bell(at[i], hz[i], 0.35f - 0.03f * static_cast<float>(i), 0.22f));
    b.AddNoise(at[i], 0.012, 0.25f, {.attack = 0.0005f, .decay = 0.004f, .sustain = 0.2f, .release = 0.006f}, 7000,
               6000, 3.0f, 100 + static_cast<uint32_t>(i));
  }
  b.Normalize(0.7f);
  b.FadeEdges(0.0005, 0.05);
  return std::move(b).ToClip("Coins");
}

engine::AudioClipPtr Chime() {
  Buffer b(1.5, kRate);
  const double notes[] = {79, 84, 88, 91};  // G5 C6 E6 G6
  for (int i = 0; i < 4; ++i) b.Add(Bell(i * 0.09, NoteHz(notes[i]), 0.3f, 0.9f));
  b.Normalize(0.65f);
  b.FadeEdges(0.0005, 0.1);
  return std::move(b).ToClip("Unlock");
}

engine::AudioClipPtr Hammer() {
  Buffer b(0.85, kRate);
  for (int i = 0; i < 3; ++i) {
    const double t = i * 0.24;
    // The thud of the blow, the crack of the contact and the ring of the nail.
    b.Add({.start = t,
           .hold = 0.071,
           .hz = 160,
           .endHz = 70,
           .wave = Wave::Sine,
           .amplitude = 0.9f,
           .envelope = {.attack = 0.001f, .decay = 0.07f, .sustain = 0.0f, .release = 0.02f}});
    b.AddNoise(t, 0.05, 0.7f, {.attack = 0.0005f, .decay = 0.02f, .sustain = 0.1f, .release = 0.02f}, 1800, 1200, 1.5f,
               300 + static_cast<uint32_t>(i));
    b.Add({.start = t,
           .hold = 0.161,
           .hz = 2350 - 60.0 * i,
           .wave = Wave::Sine,
           .amplitude = 0.12f,
           .envelope = {.attack = 0.001f, .decay = 0.16f, .sustain = 0.0f, .release = 0.02f}});
  }
  b.Normalize(0.75f);
  b.FadeEdges(0.0005, 0.05);
  return std::move(b).ToClip("Build");
}

// One honk: two reedy tones a third apart, as bus horns are tuned.
void Honk(Buffer& b, double start, double hold, double lowHz, double highHz) {
  for (double hz : {lowHz, highHz})
    b.Add({.start = start,
           .hold = hold,
           .hz = hz,
           .wave = Wave::Square,
           .amplitude = 0.25f,
           .envelope = {.attack = 0.012f, .decay = 0.05f, .sustain = 0.85f, .release = 0.05f},
           .vibratoHz = 30.0f,
           .vibratoDepth = 0.05f});
}

engine::AudioClipPtr Horn(const char* name, const std::vector<std::array<double, 4>>& honks, double length) {
  Buffer b(length, kRate);
  for (const auto& h : honks) Honk(b, h[0], h[1], h[2], h[3]);
  engine::synth::OnePole lp(1800, kRate);
  for (float& s : b.samples()) s = lp.LowPass(s);
  b.Normalize(0.7f);
  b.FadeEdges(0.003, 0.03);
  return std::move(b).ToClip(name);
}

// Eight bars in C major at 112 beats a minute: C G Am F, twice, with a
// walking bass, off-beat chord stabs, a light hi-hat and a simple tune.
engine::AudioClipPtr MusicLoop() {
  constexpr double beat = 60.0 / 112.0;
  constexpr int bars = 8;
  const double loopLength = bars * 4 * beat;
  Buffer b(loopLength + 1.0, kRate);  // room for the tails, folded back below
  const std::array<std::array<double, 3>, 4> chords{{{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}}};
  const std::array<double, 4> roots{36, 43, 45, 41};
  for (int bar = 0; bar < bars; ++bar) {
    const int c = bar % 4;
    const double t0 = bar * 4 * beat;
    for (int q = 0; q < 4; ++q) {
      const double t = t0 + q * beat;
      // Bass: root, fifth, octave, fifth.
      const double steps[] = {0, 7, 12, 7};
      b.Add({.start = t,
             .hold = beat * 0.6,
             .hz = NoteHz(roots[c] + steps[q]),
             .wave = Wave::Triangle,
             .amplitude = 0.32f,
             .envelope = {.attack = 0.005f, .decay = 0.1f, .sustain = 0.6f, .release = 0.08f}});
      // Chord stabs on the off-beats.
      for (double m : chords[c])
        b.Add({.start = t + beat * 0.5,
               .hold = beat * 0.22,
               .hz = NoteHz(m),
               .wave = Wave::Square,
               .amplitude = 0.045f,
               .envelope = {.attack = 0.004f, .decay = 0.06f, .sustain = 0.5f, .release = 0.06f}});
      b.AddNoise(t + beat * 0.5, 0.05, 0.03f, {.attack = 0.001f, .decay = 0.02f, .sustain = 0.2f, .release = 0.02f},
                 9000, 8000, 2.0f, 500 + static_cast<uint32_t>(bar * 4 + q));
    }
  }
  // The tune: one phrase per chord, in eighths (0 is a rest), answered
  // differently the second time round.
  const std::array<std::array<int, 8>, 8> tune{{
      {72, 0, 76, 79, 0, 76, 79, 81},
      {79, 0, 74, 0, 71, 74, 79, 0},
      {76, 0, 72, 76, 81, 0, 79, 76},
      {77, 0, 76, 74, 72, 0, 69, 72},
      {76, 79, 84, 0, 83, 81, 79, 0},
      {79, 0, 83, 81, 79, 77, 74, 0},
      {76, 0, 81, 0, 84, 83, 81, 76},
      {77, 76, 74, 71, 72, 0, 0, 0},
  }};
  for (int bar = 0; bar < bars; ++bar)
    for (int e = 0; e < 8; ++e) {
      const int note = tune[static_cast<size_t>(bar)][static_cast<size_t>(e)];
      if (note == 0) continue;
      // A note holds on through the rests that follow it.
      int len = 1;
      while (e + len < 8 && tune[static_cast<size_t>(bar)][static_cast<size_t>(e + len)] == 0 && len < 3) ++len;
      b.Add({.start = (bar * 8 + e) * beat * 0.5,
             .hold = len * beat * 0.5 * 0.8,
             .hz = NoteHz(note),
             .wave = Wave::Triangle,
             .amplitude = 0.28f,
             .envelope = {.attack = 0.01f, .decay = 0.08f, .sustain = 0.7f, .release = 0.1f},
             .vibratoHz = 5.0f,
             .vibratoDepth = 0.06f,
             .harmonics = {0.15f}});
    }
  // Fold what rings past the end back onto the start, so the loop is seamless.
  std::vector<float>& s = b.samples();
  const size_t n = static_cast<size_t>(loopLength * kRate + 0.5);
  for (size_t i = n; i < s.size(); ++i) s[i - n] += s[i];
  s.resize(n);
  // Square stabs alias a little at this rate; a gentle low-pass keeps the
  // mix warm. Started on the loop's own tail so the seam stays continuous.
  engine::synth::OnePole lp(6000, kRate);
  for (size_t i = n - std::min<size_t>(n, 4800); i < n; ++i) lp.LowPass(s[i]);
  for (float& x : s) x = lp.LowPass(x);
  b.Normalize(0.6f);
  return std::move(b).ToClip("Music");
}

}  // namespace

UiSoundClips UiSoundClips::Make() {
  UiSoundClips c;
  c.DialogPopUp = Pop("DialogPopUp", 320, 880);
  c.DialogClose = Pop("DialogClose", 760, 260);
  c.ButtonClick = Click();
  c.LevelUp = Fanfare();
  c.Coins = CoinsClip();
  c.Unlock = Chime();
  c.Build = Hammer();
  c.HornSounds = {
      Horn("HornShort", {{0.0, 0.18, 370, 466}}, 0.32),
      Horn("HornDouble", {{0.0, 0.12, 392, 494}, {0.2, 0.16, 392, 494}}, 0.5),
      Horn("HornLow", {{0.0, 0.45, 233, 294}}, 0.6),
      Horn("HornTwoTone", {{0.0, 0.16, 440, 554}, {0.2, 0.2, 370, 466}}, 0.52),
  };
  c.Music = MusicLoop();
  return c;
}

const UiSoundClips& UiSoundClips::Get() {
  static const UiSoundClips clips = Make();
  return clips;
}
