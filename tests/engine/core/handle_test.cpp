// Handles to freed slots and the null handle read as null.
#include "engine/handle.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

struct Thing : engine::Object {};

// The null id matches a free slot, so it must read as null whether the first
// slot is live or free, and removing it must not free a slot twice.
TEST(HandleTable, NullIdNamesNothingAndFreesNothing) {
  engine::HandleTable table;
  Thing a, b, c;
  EXPECT_EQ(table.Get({}), nullptr);
  const engine::HandleId first = table.Add(&a);
  EXPECT_EQ(table.Get({}), nullptr);
  table.Remove(first);
  EXPECT_EQ(table.Get({}), nullptr);
  EXPECT_EQ(table.Get(first), nullptr);
  table.Remove({});
  table.Remove({});
  const engine::HandleId second = table.Add(&b);
  const engine::HandleId third = table.Add(&c);
  EXPECT_NE(second.index, third.index);
  EXPECT_EQ(table.Get(second), &b);
  EXPECT_EQ(table.Get(third), &c);
  EXPECT_EQ(table.LiveCount(), 2u);
}

// A handle reads through the current engine's table: an outer engine's
// handles name nothing while a nested one runs, and nothing at all once no
// engine runs.
TEST(HandleTable, HandlesReadThroughTheCurrentEngine) {
  EXPECT_EQ(engine::CurrentHandleTable(), nullptr);
  engine::Ref<engine::GameObject> ref;
  {
    engine::Engine outer(engine::EngineConfig{});
    engine::GameObject* o = engine::GameObject::Create("o");
    ref = o;
    {
      engine::Engine inner(engine::EngineConfig{});
      EXPECT_NE(engine::CurrentHandleTable(), nullptr);
      EXPECT_EQ(ref.Get(), nullptr);
    }
    EXPECT_EQ(ref.Get(), o);
  }
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_FALSE(ref);
  EXPECT_EQ(engine::CurrentHandleTable(), nullptr);
}

}  // namespace
