#pragma once
// Definition structs with defaults for building UI in scene builders, so a
// builder reads like a description of the screen:
//
//   GameObject* canvas = CreateCanvas();
//   GameObject* panel = CreateUiObject("UpgradePanel", &canvas->transform(),
//       RectDef::Band(0, 560, /*bottom*/ 0, /*inset*/ 30));
//   AddImage(panel, {.sprite = "rounded", .color = Color::Rgb(0xfff8ec), .cornerRadius = 48});
//   AddText(CreateUiObject("Title", &panel->transform(), RectDef::Band(-30, 100, 1, 40)),
//           {.text = "Ticket price", .fontSize = 60, .color = Color::Rgb(0x2d3a4a), .bold = true,
//            .alignment = Text::Align::Left});
//   CreateButton("BusTicketBuyButton", &panel->transform(),
//                {.rect = RectDef::At({1, 0}, {-40, 40}, {460, 170}), .icon = "coin",
//                 .label = {.text = "1.25M", .fontSize = 64, .bold = true}},
//                [this] { Buy(); });
//   Image* fill = CreateProgressBar("Progress", &panel->transform(),
//                                   RectDef::Band(-240, 48, 1, 40), Color::Rgb(0xe3ddd0), Color::Rgb(0x40c057));
//   fill->fillAmount = 0.6f;
#include <functional>
#include <string>

#include "engine/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

class GameObject;
class Transform;

struct RectDef {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{0, 0};  // anchored position
  Vec2 size{100, 100};  // size delta: the size itself when both anchors agree

  // A fixed-size box whose pivot is its anchor: At({1, 1}, {-36, -48}, {400, 110})
  // puts its top-right corner 36 left and 48 down from the parent's.
  static RectDef At(Vec2 anchor, Vec2 position, Vec2 size) { return {anchor, anchor, anchor, position, size}; }
  // Fills the parent, inset on every side.
  static RectDef Stretch(float inset = 0) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}}; }
  // A full-width band of a height at the parent's top (anchorY 1), middle
  // (0.5) or bottom (0), moved by y, inset left and right.
  static RectDef Band(float y, float height, float anchorY, float inset = 0) {
    return {{0, anchorY}, {1, anchorY}, {0.5f, anchorY}, {0, y}, {-2 * inset, height}};
  }
};

struct ImageDef {
  std::string sprite;  // see image.h; empty for a plain rectangle
  Color color = Color::White();
  float cornerRadius = 24;
  bool raycastTarget = true;
  bool preserveAspect = false;
  Image::Type type = Image::Type::Simple;
  Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
};

struct TextDef {
  std::string text;
  float fontSize = 48;
  Color color = Color::White();
  bool bold = false;
  Text::Align alignment = Text::Align::Center;
  bool wrap = true;
  bool autoSize = false;
  float minFontSize = 18;
  float outlineWidth = 0;
  Color outlineColor = Color::Rgb(0x000000, 0.6f);
  bool shadow = false;
  bool raycastTarget = false;  // labels let taps through to what is below
};

struct ButtonDef {
  RectDef rect;
  ImageDef background{.sprite = "rounded", .color = Color::Rgb(0x2fb344), .cornerRadius = 40};
  std::string icon;    // a sprite left of the label (or centred without one)
  float iconSize = 0;  // 0: 70 % of the button height
  TextDef label{.fontSize = 56, .bold = true, .shadow = true};
  bool interactable = true;
};

// A root canvas on the 1080 x 1920 reference.
GameObject* CreateCanvas(std::string name = "Canvas", int sortingOrder = 0);
// An object with a RectTransform set from `rect`.
GameObject* CreateUiObject(std::string name, Transform* parent, const RectDef& rect = {});
void ApplyRect(GameObject* object, const RectDef& rect);
Image* AddImage(GameObject* object, const ImageDef& def);
Text* AddText(GameObject* object, const TextDef& def);
// A button with a background, an optional icon child ("<name>Icon") and a
// label child ("<name>Text"); onClick may be empty.
Button* CreateButton(std::string name, Transform* parent, const ButtonDef& def, std::function<void()> onClick = {});
// A rounded bar with a horizontally filled child ("<name>Fill"); returns the fill.
Image* CreateProgressBar(std::string name, Transform* parent, const RectDef& rect, Color back, Color fill,
                         float amount = 0, float inset = 6);

}  // namespace engine
