/*
 * Generates sounds in code: tones and filtered noise are added on top of each other in a Buffer,
 * which can then be normalized and faded before ToClip turns it into a playable clip. Oscillators
 * give the raw wave, an Envelope shapes its loudness over time, and the filters colour noise.
 * Oscillator phases and filter memories carry over from sample to sample, so samples must be
 * computed in order.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

float Oscillate(Wave wave, double phase) {
  // Wraps any phase into one cycle, negative ones too: -0.25 becomes 0.75.
  phase -= std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    case Wave::Triangle:
      return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case Wave::Square:
      return phase < 0.5 ? 1.0f : -1.0f;
    case Wave::Saw:
      return static_cast<float>(2.0 * phase - 1.0);
  }
  return 0.0f;
}

// Note 69 is 440 Hz and twelve notes make an octave, so 81 gives 880 Hz; fractions fall between
// notes.
double NoteHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

float Envelope::Level(double t, double hold) const {
  if (t < 0) return 0.0f;
  auto held = [&](double u) -> float {
    if (u < attack) return attack > 0 ? static_cast<float>(u / attack) : 1.0f;
    u -= attack;
    if (u < decay) return 1.0f - (1.0f - sustain) * static_cast<float>(u / decay);
    return sustain;
  };
  if (t < hold) return held(t);
  // Release falls from the level actually reached, not from sustain: with attack 0.1 and hold 0.05
  // it starts at 0.5, which avoids a jump.
  const float atRelease = held(hold);
  const double r = t - hold;
  if (release <= 0 || r >= release) return 0.0f;
  return atRelease * static_cast<float>(1.0 - r / release);
}

// A 32-bit xorshift, so equal seeds give equal noise. The state must not be zero, as it would stay
// zero and the output would be a constant -1.
float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

OnePole::OnePole(double cutoffHz, int sampleRate)
    : a_(static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / sampleRate))) {}
float OnePole::LowPass(float x) { return low_ += a_ * (x - low_); }
// Advances the same memory as LowPass, so calling both for one sample would step the filter twice.
float OnePole::HighPass(float x) { return x - LowPass(x); }

StateVariable::StateVariable(double centreHz, float q, int sampleRate)
    : rate_(sampleRate), damp_(1.0f / std::max(q, 0.5f)) {
  SetCentre(centreHz);
}
void StateVariable::SetCentre(double centreHz) {
  // Kept below a sixth of the rate, where this filter form stays stable.
  const double hz = std::clamp(centreHz, 20.0, rate_ / 6.0);
  f_ = static_cast<float>(2.0 * std::sin(std::numbers::pi * hz / rate_));
}
float StateVariable::BandPass(float x) {
  // The order matters: low takes the previous band value, high takes the new low, and band is
  // updated last.
  low_ += f_ * band_;
  const float high = x - low_ - damp_ * band_;
  band_ += f_ * high;
  return band_;
}

Buffer::Buffer(double seconds, int sampleRate)
    : rate_(sampleRate), data_(static_cast<size_t>(std::max(0.0, seconds) * sampleRate + 0.5), 0.0f) {}

void Buffer::Add(const Tone& tone) {
  const double length = tone.envelope.Length(tone.hold);
  const long first = static_cast<long>(std::floor(tone.start * rate_));
  const long count = static_cast<long>(std::ceil(length * rate_));
  double phase = 0;
  std::vector<double> partialPhase(tone.harmonics.size(), 0.0);
  for (long n = 0; n < count; ++n) {
    const long i = first + n;
    // A tone may start before the buffer. Its skipped samples leave the phase at zero, but
    // envelope and glide still follow the tone's own time.
    if (i < 0) continue;
    if (i >= static_cast<long>(data_.size())) break;
    const double t = static_cast<double>(n) / rate_;
    double hz = tone.hz;
    // The glide is even in pitch, not in hertz: from 200 to 800 Hz it passes 400 Hz halfway.
    if (tone.endHz > 0) hz = tone.hz * std::pow(tone.endHz / tone.hz, std::min(1.0, t / std::max(1e-6, length)));
    if (tone.vibratoDepth != 0)
      hz *= std::pow(2.0, tone.vibratoDepth * std::sin(2.0 * std::numbers::pi * tone.vibratoHz * t) / 12.0);
    float v = Oscillate(tone.wave, phase);
    for (size_t h = 0; h < tone.harmonics.size(); ++h) {
      v += tone.harmonics[h] * Oscillate(Wave::Sine, partialPhase[h]);
      // The first entry of harmonics is twice the base frequency, hence h + 2. Each phase is
      // summed step by step, so a changing pitch causes no jump in the wave.
      partialPhase[h] += hz * static_cast<double>(h + 2) / rate_;
    }
    phase += hz / rate_;
    data_[static_cast<size_t>(i)] += v * tone.amplitude * tone.envelope.Level(t, tone.hold);
  }
}

void Buffer::AddNoise(double start, double length, float amplitude, const Envelope& env, double startHz, double endHz,
                      float q, uint32_t seed) {
  Noise noise(seed);
  StateVariable filter(startHz, q, rate_);
  const long first = static_cast<long>(std::floor(start * rate_));
  const long count = static_cast<long>(std::ceil(length * rate_));
  // Leaves room for the release within length: 0.5 s with a release of 0.2 holds for 0.3.
  const double hold = std::max(0.0, length - env.release);
  for (long n = 0; n < count; ++n) {
    const long i = first + n;
    if (i >= static_cast<long>(data_.size())) break;
    const double t = static_cast<double>(n) / rate_;
    // The sweep works by ratio, so both frequencies must be above zero.
    filter.SetCentre(startHz * std::pow(endHz / startHz, t / std::max(1e-6, length)));
    const float v = filter.BandPass(noise.Next());
    if (i >= 0) data_[static_cast<size_t>(i)] += v * amplitude * env.Level(t, hold);
  }
}

void Buffer::Normalize(float peak) {
  float loudest = 0;
  for (float s : data_) loudest = std::max(loudest, std::fabs(s));
  // A silent buffer has nothing to scale and would divide by zero.
  if (loudest <= 0) return;
  const float k = peak / loudest;
  for (float& s : data_) s *= k;
}

// The very first and last samples become zero when the fades cover at least one sample. Fades
// longer than the buffer are cut to its size, and where the two overlap both factors apply.
void Buffer::FadeEdges(double fadeIn, double fadeOut) {
  const size_t in = std::min(data_.size(), static_cast<size_t>(fadeIn * rate_));
  const size_t out = std::min(data_.size(), static_cast<size_t>(fadeOut * rate_));
  for (size_t i = 0; i < in; ++i) data_[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < out; ++i) data_[data_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// Moves the samples out, so it can be called only on a buffer being given up.
AudioClipPtr Buffer::ToClip(std::string name) && { return AudioClip::Create(std::move(name), rate_, std::move(data_)); }

}  // namespace engine::synth
