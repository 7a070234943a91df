#pragma once
// A settings switch for music, sound effects, haptics or reminders. Its
// button (on the same object) flips the saved setting, applies it at once to
// the mixer or to the haptics service and refreshes the look: a sprite or a
// colour of its image, and the term "on" or "off" on its label. The settings
// are written with the next save of the game state; the reminders switch,
// which the save does not carry, is kept at once under the notification
// service's preference (NotificationHandler::kSwitchKey), which puts it back.
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/localization/localized_text.h"
#include "engine/math.h"
#include "engine/ui/image.h"

class SettingsButton : public engine::Component {
 public:
  enum class Effect { Music = 0, SFX = 1, HapticFeedback = 2, Notifications = 3 };
  enum class AppearanceOnToggle { SpriteChange = 0, ColorChange = 1 };

  engine::AudioMixer* mixer = nullptr;  // null: the engine's mixer
  Effect effect = Effect::Music;
  AppearanceOnToggle AppearanceStyle = AppearanceOnToggle::SpriteChange;
  std::string onSprite, offSprite;
  engine::Color onColor = engine::Color::White();
  engine::Color offColor = engine::Color::White();
  engine::Ref<engine::LocalizedText> onOffText;
  engine::Ref<engine::Image> image;  // null: the Image of this object

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnCloned(const engine::CloneMap& map) override;

  // The button's action.
  void changeSettingToOpposite();
  void setButtonSprites();

  // The saved value of this switch; false when no game state is loaded.
  bool SettingValue() const;

 private:
  engine::AudioMixer& Mixer() const;
  engine::Image* TargetImage() const;
  void ApplyCurrent();
};
