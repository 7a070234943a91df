/*
 * Slides two door leaves to their open local positions, at Awake or on a trigger, with isOpened
 * limiting it to one run.
 */
#include "game/minigames/ticket_door.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween.h"

void TicketDoor::Awake() {
  // Cleared before Open, which returns at once when the flag is already set.
  isOpened = false;
  currentlyAnimating = false;
  Open();
}

void TicketDoor::OnCloned(const engine::CloneMap& map) {
  left = engine::Ref<engine::GameObject>(map.Map(left.Get()));
  right = engine::Ref<engine::GameObject>(map.Map(right.Get()));
}

void TicketDoor::OnTriggerEnter(engine::Collider&) { Open(); }

void TicketDoor::Open() {
  if (isOpened) return;
  engine::Ref<TicketDoor> self(this);
  auto swing = [&](const engine::Ref<engine::GameObject>& leaf, const std::vector<engine::Vec3>& leafPositions) {
    engine::GameObject* o = leaf.Get();
    if (!o) return;
    if (leafPositions.size() < 2) {
      engine::Log::Warning("ticket door: a leaf has no open position; it stays shut");
      return;
    }
    // One flag serves both leaves; as they take the same time, the end of either may clear it.
    currentlyAnimating = true;
    engine::Tween::MoveLocal(o->transform(), leafPositions[1], kOpenSeconds).OnComplete([self] {
      if (TicketDoor* d = self.Get()) d->currentlyAnimating = false;
    });
  };
  swing(left, leftPositions);
  swing(right, rightPositions);
  isOpened = true;
}
