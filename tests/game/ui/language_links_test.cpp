// Language choice, fixed texts and pictures by language, and links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localization.h"
#include "engine/localization/localized_text.h"
#include "engine/prefs.h"
#include "engine/services/link_opener.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui.h"
#include "game/ui/hyper_link_text.h"
#include "game/ui/language_button.h"
#include "game/ui/localization_man.h"
#include "support/test_world.h"

namespace {

using engine::Localization;
using engine::PlayerPrefs;

// Checks which language the game starts in, how the switch changes and stores it, and which
// addresses may be opened. Scene builds the restorer and the switch afresh, and Restart ends the
// session, so only the stored preferences carry a choice over. A launcher that records addresses
// replaces the real one, so nothing leaves the test.
class LanguageLinksTest : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::LinkOpener::SetLauncher([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    // The launcher holds a pointer to this fixture, so it is removed before the fixture goes away.
    engine::LinkOpener::SetLauncher({});
    TestWorld::TearDown();
  }
  // The scene's language objects: the restorer, then the switch with its label.
  LanguageButton* Scene(bool toggleOn) {
    engine::GameObject::Create("LocalizationMan")->AddComponent<LocalizationMan>();
    auto* o = engine::GameObject::Create("LanguageButton");
    // Sets the switch as the scene would have it, without notifying, so this does not count as the
    // player's choice.
    o->AddComponent<engine::Toggle>()->SetIsOnWithoutNotify(toggleOn);
    auto* b = o->AddComponent<LanguageButton>();
    auto* label = engine::GameObject::Create("Label", &o->transform())->AddComponent<engine::Text>();
    // The label is linked before the first frame runs, so the switch has it when it starts.
    b->m_language = label->gameObject()->AddComponent<engine::LocalizedText>();
    Frames(1);
    return b;
  }
  static engine::Toggle& ToggleOf(LanguageButton* b) { return *b->GetComponent<engine::Toggle>(); }
  static std::string LabelText(LanguageButton* b) { return b->m_language->GetComponent<engine::Text>()->text; }
  std::vector<std::string> opened;
};

// Before any choice the texts are English, and the switch says so at once
// (it read "Language" until first flipped).
TEST_F(LanguageLinksTest, AFirstStartHasNoLanguageAndTheSwitchShowsEnglish) {
  // Both positions a scene may give the switch are tried. Starting from off, it has to be turned
  // on to show English, and even that correction must not be stored.
  for (bool sceneState : {true, false}) {
    LanguageButton* b = Scene(sceneState);
    EXPECT_EQ(Localization::CurrentLanguage(), "");
    EXPECT_TRUE(ToggleOf(b).isOn());
    EXPECT_EQ(b->m_language->term(), "lang_en-US");
    EXPECT_EQ(LabelText(b), "English");
    // The fallback "unset" comes back only if the key was never written.
    EXPECT_EQ(PlayerPrefs::GetString("language", "unset"), "unset") << "showing it is not a choice";
    // Clears the objects of this pass so that the next Scene starts alone.
    Restart();
  }
}

TEST_F(LanguageLinksTest, SwitchingToChineseIsStoredAndRestoredAfterARestart) {
  LanguageButton* b = Scene(true);
  // Unlike the call in Scene this one notifies, so the choice is applied and stored. On stands for
  // English and off for Chinese.
  ToggleOf(b).SetIsOn(false);  // the player's tap
  EXPECT_EQ(Localization::CurrentLanguage(), "zh-CN");
  EXPECT_EQ(PlayerPrefs::GetString("language"), "zh-CN");
  // Two keys that differ only in the case of their first letter are kept in step: one holds the
  // full code, the other the short one.
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "zh");
  EXPECT_EQ(LabelText(b), "中文");
  Restart();
  // The scene says on while the stored choice is Chinese, so the switch must follow the store and
  // turn itself off.
  b = Scene(true);
  EXPECT_EQ(Localization::CurrentLanguage(), "zh-CN");
  EXPECT_FALSE(ToggleOf(b).isOn());
  EXPECT_EQ(Localization::Translate("city_beijing"), "北京");
  ToggleOf(b).SetIsOn(true);
  EXPECT_EQ(PlayerPrefs::GetString("language"), "en-US");
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "en");
  EXPECT_EQ(LabelText(b), "English");
}

// A code the game has no table for reads in English, and the switch says so.
TEST_F(LanguageLinksTest, AnUnknownStoredCodeShowsEnglish) {
  // Written before the scene exists, because the restorer reads it as it starts. The unknown code
  // stays the current language; only the texts and the switch fall back to English.
  PlayerPrefs::SetString("language", "fr-FR");
  LanguageButton* b = Scene(false);
  EXPECT_EQ(Localization::CurrentLanguage(), "fr-FR");
  EXPECT_TRUE(ToggleOf(b).isOn());
  EXPECT_EQ(LabelText(b), "English");
}

TEST_F(LanguageLinksTest, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"HTTPS://EXAMPLE.ORG/A?b=c&d=e#f", true},
      {"", false},
      {"example.org", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:a@example.org", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.org/a b", false},
      {"https://example.org/\nrm -rf", false},
      {"-https://example.org", false},
      {"ftp://example.org", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::LinkOpener::IsAllowed(c.url), c.allowed) << c.url;
    EXPECT_EQ(engine::LinkOpener::Open(c.url),
              c.allowed ? engine::LinkOpener::Result::Opened : engine::LinkOpener::Result::Refused)
        << c.url;
  }
  // Three rows are allowed, so three addresses were recorded; the refused ones never reached the
  // launcher.
  EXPECT_EQ(opened.size(), 3u);
  EXPECT_TRUE(Logged("link refused"));
  // Headless without a stand-in launcher: the address is only logged.
  engine::LinkOpener::SetLauncher({});
  EXPECT_EQ(engine::LinkOpener::Open("https://example.org"), engine::LinkOpener::Result::Logged);
}

TEST_F(LanguageLinksTest, LinkWordsAreColouredOnceAndTheirMarksKept) {
  struct Case {
    const char* text;
    const char* shown;
  } cases[] = {
      {"Read <link=\"https://a.org\">this</link>.", "Read <link=\"https://a.org\"><c>this</color></link>."},
      {"<link=a>x</link> and <link=\"b\">y</link>", "<link=a><c>x</color></link> and <link=\"b\"><c>y</color></link>"},
      {"<link=a><color=#FF0000>own</color></link>", "<link=a><color=#FF0000>own</color></link>"},
      {"no links", "no links"},
      {"broken <link=\"x\">open", "broken <link=\"x\">open"},
  };
  for (const auto& c : cases) {
    // The colour tag goes right after the opening link tag and its end right before the closing
    // one, so "<link=a>x</link>" becomes "<link=a><c>x</color></link>". Words that already start
    // with a colour, and links without an end, come back unchanged.
    const std::string shown = HyperLinkText::ColorLinks(c.text, "<c>");
    EXPECT_EQ(shown, c.shown);
  }
  // Colouring twice changes nothing: the words then start with a colour.
  const std::string once = HyperLinkText::ColorLinks("<link=a>x</link>", "<color=#00FF00>");
  // The first pass gave "<link=a><color=#00FF00>x</color></link>", the same form as the table's
  // row with its own colour, so the second pass leaves it alone.
  EXPECT_EQ(HyperLinkText::ColorLinks(once, "<color=#00FF00>"), once);
}

}  // namespace
