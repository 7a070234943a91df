#pragma once
// A scene object: name, tag, layer, active flag, a transform and the
// components it owns. Objects never move in memory once created.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/transform.h"

namespace engine {

class Component;
class Scene;

class GameObject final : public Object {
 public:
  GameObject(std::string name, Scene* scene);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation runs Awake (first time) and OnEnable on the components now
  // active in the hierarchy; deactivation runs OnDisable and stops their routines.
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool IsDestroyed() const { return destroyQueued_; }

  // Creates a component; Awake and OnEnable run at once when the object is
  // active in the hierarchy, else at its first activation.
  template <class T, class... A>
  T* AddComponent(A&&... args);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Creates an object in the active scene (the one being built during a load).
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // Active objects only, in every loaded scene and the kept objects.
  static GameObject* Find(std::string_view name);
  static GameObject* FindIncludingInactive(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Engine;
  friend class Transform;
  void AttachComponent(std::unique_ptr<Component> c);
  void PropagateActive(bool parentActive);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  Transform transform_{this};
  Scene* scene_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  bool keptAcrossLoads_ = false;
  size_t index_ = 0;  // position in the engine's object list
};

}  // namespace engine

#include "engine/component.h"

namespace engine {

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto owned = std::make_unique<T>(std::forward<A>(args)...);
  T* raw = owned.get();
  raw->phasesUnused_ = Component::BaseHooksOf<T>();
  if constexpr (std::is_copy_constructible_v<T>) {
    raw->cloner_ = [](const Component& c) -> std::unique_ptr<Component> {
      auto copy = std::make_unique<T>(static_cast<const T&>(c));
      copy->phasesUnused_ = Component::BaseHooksOf<T>();
      return copy;
    };
  }
  AttachComponent(std::move(owned));
  return raw;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  for (Transform* child : transform_.children()) {
    child->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace engine
