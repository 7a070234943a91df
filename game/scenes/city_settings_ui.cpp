#include "game/scenes/city_settings_ui.h"

#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "game/scenes/city_ui_widgets.h"
#include "game/ui/go_to_link_on_click.h"
#include "game/ui/hyper_link_text.h"
#include "game/ui/language_button.h"
#include "game/ui/settings_button.h"
#include "game/ui/sound_on_click.h"
#include "game/ui/ui_sound_clips.h"

namespace {

using city_ui::Node;
using city_ui::Picture;
using city_ui::TermLabel;
using engine::Color;
using engine::GameObject;
namespace colors = city_ui::colors;

constexpr float kRowHeight = 140;
constexpr float kRowGap = 20;

// A white card row with an icon and a title; returns the row.
GameObject* Row(GameObject* content, const char* name, int index, const char* icon, Color accent, const char* term) {
  const float y = -kRowHeight / 2 - index * (kRowHeight + kRowGap);
  GameObject* row = Node(content, {name, {0, 1}, {1, 1}, {0, y}, {0, kRowHeight}});
  Picture(row, "rounded", colors::kCard, 40);
  GameObject* badge = Node(row, {"IconBack", {0, 0.5f}, {0, 0.5f}, {85, 0}, {96, 96}});
  Picture(badge, "circle", accent);
  Picture(Node(badge, {"Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {56, 56}}), icon, Color::White());
  TermLabel(Node(row, {"Title", {0, 0.5f}, {0, 0.5f}, {400, 0}, {380, 90}}), term,
            {.size = 52, .color = colors::kInk, .align = engine::Text::Align::Left});
  return row;
}

// The switch at the right end of a row: a pill button whose colour and
// "On"/"Off" label follow the setting.
void Switch(GameObject* row, SettingsButton::Effect effect) {
  GameObject* button = city_ui::ColorButton(row, {"Switch", {1, 0.5f}, {1, 0.5f}, {-150, 0}, {220, 100}},
                                            colors::kGreen, nullptr, "pill", 50);
  button->SetActive(false);  // wired before it wakes
  auto* settings = button->AddComponent<SettingsButton>();
  settings->effect = effect;
  settings->AppearanceStyle = SettingsButton::AppearanceOnToggle::ColorChange;
  settings->onColor = colors::kGreen;
  settings->offColor = colors::kLocked;
  GameObject* label = Node(button, {"OnOff", {0, 0}, {1, 1}, {0, 0}, {-20, -10}});
  settings->onOffText = TermLabel(label, "on", {.size = 46, .color = Color::White(), .shadow = true});
  button->SetActive(true);
}

}  // namespace

void BuildSettingsPanelContents(GameObject* settingsPanel) {
  engine::Transform* found = settingsPanel ? settingsPanel->transform().Find("Window/Content") : nullptr;
  if (!found) {
    engine::Log::Warning("settings: the settings dialog has no content area");
    return;
  }
  GameObject* content = found->gameObject();
  Switch(Row(content, "MusicRow", 0, "note", colors::kPurple, "ui_music"), SettingsButton::Effect::Music);
  Switch(Row(content, "SoundRow", 1, "speaker", colors::kBlue, "ui_sound"), SettingsButton::Effect::SFX);
  Switch(Row(content, "HapticsRow", 2, "bolt", colors::kOrange, "ui_haptics"), SettingsButton::Effect::HapticFeedback);

  GameObject* language = Row(content, "LanguageRow", 3, "info", colors::kGreenDark, "ui_language");
  GameObject* toggleObject = Node(language, {"LanguageToggle", {1, 0.5f}, {1, 0.5f}, {-150, 0}, {220, 100}});
  toggleObject->SetActive(false);
  Picture(toggleObject, "pill", colors::kBlue, 50)->raycastTarget = true;
  toggleObject->AddComponent<engine::Toggle>();
  auto* languageButton = toggleObject->AddComponent<LanguageButton>();
  GameObject* languageLabel = Node(toggleObject, {"LanguageName", {0, 0}, {1, 1}, {0, 0}, {-20, -10}});
  languageButton->m_language = TermLabel(languageLabel, "lang_en-US", {.size = 46, .color = Color::White()});
  toggleObject->SetActive(true);

  GameObject* reminders = Row(content, "NotificationsRow", 4, "clock", colors::kRed, "ui_notifications");
  Switch(reminders, SettingsButton::Effect::Notifications);
  // Named apart from the other rows' switches, so scripts can tap it.
  if (engine::Transform* sw = reminders->transform().Find("Switch")) sw->gameObject()->name = "NotificationsSwitch";

  GameObject* link = city_ui::ColorButton(content, {"PrivacyLink", {0.5f, 0}, {0.5f, 0}, {0, 50}, {480, 96}},
                                          colors::kMuted, nullptr, "pill", 48);
  link->AddComponent<GoToLinkOnClick>()->URL = "https://depot.example/privacy";
  // The browser takes a moment to come up: the click answers at once.
  link->AddComponent<SoundOnClick>()->clip = UiSoundClips::Get().DialogPopUp;
  TermLabel(Node(link, {"Label", {0, 0}, {1, 1}, {0, 0}, {-20, -10}}), "ui_privacy",
            {.size = 42, .color = Color::White()});

  // The terms are a link inside the text (the translation carries its address).
  GameObject* terms = Node(content, {"TermsLink", {0.5f, 0}, {0.5f, 0}, {0, 150}, {480, 70}});
  TermLabel(terms, "ui_terms", {.size = 40, .color = colors::kInk, .bold = false})
      ->GetComponent<engine::Text>()
      ->raycastTarget = true;
  terms->AddComponent<HyperLinkText>();
}
