/*
 * Turns bin clicks into a stack of layers and runs the visit from order to order. Clicked keeps
 * two records in step, the scene objects under burger_ and the kinds in currentItems, and only the
 * kinds are compared with the recipe. The flag orderOpen_ gates clicks and closing alike, and both
 * ways of closing meet in CloseOrder, which hands the result to the customer. Win and Lose then
 * lead through EndOrder to StartLevel or GameEnded. A time-out goes through Clicked too, so it
 * follows the same path as a player's bread.
 */
#include "game/minigames/burger_manager.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "game/feedback/ui_feedback.h"
#include "game/minigames/burger_character.h"
#include "game/minigames/burger_items.h"
#include "game/minigames/burger_level_manager.h"
#include "game/minigames/hamburger_tutorial_controller.h"
#include "game/minigames/left_panel_controller.h"
#include "game/minigames/maker_items.h"
#include "game/minigames/mini_game_return.h"
#include "game/minigames/star_panel_controller.h"

namespace {

constexpr const char* kLevelKey = "BurgerLevel";
// One more than the number of recipes; it has to move with the table's size, or the cycle would
// skip recipes or ask for ones the table lacks.
constexpr int32_t kLevelWrap = 40;  // levels run 1..39, then cycle 10..39
constexpr int32_t kLevelRewind = 30;

// Where a bin's layer goes once a burger is started: template slot, anchor
// slot on the layer below, and the kind recorded.
struct Placement {
  int slot;
  int anchor;
  BurgerItemsType kind;
};

// Bread here always means a top bread, since Clicked places the bottom one itself from slot 0 or
// 1. In each case the anchor is the template slot minus two, because bottom breads need no anchor:
// cheese uses template 8 and anchor 6.
bool PlacementFor(IngredientBin type, Placement& out) {
  switch (type) {
    case IngredientBin::Bread:
      out = {6, 4, BurgerItemsType::BreadNormalTop};
      return true;
    case IngredientBin::DietBread:
      out = {7, 5, BurgerItemsType::BreadCarbonTop};
      return true;
    case IngredientBin::Meat:
      out = {2, 0, BurgerItemsType::Meat};
      return true;
    case IngredientBin::Onion:
      out = {3, 1, BurgerItemsType::Onion};
      return true;
    case IngredientBin::Pickle:
      out = {4, 2, BurgerItemsType::Pickle};
      return true;
    case IngredientBin::Tomato:
      out = {5, 3, BurgerItemsType::Tomato};
      return true;
    case IngredientBin::Cheese:
      out = {8, 6, BurgerItemsType::Cheese};
      return true;
    case IngredientBin::Lettuce:
      out = {9, 7, BurgerItemsType::Lettuce};
      return true;
  }
  return false;
}

bool IsBread(IngredientBin t) { return t == IngredientBin::Bread || t == IngredientBin::DietBread; }

BurgerCharacter* Customer() {
  engine::GameObject* o = engine::GameObject::Find("Character");
  return o ? o->GetComponent<BurgerCharacter>() : nullptr;
}

}  // namespace

// Reading can also write: a stored level of 40 is put back to 10 before it is returned. Without a
// stored level the result is 1.
int32_t BurgerManager::GetSetLevel() {
  if (engine::PlayerPrefs::GetInt(kLevelKey, 1) >= kLevelWrap)
    engine::PlayerPrefs::SetInt(kLevelKey, engine::PlayerPrefs::GetInt(kLevelKey, 1) - kLevelRewind);
  engine::PlayerPrefs::Save();
  return engine::PlayerPrefs::GetInt(kLevelKey, 1);
}

// The wrap test looks at the stored level, not at value, so value is expected to be the stored
// level plus one, as EndOrder passes it. With 39 stored, 40 comes in and 10 is saved; with 12
// stored, 13 is saved as it is.
void BurgerManager::GetSetLevel(int32_t value) {
  if (engine::PlayerPrefs::GetInt(kLevelKey, 1) + 1 >= kLevelWrap)
    engine::PlayerPrefs::SetInt(kLevelKey, value - kLevelRewind);
  else
    engine::PlayerPrefs::SetInt(kLevelKey, value);
  engine::PlayerPrefs::Save();
}

bool BurgerManager::Matches(const std::vector<BurgerItemsType>& burger, const std::vector<BurgerItemsType>& recipe) {
  if (recipe.empty() || burger.size() < recipe.size()) return false;
  for (size_t i = 0; i < recipe.size(); ++i)
    if (burger[i] != recipe[i]) return false;
  return true;
}

// The round counters are static and outlive this component, so each visit has to set them again;
// otherwise a second visit would start with the rounds left over from the first.
void BurgerManager::Awake() {
  StarPanelController::totalTime = kRoundSeconds;
  totalRounds = kRounds;
  roundsLeft = kRounds;
  instance = this;
}

void BurgerManager::Start() {
  currentIndex = 0;
  ChangeCarSpeed();
  ChangeCharacterSpeed();
  if (LeftPanelController* label = leftPanel.Get()) label->DOUpdate(roundsLeft, totalRounds);
}

void BurgerManager::OnDestroy() {
  if (instance == this) instance.Clear();
}

// Draws a whole number from 8 to 12, the upper bound being exclusive, and schedules itself again,
// so the shared timing keeps changing every 10 seconds.
void BurgerManager::ChangeCarSpeed() {
  carTiming = static_cast<float>(engine::Random::Range(8, 13));
  Invoke("ChangeCarSpeed", kSpeedChangeEvery, [this] { ChangeCarSpeed(); });
}

void BurgerManager::ChangeCharacterSpeed() {
  characterTiming = static_cast<float>(engine::Random::Range(15, 25));
  Invoke("ChangeCharacterSpeed", kSpeedChangeEvery, [this] { ChangeCharacterSpeed(); });
}

engine::GameObject* BurgerManager::Template(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= items.size() || !items[static_cast<size_t>(slot)]) {
    engine::Log::Warning("burger counter: no layer template in slot ", slot);
    return nullptr;
  }
  return items[static_cast<size_t>(slot)].Get();
}

void BurgerManager::OpenOrder() {
  orderOpen_ = true;
  MakerItems::MakeAllClickable();
}

void BurgerManager::Clicked(IngredientBin type) {
  if (!orderOpen_) return;
  if (HamburgerTutorialController::tutorialOn) {
    const int32_t step = HamburgerTutorialController::counter;
    // Steps 1 to 3 let through just bread, meat, bread, which is the recipe of level 1. A wrong
    // bin returns before Check is called and leaves the burger as it was.
    if ((step == 1 || step == 3) && type != IngredientBin::Bread) return;
    if (step == 2 && type != IngredientBin::Meat) return;
    if (step >= 1 && step <= 3) HamburgerTutorialController::Check();
  }

  if (!currentItem) {
    if (!IsBread(type)) return;  // a filling needs a bottom bread under it
    engine::GameObject* tmpl = Template(type == IngredientBin::DietBread ? 1 : 0);
    if (!tmpl) return;
    currentItems.clear();
    engine::GameObject* burger = engine::GameObject::Create("Burger");
    engine::GameObject* layer = engine::Instantiate(tmpl);
    layer->SetActive(true);
    // The parent is moved to the bread before the bread is attached; moved afterwards, it would
    // carry the bread along. The burger's origin thus lies at its bottom layer, and Shake scales
    // around that point.
    burger->transform().SetPosition(layer->transform().position());
    layer->transform().SetParent(&burger->transform(), true);
    burger_ = burger;
    currentItem = layer;
    currentItems.push_back(type == IngredientBin::DietBread ? BurgerItemsType::BreadCarbonBot
                                                            : BurgerItemsType::BreadNormalBot);
    ++currentIndex;
    UiFeedback::SelectionHaptic();
    UiFeedback::PlaySound(UiFeedback::Sound::ButtonClick);
    return;
  }

  Placement p{};
  if (!PlacementFor(type, p)) return;
  engine::GameObject* tmpl = Template(p.slot);
  engine::GameObject* below = currentItem.Get();
  engine::GameObject* burger = burger_.Get();
  if (!tmpl || !below || !burger) return;
  // The position and rotation of the layer below are the fallback when it has no BurgerItems or no
  // anchor for this kind.
  engine::Vec3 position = below->transform().position();
  engine::Quat rotation = below->transform().rotation();
  if (const auto* anchors = below->GetComponent<BurgerItems>()) {
    const size_t a = static_cast<size_t>(p.anchor);
    if (a < anchors->items.size() && anchors->items[a]) {
      position = anchors->items[a]->transform().position();
      rotation = anchors->items[a]->transform().rotation();
    }
  }
  engine::GameObject* layer = engine::Instantiate(tmpl, &burger->transform());
  layer->SetActive(true);
  layer->transform().SetPosition(position);
  layer->transform().SetRotation(rotation);
  currentItem = layer;
  currentItems.push_back(p.kind);
  UiFeedback::SelectionHaptic();
  UiFeedback::PlaySound(UiFeedback::Sound::ButtonClick);
  if (IsBread(type)) {
    // The kind has to be in currentItems before this call, because the comparison includes the top
    // bread.
    CheckResults();
    ++currentIndex;
  } else {
    ++currentIndex;
    // The bottom bread brings the index to 1 and the 16th filling to 17, which is still allowed;
    // the 17th makes it 18 and closes the order as lost.
    if (currentIndex > kMaxLayers) ForceFinish();
  }
  Shake();
}

void BurgerManager::Shake() {
  engine::GameObject* burger = burger_.Get();
  if (!burger) return;
  // A quick second click can interrupt a running shake, so the burger and its layers go back to
  // scale one first; otherwise the new shake would start from a distorted size.
  engine::Tween::Kill(*burger, false, engine::TweenKind::Scale);
  burger->transform().localScale = engine::Vec3::One();
  for (engine::Transform* child : burger->transform().children()) child->localScale = engine::Vec3::One();
  engine::Tween::ShakeScale(burger->transform(), 0.25f, {0.1f, 0.1f, 0.1f}, 1, 90.0f, true);
}

void BurgerManager::CloseOrder(bool win) {
  // Cleared before the customer is told, so a further click, CheckResults or ForceFinish finds the
  // order closed and cannot report a second result.
  orderOpen_ = false;
  MakerItems::MakeAllNotClickable();
  if (win) {
    UiFeedback::PlaySound(UiFeedback::Sound::Coins);
    UiFeedback::SuccessHaptic();
  }
  if (BurgerCharacter* customer = Customer())
    customer->BurgerCompleted(win);
  else
    engine::Log::Warning("burger counter: an order closed with no customer at the till");
}

void BurgerManager::CheckResults() {
  if (!orderOpen_) return;
  const BurgerLevelManager* table = BurgerLevelManager::instance.Get();
  static const std::vector<BurgerItemsType> kNone;
  // Without a recipe table the empty recipe is used, which Matches refuses, so the order closes as
  // lost.
  const auto& recipe = table ? table->Recipe(GetSetLevel()) : kNone;
  CloseOrder(Matches(currentItems, recipe));
}

void BurgerManager::ForceFinish() {
  if (!orderOpen_) return;
  CloseOrder(false);
}

void BurgerManager::Update() {
  if (!StarPanelController::failureTimerOn) return;
  // Unscaled time keeps the grace running even when game time is slowed or stopped. With
  // failureTimerTime at 100, the time-out comes at 115.
  if (engine::Time::unscaledTime() < static_cast<double>(StarPanelController::failureTimerTime) + kTimeOutGrace) return;
  TimeOut();
}

void BurgerManager::TimeOut() {
  if (StarPanelController* panel = StarPanelController::instance.Get()) panel->DOEnd(false);
  // Normal bread as if dropped on the tray until the order closes; the
  // tutorial may refuse it, and then waits for the player.
  if (!currentItem) Clicked(IngredientBin::Bread);
  // On an empty tray the line above laid a bottom bread, so this one is the top, and two layers
  // lose against the default table, whose shortest recipe has three. A burger under way gets only
  // this bread and can still win: normal bottom and meat at level 1 become a full match.
  if (currentItem && orderOpen_) Clicked(IngredientBin::Bread);
  // Switched off even if the tutorial refused the bread, so Update does not run the time-out again
  // on the next frame.
  StarPanelController::failureTimerOn = false;
  StarPanelController::failureTimerTime = 0.0f;
}

void BurgerManager::Win() { EndOrder(); }

void BurgerManager::Lose() { EndOrder(); }

// The burger level rises after a lost order as well as a won one. The round is taken off first,
// because GoNextGame tests what is left: the tenth order brings it to 0 and ends the visit.
void BurgerManager::EndOrder() {
  --roundsLeft;
  GetSetLevel(GetSetLevel() + 1);
  if (GoNextGame())
    StartLevel();
  else
    GameEnded();
}

void BurgerManager::StartLevel() {
  if (LeftPanelController* label = leftPanel.Get()) label->DOUpdate(roundsLeft, totalRounds);
  currentIndex = 0;
  orderOpen_ = false;
  // Matching objects are collected first and destroyed after the walk, so that the set of objects
  // does not change while it is being visited.
  std::vector<engine::GameObject*> old;
  engine::Engine::Get().ForEachObject([&old](engine::GameObject& o) {
    if (o.name == "Burger" || o.name == "Character") old.push_back(&o);
  });
  for (engine::GameObject* o : old) engine::Destroy(o);
  currentItem.Reset();
  burger_.Reset();
  currentItems.clear();
  MakerItems::MakeAllNotClickable();
  engine::GameObject* tmpl = characterTemplate.Get();
  if (!tmpl) {
    engine::Log::Warning("burger counter: no customer template; the visit cannot go on");
    return;
  }
  engine::GameObject* customer = engine::Instantiate(tmpl);
  // Customer() and the clean-up above find the customer by this name, so it has to stay
  // "Character".
  customer->name = "Character";
  customer->SetActive(true);
  if (auto* c = customer->GetComponent<BurgerCharacter>()) c->ChangeLevelUI(-1);
}

void BurgerManager::GameEnded() {
  if (LeftPanelController* label = leftPanel.Get()) label->DOUpdate(roundsLeft, totalRounds);
  if (StarPanelController* panel = StarPanelController::instance.Get()) panel->EndGamePanelOpener();
  UiFeedback::PlaySound(UiFeedback::Sound::LevelUp);
  Invoke("SceneLoader", MiniGameReturn::kEndPanelSeconds, [this] { SceneLoader(); });
}

void BurgerManager::SceneLoader() { MiniGameReturn::SceneLoader(); }
