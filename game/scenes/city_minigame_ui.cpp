#include "game/scenes/city_minigame_ui.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "game/core/game_handler.h"
#include "game/minigames/mini_game_connector.h"
#include "game/minigames/mini_game_result_panel.h"
#include "game/scenes/city_ui_widgets.h"
#include "game/ui/game_ui.h"

namespace {

using city_ui::Node;
using city_ui::Picture;
using city_ui::TermLabel;
using engine::Color;
using engine::GameObject;
namespace colors = city_ui::colors;

// The burger counter's dialog: what it is, and the button that goes there.
void BurgerDialogContent(GameObject* panel) {
  engine::Transform* found = panel->transform().Find("Window/Content");
  if (!found) return;
  GameObject* content = found->gameObject();
  GameObject* glow = Node(content, {"Glow", {0.5f, 1}, {0.5f, 1}, {0, -170}, {360, 360}});
  Picture(glow, "glow", Color::Rgb(0xffd27a, 0.9f));
  Picture(Node(content, {"Star", {0.5f, 1}, {0.5f, 1}, {0, -170}, {220, 220}}), "star", Color::White());
  GameObject* hint = Node(content, {"Hint", {0.5f, 1}, {0.5f, 1}, {0, -420}, {760, 150}});
  TermLabel(hint, "mg_burger_hint", {.size = 50, .color = colors::kInk});
  GameObject* play = city_ui::ColorButton(content, {"BurgerPlayButton", {0.5f, 0}, {0.5f, 0}, {0, 90}, {460, 140}},
                                          colors::kOrange, [] {
                                            if (GameHandler* wallet = GameHandler::instance.Get()) wallet->CHEAT_NextCitty();
                                          });
  TermLabel(Node(play, {"Label", {0, 0}, {1, 1}, {0, 0}, {-20, -10}}), "ui_play",
            {.size = 60, .color = Color::White(), .shadow = true});
}

}  // namespace

void BuildMiniGameEntries() {
  GameObject::Create("MiniGameConnector")->AddComponent<MiniGameConnector>();

  GameObject* hud = GameObject::FindIncludingInactive("MainScreen");
  if (hud)
    city_ui::MakePanelButton(hud, {"BurgerGameButton", {1, 1}, {1, 1}, {-100, -1290}, {130, 130}}, "star",
                             colors::kOrange, GameUI::State::Mg_FastFood);
  if (GameObject* burger = GameObject::FindIncludingInactive("Mg_FastFood")) BurgerDialogContent(burger);
  if (GameObject* dialogs = GameObject::FindIncludingInactive("DialogCanvas"))
    BuildMiniGameResultPanel(dialogs);
  else
    engine::Log::Warning("city scene: no dialog canvas for the mini-game result");
}
