/*
 * Runs three quest lines through shared methods that take a line number from 0 to 2; the public
 * numbered methods just forward to them. An event leads to Refresh, which measures the line's
 * current quest and writes its row, while a claim pays, advances the line and redraws it. A line's
 * position is held in the preferences and read through a cache, so it is moved by writing the
 * preference, not the cached copy. Awake must have chosen the tables before Start builds the lists
 * from them.
 */
#include "game/progression/quest_manager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/bit_cast.h"
#include "engine/localization/localized_text.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/game_handler.h"
#include "game/core/money_format.h"
#include "game/feedback/vibration_manager.h"
#include "game/progression/quest_data.h"
#include "game/rewards/coin_spawner.h"
#include "game/simulation/simulation_events.h"

namespace {

// Touches the object only when its state differs, because Update comes through here every frame. A
// null object is skipped.
void Show(engine::GameObject* o, bool shown) {
  if (o && o->activeSelf() != shown) o->SetActive(shown);
}

// Gem rewards are whole numbers; amounts outside the int range (not in the
// tables) are held at its ends rather than wrapped.
int32_t WholeGems(double amount) {
  // Written as a negated test so that NaN also gives 0; casting NaN to an integer is undefined.
  // Fractions are cut off, so 2.9 pays 2.
  if (!(amount > 0)) return 0;
  if (amount >= 2147483647.0) return 2147483647;
  return static_cast<int32_t>(amount);
}

// An absent parameter gives an empty view, which differs from a non-empty Value, so Refresh sets
// it the first time. Compare the result at once rather than keeping it, since it is a view and not
// a copy.
std::string_view ParameterOf(const engine::LocalizedText& label, std::string_view name) {
  for (const auto& [n, v] : label.parameters())
    if (n == name) return v;
  return {};
}

std::string RewardText(const Quest& q) {
  if (q.RewardType == CoinType::Gem) return "<sprite=1> " + std::to_string(WholeGems(q.RewardAmount));
  return MoneyFormat::Default(q.RewardAmount);
}

}  // namespace

void QuestManager::Awake() {
  if (!instance) {
    instance = this;
    isInstance_ = true;
    // Only the registered instance listens. The callback captures this, so OnDestroy has to
    // disconnect it before the object is gone.
    boarding_ = SimulationEvents::OnBoarding.Connect([this] { OnQuestRelatedEvent(); });
  }
  QuestData* tables = GetComponent<QuestData>();
  if (!tables) tables = gameObject()->AddComponent<QuestData>();
  // Tables assigned in the scene win; the component on this object fills just the gaps.
  if (!data) data = tables;
  if (!data2) data2 = tables;
  if (!data3) data3 = tables;
}

void QuestManager::OnDestroy() {
  // A second copy never registered, so its destruction must leave the shared instance alone.
  if (!isInstance_) return;
  boarding_.Disconnect();
  instance.Clear();
  isInstance_ = false;
}

void QuestManager::Start() {
  TotalQuestCounter = engine::PlayerPrefs::GetInt(kCounterKey, 0);
  for (int line = 0; line < 3; ++line) {
    // The list must exist before its index is repaired, since the valid range is the list's size.
    List(line) = Build(line);
    RepairStoredIndex(line);
  }
  OnQuestRelatedEvent();
}

// Polled every frame, so the badge also follows goals reached without an event.
void QuestManager::Update() { Show(NotificationBadge.Get(), AnyClaimable()); }

// ------------------------------------------------------------------ lines

std::vector<Quest>& QuestManager::List(int line) { return line == 0 ? quests : line == 1 ? quests2 : quests3; }

std::vector<Quest> QuestManager::Build(int line) const {
  const QuestData* tables = (line == 0 ? data : line == 1 ? data2 : data3).Get();
  if (!tables) return {};
  return line == 0 ? tables->GetQuests() : line == 1 ? tables->GetQuests2() : tables->GetQuests3();
}

QuestManager::LineView QuestManager::View(int line) const {
  switch (line) {
    case 0:
      return {TMP_Header.Get(), TMP_Description.Get(), TMP_Progress.Get(),
              TMP_Reward.Get(), Progress.Get(),        ClaimButton.Get()};
    case 1:
      return {TMP_Header2.Get(), TMP_Description2.Get(), TMP_Progress2.Get(),
              TMP_Reward2.Get(), Progress2.Get(),        ClaimButton2.Get()};
    default:
      return {TMP_Header3.Get(), TMP_Description3.Get(), TMP_Progress3.Get(),
              TMP_Reward3.Get(), Progress3.Get(),        ClaimButton3.Get()};
  }
}

int32_t QuestManager::StoredIndex(int line) const {
  // Read for the badge every frame and for each row on every boarding, and
  // moved only by a claim: the three are kept until the preferences change.
  const uint64_t revision = engine::PlayerPrefs::Revision();
  if (revision != indicesReadAt_) {
    for (size_t i = 0; i < storedIndices_.size(); ++i) storedIndices_[i] = engine::PlayerPrefs::GetInt(kLineKeys[i], 0);
    indicesReadAt_ = revision;
  }
  return storedIndices_[static_cast<size_t>(line)];
}

// Moves an index to the nearest end of its list: with 10 quests, 12 becomes 9 and -3 becomes 0. An
// empty list has no valid index, so the stored value is left as it is and Current returns null.
void QuestManager::RepairStoredIndex(int line) {
  const std::vector<Quest>& list = List(line);
  const int32_t stored = StoredIndex(line);
  if (list.empty() || (stored >= 0 && static_cast<size_t>(stored) < list.size())) return;
  const int32_t repaired = stored < 0 ? 0 : static_cast<int32_t>(list.size()) - 1;
  engine::Log::Warning("quest line ", line + 1, ": stored index ", stored, " is outside its ", list.size(),
                       " quests; using ", repaired);
  engine::PlayerPrefs::SetInt(kLineKeys[line], repaired);
}

// The pointer leads into the line's vector, so it is good only until Advance replaces that list.
Quest* QuestManager::Current(int line) {
  std::vector<Quest>& list = List(line);
  const int32_t index = StoredIndex(line);
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(index)];
}

int32_t QuestManager::ActiveQuestId() const { return StoredIndex(0); }
int32_t QuestManager::ActiveQuestId2() const { return StoredIndex(1); }
int32_t QuestManager::ActiveQuestId3() const { return StoredIndex(2); }
Quest* QuestManager::CurrentQuest() { return Current(0); }
Quest* QuestManager::CurrentQuest2() { return Current(1); }
Quest* QuestManager::CurrentQuest3() { return Current(2); }

bool QuestManager::AnyClaimable() {
  for (int line : {2, 1, 0})
    if (const Quest* q = Current(line); q && q->IsClaimable()) return true;
  return false;
}

// ------------------------------------------------------------------ refresh

void QuestManager::OnQuestRelatedEvent() {
  UpdateUI();
  UpdateUI2();
  UpdateUI3();
}

void QuestManager::UpdateUI() { Refresh(0); }
void QuestManager::UpdateUI2() { Refresh(1); }
void QuestManager::UpdateUI3() { Refresh(2); }

void QuestManager::Refresh(int line) {
  const Quest* q = Current(line);
  // With no current quest the row keeps whatever it last showed.
  if (!q) return;
  const LineView v = View(line);
  const double value = q->value();
  const bool never = value == Quest::kNever;
  // Refreshes come with every boarding passenger; the labels translate
  // again only when their term or parameter changes.
  if (v.header && v.header->term() != q->LangHeaderKey) v.header->SetTerm(q->LangHeaderKey);
  if (v.description) {
    if (v.description->term() != q->LangDescKey) v.description->SetTerm(q->LangDescKey);
    if (!q->Value.empty() && ParameterOf(*v.description, "VALUE") != q->Value)
      v.description->SetParameterValue("VALUE", q->Value);
  }
  // A row's texts follow from a few numbers alone, which mostly stand still
  // from one boarding to the next: each is written only when one of them moved.
  RowTexts& shown = rows_[static_cast<size_t>(line)];
  // Bits are compared instead of doubles because NaN never equals itself and would force a rewrite
  // on every refresh.
  const uint64_t valueBits = engine::BitCast<uint64_t>(value), goalBits = engine::BitCast<uint64_t>(q->GoalNumber);
  if (v.progress && (v.progress != shown.progress || valueBits != shown.valueBits || goalBits != shown.goalBits ||
                     v.progress->text.empty())) {
    // As Quest::Progress writes it, from the value measured above.
    if (!shown.goalKnown || goalBits != shown.goalTextBits) {
      shown.goalText = MoneyFormat::DefaultWithoutIcon(q->GoalNumber);
      shown.goalTextBits = goalBits;
      shown.goalKnown = true;
    }
    v.progress->text = MoneyFormat::DefaultWithoutIcon(value) + "/" + shown.goalText;
    shown.progress = v.progress;
    shown.valueBits = valueBits;
    shown.goalBits = goalBits;
  }
  const uint64_t rewardBits = engine::BitCast<uint64_t>(q->RewardAmount);
  if (v.reward && (v.reward != shown.reward || never != shown.never || q->RewardType != shown.rewardType ||
                   rewardBits != shown.rewardBits || v.reward->text.empty())) {
    v.reward->text = never ? "DONE" : RewardText(*q);
    shown.reward = v.reward;
    shown.never = never;
    shown.rewardType = q->RewardType;
    shown.rewardBits = rewardBits;
  }
  if (v.slider) {
    // A goal of 0 (a table built before any city was loaded) would hand the
    // bar a NaN; it reads as full or empty instead.
    const float fill = q->f_Progress();
    // With value 0 and goal 0 the fraction is not finite, and 0 >= 0 fills the bar.
    v.slider->SetValueWithoutNotify(std::isfinite(fill) ? fill : (value >= q->GoalNumber ? 1.0f : 0.0f));
    Show(v.slider->gameObject(), !never);
  }
  // A quest that never completes gets no button, whatever its value compares to.
  Show(v.claimButton, value >= q->GoalNumber && !never);
}

// ------------------------------------------------------------------ claim

void QuestManager::ClaimReward() { Claim(0); }
void QuestManager::ClaimReward2() { Claim(1); }
void QuestManager::ClaimReward3() { Claim(2); }

void QuestManager::Claim(int line) {
  const Quest* q = Current(line);
  if (!q) return;
  // The claim button is only shown for a completed quest, so the claim
  // pays without testing again.
  GameHandler* wallet = GameHandler::instance.Get();
  CoinSpawner* spawner = CoinSpawner::instance.Get();
  if (q->RewardType == CoinType::Gem) {
    const int32_t gems = WholeGems(q->RewardAmount);
    if (wallet) wallet->AddGemToBalance(gems);
    // Gems spawn one pickup per gem paid, while money spawns a fixed number whatever the amount.
    if (spawner) spawner->SpawnCoins(CoinType::Gem, gems);
  } else {
    if (wallet) wallet->AddToBalance(q->RewardAmount, true);
    if (spawner) spawner->SpawnCoins(CoinType::Coin, kCoinPickups);
  }
  if (VibrationManager* haptics = VibrationManager::instance.Get()) haptics->TriggerSuccess();
  // Must follow the payment: Advance rebuilds the list, which leaves q dangling. Refresh looks the
  // quest up again and so draws the new one.
  Advance(line);
  Refresh(line);
  // Tests the index after the advance: finishing the quest at index 4 stores 5, and 5 % 5 == 0
  // schedules the request.
  if (StoredIndex(line) % kRatingEvery == 0) Invoke("RequestRating", kRatingDelay, [this] { RequestRating(); });
  TotalQuestCounter += 1;
  engine::PlayerPrefs::SetInt(kCounterKey, TotalQuestCounter);
}

// These move a line on without paying, counting or redrawing; Claim adds those steps.
void QuestManager::NextQuest() { Advance(0); }
void QuestManager::NextQuest2() { Advance(1); }
void QuestManager::NextQuest3() { Advance(2); }

void QuestManager::Advance(int line) {
  std::vector<Quest>& list = List(line);
  // The rebuild drops changes made to the old quests, so the IsActive flags are set only after it.
  list = Build(line);
  const int32_t index = StoredIndex(line);
  // In a list of 3, index 1 moves to 2, but at index 2 the test 3 < 3 fails and the last quest
  // stays.
  if (index >= 0 && static_cast<size_t>(index) + 1 < list.size()) {
    list[static_cast<size_t>(index)].IsActive = false;
    engine::PlayerPrefs::SetInt(kLineKeys[line], index + 1);
    list[static_cast<size_t>(index) + 1].IsActive = true;
  }
  // Read through Current after the index was stored, so this starts the new quest, or the last one
  // again when the line cannot move.
  if (Quest* q = Current(line); q && q->InitialFunc) q->InitialFunc();
}

void QuestManager::RequestRating() { ++ratingRequests_; }
