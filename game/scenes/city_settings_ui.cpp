/*
 * Fills the settings dialog: three switch rows, a language row, a notifications row, and at the
 * bottom a terms link and a button that opens the privacy notice. BuildSettingsPanelContents finds
 * the dialog's content area, then has Row lay out each card and Switch put a wired button on it.
 * The notice is built hidden over the whole dialog, and the link and its close button only show
 * and hide it. Controls that carry a settings component are kept inactive until their fields are
 * set, so they wake fully wired.
 */
#include "game/scenes/city_settings_ui.h"

#include <filesystem>
#include <string>

#include "engine/data_dir.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "game/feedback/ui_feedback.h"
#include "game/scenes/city_ui_widgets.h"
#include "game/ui/hyper_link_text.h"
#include "game/ui/language_button.h"
#include "game/ui/pop_in.h"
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
  // Gives the row's centre, measured down from the top of the content area. Rows are 140 + 20 =
  // 160 apart: index 0 sits at -70, index 1 at -230 and index 4 at -710. Two rows with the same
  // index would overlap.
  const float y = -kRowHeight / 2 - index * (kRowHeight + kRowGap);
  // The anchors span the content's full width, so a width of 0 means exactly as wide as the
  // content.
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
// "On"/"Off" label follow the setting. Returns the button.
GameObject* Switch(GameObject* row, SettingsButton::Effect effect) {
  // No click handler is passed; the SettingsButton added below is what ties the button to its
  // setting through effect.
  GameObject* button = city_ui::ColorButton(row, {"Switch", {1, 0.5f}, {1, 0.5f}, {-150, 0}, {220, 100}},
                                            colors::kGreen, nullptr, "pill", 50);
  button->SetActive(false);  // wired before it wakes
  auto* settings = button->AddComponent<SettingsButton>();
  settings->effect = effect;
  settings->AppearanceStyle = SettingsButton::AppearanceOnToggle::ColorChange;
  settings->onColor = colors::kGreen;
  settings->offColor = colors::kLocked;
  // Stretched over the button and 20 by 10 smaller than it, so the words get 200 by 90 of the 220
  // by 100 pill.
  GameObject* label = Node(button, {"OnOff", {0, 0}, {1, 1}, {0, 0}, {-20, -10}});
  settings->onOffText = TermLabel(label, "on", {.size = 46, .color = Color::White(), .shadow = true});
  button->SetActive(true);
  return button;
}

// Where the game keeps its files, as the player's file manager shows it.
std::string DataDirectoryShown() {
  // With an error code the call reports failure instead of throwing; the path is then shown as
  // configured. Normalising works on the text alone, so "/a/./b/../c" becomes "/a/c" without
  // looking at the disk.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(engine::DataDir::Path(), error);
  return (error ? std::filesystem::path(engine::DataDir::Path()) : absolute).lexically_normal().string();
}

// What the game keeps and where, over the settings dialog (its last child,
// so it is drawn on top and goes with the dialog); hidden at first.
GameObject* PrivacyNotice(GameObject* settingsPanel) {
  GameObject* notice = city_ui::FillNode(settingsPanel, "PrivacyNotice");
  // The dimming layer also takes taps, so the switches underneath cannot be pressed while the
  // notice is open.
  Picture(notice, "rect", Color::Rgb(0x0a1424, 0.45f))->raycastTarget = true;
  const city_ui::NodeDef cardDef{"Window", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {960, 1400}};
  // The shadow is made before the card so that it is drawn behind it. Both use the same cardDef
  // and both get a PopIn, which keeps them matched in place and in movement.
  city_ui::DropShadow(notice, cardDef, 64)->AddComponent<PopIn>();
  GameObject* card = Node(notice, cardDef);
  Picture(card, "rounded", colors::kSheet, 64);
  card->AddComponent<PopIn>();
  Picture(Node(card, {"Header", {0, 1}, {1, 1}, {0, -90}, {0, 180}}), "rounded", colors::kMuted, 64);
  // The header above is rounded on all four corners and reaches from 0 to -180. This square band
  // covers -120 to -180 in the same colour, so the lower edge meets the sheet straight.
  Picture(Node(card, {"HeaderBand", {0, 1}, {1, 1}, {0, -150}, {0, 60}}), "rect", colors::kMuted);
  Picture(Node(card, {"Icon", {0, 1}, {0, 1}, {100, -90}, {96, 96}}), "info", Color::White());
  TermLabel(Node(card, {"Title", {0, 1}, {1, 1}, {0, -90}, {-360, 110}}), "ui_privacy_title",
            {.size = 64, .color = Color::White(), .shadow = true});
  GameObject* close = city_ui::ColorButton(
      card, {"PrivacyNoticeClose", {1, 1}, {1, 1}, {-30, -30}, {110, 110}}, colors::kRed,
      [ref = engine::Ref<GameObject>(notice)] {
        UiFeedback::PlaySound(UISound::DialogClose);
        // Only hides the notice, so it can be opened again; the Ref covers the case that the
        // notice is already gone.
        if (GameObject* n = ref.Get()) n->SetActive(false);
      },
      "circle");
  Picture(city_ui::FillNode(close, "Cross", 28), "cross", Color::White());
  // On the 960 by 1400 card this leaves 860 by 1120 for the text. Shifted down by 90, it begins
  // 230 below the top edge, clear of the 180 high header, and ends 50 above the bottom.
  GameObject* text = Node(card, {"PrivacyNoticeText", {0, 0}, {1, 1}, {0, -90}, {-100, -280}});
  engine::LocalizedText* words =
      TermLabel(text, "ui_privacy_notice",
                {.size = 38, .color = colors::kInk, .bold = false, .align = engine::Text::Align::TopLeft},
                {{"PATH", DataDirectoryShown()}});
  engine::Text* label = words->GetComponent<engine::Text>();
  label->wrap = true;
  label->richText = false;  // a folder's name is shown as it is
  notice->SetActive(false);
  return notice;
}

}  // namespace

void BuildSettingsPanelContents(GameObject* settingsPanel) {
  // A null panel and a panel without "Window/Content" end the same way: a warning and an otherwise
  // untouched dialog.
  engine::Transform* found = settingsPanel ? settingsPanel->transform().Find("Window/Content") : nullptr;
  if (!found) {
    engine::Log::Warning("settings: the settings dialog has no content area");
    return;
  }
  GameObject* content = found->gameObject();
  // The number after each row's name is its place from the top; a new row needs a free index, and
  // must stay clear of the two links anchored at the bottom.
  Switch(Row(content, "MusicRow", 0, "note", colors::kPurple, "ui_music"), SettingsButton::Effect::Music);
  Switch(Row(content, "SoundRow", 1, "speaker", colors::kBlue, "ui_sound"), SettingsButton::Effect::SFX);
  Switch(Row(content, "HapticsRow", 2, "bolt", colors::kOrange, "ui_haptics"), SettingsButton::Effect::HapticFeedback);

  GameObject* language = Row(content, "LanguageRow", 3, "info", colors::kGreenDark, "ui_language");
  GameObject* toggleObject = Node(language, {"LanguageToggle", {1, 0.5f}, {1, 0.5f}, {-150, 0}, {220, 100}});
  // Kept inactive until m_language is set below, as in Switch.
  toggleObject->SetActive(false);
  Picture(toggleObject, "pill", colors::kBlue, 50)->raycastTarget = true;
  toggleObject->AddComponent<engine::Toggle>();
  auto* languageButton = toggleObject->AddComponent<LanguageButton>();
  GameObject* languageLabel = Node(toggleObject, {"LanguageName", {0, 0}, {1, 1}, {0, 0}, {-20, -10}});
  languageButton->m_language = TermLabel(languageLabel, "lang_en-US", {.size = 46, .color = Color::White()});
  toggleObject->SetActive(true);

  GameObject* reminders = Row(content, "NotificationsRow", 4, "clock", colors::kRed, "ui_notifications");
  // Named apart from the other rows' switches, so scripts can tap it.
  Switch(reminders, SettingsButton::Effect::Notifications)->name = "NotificationsSwitch";

  // Built before the link because the link's handler captures it. Its parent is the whole panel,
  // not the content area, so it can cover the dialog's window too.
  GameObject* notice = PrivacyNotice(settingsPanel);
  // Anchored to the bottom edge: the link covers heights 2 to 98 and the terms text, centred at
  // 150, covers 115 to 185, which leaves 17 between them.
  GameObject* link = city_ui::ColorButton(
      content, {"PrivacyLink", {0.5f, 0}, {0.5f, 0}, {0, 50}, {480, 96}}, colors::kMuted,
      [ref = engine::Ref<GameObject>(notice)] {
        if (GameObject* n = ref.Get()) n->SetActive(true);
      },
      "pill", 48);
  link->AddComponent<SoundOnClick>()->clip = UiSoundClips::Get().DialogPopUp;
  TermLabel(Node(link, {"Label", {0, 0}, {1, 1}, {0, 0}, {-20, -10}}), "ui_privacy",
            {.size = 42, .color = Color::White()});

  // The terms are a link inside the text (the translation carries its address).
  GameObject* terms = Node(content, {"TermsLink", {0.5f, 0}, {0.5f, 0}, {0, 150}, {480, 70}});
  // The label has to accept taps, or the HyperLinkText on the same object could not be reached by
  // them.
  TermLabel(terms, "ui_terms", {.size = 40, .color = colors::kInk, .bold = false})
      ->GetComponent<engine::Text>()
      ->raycastTarget = true;
  terms->AddComponent<HyperLinkText>();
}
