#include "game/progression/multi_level_purchase.h"

#include <cmath>
#include <limits>

#include "game/core/game_handler.h"

MultiLevelPurchase::Plan MultiLevelPurchase::For(double balance, int32_t limit, const PriceOf& price) {
  Plan plan;
  if (!price) return plan;
  for (int32_t ahead = 0; ahead < limit; ++ahead) {
    const std::optional<double> p = price(ahead);
    // The wallet's own tests: CanBuy, and AddToBalance refusing amounts that
    // are not numbers (a refused charge buys nothing).
    if (!p || !std::isfinite(*p) || !(*p <= balance)) break;
    // The balance as AddToBalance(-p) leaves it.
    double left = balance + -*p;
    if (left > std::numeric_limits<double>::max()) left = std::numeric_limits<double>::max();
    balance = left <= 0 ? 0 : left;
    plan.total += *p;
    ++plan.count;
  }
  return plan;
}

int32_t MultiLevelPurchase::Buy(int32_t limit, const PriceOf& price, const std::function<void()>& buy) {
  GameHandler* wallet = GameHandler::instance.Get();
  if (!wallet || !price) return 0;
  int32_t bought = 0;
  while (bought < limit) {
    const std::optional<double> p = price(0);
    if (!p || !std::isfinite(*p) || !wallet->CanBuy(*p)) break;
    wallet->AddToBalance(-*p, false);
    if (buy) buy();
    ++bought;
  }
  return bought;
}
