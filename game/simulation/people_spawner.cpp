/*
 * Brings back one idle passenger per call from a pool, unless the frame rate is too low.
 * SpawnPerson and IdleCount read the pool side by side with navs_, which KnowNavs fills so that
 * one index means the same passenger in both.
 */
#include "game/simulation/people_spawner.h"

#include "game/core/game_handler.h"
#include "game/simulation/simple_nav.h"

bool PeopleSpawner::FrameRateTooLow() {
  const GameHandler* wallet = GameHandler::instance.Get();
  if (!wallet || wallet->fpsValues.empty()) return false;
  return GameHandler::AvgFPS < kMinFps;
}

SimpleNav* PeopleSpawner::NavOf(size_t index) const {
  KnowNavs();
  return navs_[index].Get();
}

void PeopleSpawner::KnowNavs() const {
  // The components are looked up again only when the pool's size changes. A missing member, or one
  // without the component, gets a null entry and so never counts as waiting in the station.
  if (navs_.size() == peoplePool.size()) return;
  navs_.assign(peoplePool.size(), nullptr);
  for (size_t i = 0; i < peoplePool.size(); ++i)
    if (engine::GameObject* o = peoplePool[i].Get()) navs_[i] = o->GetComponent<SimpleNav>();
}

engine::GameObject* PeopleSpawner::SpawnPerson() {
  if (FrameRateTooLow()) return nullptr;
  // The pool is scanned from the start for every passenger spawned: its
  // members are looked up in the handle table directly.
  const engine::HandleTable* table = engine::CurrentHandleTable();
  if (!table) return nullptr;
  KnowNavs();
  for (size_t i = 0; i < peoplePool.size(); ++i) {
    auto* person = static_cast<engine::GameObject*>(table->Get(peoplePool[i].id()));
    if (!person || person->activeSelf()) continue;
    const auto* nav = static_cast<const SimpleNav*>(table->Get(navs_[i].id()));
    if (nav && nav->wasInStation) continue;
    const engine::Vec3 at = transform().position();
    // Moved before activation, so code that runs on enabling already sees the spawn point. The
    // passenger keeps its own height.
    person->transform().SetPosition({at.x, person->transform().position().y, at.z});
    person->SetActive(true);
    return person;
  }
  return nullptr;
}

int PeopleSpawner::IdleCount() const {
  int n = 0;
  for (size_t i = 0; i < peoplePool.size(); ++i) {
    const engine::GameObject* person = peoplePool[i].Get();
    if (!person || person->activeSelf()) continue;
    const SimpleNav* nav = NavOf(i);
    if (!nav || !nav->wasInStation) ++n;
  }
  return n;
}
