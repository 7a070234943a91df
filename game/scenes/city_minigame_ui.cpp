#include "game/scenes/city_minigame_ui.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "game/core/game_handler.h"
#include "game/minigames/mini_game_connector.h"
#include "game/minigames/mini_game_result_panel.h"
#include "game/minigames/mini_game_tutorial.h"
#include "game/scenes/city_ui_widgets.h"
#include "game/ui/game_ui.h"
#include "game/ui/panel_button.h"

namespace {

using city_ui::Node;
using city_ui::Picture;
using city_ui::TermLabel;
using engine::Color;
using engine::GameObject;
namespace colors = city_ui::colors;

struct MiniGameEntry {
  const char* panel;       // the dialog state's panel
  const char* hudButton;   // opens the dialog
  const char* playButton;  // in the dialog: goes to the mini-game
  const char* hint;
  const char* icon;   // what the game is about, on its button
  const char* label;  // the game's short name, under its button
  GameUI::State state;
  Color color;
  float hudY;
  void (GameHandler::*enter)();
};

// Burger counter, ticket desk, exchange desk: the entry operations of the wallet.
const MiniGameEntry kEntries[] = {
    {"Mg_FastFood", "BurgerGameButton", "BurgerPlayButton", "mg_burger_hint", "burger", "mg_burger_short",
     GameUI::State::Mg_FastFood, colors::kOrange, -1290, &GameHandler::CHEAT_BurgerGame},
    {"Mg_Ticket", "TicketGameButton", "TicketPlayButton", "mg_ticket_hint", "ticket", "mg_ticket_short",
     GameUI::State::Mg_Ticket, colors::kBlue, -1450, &GameHandler::CHEAT_TicketGame},
    {"Mg_Change", "ExchangeGameButton", "ExchangePlayButton", "mg_exchange_hint", "cash", "mg_exchange_short",
     GameUI::State::Mg_Change, colors::kGreen, -1610, &GameHandler::CHEAT_ExchangeGame},
};

// A mini-game's dialog: what it is, and the button that goes there.
void DialogContent(GameObject* panel, const MiniGameEntry& e) {
  engine::Transform* found = panel->transform().Find("Window/Content");
  if (!found) return;
  GameObject* content = found->gameObject();
  GameObject* glow = Node(content, {"Glow", {0.5f, 1}, {0.5f, 1}, {0, -170}, {360, 360}});
  Picture(glow, "glow", Color::Rgb(0xffd27a, 0.9f));
  Picture(Node(content, {"Star", {0.5f, 1}, {0.5f, 1}, {0, -170}, {220, 220}}), "star", Color::White());
  GameObject* hint = Node(content, {"Hint", {0.5f, 1}, {0.5f, 1}, {0, -420}, {760, 150}});
  TermLabel(hint, e.hint, {.size = 50, .color = colors::kInk});
  auto enter = e.enter;
  GameObject* play =
      city_ui::ColorButton(content, {e.playButton, {0.5f, 0}, {0.5f, 0}, {0, 90}, {460, 140}}, e.color, [enter] {
        if (GameHandler* wallet = GameHandler::instance.Get()) (wallet->*enter)();
      });
  TermLabel(Node(play, {"Label", {0, 0}, {1, 1}, {0, 0}, {-20, -10}}), "ui_play",
            {.size = 60, .color = Color::White(), .shadow = true});
}

// The round button that opens a mini-game's dialog: the game's own picture,
// with its short name on a tab across the button's foot so the three tell
// apart at a glance.
void HudButton(GameObject* hud, const MiniGameEntry& e) {
  PanelButton* button = city_ui::MakePanelButton(hud, {e.hudButton, {1, 1}, {1, 1}, {-100, e.hudY}, {130, 130}}, e.icon,
                                                 e.color, e.state);
  GameObject* tab = Node(button->gameObject(), {"NameTab", {0.5f, 0}, {0.5f, 0}, {0, 12}, {176, 46}});
  Picture(tab, "pill", colors::kNavy);
  TermLabel(city_ui::FillNode(tab, "Label", 4), e.label, {.size = 30, .color = Color::White()});
}

// The first-time pointer at the first mini-game's button: an arrow beside it
// on the main screen (covered by the sheets as the button is), nudging
// towards it until the player has opened that mini-game's dialog once.
void FirstTimePointer(GameObject* hud, const MiniGameEntry& e) {
  GameObject* icon = GameObject::FindIncludingInactive(e.hudButton);
  GameObject* panel = GameObject::FindIncludingInactive(e.panel);
  if (!hud || !icon || !panel) return;
  GameObject* arrow = Node(hud, {"MiniGamePointer", {1, 1}, {1, 1}, {-235, e.hudY}, {110, 110}});
  GameObject* motion = city_ui::FillNode(arrow, "Motion");
  Picture(city_ui::FillNode(motion, "Rim", -7), "arrow", colors::kNavy);
  Picture(city_ui::FillNode(motion, "Face"), "arrow", colors::kGold);
  // Real time: it keeps moving while an advertisement holds the game clock.
  engine::Tween::MoveLocal(motion->transform(), engine::Vec3{18, 0, 0}, 0.45f)
      .SetEase(engine::Ease::InOutQuad)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetRealTime();
  arrow->SetActive(false);
  GameObject* host = GameObject::Create("MiniGameTutorial");
  host->SetActive(false);  // wired before it wakes, when it settles whether the arrow is still due
  auto* tutorial = host->AddComponent<MiniGameTutorial>();
  tutorial->finger = arrow;
  tutorial->icon = icon;
  tutorial->panel = panel;
  host->SetActive(true);
}

}  // namespace

void BuildMiniGameEntries() {
  GameObject::Create("MiniGameConnector")->AddComponent<MiniGameConnector>();

  GameObject* hud = GameObject::FindIncludingInactive("MainScreen");
  for (const MiniGameEntry& e : kEntries) {
    if (hud) HudButton(hud, e);
    if (GameObject* panel = GameObject::FindIncludingInactive(e.panel)) DialogContent(panel, e);
  }
  FirstTimePointer(hud, kEntries[0]);
  if (GameObject* dialogs = GameObject::FindIncludingInactive("DialogCanvas"))
    BuildMiniGameResultPanel(dialogs);
  else
    engine::Log::Warning("city scene: no dialog canvas for the mini-game result");
}
