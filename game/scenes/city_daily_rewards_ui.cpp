/*
 * Fills the daily-rewards dialog once: a card for each day, a status line, an explanation and a
 * claim button. DayCell builds a card at the spot CellAt gives and returns the pieces that change
 * later; the builder stores them in a DailyRewards component, which also takes the claim taps. The
 * dialog frame with its Window/Content area has to exist first, and GameUI has to be up already
 * for the component to be registered with it.
 */
#include "game/scenes/city_daily_rewards_ui.h"

#include <string>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "game/rewards/daily_reward_calendar.h"
#include "game/rewards/daily_rewards.h"
#include "game/scenes/city_ui_widgets.h"
#include "game/ui/game_ui.h"

namespace {

using namespace city_ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kTopCentre{0.5f, 1};
// Four cells and three gaps make a row 880 wide, which CellAt centres on the content area.
constexpr float kCellWidth = 205, kCellHeight = 290, kGap = 20;

// Where day `day` stands: four days in the upper row, three in the lower,
// the seventh twice as wide.
NodeDef CellAt(int32_t day) {
  const int32_t index = day - 1;
  const bool upper = index < 4;
  const int32_t column = upper ? index : index - 4;
  const float width = day == DailyRewardCalendar::kDays ? 2 * kCellWidth + kGap : kCellWidth;
  // The left edge of column 0 is -440, and columns are 225 apart. Day 7 has index 6 and column 2,
  // so it spans 10 to 440 and ends flush with day 4 above it.
  const float left = -2 * kCellWidth - 1.5f * kGap + column * (kCellWidth + kGap);
  const float y = upper ? -20 - kCellHeight / 2 : -20 - kCellHeight - kGap - kCellHeight / 2;
  return {"DailyRewardDay" + std::to_string(day), kTopCentre, kTopCentre, {left + width / 2, y}, {width, kCellHeight}};
}

// Builds the card of one day, 1 to kDays, and hands back only the parts that change afterwards:
// the frame, the coins text and the taken mark. Gems are fixed here, so their label is not
// returned.
DailyRewards::DayView DayCell(GameObject* content, int32_t day) {
  const NodeDef at = CellAt(day);
  const bool last = day == DailyRewardCalendar::kDays;
  const int32_t gems = DailyRewardCalendar::GemsFor(day);
  DailyRewards::DayView view;

  // Today's frame is a gold rim drawn behind the card.
  NodeDef frameAt = at;
  frameAt.name = at.name + "Today";
  // Sixteen more on each axis leaves a rim of 8 showing on every side of the card.
  frameAt.size = {at.size.x + 16, at.size.y + 16};
  GameObject* frame = Node(content, frameAt);
  Picture(frame, "rounded", colors::kGold, 40);
  frame->SetActive(false);
  view.TodayFrame = frame;

  GameObject* card = Node(content, at);
  Picture(card, "rounded", last ? Color::Rgb(0xfff4d6) : colors::kCard, 32);
  TermLabel(Node(card, {"DayName", {0, 1}, {1, 1}, {0, -36}, {-20, 56}}), "ui_daily_day",
            {.size = 36, .color = colors::kMuted}, {{"VALUE", std::to_string(day)}});
  const float iconSize = last ? 120 : 90;
  Picture(Node(card, {"Glow", kTopCentre, kTopCentre, {0, -128}, {iconSize * 1.6f, iconSize * 1.6f}}), "glow",
          Color::Rgb(0xffe27a, 0.7f));
  // With gems the icon moves left to make room for the gem beside it: at size 90 the two centres
  // are at -27 and 31.5. Without gems it stays in the middle.
  Picture(Node(card, {"Icon", kTopCentre, kTopCentre, {gems > 0 ? -iconSize * 0.3f : 0, -128}, {iconSize, iconSize}}),
          last ? "gift" : "coin", last ? colors::kRed : Color::White());
  if (gems > 0)
    Picture(
        Node(card, {"GemIcon", kTopCentre, kTopCentre, {iconSize * 0.35f, -140}, {iconSize * 0.8f, iconSize * 0.8f}}),
        "gem", Color::White());
  // The coins line moves up from 50 to 92 when a gems line has to fit beneath it.
  const float coinsY = gems > 0 ? 92 : 50;
  view.CoinsText =
      Label(Node(card, {"Coins", {0, 0}, {1, 0}, {0, coinsY}, {-16, 50}}), "", {.size = 34, .color = colors::kInk});
  if (gems > 0)
    Label(Node(card, {"Gems", {0, 0}, {1, 0}, {0, 42}, {-16, 46}}), "<sprite=1>" + std::to_string(gems),
          {.size = 34, .color = colors::kPurple});

  // Added to the card last, so that the tint and the tick lie over the icons and texts.
  GameObject* taken = FillNode(card, at.name + "Taken");
  Picture(taken, "rounded", Color::Rgb(0x1e9e55, 0.55f), 32);
  GameObject* tick = Node(taken, {"Tick", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {96, 96}});
  Picture(tick, "circle", colors::kGreen);
  Picture(Node(tick, {"Check", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60}}), "check", Color::White());
  taken->SetActive(false);
  view.TakenMark = taken;
  return view;
}

}  // namespace

void BuildDailyRewardPanelContents(GameObject* panel) {
  // Checked before anything is created, so a dialog without a content area gets no half-built
  // component.
  engine::Transform* found = panel ? panel->transform().Find("Window/Content") : nullptr;
  if (!found) {
    engine::Log::Warning("daily rewards: the daily-rewards dialog has no content area");
    return;
  }
  GameObject* content = found->gameObject();
  // The component sits on an object of its own, not under the panel, so hiding the dialog does not
  // switch it off.
  GameObject* holder = GameObject::Create("DailyRewards");
  auto* daily = holder->AddComponent<DailyRewards>();
  daily->View = panel;
  for (int32_t day = 1; day <= DailyRewardCalendar::kDays; ++day)
    daily->Days[static_cast<size_t>(day - 1)] = DayCell(content, day);

  // The bottom edge of the lower row, -620; the status line and the explanation hang 70 and 160
  // below it.
  const float below = -20 - 2 * kCellHeight - kGap;
  GameObject* status = Node(content, {"DailyRewardStatusText", kTopCentre, kTopCentre, {0, below - 70}, {860, 80}});
  daily->StatusText = TermLabel(status, "ui_daily_ready", {.size = 50, .color = colors::kInk}, {{"VALUE", "1"}});
  GameObject* info = Node(content, {"DailyRewardInfo", kTopCentre, kTopCentre, {0, below - 160}, {820, 100}});
  TermLabel(info, "ui_daily_info", {.size = 34, .color = colors::kMuted, .bold = false});
  info->GetComponent<engine::Text>()->wrap = true;

  // The button holds a Ref rather than the bare pointer, because the component lives on another
  // object and may be gone when the tap comes.
  GameObject* claim = ColorButton(content, {"DailyRewardClaimButton", {0.5f, 0}, {0.5f, 0}, {0, 80}, {460, 140}},
                                  colors::kGreen, [ref = engine::Ref<DailyRewards>(daily)] {
                                    if (DailyRewards* d = ref.Get()) d->Claim();
                                  });
  TermLabel(FillNode(claim, "Label", 10), "ui_claim", {.size = 56, .color = Color::White(), .shadow = true});
  daily->ClaimButton = claim->GetComponent<engine::Button>();

  if (GameUI* ui = GameUI::instance.Get()) ui->DailyRewardsInstance = holder;
}
