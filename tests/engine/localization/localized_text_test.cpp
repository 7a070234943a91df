/*
 * Checks that a label's shown text stays tied to its term and the current language. Each test
 * starts from the two small tables that SetUp puts into the shared Localization, then reads back
 * the Text that a LocalizedText writes to. That text changes with a new term, a new parameter
 * value or a language switch.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/localization.h"
#include "engine/localization/localized_text.h"
#include "engine/ui/text.h"
#include "support/test_world.h"

namespace {

using engine::Localization;
using engine::TermTable;

class LocalizedTextTest : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Localization& l = Localization::Get();
    l.SetTable("en-US", TermTable::Parse("hello\tHello\nreward\tYou got {[AMOUNT]}!\n", "en"));
    // The Chinese reward is the bare placeholder, so a language switch shows as "You got 8!"
    // turning into "8".
    l.SetTable("zh-CN", TermTable::Parse("hello\t\xE4\xBD\xA0\xE5\xA5\xBD\nreward\t{[AMOUNT]}\n", "zh"));
  }
};

TEST_F(LocalizedTextTest, LabelsFollowTheLanguageWhileEnabled) {
  int raised = 0;
  // The handler holds a reference to a local counter, so it has to be removed under the same key
  // before this body returns.
  Localization::Get().OnLanguageChanged.Add(this, [&] { ++raised; });
  auto* o = engine::GameObject::Create("label");
  auto* text = o->AddComponent<engine::Text>();
  text->text = "scene text";
  auto* label = engine::LocalizeLabel(text, "reward", {{"AMOUNT", "7"}});
  EXPECT_EQ(text->text, "You got 7!");
  label->SetParameterValue("AMOUNT", "8");
  EXPECT_EQ(text->text, "You got 8!");
  Localization::SetCurrentLanguage("zh-CN");
  EXPECT_EQ(text->text, "8");
  Localization::SetCurrentLanguage("zh-CN");  // same code: no event
  EXPECT_EQ(raised, 1);
  o->SetActive(false);
  Localization::SetCurrentLanguage("en-US");
  EXPECT_EQ(text->text, "8");
  o->SetActive(true);  // catches up when enabled again
  EXPECT_EQ(text->text, "You got 8!");
  // A second LocalizeLabel re-uses the component.
  EXPECT_EQ(engine::LocalizeLabel(text, "hello"), label);
  EXPECT_EQ(text->text, "Hello");
  EXPECT_EQ(engine::LocalizeLabel(nullptr, "hello"), nullptr);
  Localization::Get().OnLanguageChanged.Remove(this);
}

TEST_F(LocalizedTextTest, ALabelWithoutATermKeepsTheSceneText) {
  auto* o = engine::GameObject::Create("label");
  auto* text = o->AddComponent<engine::Text>();
  text->text = "fixed";
  o->AddComponent<engine::LocalizedText>();
  // With no term set, the switch must leave the text alone rather than blank it.
  Localization::SetCurrentLanguage("zh-CN");
  EXPECT_EQ(text->text, "fixed");
}

TEST_F(LocalizedTextTest, ACopiedLabelWritesIntoItsOwnCopy) {
  auto* templ = engine::GameObject::Create("Row");
  auto* child = engine::GameObject::Create("Name", &templ->transform())->AddComponent<engine::Text>();
  auto* label = templ->AddComponent<engine::LocalizedText>();
  label->target = child;
  label->SetTerm("hello");
  // The template's target is its own child. The copy's target has to point at the copied child, or
  // setting the copy's term would overwrite the template's "Hello".
  engine::GameObject* copy = engine::Instantiate(templ);
  auto* copyLabel = copy->GetComponent<engine::LocalizedText>();
  auto* copyText = copy->GetComponentInChildren<engine::Text>();
  ASSERT_NE(copyText, child);
  EXPECT_EQ(copyLabel->target.Get(), copyText);
  copyLabel->SetParameterValue("AMOUNT", "1");
  copyLabel->SetTerm("reward");
  EXPECT_EQ(copyText->text, "You got 1!");
  EXPECT_EQ(child->text, "Hello");
}

}  // namespace
