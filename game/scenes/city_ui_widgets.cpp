/*
 * Builds the main screen's interface objects in one common look. Node and FillNode place an empty
 * rectangle, Picture and Label put an image or text on it, and the buttons are composed from
 * these. Pictures and labels ignore taps unless a builder or caller turns raycasts on, so a tap on
 * an icon or caption reaches the button face behind it. No state is kept here: each builder
 * returns the object or component the caller needs to fill in, show or hide later.
 */
#include <algorithm>

#include "game/scenes/city_ui_widgets.h"

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "game/rewards/reward_button.h"
#include "game/ui/buy_button.h"
#include "game/ui/panel_button.h"

namespace city_ui {

using engine::Color;
using engine::GameObject;

// The house look over the engine's scene kit: these builders only choose
// what the kit builds.

GameObject* Node(GameObject* parent, const NodeDef& d) {
  // The two structs order their fields differently: here the pivot comes before position and size,
  // while NodeDef lists it last. All are Vec2, so a swapped pair would still compile. A null
  // parent makes a root object.
  return engine::CreateUiObject(d.name, parent ? &parent->transform() : nullptr,
                                {d.anchorMin, d.anchorMax, d.pivot, d.position, d.size});
}

// The inset is a margin on every side: 10 inside a 440 by 120 button leaves 420 by 100.
GameObject* FillNode(GameObject* parent, const std::string& name, float inset) {
  return engine::CreateUiObject(name, parent ? &parent->transform() : nullptr, engine::RectDef::Stretch(inset));
}

// Searches depth first and returns the first match, so a deep match under an early child wins over
// a direct child further on. The root's own name is not tested, and null means no root or no
// match.
GameObject* Descendant(GameObject* root, std::string_view name) {
  if (!root) return nullptr;
  for (engine::Transform* child : root->transform().children()) {
    if (child->gameObject()->name == name) return child->gameObject();
    if (GameObject* deeper = Descendant(child->gameObject(), name)) return deeper;
  }
  return nullptr;
}

engine::Image* Picture(GameObject* o, const char* sprite, Color color, float radius) {
  const std::string_view name(sprite);
  // Icons keep their shape; the stretchable frames fill their rectangle.
  const bool icon = name != "rounded" && name != "rect" && name != "pill" && name != "shadow";
  // Any sprite outside the four frame names counts as an icon, so a new stretchable frame must
  // join that list or it will not fill its rectangle. The sprite name must not be null.
  return engine::AddImage(
      o, {.sprite = sprite, .color = color, .cornerRadius = radius, .raycastTarget = false, .preserveAspect = icon});
}

// Grows the rectangle by 8 on each side and drops it by 10, so the shadow shows 18 below and stays
// 2 inside the top edge. The radius grows by the same 8 to follow the corners. Call it before
// making the face, which has to cover it.
GameObject* DropShadow(GameObject* parent, const NodeDef& d, float radius) {
  NodeDef s = d;
  s.name = d.name + "Shadow";
  s.position = {d.position.x, d.position.y - 10};
  s.size = {d.size.x + 16, d.size.y + 16};
  GameObject* o = Node(parent, s);
  Picture(o, "shadow", colors::kShadow, radius + 8);
  return o;
}

// The smallest fitted size is 55% of the full size, raised to kMinReadableSize if that is larger,
// but never above the full size. At size 50 the first step gives 27.5; a label already below the
// readable limit simply does not shrink.
engine::Text* Label(GameObject* o, const std::string& text, const LabelDef& d) {
  // A shadowed label gets the kit's dark rim too: light labels sit on bright
  // buttons and the moving city, and the rim keeps every letter apart from
  // whatever is behind it. Fitting never shrinks a label below what can be
  // read on a phone.
  return engine::AddText(o, {.text = text,
                             .fontSize = d.size,
                             .color = d.color,
                             .bold = d.bold,
                             .alignment = d.align,
                             .wrap = false,
                             .autoSize = d.autoSize,
                             .minFontSize = std::min(d.size, std::max(kMinReadableSize, d.size * 0.55f)),
                             .shadow = d.shadow,
                             .raycastTarget = false});
}

// The text starts empty because the term supplies it. The Text sits on the same object, where
// callers fetch it to change settings such as wrap.
engine::LocalizedText* TermLabel(GameObject* o, const char* term, const LabelDef& d, engine::TermParams params) {
  return engine::LocalizeLabel(Label(o, "", d), term, std::move(params));
}

GameObject* ColorButton(GameObject* parent, const NodeDef& d, Color color, std::function<void()> onClick,
                        const char* sprite, float radius) {
  GameObject* o = Node(parent, d);
  auto* image = Picture(o, sprite, color, radius);
  // Picture would keep the proportions of a sprite such as "circle"; a button's face must fill the
  // whole area that takes the tap.
  image->preserveAspect = false;
  image->raycastTarget = true;
  auto* button = o->AddComponent<engine::Button>();
  // Some builders pass nullptr and leave the tap to a component they add. An empty function must
  // not be registered, since calling one throws.
  if (onClick) button->onClick.Add(button, std::move(onClick));
  return o;
}

GameObject* IconButton(GameObject* parent, const NodeDef& d, const char* icon, Color color,
                       std::function<void()> onClick) {
  // The button is a frame holding its shadow and its face, so hiding the
  // button hides its shadow too.
  GameObject* o = Node(parent, d);
  auto* button = o->AddComponent<engine::Button>();
  if (onClick) button->onClick.Add(button, std::move(onClick));
  DropShadow(o, {"Face", {0, 0}, {1, 1}, {0, 0}, {0, 0}}, d.size.x * 0.5f);
  GameObject* face = FillNode(o, "Face");
  // The only part that takes taps; the frame with the Button has no image of its own.
  Picture(face, "circle", color)->raycastTarget = true;
  Picture(FillNode(face, "Ring", 4), "ring", Color::Rgb(0xffffff, 0.85f));
  Picture(FillNode(face, "Icon", d.size.x * 0.22f), icon, Color::White());
  return o;
}

// Centred 14 inside the parent's top right corner and 48 wide, so it sticks out by 10 on both
// sides. It starts hidden, and the caller keeps the pointer to show it.
GameObject* Badge(GameObject* parent, const std::string& name) {
  GameObject* o = Node(parent, {name, {1, 1}, {1, 1}, {-14, -14}, {48, 48}});
  Picture(o, "circle", colors::kRed);
  Label(FillNode(o, "Mark"), "!", {.size = 34, .color = Color::White()});
  o->SetActive(false);
  return o;
}

BuyButton* MakeBuyButton(GameObject* parent, const NodeDef& d, std::function<void()> action) {
  GameObject* o = ColorButton(parent, d, colors::kGreen, nullptr, "rounded", 34);
  GameObject* text = FillNode(o, "Price", 12);
  auto* buy = o->AddComponent<BuyButton>();
  buy->_text = Label(text, "", {.size = 50, .color = Color::White(), .shadow = true});
  // Both looks use the same sprite, so only the colour changes between green and locked.
  buy->BehaviourWhenCanNotBuy = BuyButton::Behaviour::SpriteChange;
  buy->canBuySprite = {"rounded", colors::kGreen};
  buy->canNotBuySprite = {"rounded", colors::kLocked};
  buy->buyMethod = std::move(action);
  return buy;
}

PanelButton* MakePanelButton(GameObject* parent, const NodeDef& d, const char* icon, Color color, GameUI::State state) {
  // No click handler is given: the PanelButton added below carries the state to open.
  GameObject* o = IconButton(parent, d, icon, color, nullptr);
  auto* panel = o->AddComponent<PanelButton>();
  panel->openPanel = state;
  return panel;
}

RewardButton* MakeRewardButton(GameObject* parent, const NodeDef& d, bool free) {
  GameObject* o = ColorButton(parent, d, free ? colors::kGreen : colors::kOrange, nullptr, "rounded", 36);
  GameObject* icon = Node(o, {"Video", {0, 0.5f}, {0, 0.5f}, {70, 0}, {76, 76}});
  Picture(icon, free ? "gift" : "video", Color::White());
  GameObject* text = Node(o, {"Amount", {0, 0}, {1, 1}, {40, 0}, {-110, -16}});
  // Configured before it wakes: whether it asks for an advertisement is
  // settled when it takes its button.
  o->SetActive(false);
  auto* reward = o->AddComponent<RewardButton>();
  reward->noAds = free;
  reward->amountText = Label(text, "", {.size = 50, .color = Color::White(), .shadow = true});
  // Only the free button gets this listener. It holds a Ref and checks it at the tap, so a
  // component that is gone by then is not called.
  if (free)
    o->GetComponent<engine::Button>()->onClick.Add(reward, [ref = engine::Ref<RewardButton>(reward)] {
      if (RewardButton* r = ref.Get()) r->FreeAirdrop();
    });
  // The component wakes here, with noAds and amountText already set. Anything else it needs on
  // waking must be set above this line.
  o->SetActive(true);
  return reward;
}

}  // namespace city_ui
