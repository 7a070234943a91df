#pragma once
// Keeps one current quest for each of the three quest lines, shows them on
// the quests panel, pays a claimed quest and moves its line on, and counts
// the claimed quests (the count gates the purchase of new cities).
//
// The line positions and the count live in the preference store:
// "ActiveQuest", "ActiveQuest2", "ActiveQuest3" hold the list index of each
// line's current quest (an index into its table, not the quest's Id) and
// "QustCounter" the number of quests claimed. A stored index outside its
// list (a hand-edited store, a save from a build with longer tables) is
// logged and moved to the nearest valid index when the scene starts.
//
// The lists are rebuilt at scene start and on every advance, so goals
// computed from the state (passenger targets, ticket profits) are taken
// afresh. The last quest of a line stays current: line 2's pays again on
// every completion, those of lines 1 and 3 never complete.
//
// Every scene reference is optional; the tables come from the QuestData on
// the same object (one is added when the object has none).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/instance.h"
#include "game/progression/quest.h"

namespace engine {
class LocalizedText;
class Slider;
class Text;
}  // namespace engine
class QuestData;

class QuestManager : public engine::Component {
 public:
  static inline engine::Instance<QuestManager> instance;

  static constexpr const char* kLineKeys[3] = {"ActiveQuest", "ActiveQuest2", "ActiveQuest3"};
  static constexpr const char* kCounterKey = "QustCounter";
  static constexpr float kRatingDelay = 1;
  static constexpr int kRatingEvery = 5;
  static constexpr int kCoinPickups = 25;

  int32_t TotalQuestCounter = 0;
  std::vector<Quest> quests, quests2, quests3;
  engine::Ref<QuestData> data, data2, data3;

  engine::Ref<engine::LocalizedText> TMP_Header, TMP_Description, TMP_Header2, TMP_Description2, TMP_Header3,
      TMP_Description3;
  engine::Ref<engine::Text> TMP_Progress, TMP_Reward, TMP_Progress2, TMP_Reward2, TMP_Progress3, TMP_Reward3;
  engine::Ref<engine::Slider> Progress, Progress2, Progress3;
  engine::Ref<engine::GameObject> ClaimButton, ClaimButton2, ClaimButton3;
  // Only the first badge is driven: it lights while any line can be claimed.
  engine::Ref<engine::GameObject> NotificationBadge, NotificationBadge2, NotificationBadge3;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Stored list indices of the three lines.
  int32_t ActiveQuestId() const;
  int32_t ActiveQuestId2() const;
  int32_t ActiveQuestId3() const;
  // The current quest of each line; null when the list is empty or the
  // stored index lies outside it.
  Quest* CurrentQuest();
  Quest* CurrentQuest2();
  Quest* CurrentQuest3();

  // Re-tests and redraws all three lines: after purchases, after each
  // boarding passenger and when the quests panel opens.
  void OnQuestRelatedEvent();

  void ClaimReward();
  void ClaimReward2();
  void ClaimReward3();
  void NextQuest();
  void NextQuest2();
  void NextQuest3();
  void UpdateUI();
  void UpdateUI2();
  void UpdateUI3();

  // Rating request hook, scheduled after every fifth quest of a line; it
  // shows nothing.
  void RequestRating();
  int32_t RatingRequests() const { return ratingRequests_; }

  // Whether any current quest can be claimed (what the badge shows).
  bool AnyClaimable();

 private:
  struct LineView {
    engine::LocalizedText* header;
    engine::LocalizedText* description;
    engine::Text* progress;
    engine::Text* reward;
    engine::Slider* slider;
    engine::GameObject* claimButton;
  };
  std::vector<Quest>& List(int line);
  std::vector<Quest> Build(int line) const;
  LineView View(int line) const;
  Quest* Current(int line);
  int32_t StoredIndex(int line) const;
  void RepairStoredIndex(int line);
  void Claim(int line);
  void Advance(int line);
  void Refresh(int line);

  // What a row's progress and reward labels were last given, and the
  // numbers the texts came from (as bits); a label of none is not written yet.
  struct RowTexts {
    const engine::Text* progress = nullptr;
    uint64_t valueBits = 0, goalBits = 0;
    std::string goalText;  // the goal's short form, for goalTextBits
    uint64_t goalTextBits = 0;
    bool goalKnown = false;
    const engine::Text* reward = nullptr;
    bool never = false;
    CoinType rewardType = CoinType::Gem;
    uint64_t rewardBits = 0;
  };
  std::array<RowTexts, 3> rows_;

  bool isInstance_ = false;
  engine::Connection boarding_;
  // The stored list indices as read at the preferences' revision indicesReadAt_ (0: never).
  mutable uint64_t indicesReadAt_ = 0;
  mutable std::array<int32_t, 3> storedIndices_{};
  int32_t ratingRequests_ = 0;
};
