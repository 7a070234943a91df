/*
 * Switches objects on and off through the hierarchy and finds them by name or tag. An object's own
 * flag combines with its parent's effective state, and a change runs down the tree, passing each
 * component to the engine before the children follow.
 */
#include "engine/game_object.h"

#include "engine/engine.h"

namespace engine {

GameObject::GameObject(std::string n, Scene* scene) : name(std::move(n)), scene_(scene) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyQueued_) return;
  activeSelf_ = active;
  Transform* p = transform_.parent();
  PropagateActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::PropagateActive(bool parentActive) {
  // An active child of an inactive parent gives false; if it was false already, the walk stops
  // here and its subtree stays untouched.
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine& engine = Engine::Get();
  if (now) {
    // The size is read again each round, as a handler may attach components; the loop ends once
    // one turns the object off.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i)
      engine.ActivateComponent(components_[i].get());
  } else {
    for (size_t i = 0; i < components_.size(); ++i) engine.DeactivateComponent(components_[i].get());
    engine.StopRoutinesOf(this);
    engine.NotifyDeactivated(*this);
  }
  // A handler above may have changed the state again; children follow the result.
  if (activeInHierarchy_ != now) return;
  // A copy, so that handlers run below can change the child list without upsetting this loop.
  std::vector<Transform*> children = transform_.children();
  for (Transform* c : children) c->gameObject()->PropagateActive(now);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Set before the engine is told, so the component can already reach its object.
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  Engine::Get().OnComponentAttached(raw);
}

GameObject* GameObject::Create(std::string n, Transform* parent) {
  return Engine::Get().CreateObject(std::move(n), parent);
}

GameObject* GameObject::Find(std::string_view n) {
  GameObject* found = nullptr;
  Engine::Get().ForEachObject([&](GameObject& o) {
    // The first match visited wins, though the walk still passes over the rest.
    if (!found && o.activeInHierarchy_ && o.name == n) found = &o;
  });
  return found;
}

GameObject* GameObject::FindIncludingInactive(std::string_view n) {
  GameObject* found = nullptr;
  Engine::Get().ForEachObject([&](GameObject& o) {
    if (!found && o.name == n) found = &o;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
  GameObject* found = nullptr;
  Engine::Get().ForEachObject([&](GameObject& o) {
    if (!found && o.activeInHierarchy_ && o.tag == t) found = &o;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
  std::vector<GameObject*> out;
  Engine::Get().ForEachObject([&](GameObject& o) {
    if (o.activeInHierarchy_ && o.tag == t) out.push_back(&o);
  });
  return out;
}

}  // namespace engine
