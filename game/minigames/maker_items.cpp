/*
 * Turns presses on ingredient bins into layers on a burger. Each bin polls the pointer in Update:
 * Press makes a copy of the layer, Drag moves it, and Release decides between placing it and
 * flying it back. Two delayed calls then destroy the copy and free the bin. A shared registry of
 * bins lets other code lock or unlock them together, and BurgerManager decides which layers exist
 * and whether the order is still open.
 */
#include "game/minigames/maker_items.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/layers.h"
#include "engine/physics.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "game/minigames/burger_manager.h"
#include "game/minigames/hamburger_tutorial_controller.h"
#include "game/minigames/star_panel_controller.h"

namespace {

std::vector<engine::Ref<MakerItems>>& Bins() {
  static std::vector<engine::Ref<MakerItems>> bins;
  return bins;
}

// The bin the pointer is over, if the nearest thing under it belongs to one.
MakerItems* BinUnder(engine::Vec2 screen) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return nullptr;
  engine::RaycastHit hit;
  // Only the nearest hit counts, so an object in front of a bin blocks it. The parent search lets
  // a collider on a child stand for its bin.
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(screen), hit)) return nullptr;
  engine::Transform* t = hit.transform();
  return t ? t->gameObject()->GetComponentInParent<MakerItems>() : nullptr;
}

}  // namespace

const std::vector<engine::Ref<MakerItems>>& MakerItems::All() {
  auto& bins = Bins();
  // Drops references to destroyed bins first, so callers can use each entry without a check. The
  // result is the live list: do not create or destroy bins while looping over it.
  bins.erase(std::remove_if(bins.begin(), bins.end(), [](const engine::Ref<MakerItems>& b) { return !b; }), bins.end());
  return bins;
}

void MakerItems::MakeAllClickable() {
  for (const auto& b : All()) b->MakeClickable();
}

void MakerItems::MakeAllNotClickable() {
  for (const auto& b : All()) b->MakeNotClickable();
}

void MakerItems::Awake() {
  // A bin starts locked and waits for MakeAllClickable or MakeClickable.
  clickable = false;
  Bins().emplace_back(this);
}

void MakerItems::OnDestroy() {
  auto& bins = Bins();
  bins.erase(std::remove_if(bins.begin(), bins.end(),
                            [this](const engine::Ref<MakerItems>& b) { return !b || b.Get() == this; }),
             bins.end());
}

bool MakerItems::TutorialAllows() const {
  if (!HamburgerTutorialController::tutorialOn) return true;
  // The counter is one ahead of the step shown, so 1 and 3 mean the hand is at the bread and 2
  // means it is at the meat. Other values do not restrict the bin.
  const int32_t step = HamburgerTutorialController::counter;
  if (step == 1 || step == 3) return type == IngredientBin::Bread;
  if (step == 2) return type == IngredientBin::Meat;
  return true;
}

void MakerItems::Press() {
  // A held copy blocks the press on its own, so MakeAllClickable cannot cause a second copy during
  // a drag.
  if (currentItem || !clickable) return;
  if (!TutorialAllows()) return;
  BurgerManager* counter = BurgerManager::instance.Get();
  if (!counter) return;
  int slot = -1;
  const bool bread = type == IngredientBin::Bread || type == IngredientBin::DietBread;
  // The first layer must be a bread and uses slot 0 or 1. Later a bread is the top half, slot 6 or
  // 7, while fillings use their enum value: Meat takes slot 2 and Cheese slot 8.
  if (counter->currentIndex == 0) {
    if (!bread) return;  // fillings wait for a bottom bread
    slot = type == IngredientBin::Bread ? 0 : 1;
  } else {
    slot = type == IngredientBin::Bread ? 6 : type == IngredientBin::DietBread ? 7 : static_cast<int>(type);
  }
  // A slot without a template ends the press before anything has changed, so the bin stays
  // unlocked.
  if (static_cast<size_t>(slot) >= counter->items.size() || !counter->items[static_cast<size_t>(slot)]) return;
  engine::GameObject* copy = engine::Instantiate(counter->items[static_cast<size_t>(slot)].Get(), &transform());
  copy->name = "Dragged";
  copy->SetActive(true);
  copy->transform().SetPosition(transform().position());
  currentItem = copy;
  clickable = false;
  pressedHere_ = true;
  pressedAt_ = engine::Input::mousePosition();
  moved_ = false;
}

void MakerItems::Drag(engine::Vec2 screen) {
  engine::GameObject* copy = currentItem.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!copy || !cam) return;
  copy->transform().SetPosition(cam->ScreenToWorldPoint({screen.x, screen.y, mouseZ}));
}

void MakerItems::Release() {
  pressedHere_ = false;
  // Ending off the bin counts as a move even within the tap slop, so such a release needs a real
  // hit on the tray.
  if (BinUnder(engine::Input::mousePosition()) != this) moved_ = true;
  engine::GameObject* copy = currentItem.Get();
  if (!copy) return;
  const engine::Vec3 from = copy->transform().position();
  const engine::Vec3 down = copy->transform().TransformDirection({0, 0, -1});
  const int mask = engine::LayerMask::GetMask("BurgerTable");
  // A tap that never left the bin is a shortcut for dragging it onto the
  // tray: one-finger play on a small phone and scripted taps need it.
  bool onTray = !moved_;
  // Tries four start points, from the copy itself to 1.0 towards negative z, so a drop slightly
  // off the tray still lands. One hit is enough.
  for (float dz : {0.0f, -0.5f, -0.75f, -1.0f}) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(from + engine::Vec3{0, 0, dz}, down, hit, engine::Physics::kInfinity, mask)) {
      onTray = true;
      break;
    }
  }
  if (onTray) {
    if (BurgerManager* counter = BurgerManager::instance.Get()) counter->Clicked(type);
  } else {
    engine::Tween::Move(copy->transform(), transform().position(), kDropSeconds);
  }
  // A reference of its own, since the timeout in Update may clear currentItem and destroy the copy
  // before this call runs.
  engine::Ref<engine::GameObject> dropped(copy);
  Invoke("DestroyCopy", kDropSeconds, [dropped] {
    if (engine::GameObject* o = dropped.Get()) engine::Destroy(o);
  });
  // Runs 0.05 seconds after the copy is destroyed, so the bin is not free while the old copy is
  // still there. A closed order leaves it locked.
  Invoke("Unlock", kUnlockSeconds, [this] {
    currentItem.Reset();
    const BurgerManager* counter = BurgerManager::instance.Get();
    if (counter && counter->OrderOpen()) clickable = true;
  });
}

void MakerItems::Update() {
  // Takes away a copy still held long after the failure time: with failureTimerTime at 100 it goes
  // at 114. Unscaled time keeps this working while the game is paused.
  if (StarPanelController::failureTimerOn && currentItem &&
      engine::Time::unscaledTime() >= static_cast<double>(StarPanelController::failureTimerTime) + kDropGrace) {
    engine::Destroy(currentItem.Get());
    currentItem.Reset();
    pressedHere_ = false;
    clickable = false;
    return;
  }
  const engine::Vec2 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0) && BinUnder(pointer) == this) Press();
  if (!pressedHere_) return;
  // Once set, moved_ stays set for the whole press: a pointer that strays 30 pixels and comes back
  // is still a drag, while one that strays exactly 24 is still a tap.
  if ((pointer - pressedAt_).Length() > kTapSlop) moved_ = true;
  if (engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonDown(0)) Drag(pointer);
  if (engine::Input::GetMouseButtonUp(0)) Release();
}
