/*
 * Ties the sources, the mixer and the mixing core together. A source starts a voice here and keeps
 * its id, where 0 stands for no voice. Once a frame OnLateUpdate pushes the settings of the
 * registered sources to their voices, moves time on if there is no device, and lets the core
 * forget ended voices. With a device, its callback pulls samples from the same core, so voices are
 * reached only through the core's locking methods.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "mix_core.h"

namespace engine {

Audio::Audio() {
  mixer_.owner_ = this;
  Engine* e = Engine::Current();
  if (e && !e->headless()) device_ = AudioDevice::Open(kSilentRate);
  core_ = std::make_unique<MixCore>(device_ ? device_->rate() : kSilentRate);
  GainsChanged();
  // Started last: the callback may run at once and must find the core with its group gains set.
  if (device_) device_->Start(core_.get());
}

Audio::~Audio() {
  device_.reset();  // stops the callback before the voices go
  for (AudioSource* s : sources_) {
    s->voice_ = 0;
    s->oneShots_.clear();
  }
}

Audio& Audio::Get() { return Engine::Get().Service<Audio>(); }

int Audio::sampleRate() const { return core_->outputRate(); }

float Audio::SanitizePitch(float pitch) {
  // Tested first because clamp would let NaN through; an infinite pitch is simply clamped to the
  // range.
  if (std::isnan(pitch)) return 1.0f;
  return std::clamp(pitch, 0.05f, 4.0f);
}

uint64_t Audio::StartVoice(AudioClipPtr clip, const VoiceParams& params) { return core_->Add(std::move(clip), params); }
void Audio::StopVoice(uint64_t id) {
  if (id) core_->Stop(id);
}
void Audio::UpdateVoice(uint64_t id, const VoiceParams& params) {
  if (id) core_->Update(id, params);
}
bool Audio::IsVoicePlaying(uint64_t id) const { return id && core_->Playing(id); }
double Audio::VoicePosition(uint64_t id) const { return id ? core_->Position(id) : 0.0; }
size_t Audio::VoiceCount() const { return core_->Count(); }

void Audio::Render(float* out, int frames) {
  if (frames > 0) core_->Render(out, frames);
}

void Audio::GainsChanged() {
  std::array<float, AudioMixer::kGroupCount> gains;
  for (int i = 0; i < AudioMixer::kGroupCount; ++i) gains[i] = mixer_.EffectiveGain(i);
  core_->SetGroupGains(gains);
}

void Audio::Register(AudioSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}
void Audio::Unregister(AudioSource* s) { std::erase(sources_, s); }

void Audio::SyncSources() {
  for (AudioSource* s : sources_) {
    VoiceParams p;
    p.gain = s->mute ? 0.0f : std::max(0.0f, s->volume);
    p.pitch = SanitizePitch(s->pitch);
    p.group = s->outputAudioMixerGroup ? s->outputAudioMixerGroup->index : AudioMixer::kMaster;
    p.loop = s->loop;
    // The settings of a playing source seldom change; telling the mixer the
    // same again costs a lock and a search of its voices every frame.
    if (s->voice_ != s->syncedVoice_ || p != s->synced_) {
      UpdateVoice(s->voice_, p);
      s->syncedVoice_ = s->voice_;
      s->synced_ = p;
    }
    // A one-shot must not inherit the loop flag, or it would never end and its id would stay in
    // the list.
    p.loop = false;
    for (uint64_t id : s->oneShots_) UpdateVoice(id, p);
    std::erase_if(s->oneShots_, [this](uint64_t id) { return !core_->Playing(id); });
  }
}

void Audio::OnLateUpdate(float) {
  SyncSources();
  if (!device_) {
    // The silent backend: the voices move on by the real time that passed,
    // so clips end when they would with a device.
    Engine* e = Engine::Current();
    // The fraction of a frame is carried over, so 800.4 due renders 800 and leaves 0.4 for the
    // next update; dropping it would make clips end late.
    const double due = (e ? e->unscaledDeltaTime() : 0.0f) * static_cast<double>(kSilentRate) + silentCarry_;
    const int frames = static_cast<int>(std::floor(due));
    silentCarry_ = due - frames;
    if (frames > 0) core_->Render(nullptr, frames);
  }
  // Sources may still hold ids of swept voices: Playing answers false for an ended voice and a
  // forgotten one alike.
  core_->Sweep();
}

}  // namespace engine
