#pragma once
// One goal of a quest line: what is measured, the target, the reward, and
// the texts that describe it. The measured value is a function read afresh
// on every query, so a quest always reports the live state; the goal is
// fixed when the quest's table is built.
#include <cstdint>
#include <functional>
#include <string>

#include "game/rewards/coin_type.h"

class Quest {
 public:
  // The measured value of a quest that can never be completed (the last
  // quest of lines 1 and 3): the tracker shows it as done and never offers
  // a claim.
  static constexpr double kNever = -1000;

  int32_t Id = 0;
  std::string LangHeaderKey, LangDescKey;
  // Text for the description's "VALUE" parameter; empty when it takes none.
  std::string Value;
  // The two terms as translated when the table was built.
  std::string Header, Description;
  std::function<double()> relatedVal;
  double GoalNumber = 0;
  bool IsActive = false;
  CoinType RewardType = CoinType::Gem;
  double RewardAmount = 0;
  // Runs when the quest becomes its line's current quest.
  std::function<void()> InitialFunc;

  // The measured value; 0 for a quest built without a measure.
  double value() const { return relatedVal ? relatedVal() : 0; }
  // "12/45", both sides in the short money form.
  std::string Progress() const;
  // value / goal in single precision (a goal of 0 gives an infinity or NaN,
  // which the slider clamps; the tables have no such goal).
  float f_Progress() const;
  bool IsCompleted() const { return value() >= GoalNumber; }
  // Completed and not a never-ending quest: what the claim button and the
  // badge show.
  bool IsClaimable() const;
};
