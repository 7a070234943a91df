/*
 * Answers where the desk's anchors are and what the pointer or a dropped object touches, and sets
 * the first customer going. The drawer slots and the customer's pile share these helpers, so their
 * hit rules stay the same.
 */
#include "game/minigames/exchange_office.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/ui/text.h"
#include "game/minigames/exchange_character.h"
#include "game/minigames/exchange_easy_controller.h"

void ExchangeOffice::Start() {
  SetText(ExchangeEasyController::Get().Start_MachineText);
  if (engine::GameObject* first = startCharacter.Get()) {
    if (auto* c = first->GetComponent<ExchangeCharacter>()) c->CreateCharacter();
  } else {
    engine::Log::Warning("exchange desk: no customer placed in the scene; the first one comes with the next exchange");
  }
}

void ExchangeOffice::SetText(const std::string& s) {
  if (engine::Text* t = text.Get()) t->text = s;
}

// A missing anchor gives (0, 0, 0) and a warning, so callers can go on without a check of their
// own.
engine::Vec3 ExchangeOffice::PositionOf(const engine::Ref<engine::GameObject>& anchor) {
  if (engine::GameObject* o = anchor.Get()) return o->transform().position();
  engine::Log::Warning("exchange desk: a place of the desk is missing; using the origin");
  return {};
}

bool ExchangeOffice::PointerOver(const engine::GameObject& object, engine::Vec2 screen) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(screen), hit)) return false;
  // Climbs from the hit collider through its parents, so a hit on a note counts as a hit on the
  // pile that holds it.
  for (engine::Transform* t = hit.transform(); t; t = t->parent())
    if (t->gameObject() == &object) return true;
  return false;
}

bool ExchangeOffice::HitsLayer(engine::Vec3 from, engine::Vec2 screen, const char* layerName) {
  const int mask = engine::LayerMask::GetMask(layerName);
  engine::RaycastHit hit;
  // The mask makes both rays ignore other layers. The ray down is tried first and needs no camera.
  if (engine::Physics::Raycast(from, {0, -1, 0}, hit, engine::Physics::kInfinity, mask)) return true;
  engine::Camera* cam = engine::Camera::main();
  return cam && engine::Physics::Raycast(cam->ScreenPointToRay(screen), hit, engine::Physics::kInfinity, mask);
}
