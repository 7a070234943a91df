// Every text a player can see can be read: on the main screen with each tab
// of the sheet open, in every dialog and in each mini-game, every visible
// label is drawn at least 28 pixels high on the 1080 x 1920 reference
// screen, and its colour stands out at least 4.5 : 1 from what is behind it.
// Behind means the panel or picture under the label (or the label's own
// outline when it has a solid one); a label drawn straight over the 3-D
// world has no panel to measure and is held only to the size rule. Fails
// with the names of the labels that cannot be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/render/renderer.h"
#include "engine/src/text/text_layout_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/build_index.h"
#include "game/scenes/game_scenes.h"
#include "game/ui/game_ui.h"
#include "support/city_game.h"

namespace {

using engine::Color;
using engine::GameObject;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr float kMinHeight = 28;
constexpr float kMinContrast = 4.5f;

float Channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(Color c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }
float Contrast(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
Color Over(Color top, Color below) {
  const float a = top.a;
  return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}

// Sprites that cover their whole rectangle (icons and glows do not).
bool Covers(const engine::Image& image) {
  static const char* kFilled[] = {"", "rect", "rounded", "pill", "circle"};
  for (const char* s : kFilled)
    if (image.sprite == s) return image.type != engine::Image::Type::Filled || image.fillAmount >= 0.99f;
  return false;
}

std::string PathOf(const GameObject& o) {
  std::string path = o.name;
  for (engine::Transform* p = o.transform().parent(); p; p = p->parent()) path = p->gameObject()->name + "/" + path;
  return path;
}

struct Drawn {
  const engine::Graphic* graphic;
  engine::Rect rect;
};

// Everything the canvases draw, in drawing order.
std::vector<Drawn> DrawOrder() {
  std::vector<engine::Canvas*> roots;
  for (engine::Canvas* c : engine::FindObjectsOfType<engine::Canvas>()) {
    bool nested = false;
    for (engine::Transform* p = c->transform().parent(); p; p = p->parent())
      if (p->gameObject()->GetComponent<engine::Canvas>()) nested = true;
    if (!nested) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](const engine::Canvas* a, const engine::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Drawn> out;
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (!o.activeSelf()) return;
    auto* rt = o.GetComponent<engine::RectTransform>();
    for (auto& c : o.components())
      if (auto* g = dynamic_cast<engine::Graphic*>(c.get()); g && g->enabled() && rt)
        out.push_back({g, rt->canvasRect()});
    for (engine::Transform* child : o.transform().children()) walk(*child->gameObject());
  };
  for (engine::Canvas* c : roots) walk(*c->gameObject());
  return out;
}

class Legibility : public depot::testing::CityGame {
 protected:
  void SetUp() override {
    CityGame::SetUp();
    engine::Screen::SetSize(kWidth, kHeight);
  }

  // Renders the screen as it is and notes every label that cannot be read.
  void Check(const std::string& state) {
    Seconds(0.6);  // pop-ins and slides settle
    ASSERT_TRUE(engine().Service<engine::Renderer>().Screenshot(dataDir() + "/legibility.png", kWidth, kHeight));
    const std::vector<Drawn> drawn = DrawOrder();
    for (size_t i = 0; i < drawn.size(); ++i) {
      const auto* text = dynamic_cast<const engine::Text*>(drawn[i].graphic);
      if (!text || text->text.empty() || text->color.a < 0.05f) continue;
      const engine::Rect r = drawn[i].rect;
      if (r.width <= 1 || r.height <= 1 || r.xMax() <= 0 || r.x >= kWidth || r.yMax() <= 0 || r.y >= kHeight) continue;
      // Under a dialog's dimmed backdrop a label is not what the player reads.
      bool covered = false;
      for (size_t j = i + 1; j < drawn.size() && !covered; ++j) {
        const auto* image = dynamic_cast<const engine::Image*>(drawn[j].graphic);
        covered = image && Covers(*image) && image->color.a >= 0.5f && drawn[j].rect.width >= kWidth * 0.9f &&
                  drawn[j].rect.Contains(r.center());
      }
      if (covered) continue;
      const std::string name = state + ": " + PathOf(*text->gameObject()) + " \"" + text->text + "\"";
      const int px = text->layoutCache().layout.px;
      if (static_cast<float>(px) < kMinHeight) failures_.push_back(name + " is " + std::to_string(px) + " px high");

      // What lies behind the label's centre, from the top down to the first
      // solid panel.
      std::vector<Color> behind;
      float cover = 0;
      for (size_t j = i; j-- > 0 && cover < 0.95f;) {
        const auto* image = dynamic_cast<const engine::Image*>(drawn[j].graphic);
        if (!image || !Covers(*image) || image->color.a < 0.05f || !drawn[j].rect.Contains(r.center())) continue;
        behind.push_back(image->color);
        cover = 1 - (1 - cover) * (1 - image->color.a);
      }
      if (cover < 0.6f) continue;  // over the world: nothing fixed to measure against
      Color back = Color::Rgb(0x808080);
      for (auto it = behind.rbegin(); it != behind.rend(); ++it) back = Over(*it, back);
      if (text->outlineWidth >= 2 && text->outlineColor.a >= 0.6f) back = Over(text->outlineColor, back);
      const float ratio = Contrast(Over(text->color, back), back);
      if (ratio < kMinContrast) failures_.push_back(name + " has a contrast of " + std::to_string(ratio));
    }
  }

  void Report() {
    std::string all;
    for (const std::string& f : failures_) all += "\n  " + f;
    EXPECT_TRUE(failures_.empty()) << failures_.size() << " labels cannot be read:" << all;
  }

  std::vector<std::string> failures_;
};

TEST_F(Legibility, EveryTextOfTheCityCanBeRead) {
  for (const char* language : {"en-US", "zh-CN"}) {
    engine::PlayerPrefs::SetString("language", language);
    engine::PlayerPrefs::SetInt("state", 9);  // the guided tutorial is over
    OpenCity(0);
    Seconds(2);
    const std::string lang = std::string(language) + " ";
    Check(lang + "main screen");
    for (const char* tab : {"StationPanelButton", "BusPanelButton", "CrowdPanelButton"}) {
      Tap(tab);
      Check(lang + tab);
      Tap(tab);
    }
    for (int s = 1; s < GameUI::kStateCount; ++s) {
      const auto state = static_cast<GameUI::State>(s);
      GameUI::instance->OpenDialogPanel(state);
      Check(lang + std::string(GameUI::StateName(state)));
      GameUI::instance->DialogClose();
    }
    Restart();
  }
  Report();
}

TEST_F(Legibility, TheTutorialsBubblesCanBeRead) {
  for (const char* language : {"en-US", "zh-CN"}) {
    engine::PlayerPrefs::SetString("language", language);
    OpenCity(0);  // a new player: the guided tutorial starts
    for (int i = 0; i < 60 * 30 && !Shown("TutorialPopUp1"); ++i) Frames(1);
    ASSERT_TRUE(Shown("TutorialPopUp1"));
    Check(std::string(language) + " tutorial");
    Restart();
    depot::testing::RemoveTree(dataDir() + "/userData");
  }
  Report();
}

TEST_F(Legibility, EveryTextOfTheMiniGamesCanBeRead) {
  for (const char* language : {"en-US", "zh-CN"}) {
    engine::PlayerPrefs::SetString("language", language);
    RegisterGameScenes();
    for (int scene : {build_index::kBurger, build_index::kTicket, build_index::kExchange}) {
      engine().LoadScene(scene);
      Seconds(6);  // the first customer arrives and the countdown card is in
      Check(std::string(language) + " mini-game " + std::to_string(scene));
    }
    Restart();
  }
  Report();
}

}  // namespace
