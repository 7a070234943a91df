/*
 * Covers how a connection owns its handler's subscription to an event: scope end, move,
 * replacement and explicit disconnect each take the handler away exactly once. A second test
 * disconnects a handler while the event is being raised.
 */
#include "engine/event.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

TEST(EventConnection, HandlerLeavesWithItsConnection) {
  engine::Event<int> event;
  std::vector<int> seen;
  {
    engine::Connection first = event.Connect([&](int v) { seen.push_back(v); });
    engine::Connection moved = std::move(first);  // a move keeps the one subscription
    EXPECT_FALSE(first.Connected());
    EXPECT_TRUE(moved.Connected());
    EXPECT_EQ(event.Count(), 1u);
    event.Invoke(1);
  }
  event.Invoke(2);  // the scope's end took the handler away
  EXPECT_EQ(seen, std::vector<int>{1});
  EXPECT_EQ(event.Count(), 0u);

  std::optional<engine::Connection> held = event.Connect([&](int v) { seen.push_back(10 * v); });
  engine::Connection other = event.Connect([&](int v) { seen.push_back(100 * v); });
  // Of the three handlers only this one is left at Invoke(3), hence the single 3000.
  other = event.Connect([&](int v) { seen.push_back(1000 * v); });  // the replaced one leaves
  held->Disconnect();
  held->Disconnect();  // twice is harmless
  event.Invoke(3);
  EXPECT_EQ(seen, (std::vector<int>{1, 3000}));
  held.reset();
  EXPECT_EQ(event.Count(), 1u);
}

TEST(EventConnection, DisconnectWhileRaisingSkipsTheRest) {
  engine::Event<> event;
  int calls = 0;
  // Declared before the first handler, which captures it by reference, and filled in only after
  // that handler is connected.
  engine::Connection second;
  engine::Connection first = event.Connect([&] {
    ++calls;
    second.Disconnect();
  });
  second = event.Connect([&] { ++calls; });
  event.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(event.Count(), 1u);
}

}  // namespace
