/*
 * Compares a quest's live measured value with its goal, as display text, a slider fraction and a
 * claim check.
 */
#include "game/progression/quest.h"

#include "game/core/money_format.h"

std::string Quest::Progress() const {
  return MoneyFormat::DefaultWithoutIcon(value()) + "/" + MoneyFormat::DefaultWithoutIcon(GoalNumber);
}

float Quest::f_Progress() const { return static_cast<float>(value() / GoalNumber); }

bool Quest::IsClaimable() const {
  const double v = value();
  return v >= GoalNumber && v != kNever;
}
