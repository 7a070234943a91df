#pragma once
// Small builders shared by the main screen's scene description: rectangles,
// pictures, labels and the game's buttons in the house look, so the layout
// code reads as a list of what stands where. They choose the look; the
// engine's scene kit (engine/ui/ui_builder.h) builds it.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/game_object.h"
#include "engine/localization/localized_text.h"
#include "engine/math.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/ui/game_ui.h"

class BuyButton;
class PanelButton;
class RewardButton;

namespace city_ui {

// The house palette. The colours that also print text (blue, dark green,
// muted grey, purple, red) stand out at least 4.5 : 1 from the white cards.
namespace colors {
constexpr engine::Color kNavy = engine::Color::Rgb(0x1b3a6b);
constexpr engine::Color kInk = engine::Color::Rgb(0x22314a);
constexpr engine::Color kMuted = engine::Color::Rgb(0x56657a);
constexpr engine::Color kSheet = engine::Color::Rgb(0xeef2f8);
constexpr engine::Color kCard = engine::Color::Rgb(0xffffff);
constexpr engine::Color kBlue = engine::Color::Rgb(0x1a66cc);
constexpr engine::Color kSky = engine::Color::Rgb(0x56ccf2);
constexpr engine::Color kGold = engine::Color::Rgb(0xffc93c);
constexpr engine::Color kOrange = engine::Color::Rgb(0xff8a3d);
constexpr engine::Color kGreen = engine::Color::Rgb(0x2ecc71);
constexpr engine::Color kGreenDark = engine::Color::Rgb(0x157a3c);
constexpr engine::Color kRed = engine::Color::Rgb(0xc62f2f);
constexpr engine::Color kPurple = engine::Color::Rgb(0x7e36c4);
constexpr engine::Color kLocked = engine::Color::Rgb(0xaab4c3);
constexpr engine::Color kHudPill = engine::Color::Rgb(0x10233f, 0.82f);
constexpr engine::Color kShadow = engine::Color::Rgb(0x000000, 0.28f);
}  // namespace colors

// A named rectangle: the engine's rectangle with the object's name, written
// in the order a layout reads (where it hangs, where it sits, how large it
// is, and last the point it turns about).
struct NodeDef : engine::RectDef {
  std::string name;

  NodeDef(std::string name, engine::Vec2 anchorMin = {0.5f, 0.5f}, engine::Vec2 anchorMax = {0.5f, 0.5f},
          engine::Vec2 position = {0, 0}, engine::Vec2 size = {100, 100}, engine::Vec2 pivot = {0.5f, 0.5f})
      : engine::RectDef{anchorMin, anchorMax, pivot, position, size}, name(std::move(name)) {}
};

// A UI rectangle under `parent`.
engine::GameObject* Node(engine::GameObject* parent, const NodeDef& d);
// A rectangle stretched over its parent, inset by `inset` on every side.
engine::GameObject* FillNode(engine::GameObject* parent, const std::string& name, float inset = 0);
// The first object named `name` below `root` (not `root` itself), active or
// not, depth first in child order; null when there is none or no root.
engine::GameObject* Descendant(engine::GameObject* root, std::string_view name);

engine::Image* Picture(engine::GameObject* o, const char* sprite, engine::Color color, float radius = 24);
// A soft shadow under a rounded shape: a sibling drawn first, offset down.
engine::GameObject* DropShadow(engine::GameObject* parent, const NodeDef& d, float radius);

// The smallest text size, in reference pixels of the 1080 x 1920 screen,
// that a fitted label may shrink to.
constexpr float kMinReadableSize = 28;

struct LabelDef {
  float size = 44;
  engine::Color color = colors::kInk;
  bool bold = true;
  engine::Text::Align align = engine::Text::Align::Center;
  bool shadow = false;
  bool autoSize = true;
};
engine::Text* Label(engine::GameObject* o, const std::string& text, const LabelDef& d = {});
// A label showing a translated term.
engine::LocalizedText* TermLabel(engine::GameObject* o, const char* term, const LabelDef& d = {},
                                 engine::TermParams params = {});

// A rounded, pressable button with a colour; `onClick` may be empty.
engine::GameObject* ColorButton(engine::GameObject* parent, const NodeDef& d, engine::Color color,
                                std::function<void()> onClick, const char* sprite = "rounded", float radius = 36);
// A round icon button (HUD side buttons).
engine::GameObject* IconButton(engine::GameObject* parent, const NodeDef& d, const char* icon, engine::Color color,
                               std::function<void()> onClick);
// A small red dot with "!" on the corner of a button; hidden at first.
engine::GameObject* Badge(engine::GameObject* parent, const std::string& name);

// A coin-price button named `name`: green when the price can be paid, grey
// (and still tappable, so a tap refreshes it) when not; `action` runs after
// the charge.
BuyButton* MakeBuyButton(engine::GameObject* parent, const NodeDef& d, std::function<void()> action);
// A button opening a dialog state.
PanelButton* MakePanelButton(engine::GameObject* parent, const NodeDef& d, const char* icon, engine::Color color,
                             GameUI::State state);
// A button offering money: a video icon and its amount; with `free`, no
// advertisement (a plain claim icon, and the tap pays the airdrop at once).
RewardButton* MakeRewardButton(engine::GameObject* parent, const NodeDef& d, bool free = false);

}  // namespace city_ui
