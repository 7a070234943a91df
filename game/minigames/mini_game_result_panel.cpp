#include "game/minigames/mini_game_result_panel.h"

#include <string>

#include "engine/game_object.h"
#include "engine/localization/localized_text.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "game/minigames/mini_game_after.h"
#include "game/ui/game_ui.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectDef;

GameObject* FindBelow(GameObject* root, const std::string& name) {
  if (root->name == name) return root;
  for (engine::Transform* child : root->transform().children())
    if (GameObject* found = FindBelow(child->gameObject(), name)) return found;
  return nullptr;
}

engine::Text* Label(GameObject* parent, const char* name, const RectDef& rect, const engine::TextDef& def) {
  return engine::AddText(engine::CreateUiObject(name, &parent->transform(), rect), def);
}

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
  GameObject* panel = FindBelow(canvasRoot, std::string(GameUI::StateName(GameUI::State::After_Mg)));
  GameObject* content = nullptr;
  if (panel) {
    content = FindBelow(panel, "Content");
    // The panel pays the stars only through its two buttons; closing it
    // any other way would throw them away.
    if (GameObject* close = FindBelow(panel, "CloseButton")) close->SetActive(false);
  } else {
    panel = engine::CreateUiObject("After_Mg", &canvasRoot->transform(), RectDef::Stretch());
    engine::AddImage(panel, {.sprite = "rect", .color = Color::Rgb(0x0a1424, 0.62f)});
    GameObject* card = engine::CreateUiObject("Window", &panel->transform(), RectDef::At({0.5f, 0.5f}, {0, 0}, {920, 1000}));
    engine::AddImage(card, {.sprite = "rounded", .color = Color::Rgb(0xeef2f8), .cornerRadius = 64});
    panel->SetActive(false);
  }
  if (!content) {
    GameObject* window = FindBelow(panel, "Window");
    content = engine::CreateUiObject("Content", &(window ? window : panel)->transform(), RectDef::Stretch(40));
  }

  const Color ink = Color::Rgb(0x22314a);
  GameObject* glow = engine::CreateUiObject("StarGlow", &content->transform(), RectDef::At({0.5f, 1}, {0, -120}, {320, 320}));
  engine::AddImage(glow, {.sprite = "glow", .color = Color::Rgb(0xffe27a, 0.9f), .raycastTarget = false});
  GameObject* star = engine::CreateUiObject("Star", &content->transform(), RectDef::At({0.5f, 1}, {0, -120}, {180, 180}));
  engine::AddImage(star, {.sprite = "star", .raycastTarget = false});

  auto* after = panel->AddComponent<MiniGameAfter>();
  after->Description = Label(content, "Description", RectDef::Band(-250, 90, 1, 20),
                             {.fontSize = 54, .color = ink, .bold = true, .autoSize = true});
  GameObject* amount = engine::CreateUiObject("Reward", &content->transform(), RectDef::Band(-350, 100, 1, 180));
  engine::AddImage(amount, {.sprite = "pill", .color = Color::Rgb(0xffffff), .raycastTarget = false});
  GameObject* coin = engine::CreateUiObject("RewardCoin", &amount->transform(), RectDef::At({0, 0.5f}, {50, 0}, {76, 76}));
  engine::AddImage(coin, {.sprite = "coin", .raycastTarget = false});
  after->DescriptionCount = Label(amount, "DescriptionCount", RectDef::Stretch(10),
                                  {.fontSize = 58, .color = ink, .bold = true, .autoSize = true});

  engine::Ref<MiniGameAfter> ref(after);
  engine::Button* ad = engine::CreateButton(
      "MiniGameAdButton", &content->transform(),
      {.rect = RectDef::At({0.5f, 0}, {0, 230}, {600, 150}),
       .background = {.sprite = "rounded", .color = Color::Rgb(0xff8a3d), .cornerRadius = 44},
       .icon = "video"},
      [ref] {
        if (MiniGameAfter* a = ref.Get()) a->Show_AD();
      });
  after->ButtonText = ad->gameObject()->transform().Find("MiniGameAdButtonText")->gameObject()->GetComponent<engine::Text>();
  GameObject* badge = engine::CreateUiObject("MultiBadge", &ad->gameObject()->transform(), RectDef::At({1, 1}, {20, 30}, {130, 80}));
  engine::AddImage(badge, {.sprite = "pill", .color = Color::Rgb(0xeb5757), .raycastTarget = false});
  after->MultiText = Label(badge, "MultiText", RectDef::Stretch(4), {.fontSize = 46, .bold = true, .shadow = true});

  engine::Button* collect = engine::CreateButton(
      "MiniGameCollectButton", &content->transform(),
      {.rect = RectDef::At({0.5f, 0}, {0, 60}, {420, 130}), .label = {.fontSize = 52, .bold = true, .shadow = true}},
      [ref] {
        if (MiniGameAfter* a = ref.Get()) a->Close();
      });
  if (engine::Transform* label = collect->gameObject()->transform().Find("MiniGameCollectButtonText"))
    label->gameObject()->AddComponent<engine::LocalizedText>()->SetTerm("collect");
  after->onPaid = FinishVisit;
}
