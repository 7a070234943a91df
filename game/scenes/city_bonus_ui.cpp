// The bonus parts of the main screen, in the main screen's house look.
#include "game/scenes/city_bonus_ui.h"

#include <string>

#include "engine/log.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/rewards/ad_button.h"
#include "game/rewards/ad_handler.h"
#include "game/rewards/airdrop_panel.h"
#include "game/rewards/claim_airdrop_reward.h"
#include "game/rewards/gift_bus_controller.h"
#include "game/rewards/reward_button.h"
#include "game/rewards/set_ad_source_on_click.h"
#include "game/rewards/subscription_ui.h"
#include "game/rewards/time_travel_row.h"
#include "game/rewards/welcome_back_ad_moment.h"
#include "game/scenes/city_ui_widgets.h"
#include "game/ui/buy_button.h"
#include "game/ui/game_ui.h"
#include "game/ui/pop_in.h"

namespace {

using namespace city_ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using State = GameUI::State;

constexpr Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kTopCentre{0.5f, 1};
constexpr int kVipGems = 10;

// The gifts: their dialog state, advertisement source, icon, colour,
// description and offer.
struct GiftDef {
  State state;
  AdHandler::SourceButton source;
  const char* icon;
  Color color;
  const char* info;
  void (GiftBusController::*offer)();
};
const GiftDef kGifts[] = {
    {State::GiftBus_Speed, AdHandler::SourceButton::GiftBus_Speed, "bolt", colors::kSky, "ui_gift_speed_info",
     &GiftBusController::Ad_SpeedBoost},
    {State::GiftBus_Ticket, AdHandler::SourceButton::GiftBus_Ticket, "coin", colors::kGold, "ui_gift_ticket_info",
     &GiftBusController::Ad_TicketBoost},
    {State::GiftBus_Capacity, AdHandler::SourceButton::GiftBus_Capacity, "person", colors::kGreen,
     "ui_gift_capacity_info", &GiftBusController::Ad_CapacityBoost},
};

// The offers of the time-travel panel, top to bottom.
struct TravelDef {
  int32_t seconds;
  bool watch;
  int32_t gems;
};
const TravelDef kTravels[] = {{180, true, 0}, {1800, false, 10}, {7200, false, 30}};

GameObject* Find(const char* name) {
  GameObject* o = GameObject::FindIncludingInactive(name);
  if (!o) engine::Log::Warning("bonus panels: no \"", name, "\" in the scene");
  return o;
}

// The content area of a dialog panel the main screen framed.
GameObject* DialogContent(const char* state) {
  GameObject* content = Descendant(Find(state), "Content");
  if (!content) engine::Log::Warning("bonus panels: dialog \"", state, "\" has no content area");
  return content;
}

void CloseDialog() {
  if (GameUI::instance) GameUI::instance->DialogClose();
}

// An orange advertisement button with a video icon and a label, tied to
// advertisement readiness and telling the handler where it came from.
GameObject* WatchButton(GameObject* parent, const NodeDef& d, const char* term, AdHandler::SourceButton source,
                        std::function<void()> onClick) {
  GameObject* o = ColorButton(parent, d, colors::kOrange, std::move(onClick));
  Picture(Node(o, {"Video", {0, 0.5f}, {0, 0.5f}, {70, 0}, {76, 76}}), "video", Color::White());
  TermLabel(Node(o, {"Label", {0, 0}, {1, 1}, {40, 0}, {-110, -16}}), term,
            {.size = 52, .color = Color::White(), .shadow = true});
  o->AddComponent<AdButton>();
  o->AddComponent<SetAdSourceOnClick>()->ThisButtonShowsAdFor = source;
  return o;
}

// ------------------------------------------------------------------ HUD

// The count-down panels of the gift boosts, in a row under the level-up
// button. Their children are in the order the controller expects: text,
// then the speed, ticket and capacity icons.
void GiftCountdowns(GameObject* canvas) {
  for (int i = 0; i < 3; ++i) {
    const NodeDef d{
        "GiftBoostPanel" + std::to_string(i), kTopCentre, kTopCentre, {-220.0f + 220.0f * i, -400}, {200, 80}};
    GameObject* panel = Node(canvas, d);
    Picture(panel, "pill", colors::kHudPill);
    Label(Node(panel, {"Count", {0, 0}, {1, 1}, {36, 0}, {-90, -8}}), "60",
          {.size = 44, .color = Color::White(), .shadow = true});
    const struct {
      const char* name;
      const char* sprite;
      Color color;
    } icons[] = {{"SpeedIcon", "bolt", colors::kSky},
                 {"TicketIcon", "coin", Color::White()},
                 {"CapacityIcon", "person", colors::kGreen}};
    for (const auto& icon : icons)
      Picture(Node(panel, {icon.name, {0, 0.5f}, {0, 0.5f}, {44, 0}, {60, 60}}), icon.sprite, icon.color);
    panel->SetActive(false);
  }
}

// The plane button (it opens the airdrop dialog) and the arrow that points
// at it until the first airdrop is claimed.
void PlaneButton(GameObject* canvas) {
  MakePanelButton(canvas, {"PlaneButton", kTopRight, kTopRight, {-100, -1120}, {136, 136}}, "gift", colors::kSky,
                  State::AirdropPanel);
  GameObject* arrow = Node(canvas, {"TutorialArrow", kTopRight, kTopRight, {-250, -1120}, {110, 110}});
  Picture(arrow, "arrow", colors::kGold);
  engine::Tween::Scale(arrow->transform(), 1.18f, 0.45f)
      .SetEase(engine::Ease::InOutQuad)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetRealTime();
}

void SideButtons(GameObject* canvas) {
  MakePanelButton(canvas, {"TimeTravelButton", kTopLeft, kTopLeft, {100, -1080}, {136, 136}}, "clock", colors::kSky,
                  State::TimeTravelPanel);
  IconButton(canvas, {"VIPButton", kTopLeft, kTopLeft, {100, -1250}, {136, 136}}, "gem", colors::kPurple, [] {
    if (GameObject* panel = GameObject::FindIncludingInactive("VIPPanel")) panel->SetActive(true);
    if (SubscriptionUI* vip = SubscriptionUI::instance.Get()) vip->UpdateState();
  });
}

// ------------------------------------------------------------------ dialogs

void GiftContent(const GiftDef& gift) {
  GameObject* content = DialogContent(std::string(GameUI::StateName(gift.state)).c_str());
  if (!content) return;
  Picture(Node(content, {"Glow", kTopCentre, kTopCentre, {0, -170}, {360, 360}}), "glow", Color::Rgb(0xffffff, 0.9f));
  Picture(Node(content, {"Picture", kTopCentre, kTopCentre, {0, -170}, {200, 200}}), gift.icon, gift.color);
  GameObject* info = Node(content, {"Info", kTopCentre, kTopCentre, {0, -400}, {780, 150}});
  TermLabel(info, gift.info, {.size = 46, .color = colors::kInk});
  info->GetComponent<engine::Text>()->wrap = true;
  WatchButton(content, {"GiftWatchButton", {0.5f, 0}, {0.5f, 0}, {0, 90}, {480, 140}}, "ui_watch", gift.source,
              [offer = gift.offer] {
                CloseDialog();
                if (GiftBusController* gifts = GiftBusController::instance.Get()) (gifts->*offer)();
              });
}

// One offer row of the time-travel panel. Its buttons carry the row's
// number, so scripts can tell them from the other rows' and dialogs'.
void TravelRow(GameObject* list, const TravelDef& def, int index) {
  // The texts sit between the clock (x 25-115) and the price button (from x
  // 480): "120 minutes of profit" at its smallest readable size needs the
  // whole column, and must not run under the button.
  constexpr float kTextColumnX = 297, kTextColumnWidth = 344;
  GameObject* card = Node(
      list,
      {"TimeTravelRow" + std::to_string(index), kTopCentre, kTopCentre, {0, -210.0f - 222.0f * index}, {800, 200}});
  Picture(card, "rounded", colors::kCard, 40);
  Picture(Node(card, {"Icon", {0, 0.5f}, {0, 0.5f}, {70, 0}, {90, 90}}), "clock", colors::kSky);
  auto* row = card->AddComponent<TimeTravelRow>();
  row->TravelInSeconds = def.seconds;
  row->GemCost = def.gems;
  row->watchAdToBuy = def.watch;
  row->TravelDurationText =
      TermLabel(Node(card, {"TravelDurationText", {0, 0.5f}, {0, 0.5f}, {kTextColumnX, 40}, {kTextColumnWidth, 60}}),
                "ui_time_travel_duration", {.size = 36, .color = colors::kMuted}, {{"VALUE", ""}});
  row->TravelProfitText =
      Label(Node(card, {"TravelProfitText", {0, 0.5f}, {0, 0.5f}, {kTextColumnX, -30}, {kTextColumnWidth, 70}}), "",
            {.size = 54, .color = colors::kGreenDark});
  const NodeDef buttonAt{"", {1, 0.5f}, {1, 0.5f}, {-175, 0}, {290, 130}};

  NodeDef watchAt = buttonAt;
  watchAt.name = "TimeTravelWatchButton" + std::to_string(index);
  RewardButton* watch = MakeRewardButton(card, watchAt);
  // The row asks for its own advertisement (placement "bonus_3min", with the
  // cooldown); the reward button only carries and shows the amount.
  watch->noAds = true;
  auto* watchButton = watch->GetComponent<engine::Button>();
  watchButton->onClick.Remove(watch);
  watchButton->onClick.Add(watchButton, CloseDialog);
  watch->gameObject()->AddComponent<AdButton>();
  watch->gameObject()->AddComponent<SetAdSourceOnClick>()->ThisButtonShowsAdFor = AdHandler::SourceButton::TimeTravel;
  row->WatchButton = watch;

  NodeDef cooldownAt = buttonAt;
  cooldownAt.name = "TimeTravelCooldownText" + std::to_string(index);
  // The row shows and hides the label's own object.
  GameObject* cooldown = Node(card, cooldownAt);
  row->CooldownText = Label(cooldown, "", {.size = 56, .color = colors::kMuted});
  cooldown->SetActive(false);

  NodeDef buyAt = buttonAt;
  buyAt.name = "TimeTravelBuyButton" + std::to_string(index);
  GameObject* buy = ColorButton(card, buyAt, colors::kPurple, nullptr);
  auto* gems = buy->AddComponent<BuyButton>();
  gems->currency = BuyButton::Currency::Gems;
  gems->showCoinSprite = true;
  gems->canBuySprite = {"rounded", colors::kPurple};
  gems->canNotBuySprite = {"rounded", colors::kLocked};
  gems->_text = Label(FillNode(buy, "Price", 12), "", {.size = 54, .color = Color::White(), .shadow = true});
  gems->buyMethod = [ref = engine::Ref<TimeTravelRow>(row)] {
    if (TimeTravelRow* r = ref.Get()) r->PayTravelProfit();
    CloseDialog();  // the coins fly over the city, not under the dialog
  };
  row->BuyButton = gems;
}

void TimeTravelContent() {
  GameObject* content = DialogContent("TimeTravelPanel");
  if (!content) return;
  GameObject* info = Node(content, {"Info", kTopCentre, kTopCentre, {0, -50}, {800, 100}});
  TermLabel(info, "ui_time_travel_info", {.size = 38, .color = colors::kInk});
  info->GetComponent<engine::Text>()->wrap = true;
  int index = 0;
  for (const TravelDef& def : kTravels) TravelRow(content, def, index++);
}

// The airdrop dialog is the main screen's; the choice of claim button and
// the plane's cooldown come from here.
void AirdropParts() {
  GameObject* panel = Find("AirdropPanel");
  if (!panel) return;
  GameObject* free = Descendant(panel, "AirdropFreeButton");
  GameObject* ad = Descendant(panel, "AirdropRewardButton");
  auto* choice = panel->AddComponent<AirdropPanel>();
  choice->FreeButton = free;
  choice->AdButton = ad;
  if (free) free->AddComponent<ClaimAirdropReward>()->isTutorialRewardButton = true;
  // The advertisement button carries its readiness and source from the dialog.
  if (ad) ad->AddComponent<ClaimAirdropReward>();
}

void WelcomeBackParts() {
  if (GameObject* panel = Find("WelcomeBackPanel")) panel->AddComponent<WelcomeBackAdMoment>();
}

// ------------------------------------------------------------------ VIP

// The VIP panel: its own layer over the dialogs, opened by the VIP button.
void VipPanel() {
  GameObject* canvas = GameObject::Create("BonusCanvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>()->sortingOrder = 21;
  GameObject* panel = FillNode(canvas, "VIPPanel");
  Picture(panel, "rect", Color::Rgb(0x0a1424, 0.62f))->raycastTarget = true;
  const NodeDef cardDef{"Window", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {860, 900}};
  DropShadow(panel, cardDef, 64)->AddComponent<PopIn>();
  GameObject* card = Node(panel, cardDef);
  Picture(card, "rounded", colors::kSheet, 64);
  card->AddComponent<PopIn>();
  Picture(Node(card, {"Header", {0, 1}, {1, 1}, {0, -90}, {0, 180}}), "rounded", colors::kPurple, 64);
  Picture(Node(card, {"HeaderBand", {0, 1}, {1, 1}, {0, -150}, {0, 60}}), "rect", colors::kPurple);
  Picture(Node(card, {"Icon", {0, 1}, {0, 1}, {100, -90}, {96, 96}}), "gem", Color::White());
  TermLabel(Node(card, {"Title", {0, 1}, {1, 1}, {0, -90}, {-360, 110}}), "ui_vip",
            {.size = 64, .color = Color::White(), .shadow = true});
  GameObject* close = ColorButton(
      card, {"CloseButton", {1, 1}, {1, 1}, {-30, -30}, {110, 110}}, colors::kRed,
      [ref = engine::Ref<GameObject>(panel)] {
        if (GameObject* p = ref.Get()) p->SetActive(false);
      },
      "circle");
  Picture(FillNode(close, "Cross", 28), "cross", Color::White());

  GameObject* rewards = Node(card, {"VIPRewards", kTopCentre, kTopCentre, {0, -330}, {600, 220}});
  Picture(Node(rewards, {"Glow", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {320, 320}}), "glow", Color::Rgb(0xd6b4ff, 0.9f));
  Picture(Node(rewards, {"Gem", {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, 0}, {170, 170}}), "gem", Color::White());
  Label(Node(rewards, {"Count", {0.5f, 0.5f}, {0.5f, 0.5f}, {110, 0}, {180, 110}}), "x" + std::to_string(kVipGems),
        {.size = 72, .color = colors::kPurple});
  GameObject* info = Node(card, {"Info", kTopCentre, kTopCentre, {0, -510}, {760, 90}});
  TermLabel(info, "ui_vip_info", {.size = 42, .color = colors::kInk});
  info->GetComponent<engine::Text>()->wrap = true;
  Label(Node(card, {"remainingTimeText", {0.5f, 0}, {0.5f, 0}, {0, 250}, {600, 90}}), "",
        {.size = 60, .color = colors::kInk});
  // Claiming closes the panel, so the gems are seen flying into the meter.
  GameObject* claim = ColorButton(card, {"VIPClaimButton", {0.5f, 0}, {0.5f, 0}, {0, 100}, {420, 130}}, colors::kGreen,
                                  [ref = engine::Ref<GameObject>(panel)] {
                                    if (SubscriptionUI* vip = SubscriptionUI::instance.Get())
                                      vip->ClaimReward(kVipGems);
                                    if (GameObject* p = ref.Get()) p->SetActive(false);
                                  });
  TermLabel(FillNode(claim, "Label", 10), "ui_claim", {.size = 56, .color = Color::White(), .shadow = true});
  claim->SetActive(false);
  panel->SetActive(false);
}

}  // namespace

void BuildBonusPanels(GameObject* canvasRoot) {
  if (!canvasRoot) {
    engine::Log::Warning("bonus panels: no main screen canvas; the bonus buttons are left out");
  } else {
    GiftCountdowns(canvasRoot);
    PlaneButton(canvasRoot);
    SideButtons(canvasRoot);
  }
  for (const GiftDef& gift : kGifts) GiftContent(gift);
  TimeTravelContent();
  AirdropParts();
  WelcomeBackParts();
  VipPanel();
}
