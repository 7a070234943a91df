/*
 * Ties one switch to the saved setting that effect selects. Start applies the stored value to the
 * mixer or haptics, where the effect has one, and then draws it; a click flips the setting,
 * applies it and draws again. Drawing reads the setting back through SettingValue, so it has to
 * come after the flip.
 */
#include "game/ui/settings_button.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/services/haptics.h"
#include "engine/ui/button.h"
#include "game/feedback/ui_sound_manager.h"
#include "game/persistence/persist_data.h"
#include "game/services/notification_handler.h"

namespace {

// Gives null when the persistence object, its game data or the settings are absent, so callers
// check before use. It is looked up on each call, so no pointer is kept between clicks.
GameSettingModel* Settings() {
  PersistData* persist = PersistData::instance.Get();
  if (!persist || !persist->GameData) return nullptr;
  return persist->GameData->GameSettings.get();
}

// Mixer volumes are in decibels: 0 leaves the level unchanged, so "on" is full volume rather than
// silence.
float OnOffDb(bool on) { return on ? 0.0f : engine::AudioMixer::kSilentDb; }

}  // namespace

engine::AudioMixer& SettingsButton::Mixer() const { return mixer ? *mixer : engine::AudioMixer::Main(); }

engine::Image* SettingsButton::TargetImage() const { return image ? image.Get() : GetComponent<engine::Image>(); }

void SettingsButton::OnEnable() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Add(this, [this] { changeSettingToOpposite(); });
}

// Pairs with OnEnable, so hiding and showing the switch does not leave two handlers that would
// flip the setting twice per click.
void SettingsButton::OnDisable() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Remove(this);
}

// Runs the explicit references through the clone map. A null image stays null, so TargetImage
// still falls back to the Image on this object.
void SettingsButton::OnCloned(const engine::CloneMap& map) {
  if (auto* label = onOffText.Get()) onOffText = map.MapAs(label);
  if (auto* img = image.Get()) image = map.MapAs(img);
}

bool SettingsButton::SettingValue() const {
  const GameSettingModel* s = Settings();
  if (!s) return false;
  switch (effect) {
    case Effect::Music:
      return s->Music;
    case Effect::SFX:
      return s->SoundFx;
    case Effect::HapticFeedback:
      return s->HapticFeedBack;
    case Effect::Notifications:
      return s->Notifications;
  }
  // Reached only if effect holds a number outside the enum.
  return false;
}

void SettingsButton::ApplyCurrent() {
  // Without this check SettingValue would report false for missing data, and the switch below
  // would silence the mixer or turn haptics off.
  if (!Settings()) return;
  const bool on = SettingValue();
  switch (effect) {
    case Effect::Music:
      Mixer().SetFloat("VolMusic", OnOffDb(on));
      break;
    case Effect::SFX:
      Mixer().SetFloat("VolSFX", OnOffDb(on));
      break;
    case Effect::HapticFeedback:
      engine::Haptics::Get().SetEnabled(on);
      break;
    case Effect::Notifications:
      break;  // the reminders are prepared at quit, by the switch's value
  }
}

void SettingsButton::Start() {
  ApplyCurrent();
  setButtonSprites();
}

void SettingsButton::setButtonSprites() {
  engine::Image* img = TargetImage();
  const bool on = SettingValue();
  // With no image to compare, the label follows the setting itself.
  bool showsOn = on;
  if (img) {
    // The label follows what the image shows, so equal on and off looks
    // read "on" whatever the setting.
    if (AppearanceStyle == AppearanceOnToggle::SpriteChange) {
      img->sprite = on ? onSprite : offSprite;
      showsOn = img->sprite == onSprite;
    } else {
      img->color = on ? onColor : offColor;
      showsOn = img->color == onColor;
    }
  }
  if (engine::LocalizedText* label = onOffText.Get()) label->SetTerm(showsOn ? "on" : "off");
}

void SettingsButton::changeSettingToOpposite() {
  UI_SoundManager::Play(UISound::ButtonClick);
  GameSettingModel* s = Settings();
  if (!s) {
    engine::Log::Warning("settings: no game state is loaded; the switch stays as it is");
    return;
  }
  switch (effect) {
    case Effect::HapticFeedback:
      engine::Log::Info("Haptic setting is opposite now");
      s->HapticFeedBack = !s->HapticFeedBack;
      engine::Haptics::Get().SetEnabled(s->HapticFeedBack);
      break;
    case Effect::SFX:
      engine::Log::Info("SFX setting is opposite now");
      // The field still holds the old value here, so its negation is applied: with SFX on,
      // OnOffDb(false) gives the silent level, and then the field becomes false.
      Mixer().SetFloat("VolSFX", OnOffDb(!s->SoundFx));
      s->SoundFx = !s->SoundFx;
      break;
    case Effect::Music:
      engine::Log::Info("Music setting is opposite now");
      Mixer().SetFloat("VolMusic", OnOffDb(!s->Music));
      s->Music = !s->Music;
      break;
    case Effect::Notifications:
      s->Notifications = !s->Notifications;
      // The save does not carry this switch: it is kept at once, so a crash
      // does not undo the choice.
      engine::PlayerPrefs::SetInt(NotificationHandler::kSwitchKey, s->Notifications ? 1 : 0);
      engine::PlayerPrefs::Save();
      break;
  }
  setButtonSprites();
}
