/*
 * Expands a compact table of fillings into full burger recipes and looks them up by level.
 * DefaultLevels wraps each row in a matching pair of breads, so a row cannot break the rule that a
 * recipe starts and ends with bread. Recipe reads Levels and not the row table, so Levels has to
 * be filled before the first lookup.
 */
#include "game/minigames/burger_level_manager.h"

#include <iterator>

#include "engine/log.h"

namespace {

using T = BurgerItemsType;

// Fillings between the breads; the breads come from the row's flag.
struct Row {
  // Picks the carbon pair of breads when true and the normal pair when false, for bottom and top
  // alike.
  bool diet;
  std::vector<T> fillings;
};

// Orders grow from one filling to six over the first levels, then mix
// breads and fillings; from level 10 the table cycles (see BurgerManager).
const Row kRows[] = {
    {false, {T::Meat}},
    {false, {T::Meat, T::Cheese}},
    {true, {T::Meat}},
    {false, {T::Meat, T::Tomato}},
    {false, {T::Lettuce, T::Meat}},
    {true, {T::Meat, T::Cheese}},
    {false, {T::Meat, T::Onion, T::Cheese}},
    {false, {T::Lettuce, T::Tomato, T::Meat}},
    {true, {T::Meat, T::Pickle, T::Onion}},
    {false, {T::Meat, T::Cheese, T::Lettuce}},
    {false, {T::Tomato, T::Meat, T::Pickle}},
    {true, {T::Lettuce, T::Meat, T::Cheese}},
    {false, {T::Meat, T::Meat, T::Cheese}},
    {false, {T::Onion, T::Meat, T::Tomato, T::Lettuce}},
    {true, {T::Meat, T::Cheese, T::Pickle, T::Tomato}},
    {false, {T::Lettuce, T::Meat, T::Cheese, T::Onion}},
    {false, {T::Meat, T::Tomato, T::Pickle, T::Lettuce}},
    {true, {T::Meat, T::Cheese, T::Meat}},
    {false, {T::Tomato, T::Lettuce, T::Meat, T::Cheese}},
    {false, {T::Meat, T::Onion, T::Pickle, T::Cheese}},
    {true, {T::Lettuce, T::Tomato, T::Meat, T::Onion}},
    {false, {T::Meat, T::Cheese, T::Meat, T::Cheese}},
    {false, {T::Pickle, T::Meat, T::Tomato, T::Onion, T::Lettuce}},
    {true, {T::Meat, T::Cheese, T::Lettuce, T::Tomato}},
    {false, {T::Lettuce, T::Meat, T::Cheese, T::Pickle, T::Onion}},
    {false, {T::Meat, T::Tomato, T::Meat, T::Cheese}},
    {true, {T::Onion, T::Meat, T::Pickle, T::Lettuce, T::Tomato}},
    {false, {T::Meat, T::Cheese, T::Tomato, T::Lettuce, T::Onion}},
    {false, {T::Lettuce, T::Meat, T::Cheese, T::Meat, T::Pickle}},
    {true, {T::Meat, T::Onion, T::Tomato, T::Cheese, T::Lettuce}},
    {false, {T::Tomato, T::Meat, T::Cheese, T::Pickle, T::Onion, T::Lettuce}},
    {false, {T::Meat, T::Cheese, T::Meat, T::Tomato, T::Lettuce}},
    {true, {T::Lettuce, T::Meat, T::Onion, T::Pickle, T::Cheese, T::Tomato}},
    {false, {T::Meat, T::Pickle, T::Meat, T::Cheese, T::Onion}},
    {false, {T::Onion, T::Tomato, T::Meat, T::Cheese, T::Lettuce, T::Pickle}},
    {true, {T::Meat, T::Cheese, T::Lettuce, T::Meat, T::Tomato}},
    {false, {T::Lettuce, T::Tomato, T::Onion, T::Meat, T::Cheese, T::Pickle}},
    {false, {T::Meat, T::Cheese, T::Meat, T::Cheese, T::Lettuce, T::Tomato}},
    {true, {T::Pickle, T::Onion, T::Meat, T::Cheese, T::Tomato, T::Lettuce}},
};
// Adding or dropping a row fails to build until kLevelCount follows. The level wrap in the burger
// manager relies on the same 39 levels and has to be changed by hand along with it.
static_assert(std::size(kRows) == BurgerLevelManager::kLevelCount);

}  // namespace

// Numbers the rows from 1 in table order, so moving a row changes the level it belongs to. The
// first row becomes BreadNormalBot, Meat, BreadNormalTop with level 1 and totalCount 3, breads
// included.
std::vector<BurgerLevelProperties> BurgerLevelManager::DefaultLevels() {
  std::vector<BurgerLevelProperties> levels;
  int32_t level = 1;
  for (const Row& row : kRows) {
    BurgerLevelProperties p;
    p.level = level++;
    p.type.push_back(row.diet ? T::BreadCarbonBot : T::BreadNormalBot);
    p.type.insert(p.type.end(), row.fillings.begin(), row.fillings.end());
    p.type.push_back(row.diet ? T::BreadCarbonTop : T::BreadNormalTop);
    p.totalCount = static_cast<int32_t>(p.type.size());
    levels.push_back(std::move(p));
  }
  return levels;
}

// Levels count from 1 and the vector from 0, so level 39 reads index 38. The result is a
// reference: kNone is static to outlive the call, and a reference into Levels holds only until
// that vector changes.
const std::vector<BurgerItemsType>& BurgerLevelManager::Recipe(int32_t level) const {
  static const std::vector<BurgerItemsType> kNone;
  if (level < 1 || static_cast<size_t>(level) > Levels.size()) {
    engine::Log::Warning("burger counter: no recipe for burger level ", level);
    return kNone;
  }
  return Levels[static_cast<size_t>(level) - 1].type;
}
