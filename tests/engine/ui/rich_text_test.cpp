#include <gtest/gtest.h>

#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "support/test_world.h"
#include "ui_test_support.h"

namespace depot::testing {
namespace {

using engine::Color;
using engine::ParseRichText;

// Runs flattened to "text|sprite:N" with a marker for bold and colour.
std::string Flat(std::string_view markup) {
  std::string out;
  for (auto& r : ParseRichText(markup, Color::White(), false)) {
    if (!out.empty()) out += "|";
    if (r.isSprite())
      out += "sprite:" + std::to_string(r.sprite);
    else
      out += r.text;
    if (r.bold) out += "(b)";
    if (!(r.color == Color::White())) out += "(c)";
  }
  return out;
}

TEST(RichText, Cases) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"<sprite=0> 1.5K", "sprite:0| 1.5K"},
      {"+<sprite=1>5", "+|sprite:1|5"},
      {"<sprite index=1>", "sprite:1"},
      {"a<b>bold</b>c", "a|bold(b)|c"},
      {"<color=#ff0000>red</color> plain", "red(c)| plain"},
      {"<color=#00ff0080>half</color>", "half(c)"},
      {"</b></color>x", "x"},  // stray closers are ignored
      {"1 < 2 and <unknown> tag", "1 < 2 and <unknown> tag"},
      {"<sprite=x>", "<sprite=x>"},  // malformed stays text
      {"<color=nothex>t</color>", "<color=nothex>t"},
      {"unclosed <b", "unclosed <b"},
      {"<size=40>big</size>", "big"},  // accepted, not drawn differently
  };
  for (auto& c : cases) EXPECT_EQ(Flat(c.in), c.out) << c.in;
}

TEST(RichText, LinksMarkTheirRuns) {
  auto runs = ParseRichText("see <link=\"https://a.example\">terms <b>now</b></link>!", Color::White(), false);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].link, "");
  EXPECT_EQ(runs[1].link, "https://a.example");
  EXPECT_EQ(runs[2].link, "https://a.example");
  EXPECT_TRUE(runs[2].bold);
  EXPECT_EQ(runs[3].link, "");
}

TEST(RichText, ColourValue) {
  auto runs = ParseRichText("<color=#336699>x", Color::White(), false);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].color, Color::Rgb(0x336699));
}

class TextMeasureTest : public TestWorld {};

TEST_F(TextMeasureTest, WrapsAndMeasuresHeadless) {
  auto* o = engine::GameObject::Create("Label");
  auto* t = o->AddComponent<engine::Text>();
  t->fontSize = 40;
  t->text = "Upgrade the station to serve more passengers";
  engine::Vec2 one = t->PreferredSize();
  engine::Vec2 wrapped = t->PreferredSize(300);
  EXPECT_GT(one.x, 300);
  EXPECT_LE(wrapped.x, 300.5f);
  EXPECT_GT(wrapped.y, one.y * 2.5f);  // at least three lines
  // Chinese wraps between characters and a coin icon takes room.
  t->text = "升级车站以服务更多乘客升级车站以服务更多乘客";
  EXPECT_GT(t->PreferredSize(200).y, one.y * 2.5f);
  t->text = "<sprite=0>";
  EXPECT_GT(t->PreferredSize().x, 30);
  t->richText = false;
  EXPECT_GT(t->PreferredSize().x, t->fontSize * 4);  // the tag is plain text now
}

// A full stop that would start a line takes the character before it along:
// the first line then ends one character short of the width it would fill.
TEST_F(TextMeasureTest, ClosingPunctuationNeverStartsALine) {
  auto* t = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
  t->fontSize = 40;
  t->text = "升级车站以服务更多乘客";
  const engine::Vec2 words = t->PreferredSize();
  t->text += "。";
  const engine::Vec2 wrapped = t->PreferredSize(words.x + 0.5f);
  EXPECT_GT(wrapped.y, words.y * 1.5f);  // two lines
  EXPECT_LT(wrapped.x, words.x - 0.5f);
}

TEST_F(TextMeasureTest, FindsTheLinkUnderAPoint) {
  auto* canvas = UiCanvas();
  auto* o = UiBox("Legal", &canvas->transform(), {0, 0}, {0, 0}, {1080, 100}, false);
  auto* t = o->AddComponent<engine::Text>();
  t->fontSize = 40;
  t->alignment = engine::Text::Align::Left;
  t->text = "Read the <link=\"https://example.org/privacy\">privacy policy</link> here";
  engine::UI::RefreshLayout();
  float y = 1920 - 50;  // the middle of the label, in window pixels
  auto* probe = engine::GameObject::Create("Probe")->AddComponent<engine::Text>();
  probe->fontSize = 40;
  probe->text = "Read the ";
  float start = probe->PreferredSize().x;
  EXPECT_EQ(t->FindLinkAt({start + 20, y}), "https://example.org/privacy");
  EXPECT_EQ(t->FindLinkAt({5, y}), "");
  EXPECT_EQ(t->FindLinkAt({start + 20, 10}), "");
  o->SetActive(false);
  EXPECT_EQ(t->FindLinkAt({start + 20, y}), "");
}

}  // namespace
}  // namespace depot::testing
