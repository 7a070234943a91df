/*
 * Runs the boosts, streaks and discount from Update, on state that the boosts keep in the shared
 * BoostModel. A grant only adds time and raises a counter; a later streak update pays the prize,
 * starts the lock and, once the lock has run out, clears the streak. Awake reads the lock starts
 * back from the preferences, so a lock carries over from one manager to the next. Buildings,
 * prices and free upgrades are reached through RewardEvents, not by direct calls.
 */
#include "game/rewards/boost_manager.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/localization/localized_text.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/services/ad_network.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/boost_model.h"
#include "game/core/date_time.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/new_game_data_model.h"
#include "game/core/screen_events.h"
#include "game/core/time_format.h"
#include "game/feedback/ui_sound_manager.h"
#include "game/rewards/ad_button.h"
#include "game/rewards/ad_handler.h"
#include "game/rewards/ad_unit_controller.h"
#include "game/rewards/coin_spawner.h"
#include "game/rewards/reward_events.h"

namespace {

// Null while no game data or boost model exists. Grants are then dropped, and Update still sets
// the clock and runs the discount.
BoostModel* Boosts() {
  NewGameDataModel* data = LiveGameData::Get();
  return data && data->Boosts ? data->Boosts.get() : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
  // Called every frame for many objects, so the active state is written only when it changes.
  if (engine::GameObject* o = object.Get(); o && o->activeSelf() != show) o->SetActive(show);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->text = text;
}

// A fixed text, written every frame while nothing runs: no string is built for it.
void SetText(const engine::Ref<engine::Text>& label, std::string_view text) {
  if (engine::Text* t = label.Get(); t && t->text != text) t->text = text;
}

void SetSlider(const engine::Ref<engine::Slider>& slider, float value) {
  // The slider is display only here; writing it must not fire its change listeners as a drag
  // would.
  if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(value);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
  if (engine::Button* b = button.Get()) b->interactable = interactable;
}

// `known` keeps the part found last, good while it still stands on the
// button's object.
void EnableAdButton(const engine::Ref<engine::Button>& button, engine::Ref<AdButton>& known, bool enabled) {
  engine::Button* b = button.Get();
  if (!b) return;
  AdButton* ad = known.Get();
  // An empty cache, or a button reference now pointing at another object, forces a new lookup. A
  // button without an AdButton is therefore searched on every call.
  if (!ad || ad->gameObject() != b->gameObject()) {
    ad = b->GetComponent<AdButton>();
    known = ad;
  }
  if (ad) ad->SetEnabled(enabled);
}

// The tick count stored under "ProfitTime" / "SpeedTime"; absent, empty or
// unreadable text reads as 0 (a lock with no start, which ends at its first check).
uint64_t ReadTicks(const char* key) {
  const std::string text = engine::PlayerPrefs::GetString(key);
  if (text.empty()) return 0;
  uint64_t value = 0;
  for (char c : text) {
    // The limit is tested before multiplying, so value * 10 + 9 still fits in 64 bits. Signs,
    // spaces and separators make the whole text unreadable.
    if (c < '0' || c > '9' || value > (UINT64_MAX - 9) / 10) {
      engine::Log::Warning("BoostManager: unreadable lock start under ", key, ": \"", text, "\"; read as 0");
      return 0;
    }
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return value;
}

void RefreshBuildings() { RewardEvents::OnBuildingsChanged.Invoke(); }

void RefreshCosts() { RewardEvents::OnPricesChanged.Invoke(); }

void RewardMessage(const char* term, ScreenEvents::RewardIcon icon) { ScreenEvents::OnRewardTerm.Invoke(term, icon); }

// The completion runs in either case, with false when there is no controller, so callers need no
// separate failure path.
void RequestAd(const char* placement, std::function<void(bool)> completion) {
  if (AdUnitController* ads = AdUnitController::Instance())
    ads->ShowRewardedAd(placement, completion);
  else
    completion(false);
}

}  // namespace

uint64_t BoostManager::CurrentTicks() {
  if (NowTicks) return NowTicks();
  const int64_t ticks = DateTime::Now().Ticks;
  return ticks > 0 ? static_cast<uint64_t>(ticks) : 0;
}

void BoostManager::Awake() {
  // The first manager to wake becomes the shared instance. A later one leaves it in place, and its
  // OnDestroy then leaves both the instance and the clock alone.
  if (!instance) {
    instance = this;
    isInstance_ = true;
  }
  profitBoostStartTime = ReadTicks("ProfitTime");
  speedBoostStartTime = ReadTicks("SpeedTime");
  BoostModel* b = Boosts();
  if (!b) return;
  // A counter loaded as 6 means the prize was already paid. Setting the flag resumes the lock from
  // the stored start; without it, the next streak update would pay the prize again.
  if (b->ProfitBoostCounter > kStreakLength - 1) {
    wonBoostProfit = true;
    for (auto& m : CounterPoints) Show(m, true);
  }
  if (b->SpeedBoostCounter > kStreakLength - 1) {
    wonBoostSpeed = true;
    for (auto& m : SpeedBoostCounterPoints) Show(m, true);
  }
}

// The clock is the manager's while it lives; a scene without one (a
// mini-game) must not inherit a doubled clock from the city it came from.
void BoostManager::OnDestroy() {
  if (!isInstance_) return;
  instance.Clear();
  isInstance_ = false;
  engine::Time::SetTimeScale(1);
}

// ------------------------------------------------------------------ grants

void BoostManager::Granted() {
  if (engine::GameObject* effect = ProfitBoostClaimEffect.Get()) effect->SetActive(true);
  UI_SoundManager::Play(UISound::LevelUp);
}

// Time above the cap is lost: 40000 s plus 7200 s is stored as 43200 s. The counter stops at 6, so
// grants made during a lock extend the boost without counting toward the next streak.
void BoostManager::AddProfitBoost(float seconds) {
  BoostModel* b = Boosts();
  if (!b) return;
  Granted();
  b->ProfitBoostDuration = std::min(b->ProfitBoostDuration + seconds, kMaxBoostTime);
  RefreshBuildings();
  b->ProfitBoostCounter = std::min(b->ProfitBoostCounter + 1, kStreakLength);
}

// The stored time is capped at 12 hours like the profit boost; the 1500 s scale limits only the
// display and its button.
void BoostManager::AddSpeedBoost(float seconds) {
  BoostModel* b = Boosts();
  if (!b) return;
  Granted();
  b->SpeedBoostDuration = std::min(b->SpeedBoostDuration + seconds, kMaxBoostTime);
  RefreshBuildings();
  b->SpeedBoostCounter = std::min(b->SpeedBoostCounter + 1, kStreakLength);
}

void BoostManager::WatchAdFor3HrsBoost() {
  if (AdHandler* h = AdHandler::instance.Get()) h->ShowRewardedAdForProfitBoost();
}

void BoostManager::SpeedWatchAdFor3HrsBoost() {
  if (AdHandler* h = AdHandler::instance.Get()) h->ShowRewardedAdForSpeedBoost();
}

// ------------------------------------------------------------------ frame

void BoostManager::Update() {
  BoostModel* b = Boosts();
  // Set before the null check, so a scene without boost data runs at normal speed. The countdown
  // comes later, so the frame in which the boost ends still asks for the doubled clock.
  engine::Time::SetTimeScale(b && b->SpeedBoostDuration > 0 ? 2.0f : 1.0f);
  UpdateHalfCost();
  if (!b) return;
  const float realDelta = engine::Time::unscaledDeltaTime();

  if (b->ProfitBoostDuration > 0) {
    b->ProfitBoostDuration -= realDelta;
    Show(profitTimes, true);
  }
  if (b->ProfitBoostDuration == 0) Show(profitTimes, false);
  // With 0.010 s left and a frame of 0.016 s the remainder is -0.006. It is set to 0 and announced
  // once, and the check above hides profitTimes on the next frame.
  if (b->ProfitBoostDuration < 0) {
    b->ProfitBoostDuration = 0;
    RefreshBuildings();
  }

  if (b->SpeedBoostDuration > 0) b->SpeedBoostDuration -= realDelta;
  if (b->SpeedBoostDuration < 0) {
    b->SpeedBoostDuration = 0;
    RefreshBuildings();
  }

  // The profit streak is advanced only inside this call, so its prize, its lock start and its lock
  // end wait until the panel is open. The speed streak is advanced every frame.
  if (ScreenEvents::IsOpen("ProfitBoostPanel")) UpdateProfitPanel(*b);
  UpdateSpeedDisplay(*b);
}

void BoostManager::UpdateProfitPanel(BoostModel& b) {
  SetText(RemainingProfitBoostTimeText,
          b.ProfitBoostDuration > 0 ? TimeFormat::FormatTime(b.ProfitBoostDuration) : "0s");
  // Grants cap at the maximum, so only a state loaded above it shows "maxed".
  const bool maxed = b.ProfitBoostDuration > kMaxBoostTime;
  const char* term = maxed ? "maxed" : "add_2_hours";
  // Every frame while the panel is open: translate only when the term changes.
  if (engine::LocalizedText* label = AddProfitBoostButtonText.Get(); label && label->term() != term)
    label->SetTerm(term);
  EnableAdButton(AddProfitBoostButton, profitAd_, !maxed);
  if (maxed) SetInteractable(AddProfitBoostButton, false);
  SetSlider(RemainingProfitBoostProgress, b.ProfitBoostDuration / kMaxBoostTime);
  UpdateStreak(ProfitStreak(b));
}

void BoostManager::UpdateSpeedDisplay(BoostModel& b) {
  if (b.SpeedBoostDuration > 0) {
    const std::string left = TimeFormat::FormatTime(b.SpeedBoostDuration);
    SetText(RemainingSpeedBoostTimeText, left);
    SetText(SpeedBoostTimeText, left);
  } else {
    // The explicit view picks the overload that writes only on a change; a bare literal would be
    // ambiguous between the two SetText functions.
    SetText(RemainingSpeedBoostTimeText, std::string_view("0s"));
  }
  Show(SpeedBoostObject, b.SpeedBoostDuration > 0);
  // Past 1500 s the slider is full and the button is switched off until the boost has run down to
  // the scale again.
  if (b.SpeedBoostDuration > kMaxSpeedBoostTime) {
    EnableAdButton(AddSpeedBoostButton, speedAd_, false);
    SetInteractable(AddSpeedBoostButton, false);
  } else {
    EnableAdButton(AddSpeedBoostButton, speedAd_, true);
  }
  SetSlider(RemainingSpeedBoostProgress, b.SpeedBoostDuration / kMaxSpeedBoostTime);
  UpdateStreak(SpeedStreak(b));
}

// ------------------------------------------------------------------ streaks

BoostManager::Streak BoostManager::ProfitStreak(BoostModel& b) {
  return {&b.ProfitBoostCounter, &b.ProfitBoostDuration, &profitBoostStartTime, &wonBoostProfit,
          &CounterPoints,        &AddProfitBoostButton,  "ProfitTime",          true};
}

BoostManager::Streak BoostManager::SpeedStreak(BoostModel& b) {
  return {&b.SpeedBoostCounter,     &b.SpeedBoostDuration, &speedBoostStartTime, &wonBoostSpeed,
          &SpeedBoostCounterPoints, &AddSpeedBoostButton,  "SpeedTime",          false};
}

void BoostManager::StartLock(const Streak& s) {
  // A running lock keeps its original start. Restarting it here would push its end back by another
  // 12 hours.
  if (*s.lock) return;
  SetInteractable(*s.button, false);
  *s.lockStart = CurrentTicks();
  engine::PlayerPrefs::SetString(s.prefKey, std::to_string(*s.lockStart));
  *s.lock = true;
}

void BoostManager::UpdateStreak(const Streak& s) {
  // The counter selects the stage: 0 or less clears the marks, 1 to 5 lights that many, and 6 or
  // more pays the prize if no lock is running. The lock check further down runs in each case, also
  // in the frame that has just started the lock.
  const int32_t c = *s.counter;
  auto& marks = *s.marks;
  if (c <= 0) {
    for (auto& m : marks) Show(m, false);
  } else if (c < kStreakLength) {
    // Marks beyond the counter are left as they are; they are cleared by an update that sees the
    // counter at 0.
    for (int32_t i = 0; i < c; ++i) Show(marks[static_cast<size_t>(i)], true);
  } else if (!*s.lock) {
    for (auto& m : marks) Show(m, true);
    if (s.profit) {
      // Sets the lock flag, which sends the next update to the last branch. This is what keeps the
      // gems from being paid every frame.
      StartLock(s);
      if (GameHandler* wallet = GameHandler::instance.Get()) wallet->AddGemToBalance(kProfitStreakGems);
      if (CoinSpawner* spawner = CoinSpawner::instance.Get()) spawner->SpawnCoins(CoinType::Gem, kProfitStreakGems);
    } else {
      // The prize is an ordinary grant, with its effect and sound. The counter is already at its
      // cap of 6, so the grant cannot begin another streak.
      AddSpeedBoost(kSpeedStreakSeconds);
      StartLock(s);
    }
  } else {
    for (size_t i = 0; i < 5; ++i) Show(marks[i], true);
  }

  if (!*s.lock) return;
  // Unsigned on purpose: a wall clock set back before the lock start wraps
  // to a huge elapsed time and ends the lock rather than holding it forever.
  const uint64_t elapsedMs = (CurrentTicks() - *s.lockStart) / 10000;
  // Ten thousand ticks of 100 ns make a millisecond. After 6 hours, 21600000 ms have passed and
  // (43200000 - 21600000) / 1000 = 21600 s remain.
  const float remaining = (43200000.0f - static_cast<float>(elapsedMs)) / 1000.0f;
  // The counter has to be cleared together with the lock: left at 6 with no lock, it would pay the
  // prize again on the next update. Boost time still stored at this moment is dropped as well.
  if (remaining < 0) {
    SetInteractable(*s.button, true);
    *s.duration = 0;
    *s.counter = 0;
    *s.lock = false;
  }
}

// ------------------------------------------------------------------ half cost

void BoostManager::ShowHalfCostAd() {
  RequestAd("boost_discount", [this](bool completed) { HalfCostReward(completed); });
  // The panel closes whether or not an advertisement was ready. The controller calls back at once,
  // so a granted reward is already in force by this line.
  Show(HalfCostGiftPanel, false);
}

void BoostManager::HalfCostReward(bool completed) {
  if (!completed) return;
  // A second reward during a running window restarts the 30 s and does not add to them. The
  // multiplier is set before the refresh because the price listeners read it.
  HalfCostTimer = kHalfCostWindow;
  HalfCostMultiplier = 0.5f;
  RefreshCosts();
  RewardMessage("half_cost_reward_info", ScreenEvents::RewardIcon::HalfCost);
}

void BoostManager::UpdateHalfCost() {
  // Taken before the countdown, so the frame that crosses zero passes through both blocks below:
  // it draws an empty bar, hides the images again and refreshes the prices once.
  const bool wasRunning = HalfCostTimer >= 0;
  if (wasRunning) {
    // The reward comes before the advertisement plays; the player's 30 s to
    // shop begin once it is off the screen, as on a phone, where the game
    // stands still under it.
    if (!engine::AdNetwork::Get().IsShowingFullScreenAd()) HalfCostTimer -= engine::Time::unscaledDeltaTime();
    for (auto& d : discountImages) Show(d, true);
    Show(InformationImage, true);
    if (engine::Image* bar = Bar.Get()) bar->fillAmount = std::max(0.0f, HalfCostTimer) / kHalfCostWindow;
  }
  if (HalfCostTimer < 0) {
    HalfCostMultiplier = 1;
    for (auto& d : discountImages) Show(d, false);
    Show(InformationImage, false);
    // The frame the window ends the buttons go back to full prices.
    if (wasRunning) RefreshCosts();
  }
}

// ------------------------------------------------------------------ free upgrades

void BoostManager::GetUpdatePanel() {
  // An earlier offer may have left its icons on, so both rows are cleared before the new pair is
  // shown.
  for (auto& icon : GiftKind1Icons) Show(icon, false);
  for (auto& icon : GiftKind2Icons) Show(icon, false);
  // The upper bound of the integer range is excluded: this gives 1 to 3 levels, and the kinds
  // below run from 0 to 4, matching the five icons of each row.
  levelCount = engine::Random::Range(1, 4);
  GiftUpgradeKind1 = engine::Random::Range(0, 5);
  // Draws again until the second kind differs from the first, so the offer never names one upgrade
  // twice.
  do {
    GiftUpgradeKind2 = engine::Random::Range(0, 5);
  } while (GiftUpgradeKind2 == GiftUpgradeKind1);
  Show(GiftKind1Icons[static_cast<size_t>(GiftUpgradeKind1)], true);
  Show(GiftKind2Icons[static_cast<size_t>(GiftUpgradeKind2)], true);
  const std::string label = "+" + std::to_string(levelCount);
  SetText(LevelText_1, label);
  SetText(LevelText_2, label);
}

void BoostManager::ShowUpgradeGiftsAd() {
  // The reward uses the kinds and level count last drawn by GetUpdatePanel, so the offer on screen
  // has to come from that draw.
  RequestAd("boost_upgrade", [this](bool completed) { UpgradeGiftsReward(completed); });
  Show(UpgradeGiftPanel, false);
}

void BoostManager::UpgradeGiftsReward(bool completed) {
  if (!completed) return;
  // Levels are handed out one event at a time, alternating between the kinds: a level count of 3
  // raises six events.
  for (int32_t i = 0; i < levelCount; ++i) {
    ApplyGiftUpgrade(GiftUpgradeKind1);
    ApplyGiftUpgrade(GiftUpgradeKind2);
  }
  RewardMessage("free_upgrade_reward_info", ScreenEvents::RewardIcon::FreeUpgrade);
}

void BoostManager::ApplyGiftUpgrade(int32_t kind) { RewardEvents::OnFreeUpgrade.Invoke(kind); }
