/*
 * Adds the reward labels that float over the street, the contents of the courier's dialog and the
 * bank's collect display. One label canvas is made first and handed to both halves, which hang
 * their bubbles on it through a world anchor that tracks a target object. Clicks in the dialog go
 * to a single RewardManager, while the courier and his bubble ask GameUI to open that dialog. The
 * courier, the dialog panel and the bank are looked up rather than created, so they have to exist
 * before this runs; a part whose object is absent is left out.
 */
#include "game/scenes/city_street_rewards.h"

#include <string>

#include "engine/log.h"
#include "engine/particle_effect.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/presentation/active_duration.h"
#include "game/presentation/sine_wave_scale.h"
#include "game/presentation/world_anchor.h"
#include "game/rewards/reward_manager.h"
#include "game/rewards/reward_panel.h"
#include "game/rewards/set_ad_source_on_click.h"
#include "game/scenes/city_ui_widgets.h"
#include "game/scenes/city_world_parts.h"
#include "game/simulation/courier.h"
#include "game/ui/game_ui.h"

namespace {

using city_ui::NodeDef;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace colors = city_ui::colors;

// The free offer waits for the first two minutes of a scene, as
// interstitials do (the courier's first visit comes before that).
constexpr float kFreeOfferAfter = 120;
constexpr float kPopUpSeconds = 1.6f;

// Inactive objects are searched as well, since a dialog or building may be switched off at build
// time. A miss is logged and returns null, so callers must check the result.
GameObject* Named(const std::string& name) {
  GameObject* o = GameObject::FindIncludingInactive(name);
  if (!o) engine::Log::Warning("street rewards: no \"", name, "\" in the scene");
  return o;
}

// Looks at direct children only and returns the first with that name. A null parent gives null, so
// lookups can be nested, as in Child(Child(panel, "Window"), "Content"), with one check at the
// end.
GameObject* Child(GameObject* parent, const std::string& name) {
  if (!parent) return nullptr;
  for (engine::Transform* c : parent->transform().children())
    if (c->gameObject()->name == name) return c->gameObject();
  return nullptr;
}

// A layer of labels over the world, under the main screen.
GameObject* LabelCanvas(engine::Canvas** out) {
  GameObject* canvas = GameObject::Create("StreetRewardLabels");
  canvas->AddComponent<engine::RectTransform>();
  auto* cv = canvas->AddComponent<engine::Canvas>();
  cv->sortingOrder = 2;
  *out = cv;
  return canvas;
}

// Content kept over `target` in the world and shown while it is active.
GameObject* Over(GameObject* canvas, engine::Canvas* cv, const std::string& name, GameObject* target, Vec3 offset,
                 Vec2 size) {
  GameObject* anchor = city_ui::Node(canvas, {name, {0, 0}, {0, 0}, {0, 0}, size});
  auto* follow = anchor->AddComponent<WorldAnchor>();
  follow->target = target;
  follow->worldOffset = offset;
  follow->canvas = cv;
  // The content is a separate child so that hiding it leaves the anchor, and the WorldAnchor on
  // it, active to show it again. It is returned switched off, so whatever callers add beneath it
  // is set up before it first appears.
  GameObject* content = city_ui::FillNode(anchor, "Content");
  follow->content = content;
  content->SetActive(false);
  return content;
}

// Returns the object it was given, so it can wrap the call that creates a button.
GameObject* Pulse(GameObject* o) {
  auto* pulse = o->AddComponent<SineWaveScale>();
  pulse->speed = 5;
  pulse->scaleFactor = 0.08f;
  return o;
}

// A burst of coins in the world, replayed each time it is shown.
GameObject* CoinBurst(GameObject* parent, const std::string& name, Vec3 at) {
  // Created inactive: with playOnEnable set, an active object could start its burst before the
  // colour and count are in place. The 1.2 s lifetime slightly outlasts the 1.1 s effect, so the
  // coins are not cut off.
  GameObject* o = engine::kit::Empty(parent, name, at, false);
  auto* fx = o->AddComponent<engine::ParticleEffect>();
  fx->playOnEnable = true;
  fx->color = Color::Rgb(0xFFD23F);
  fx->count = 18;
  fx->spread = 2.8f;
  fx->size = 0.45f;
  fx->duration = 1.1f;
  o->AddComponent<ActiveDuration>()->Lifetime = 1.2f;
  return o;
}

// ------------------------------------------------------------------ courier

// An offer of the courier's panel: its icon and the amount the manager writes.
engine::Button* OfferButton(GameObject* parent, const NodeDef& d, Color color, const char* icon, const char* amountName,
                            engine::Text** amount) {
  // The amount label stretches with its button and its size is a difference from it: on a 560 by
  // 140 button it is 450 by 124, shifted 40 to the right to leave room for the icon.
  GameObject* b = city_ui::ColorButton(parent, d, color, nullptr, "rounded", 36);
  city_ui::Picture(city_ui::Node(b, {"Icon", {0, 0.5f}, {0, 0.5f}, {70, 0}, {76, 76}}), icon, Color::White());
  *amount = city_ui::Label(city_ui::Node(b, {amountName, {0, 0}, {1, 1}, {40, 0}, {-110, -16}}), "",
                           {.size = 50, .color = Color::White(), .shadow = true});
  return b->GetComponent<engine::Button>();
}

// Builds the dialog's contents and fills in the manager's button, counter and panel fields. It
// expects a manager that is not awake yet. Without a content area it returns early and none of
// those fields are set.
void CourierPanel(RewardManager& m, GameObject* panel) {
  GameObject* content = Child(Child(panel, "Window"), "Content");
  if (!content) {
    engine::Log::Warning("street rewards: the courier's dialog has no content area");
    return;
  }
  city_ui::Picture(city_ui::Node(content, {"Glow", {0.5f, 1}, {0.5f, 1}, {0, -140}, {320, 320}}), "glow",
                   Color::Rgb(0xffe27a, 0.9f));
  city_ui::Picture(city_ui::Node(content, {"Bag", {0.5f, 1}, {0.5f, 1}, {0, -140}, {190, 190}}), "gift",
                   colors::kGreen);
  GameObject* info = city_ui::Node(content, {"CourierInfo", {0.5f, 1}, {0.5f, 1}, {0, -330}, {800, 140}});
  city_ui::TermLabel(info, "ui_courier_info", {.size = 46, .color = colors::kInk});
  info->GetComponent<engine::Text>()->wrap = true;
  engine::Text* adAmount = nullptr;
  engine::Text* freeAmount = nullptr;
  m.ad = OfferButton(content, {"CourierAdButton", {0.5f, 0}, {0.5f, 0}, {0, 250}, {560, 140}}, colors::kOrange, "video",
                     "CourierAdAmount", &adAmount);
  // The free button gets a wrapper of its own, so the whole offer can be shown or hidden through
  // one object while the manager keeps its reference to the button inside.
  GameObject* freeOffer = city_ui::Node(content, {"CourierFreeOffer", {0.5f, 0}, {0.5f, 0}, {0, 80}, {560, 140}});
  m.free = OfferButton(freeOffer, {"CourierFreeButton", {0, 0}, {1, 1}, {0, 0}, {0, 0}}, colors::kGreen, "gift",
                       "CourierFreeAmount", &freeAmount);
  freeOffer->SetActive(false);
  m.counterAd = adAmount;
  m.counterFree = freeAmount;
  m.RewardPanel = panel;
  // The gate sits on the manager's object, not on the dialog, so it does not depend on the dialog
  // being open. Despite its field's name, interstitialPanel receives the free offer here.
  auto* gate = m.gameObject()->AddComponent<RewardPanel>();
  gate->timer = kFreeOfferAfter;
  gate->interstitialPanel = freeOffer;

  m.ad->gameObject()->AddComponent<SetAdSourceOnClick>()->ThisButtonShowsAdFor = AdHandler::SourceButton::RewardPanel;
  // The click handlers hold this reference instead of a raw pointer and resolve it at each click;
  // if it yields null, the click does nothing.
  const engine::Ref<RewardManager> ref(&m);
  m.ad->onClick.Add(m.ad.Get(), [ref] {
    if (RewardManager* r = ref.Get()) r->ShowRewardedVideo();
  });
  m.free->onClick.Add(m.free.Get(), [ref] {
    if (RewardManager* r = ref.Get()) r->ClaimFree();
  });
  // The frame's close button closes the dialog; here it also sends the courier home.
  if (GameObject* close = Child(Child(panel, "Window"), "CloseButton"))
    if (auto* button = close->GetComponent<engine::Button>())
      button->onClick.Add(button, [ref] {
        if (RewardManager* r = ref.Get()) r->CloseButton();
      });
}

// The bubble over the courier while he brings a reward.
// The bubble over the courier while he brings a reward; it and the courier
// himself open his panel.
void CourierBubble(GameObject* canvas, engine::Canvas* cv, Courier& courier) {
  // The marker starts inactive and the bubble follows it, so switching the marker on is what
  // brings the bubble up. Their heights add: 2.3 for the marker plus 1.6 for the anchor puts the
  // bubble 3.9 above the courier's origin.
  GameObject* marker = engine::kit::Empty(courier.gameObject(), "RewardMarker", {0, 2.3f, 0}, false);
  courier.RewardMarker = marker;
  auto open = [] {
    // Opens the dialog only from the main state, so a tap made while another panel is up does not
    // replace it.
    if (GameUI* ui = GameUI::instance.Get(); ui && ui->CurrentState == GameUI::State::Main)
      ui->OpenDialogPanel(GameUI::State::RewardPanel);
  };
  courier.onTapped = open;
  GameObject* content = Over(canvas, cv, "CourierRewardAnchor", marker, {0, 1.6f, 0}, {150, 150});
  Pulse(city_ui::IconButton(content, {"CourierRewardButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {130, 130}}, "gift",
                            colors::kGreen, open));
}

// The manager is created and woken even when the courier or the dialog is not found; only the
// bubble and coin burst, or the dialog's wiring, are then skipped.
void AddCourier(GameObject* canvas, engine::Canvas* cv) {
  GameObject* o = GameObject::Create("RewardManager");
  o->SetActive(false);  // wired before it wakes
  auto* manager = o->AddComponent<RewardManager>();
  Courier* courier = Courier::instance.Get();
  if (courier) {
    CourierBubble(canvas, cv, *courier);
    manager->effect = CoinBurst(courier->gameObject(), "CourierRewardEffect", {0, 2.4f, 0});
  } else {
    engine::Log::Warning("street rewards: no courier in the scene");
  }
  // The dialog is found by the name GameUI gives its state, so the scene object's name must match
  // StateName exactly.
  if (GameObject* panel = Named(std::string(GameUI::StateName(GameUI::State::RewardPanel))))
    CourierPanel(*manager, panel);
  o->SetActive(true);
}

// ------------------------------------------------------------------ bank

void BankParts(GameObject* canvas, engine::Canvas* cv) {
  GameObject* bank = Named("BankBuilt");
  if (!bank) return;
  // On the bank's front, below the main screen's top bar.
  GameObject* content = Over(canvas, cv, "BankAnchor", bank, {0, 3.4f, -2.2f}, {220, 220});
  GameObject* track = city_ui::Node(content, {"BankFillTrack", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {170, 30}});
  city_ui::Picture(track, "pill", Color::Rgb(0x1D3557, 0.85f));
  GameObject* fill = city_ui::FillNode(track, "BankFill", 5);
  engine::Image* bar = city_ui::Picture(fill, "pill", colors::kGold);
  // A filled image draws only the share given by fillAmount, so the bar starts out empty.
  bar->type = engine::Image::Type::Filled;
  bar->fillAmount = 0;
  // No click handler is passed for this button. It shares the bar's centre and, at 150 wide,
  // leaves 10 units of the 170-wide track showing on either side before the pulse scales it.
  GameObject* button = Pulse(city_ui::IconButton(
      content, {"BankCollectButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 150}}, "coin", colors::kGold, nullptr));
  button->SetActive(false);
  GameObject* popUp = city_ui::Node(content, {"BankPopUp", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -115}, {380, 90}});
  city_ui::Picture(popUp, "pill", Color::Rgb(0x10233f, 0.82f));
  city_ui::Label(city_ui::FillNode(popUp, "BankPopUpText", 8), "",
                 {.size = 52, .color = colors::kGold, .shadow = true});
  popUp->AddComponent<ActiveDuration>()->Lifetime = kPopUpSeconds;
  popUp->SetActive(false);
  // Replayed by the bank's collect (off and on again); the burst ends on its own.
  auto* money = engine::kit::Empty(bank, "BankMoneyParticle", {0, 5, 0}, false)->AddComponent<engine::ParticleEffect>();
  // The object was created inactive, so playOnEnable cannot fire before the remaining settings are
  // made.
  money->playOnEnable = true;
  money->color = Color::Rgb(0xFFD23F);
  money->count = 24;
  money->spread = 3;
  money->size = 0.5f;
  money->duration = 1.2f;
}

}  // namespace

// The argument is ignored: the same objects are built whatever number is passed. LabelCanvas must
// come first, because it sets the canvas pointer the other two calls use.
void BuildStreetRewards(int) {
  engine::Canvas* cv = nullptr;
  GameObject* canvas = LabelCanvas(&cv);
  AddCourier(canvas, cv);
  BankParts(canvas, cv);
}
