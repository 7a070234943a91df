// The settings dialog as the city builds it: its two links.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"
#include "engine/localization.h"
#include "engine/prefs.h"
#include "engine/services/link_opener.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/ui/sound_on_click.h"
#include "game/ui/ui_sound_clips.h"
#include "support/city_game.h"

namespace {

class CitySettingsUi : public depot::testing::CityGame {
 protected:
  void SetUp() override {
    CityGame::SetUp();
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
    engine::LinkOpener::SetLauncher({});
    CityGame::TearDown();
  }
  std::vector<std::string> opened;
};

TEST_F(CitySettingsUi, ThePrivacyButtonClicksAndOpensThePolicy) {
  SoundOnClick* click = Named("PrivacyLink")->GetComponent<SoundOnClick>();
  ASSERT_NE(click, nullptr);
  EXPECT_FALSE(click->source()->isPlaying());
  Tap("PrivacyLink");
  EXPECT_EQ(opened, std::vector<std::string>{"https://depot.example/privacy"});
  EXPECT_TRUE(click->source()->isPlaying());
  EXPECT_EQ(click->source()->clip, UiSoundClips::Get().DialogPopUp);
}

TEST_F(CitySettingsUi, TheTermsAreALinkInTheTextInEitherLanguage) {
  for (std::string_view language : {engine::Localization::kEnglish, engine::Localization::kChinese}) {
    SCOPED_TRACE(language);
    engine::Localization::SetCurrentLanguage(language);
    Frames(2);
    const std::string& text = Named("TermsLink")->GetComponent<engine::Text>()->text;
    EXPECT_NE(text.find("<color="), std::string::npos) << "the linked words stand out: " << text;
    opened.clear();
    Tap("TermsLink");
    EXPECT_EQ(opened, std::vector<std::string>{"https://depot.example/terms"});
  }
  // The label is wider than its words: a tap beside them opens nothing.
  const engine::Rect r = Named("TermsLink")->GetComponent<engine::RectTransform>()->screenRect();
  const engine::Vec2 beside{r.x + 4, r.y + r.height / 2};
  ASSERT_EQ(engine::UI::HitTest(beside), Named("TermsLink"));
  opened.clear();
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
    if (*stored) engine::PlayerPrefs::SetString("language", stored);
    OpenCity(0);
    Tap("SettingsButton");
    ASSERT_TRUE(Shown("LanguageName"));
    const std::string shown = Named("LanguageName")->GetComponent<engine::Text>()->text;
    EXPECT_EQ(shown, std::string(stored) == "zh-CN" ? "中文" : "English") << "stored \"" << stored << "\"";
    Restart();
  }
}

}  // namespace
