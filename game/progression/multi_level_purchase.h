#pragma once
// Several levels of one upgrade bought with one tap (the upgrade sheet's x10
// and Max). Each level costs what its single purchase would cost at that
// point and is paid as a single purchase pays it, one after the other, so
// the balance, the levels and everything that follows each purchase end up
// exactly as after as many single taps.
#include <cstdint>
#include <functional>
#include <optional>

class MultiLevelPurchase {
 public:
  // The price of the level `ahead` steps beyond the next one (0 is the next
  // one), as its single purchase would charge it then; nullopt where the
  // upgrade's cap ends it.
  using PriceOf = std::function<std::optional<double>(int32_t ahead)>;

  struct Plan {
    int32_t count = 0;  // levels the balance covers, one after the other, at most the limit
    double total = 0;   // their prices added in the order they are bought
  };

  // The levels a tap buys from `balance`: level after level while its price
  // is affordable (at most the balance left after the ones before), at most
  // `limit` of them.
  static Plan For(double balance, int32_t limit, const PriceOf& price);

  // Buys what For() plans from the live wallet, one level at a time: each
  // price is read afresh (`price(0)` after the levels before), charged as a
  // single purchase charges it, and followed by `buy`. Returns the number of
  // levels bought.
  static int32_t Buy(int32_t limit, const PriceOf& price, const std::function<void()>& buy);
};
