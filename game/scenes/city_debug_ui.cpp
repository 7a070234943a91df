/*
 * Builds a developer's panel on a canvas of its own, with one button for each row of a table of
 * GameHandler operations. A corner button passes its taps to a CheatButton component, which is
 * given the number of taps and the panel; the Close button goes to the same component. Operation
 * buttons look up the GameHandler at the moment of the tap, so the panel can be built before the
 * handler exists.
 */
#include "game/scenes/city_debug_ui.h"

#include <functional>
#include <iterator>

#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/cheat_button.h"
#include "game/core/game_handler.h"
#include "game/scenes/city_ui_widgets.h"

namespace {

using city_ui::ColorButton;
using city_ui::FillNode;
using city_ui::Label;
using city_ui::Node;
using city_ui::Picture;
using engine::Color;
using engine::GameObject;
namespace colors = city_ui::colors;

// Over every other layer of the screen, dialogs and pop-ups included.
constexpr int kDebugCanvasOrder = 40;
// A stray tap on the corner does not open the panel.
constexpr int kTapsToOpen = 3;

struct Operation {
  const char* name;   // the button's name, which scripts tap
  const char* label;  // a developer's tool: plain text, not translated
  Color color;
  // A member function without arguments, called on whichever GameHandler is current when the
  // button is tapped.
  void (GameHandler::*run)();
};

// Rows appear on the panel in this order, and the window's height follows their number, so adding
// an operation takes only a new line here.
const Operation kOperations[] = {
    {"CHEAT_SmallMoney", "+30 min of profit, +25 gems", colors::kGreen, &GameHandler::CHEAT_SmallMoney},
    {"CHEAT_BigMoney", "+3.56e30 coins, +125 gems", colors::kGreen, &GameHandler::CHEAT_BigMoney},
    {"CHEAT_AddGem", "+50 gems", colors::kPurple, &GameHandler::CHEAT_AddGem},
    {"CHEAT_5LevelUps", "+5 player levels", colors::kBlue, &GameHandler::CHEAT_5LevelUps},
    {"CHEAT_NextCitty", "Burger counter", colors::kOrange, &GameHandler::CHEAT_BurgerGame},
    {"CHEAT_NextCitty2", "Ticket desk", colors::kOrange, &GameHandler::CHEAT_TicketGame},
    {"CHEAT_NextCitty3", "Exchange desk", colors::kOrange, &GameHandler::CHEAT_ExchangeGame},
    {"CHEAT_OldCitty", "Open the first city", colors::kSky, &GameHandler::CHEAT_FirstCity},
    {"CHEAT_ResetData", "Reset all data", colors::kRed, &GameHandler::CHEAT_ResetData},
};

GameObject* TextButton(GameObject* parent, const city_ui::NodeDef& d, Color color, const char* text,
                       std::function<void()> onClick) {
  GameObject* button = ColorButton(parent, d, color, std::move(onClick));
  Label(FillNode(button, "Label", 12), text, {.size = 50, .color = Color::White(), .shadow = true});
  return button;
}

}  // namespace

void BuildDebugPanel() {
  GameObject* canvas = GameObject::Create("DebugCanvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>()->sortingOrder = kDebugCanvasOrder;

  // The panel covers the screen, so nothing behind it takes a tap.
  GameObject* panel = FillNode(canvas, "CheatPanel");
  Picture(panel, "rect", Color::Rgb(0x0a1424, 0.7f))->raycastTarget = true;
  const float rowHeight = 130, rowGap = 24;
  // One row more than the table, for Close: nine operations give 200 + 154 * 10 = 1740.
  const float windowHeight = 200 + (rowHeight + rowGap) * static_cast<float>(std::size(kOperations) + 1);
  GameObject* window = Node(panel, {"Window", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, windowHeight}});
  Picture(window, "rounded", colors::kSheet, 56);
  Label(Node(window, {"Title", {0.5f, 1}, {0.5f, 1}, {0, -90}, {760, 100}}), "Debug",
        {.size = 70, .color = colors::kNavy});

  // Turns a table entry into a tap handler. It keeps only the member pointer, and without a
  // GameHandler the tap does nothing.
  auto wallet = [](void (GameHandler::*run)()) {
    return [run] {
      if (GameHandler* handler = GameHandler::instance.Get()) (handler->*run)();
    };
  };
  // Centre of the first row, -265; each row steps 154 further down, and the loop leaves y at the
  // place of the Close button, -1651.
  float y = -200 - rowHeight / 2;
  for (const Operation& op : kOperations) {
    TextButton(window, {op.name, {0.5f, 1}, {0.5f, 1}, {0, y}, {720, rowHeight}}, op.color, op.label, wallet(op.run));
    y -= rowHeight + rowGap;
  }

  // Created without a click handler, because the handler needs the CheatButton that is added to
  // this same object below.
  GameObject* corner = ColorButton(canvas, {"CheatButton", {0, 0}, {0, 0}, {70, 290}, {96, 96}},
                                   Color::Rgb(0x10233f, 0.55f), nullptr, "circle", 48);
  Label(FillNode(corner, "Label", 8), "DBG", {.size = 30, .color = Color::White()});
  auto* cheat = corner->AddComponent<CheatButton>();
  cheat->m_clickCount = kTapsToOpen;
  cheat->m_cheatPanel = panel;
  corner->GetComponent<engine::Button>()->onClick.Add(cheat, [cheat] { cheat->OnClick(); });
  // Built after the corner button, since it needs the counter. It keeps a Ref because the counter
  // sits on a different object from this button.
  TextButton(window, {"CheatPanelClose", {0.5f, 1}, {0.5f, 1}, {0, y}, {720, rowHeight}}, colors::kMuted, "Close",
             [counter = engine::Ref<CheatButton>(cheat)] {
               if (CheatButton* c = counter.Get()) c->Close();
             });
  // Hidden only now that its contents are complete; it stays so until the counter opens it.
  panel->SetActive(false);
}
