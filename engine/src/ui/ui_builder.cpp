/*
 * Builds interface objects from plain definition structs. The small helpers create an object,
 * place it through ApplyRect or copy a definition into a newly added component. The button and the
 * progress bar are put together from those helpers, with child objects named after the parent plus
 * a suffix.
 */
#include <algorithm>

#include "engine/ui/ui_builder.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

GameObject* CreateCanvas(std::string name, int sortingOrder) {
  auto* o = GameObject::Create(std::move(name));
  o->AddComponent<RectTransform>();
  o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return o;
}

void ApplyRect(GameObject* o, const RectDef& r) {
  auto* rt = o->GetComponent<RectTransform>();
  // An existing RectTransform is reused, so this can also re-place an object that already has one.
  if (!rt) rt = o->AddComponent<RectTransform>();
  rt->anchorMin = r.anchorMin;
  rt->anchorMax = r.anchorMax;
  rt->pivot = r.pivot;
  rt->sizeDelta = r.size;
  rt->SetAnchoredPosition(r.position);
}

GameObject* CreateUiObject(std::string name, Transform* parent, const RectDef& rect) {
  auto* o = GameObject::Create(std::move(name), parent);
  ApplyRect(o, rect);
  return o;
}

Image* AddImage(GameObject* o, const ImageDef& d) {
  auto* img = o->AddComponent<Image>();
  img->sprite = d.sprite;
  img->color = d.color;
  img->cornerRadius = d.cornerRadius;
  img->raycastTarget = d.raycastTarget;
  img->preserveAspect = d.preserveAspect;
  img->type = d.type;
  img->fillMethod = d.fillMethod;
  img->fillOrigin = d.fillOrigin;
  img->fillAmount = d.fillAmount;
  return img;
}

Text* AddText(GameObject* o, const TextDef& d) {
  auto* t = o->AddComponent<Text>();
  t->text = d.text;
  t->fontSize = d.fontSize;
  t->color = d.color;
  t->bold = d.bold;
  t->alignment = d.alignment;
  t->wrap = d.wrap;
  t->autoSize = d.autoSize;
  t->minFontSize = d.minFontSize;
  t->outlineWidth = d.outlineWidth;
  t->outlineColor = d.outlineColor;
  // A shadowed label is a light one over busy or bright ground: it gets a
  // thin dark rim too, unless it asks for its own.
  if (d.shadow && d.outlineWidth <= 0) {
    // The rim is 6% of the font size but at least 3: size 40 would give 2.4 and gets 3, size 100
    // gets 6.
    t->outlineWidth = std::max(3.0f, d.fontSize * 0.06f);
    t->outlineColor = Color::Rgb(0x10233f, 0.8f);
  }
  t->shadow = d.shadow;
  t->raycastTarget = d.raycastTarget;
  return t;
}

Button* CreateButton(std::string name, Transform* parent, const ButtonDef& d, std::function<void()> onClick) {
  // The name is copied, not moved, because the child names below are built from it.
  auto* o = CreateUiObject(name, parent, d.rect);
  AddImage(o, d.background);
  auto* b = o->AddComponent<Button>();
  b->interactable = d.interactable;
  // An empty std::function is not added, since calling one throws.
  if (onClick) b->onClick.Add(b, std::move(onClick));
  // A height of zero or less counts as 100. The icon defaults to 70% of the height, so a button 80
  // high gets an icon of 56.
  const float h = d.rect.size.y > 0 ? d.rect.size.y : 100;
  const float icon = d.iconSize > 0 ? d.iconSize : h * 0.7f;
  const bool hasLabel = !d.label.text.empty();
  if (!d.icon.empty()) {
    // With a label the icon sits at the left; alone it is centred.
    RectDef r = hasLabel ? RectDef{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {h * 0.2f, 0}, {icon, icon}}
                         : RectDef::At({0.5f, 0.5f}, {0, 0}, {icon, icon});
    AddImage(CreateUiObject(name + "Icon", &o->transform(), r),
             {.sprite = d.icon, .raycastTarget = false, .preserveAspect = true});
  }
  // Only an icon without a label skips the text child; a button with neither still gets an empty
  // one.
  if (hasLabel || d.icon.empty()) {
    RectDef r = RectDef::Stretch(0);
    if (!d.icon.empty()) {
      // With stretched anchors the size is the difference from the parent. Height 100 and icon 70
      // make the label 100 narrower and shift it 50 to the right, so the room comes off the left
      // side, where the icon is.
      r.size.x = -(icon + h * 0.3f);
      r.position.x = (icon + h * 0.3f) * 0.5f;
    }
    AddText(CreateUiObject(name + "Text", &o->transform(), r), d.label);
  }
  return b;
}

Image* CreateProgressBar(std::string name, Transform* parent, const RectDef& rect, Color back, Color fill, float amount,
                         float inset) {
  auto* o = CreateUiObject(name, parent, rect);
  AddImage(o, {.sprite = "pill", .color = back});
  auto* f = CreateUiObject(name + "Fill", &o->transform(), RectDef::Stretch(inset));
  // The fill image is returned, not the back, so the caller can move the bar through its
  // fillAmount.
  return AddImage(f, {.sprite = "pill",
                      .color = fill,
                      .raycastTarget = false,
                      .type = Image::Type::Filled,
                      .fillMethod = Image::FillMethod::Horizontal,
                      .fillAmount = amount});
}

}  // namespace engine
