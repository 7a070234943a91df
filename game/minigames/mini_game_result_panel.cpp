/*
 * Assembles a reward dialog in code and connects it to its logic. It takes over an existing panel
 * where one is found and otherwise builds a hidden one, then adds the star, the texts and two
 * buttons below a content object. The MiniGameAfter component on the panel receives the labels and
 * answers the buttons. After either payout its callback runs FinishVisit, which settles the
 * offline earnings and closes the dialog.
 */
#include "game/minigames/mini_game_result_panel.h"

#include <string>

#include "engine/game_object.h"
#include "engine/localization/localized_text.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "game/minigames/mini_game_after.h"
#include "game/rewards/ad_button.h"
#include "game/ui/game_ui.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectDef;

// Depth-first search that includes the root itself and returns the first match, so of two objects
// with the same name the one in the earlier branch wins. The root must not be null.
GameObject* FindBelow(GameObject* root, const std::string& name) {
  if (root->name == name) return root;
  for (engine::Transform* child : root->transform().children())
    if (GameObject* found = FindBelow(child->gameObject(), name)) return found;
  return nullptr;
}

engine::Text* Label(GameObject* parent, const char* name, const RectDef& rect, const engine::TextDef& def) {
  return engine::AddText(engine::CreateUiObject(name, &parent->transform(), rect), def);
}

// Shared ending of both payouts. Without a GameUI there is nothing to pay through or to close.
void FinishVisit() {
  GameUI* ui = GameUI::instance.Get();
  if (!ui) return;
  ui->PayOfflineEarnings();
  ui->DialogClose();
}

}  // namespace

void BuildMiniGameResultPanel(engine::GameObject* canvasRoot) {
  if (!canvasRoot) {
    engine::Log::Warning("mini-game result panel: no canvas to build it on");
    return;
  }
  const std::string name(GameUI::StateName(GameUI::State::After_Mg));
  GameObject* panel = FindBelow(canvasRoot, name);
  // The dialogs may hang under a canvas of their own.
  if (!panel && GameUI::instance && GameUI::instance->DialogPanels)
    panel = FindBelow(GameUI::instance->DialogPanels.Get(), name);
  GameObject* content = nullptr;
  if (panel) {
    // Null when the panel has no such child; the step after this branch then creates one.
    content = FindBelow(panel, "Content");
    // The panel pays the stars only through its two buttons; closing it
    // any other way would throw them away.
    if (GameObject* close = FindBelow(panel, "CloseButton")) close->SetActive(false);
  } else {
    panel = engine::CreateUiObject("After_Mg", &canvasRoot->transform(), RectDef::Stretch());
    engine::AddImage(panel, {.sprite = "rect", .color = Color::Rgb(0x0a1424, 0.62f)});
    GameObject* card =
        engine::CreateUiObject("Window", &panel->transform(), RectDef::At({0.5f, 0.5f}, {0, 0}, {920, 1000}));
    engine::AddImage(card, {.sprite = "rounded", .color = Color::Rgb(0xeef2f8), .cornerRadius = 64});
    // A newly built panel stays hidden until the dialog is opened, and it is already inactive when
    // MiniGameAfter is added.
    panel->SetActive(false);
  }
  if (!content) {
    // Prefers the card as parent, so the content keeps its margin of 40 inside the card and not
    // inside the whole screen. A panel without a "Window" holds the content itself.
    GameObject* window = FindBelow(panel, "Window");
    content = engine::CreateUiObject("Content", &(window ? window : panel)->transform(), RectDef::Stretch(40));
  }

  const Color ink = Color::Rgb(0x22314a);
  // Glow and star share one anchor and offset, so they stay centred on each other; at 260 against
  // 150 the glow shows 55 on each side.
  GameObject* glow =
      engine::CreateUiObject("StarGlow", &content->transform(), RectDef::At({0.5f, 1}, {0, -90}, {260, 260}));
  engine::AddImage(glow, {.sprite = "glow", .color = Color::Rgb(0xffe27a, 0.9f), .raycastTarget = false});
  GameObject* star =
      engine::CreateUiObject("Star", &content->transform(), RectDef::At({0.5f, 1}, {0, -90}, {150, 150}));
  engine::AddImage(star, {.sprite = "star", .raycastTarget = false});

  // Placed on the panel and not on the content, because showing and hiding the dialog must trigger
  // its OnEnable and OnDisable.
  auto* after = panel->AddComponent<MiniGameAfter>();
  after->Description = Label(content, "Description", RectDef::Band(-215, 80, 1, 20),
                             {.fontSize = 54, .color = ink, .bold = true, .autoSize = true});
  // The pill is the parent of the amount label, which fills it with a margin of 10 and shrinks
  // long numbers through autoSize.
  GameObject* amount = engine::CreateUiObject("Reward", &content->transform(), RectDef::Band(-300, 90, 1, 200));
  engine::AddImage(amount, {.sprite = "pill", .color = Color::Rgb(0xffffff), .raycastTarget = false});
  after->DescriptionCount = Label(amount, "DescriptionCount", RectDef::Stretch(10),
                                  {.fontSize = 52, .color = ink, .bold = true, .autoSize = true});

  // Both button callbacks hold this checked reference, so a click after the component is gone does
  // nothing.
  engine::Ref<MiniGameAfter> ref(after);
  engine::Button* ad =
      engine::CreateButton("MiniGameAdButton", &content->transform(),
                           {.rect = RectDef::At({0.5f, 0}, {0, 200}, {560, 130}),
                            .background = {.sprite = "rounded", .color = Color::Rgb(0xff8a3d), .cornerRadius = 44},
                            .icon = "video",
                            .label = {.text = " ", .fontSize = 56, .bold = true, .shadow = true}},
                           [ref] {
                             if (MiniGameAfter* a = ref.Get()) a->Show_AD();
                           });
  // Greyed out while no advertisement is ready: a tap then would do nothing.
  ad->gameObject()->AddComponent<AdButton>();
  // Looked up before the badge is added: the badge brings a text of its own below the same button,
  // and a later search could return that one instead. The blank label is filled by
  // MiniGameAfter::Update.
  after->ButtonText = ad->gameObject()->GetComponentInChildren<engine::Text>(true);
  // Hangs on the button's top right corner, pushed out by 24 and 34, and moves and hides with the
  // button.
  GameObject* badge =
      engine::CreateUiObject("MultiBadge", &ad->gameObject()->transform(), RectDef::At({1, 1}, {24, 34}, {120, 72}));
  // The badge overlaps the button, so it must not catch taps meant for the advertisement.
  engine::AddImage(badge, {.sprite = "pill", .color = Color::Rgb(0xeb5757), .raycastTarget = false});
  after->MultiText = Label(badge, "MultiText", RectDef::Stretch(4), {.fontSize = 46, .bold = true, .shadow = true});

  // Needs no AdButton, so the plain reward does not depend on an advertisement being ready.
  engine::Button* collect =
      engine::CreateButton("MiniGameCollectButton", &content->transform(),
                           {.rect = RectDef::At({0.5f, 0}, {0, 40}, {400, 120}),
                            .label = {.text = "Collect", .fontSize = 52, .bold = true, .shadow = true}},
                           [ref] {
                             if (MiniGameAfter* a = ref.Get()) a->Close();
                           });
  // Ties the caption to the term "collect"; the English text given above is what the label is
  // created with.
  if (engine::Text* label = collect->gameObject()->GetComponentInChildren<engine::Text>(true))
    label->gameObject()->AddComponent<engine::LocalizedText>()->SetTerm("collect");
  // One callback serves both payouts, so the time away is settled whichever button the player
  // chooses.
  after->onPaid = FinishVisit;
}
