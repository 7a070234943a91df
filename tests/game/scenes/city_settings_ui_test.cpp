// The settings dialog as the city builds it: its two links.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"
#include "engine/localization.h"
#include "engine/prefs.h"
#include "engine/services/link_opener.h"
#include "engine/services/local_notifications.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/core/game_setting_model.h"
#include "game/core/live_game_data.h"
#include "game/core/new_game_data_model.h"
#include "game/ui/sound_on_click.h"
#include "game/ui/ui_sound_clips.h"
#include "support/city_game.h"

namespace {

// Each test starts in city 0 with the settings dialog open. Links go to a recorder instead of a
// browser, so a test reads `opened` to see what would have been launched.
class CitySettingsUi : public depot::testing::CityGame {
 protected:
  void SetUp() override {
    CityGame::SetUp();
    // The lambda holds `this`, so it must not outlive the fixture; TearDown takes it out again.
    // Returning true reports the link as opened.
    engine::LinkOpener::SetLauncher([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    OpenCity(0);
    Tap("SettingsButton");
    ASSERT_TRUE(Shown("SettingsPanel"));
    Frames(30);  // the dialog's pop-in
  }
  void TearDown() override {
    // The launcher is set outside the fixture and would otherwise keep a lambda pointing at a
    // destroyed test object.
    engine::LinkOpener::SetLauncher({});
    CityGame::TearDown();
  }
  std::vector<std::string> opened;
};

TEST_F(CitySettingsUi, ThePrivacyButtonOpensANoticeOfEveryFileTheGameKeepsAndWhere) {
  // A game that has saved twice and quit once has written all it writes.
  Tap("CloseButton");
  Seconds(17);
  Restart();
  OpenCity(0);
  // SetUp opened the dialog in the run that Restart ended, so the new run has to open it again and
  // wait out its pop-in.
  Tap("SettingsButton");
  Frames(30);

  SoundOnClick* click = Named("PrivacyLink")->GetComponent<SoundOnClick>();
  ASSERT_NE(click, nullptr);
  Tap("PrivacyLink");
  EXPECT_TRUE(Shown("PrivacyNotice"));
  EXPECT_TRUE(opened.empty()) << "no browser";
  // Checked straight after the tap, while the clip is still sounding; frames run in between could
  // let it end.
  EXPECT_TRUE(click->source()->isPlaying());
  EXPECT_EQ(click->source()->clip, UiSoundClips::Get().DialogPopUp);

  std::vector<std::string> kept;
  // The list comes from the disk, not from a fixed set, so a file the game newly starts to write
  // fails this test until the notice names it. Paths are made relative to the data directory, as
  // in "prefs.txt".
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir()))
    if (entry.is_regular_file()) kept.push_back(std::filesystem::relative(entry.path(), dataDir()).string());
  // Proves that the run above really wrote its files. With a short or empty list the checks of the
  // notice below would pass without showing anything.
  for (const char* expected : {"userData/default_1.5.dat", "userData/default_1.5.dat.bak", "prefs.txt",
                               "analytics/sessions.jsonl", "notifications/scheduled.json"})
    EXPECT_NE(std::find(kept.begin(), kept.end(), expected), kept.end()) << expected << " is written";
  for (std::string_view language : {engine::Localization::kEnglish, engine::Localization::kChinese}) {
    SCOPED_TRACE(language);
    engine::Localization::SetCurrentLanguage(language);
    // The open notice has to follow a change of language by itself; it gets two frames before its
    // text is read.
    Frames(2);
    const std::string& text = Named("PrivacyNoticeText")->GetComponent<engine::Text>()->text;
    EXPECT_NE(text.find(dataDir()), std::string::npos) << text;
    for (const std::string& file : kept) EXPECT_NE(text.find(file), std::string::npos) << file << " is named";
  }

  Tap("PrivacyNoticeClose");
  EXPECT_FALSE(Shown("PrivacyNotice"));
  EXPECT_TRUE(Shown("SettingsPanel")) << "back to the settings";
  Tap("PrivacyLink");
  EXPECT_TRUE(Shown("PrivacyNotice")) << "and open again";
}

TEST_F(CitySettingsUi, TheTermsAreALinkInTheTextInEitherLanguage) {
  for (std::string_view language : {engine::Localization::kEnglish, engine::Localization::kChinese}) {
    SCOPED_TRACE(language);
    engine::Localization::SetCurrentLanguage(language);
    Frames(2);
    const std::string& text = Named("TermsLink")->GetComponent<engine::Text>()->text;
    EXPECT_NE(text.find("<color="), std::string::npos) << "the linked words stand out: " << text;
    // Emptied in each pass so that a language cannot pass on the other one's tap. The comparison
    // with a one-element list also fails if a tap opens the link twice.
    opened.clear();
    Tap("TermsLink");
    EXPECT_EQ(opened, std::vector<std::string>{"https://depot.example/terms"});
  }
  // The label is wider than its words: a tap beside them opens nothing.
  const engine::Rect r = Named("TermsLink")->GetComponent<engine::RectTransform>()->screenRect();
  // Four pixels in from the left edge and halfway down: a label at x 100, y 200 and 40 high is
  // pressed at (104, 220).
  const engine::Vec2 beside{r.x + 4, r.y + r.height / 2};
  // Confirms that the press lands on the label itself. If it hit something else, an empty `opened`
  // would say nothing about the words.
  ASSERT_EQ(engine::UI::HitTest(beside), Named("TermsLink"));
  opened.clear();
  // Press and release go in separate frames, so the UI sees a whole tap at this exact point.
  engine::InputFeed::PointerDown(beside);
  Frames(1);
  engine::InputFeed::PointerUp(beside);
  Frames(1);
  EXPECT_TRUE(opened.empty());
}

}  // namespace

namespace {

// The language switch names the language the texts are in from the first
// look, before any choice was made.
class CitySettingsLanguage : public depot::testing::CityGame {};

TEST_F(CitySettingsLanguage, TheSwitchShowsTheCurrentLanguageAtOnce) {
  for (const char* stored : {"", "en-US", "zh-CN"}) {
    // The preference is stored before OpenCity so that the city starts with it. An empty entry
    // stores nothing, which checks the name shown when no choice was made.
    if (*stored) engine::PlayerPrefs::SetString("language", stored);
    OpenCity(0);
    Tap("SettingsButton");
    ASSERT_TRUE(Shown("LanguageName"));
    const std::string shown = Named("LanguageName")->GetComponent<engine::Text>()->text;
    EXPECT_EQ(shown, std::string(stored) == "zh-CN" ? "中文" : "English") << "stored \"" << stored << "\"";
    // Ends the run so that the next pass builds its city, and its switch, anew from the stored
    // preference.
    Restart();
  }
}

}  // namespace

namespace {

// The reminders switch: shown in the settings, kept across a restart (the
// save does not carry it) and obeyed when the game quits.
class CitySettingsReminders : public depot::testing::CityGame {
 protected:
  static std::string SwitchLabel() {
    return Named("NotificationsSwitch")->transform().Find("OnOff")->gameObject()->GetComponent<engine::Text>()->text;
  }
};

TEST_F(CitySettingsReminders, TheSwitchIsShownKeptAndObeyed) {
  OpenCity(0);
  Tap("SettingsButton");
  ASSERT_TRUE(Shown("NotificationsSwitch"));
  EXPECT_EQ(SwitchLabel(), "On");
  Tap("NotificationsSwitch");
  EXPECT_EQ(SwitchLabel(), "Off");
  EXPECT_FALSE(LiveGameData::Get()->GameSettings->Notifications);
  // The fallback of -1 tells a preference that was never written from a stored 0, which means off.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("notifications", -1), 0);

  engine().Quit();  // the quit-time reminders are prepared now
  EXPECT_TRUE(engine::LocalNotifications::Get().Scheduled().empty()) << "switched off, none is scheduled";
  Restart();
  OpenCity(0);
  EXPECT_FALSE(LiveGameData::Get()->GameSettings->Notifications) << "the choice survives a restart";
  Tap("SettingsButton");
  EXPECT_EQ(SwitchLabel(), "Off");
  Tap("NotificationsSwitch");
  EXPECT_EQ(SwitchLabel(), "On");
  // Quitting in the other state shows that the empty list above came from the switch, and not from
  // a quit that schedules nothing in any case.
  engine().Quit();
  EXPECT_FALSE(engine::LocalNotifications::Get().Scheduled().empty()) << "switched on, the come-back reminder is set";
}

}  // namespace
