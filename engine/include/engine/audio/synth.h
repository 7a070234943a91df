#pragma once
// Small synthesizer primitives for making clips at start-up: oscillators, an
// ADSR envelope, seeded noise, one-pole and state-variable filters, and a
// buffer to lay notes into. Everything is deterministic: the same calls give
// the same samples on every machine (no fast-math, fixed seeds).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

enum class Wave { Sine, Triangle, Square, Saw };

// One period of `wave` at phase in [0, 1).
float Oscillate(Wave wave, double phase);
// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double midiNote);

// Attack, decay and release in seconds; sustain is a level in [0, 1]. The
// note is held for `hold` seconds (from its start) before the release, which
// falls from the level reached at that moment: a percussive note (sustain 0)
// needs a hold of at least attack + decay to sound in full, and a hold of 0
// is silent.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.1f;
  float Level(double t, double hold) const;
  double Length(double hold) const { return hold + release; }
};

// White noise from a 32-bit xorshift generator, in [-1, 1].
class Noise {
 public:
  explicit Noise(uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1u) {}
  float Next();

 private:
  uint32_t state_;
};

// One-pole low-pass / high-pass at a cut-off frequency.
class OnePole {
 public:
  OnePole(double cutoffHz, int sampleRate);
  float LowPass(float x);
  float HighPass(float x);

 private:
  float a_;
  float low_ = 0;
};

// A state-variable filter (Chamberlin): band-pass and low-pass with resonance.
class StateVariable {
 public:
  StateVariable(double centreHz, float q, int sampleRate);
  void SetCentre(double centreHz);
  // Returns the band-pass output; low() holds the low-pass output after it.
  float BandPass(float x);
  float low() const { return low_; }

 private:
  int rate_;
  float f_ = 0, damp_;
  float low_ = 0, band_ = 0;
};

// A note: a pitched tone with an envelope, optional pitch glide and vibrato.
struct Tone {
  double start = 0;   // seconds into the buffer
  double hold = 0.2;  // seconds before the release
  double hz = 440;
  double endHz = 0;  // glides to this frequency over the note; 0: no glide
  Wave wave = Wave::Sine;
  float amplitude = 0.5f;
  Envelope envelope;
  float vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
  // Extra partials at integer multiples of hz, as relative amplitudes.
  std::vector<float> harmonics;
};

// A mono buffer to mix sounds into, then turned into a clip.
class Buffer {
 public:
  Buffer(double seconds, int sampleRate);
  int rate() const { return rate_; }
  std::vector<float>& samples() { return data_; }
  double seconds() const { return static_cast<double>(data_.size()) / rate_; }

  void Add(const Tone& tone);
  // A burst of noise through a band-pass filter sweeping from startHz to endHz.
  void AddNoise(double start, double length, float amplitude, const Envelope& env, double startHz, double endHz,
                float q, uint32_t seed);
  // Scales so that the loudest sample has magnitude `peak` (silence stays silent).
  void Normalize(float peak);
  // Short fades at both ends (seconds), against clicks.
  void FadeEdges(double fadeIn, double fadeOut);
  AudioClipPtr ToClip(std::string name) &&;

 private:
  int rate_;
  std::vector<float> data_;
};

}  // namespace engine::synth
