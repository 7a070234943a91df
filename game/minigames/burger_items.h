#pragma once
// One burger layer (a template copied into the burger). Anchor k of `items`
// marks where the next layer of a kind sits on top of this one: 0 meat,
// 1 onion, 2 pickle, 3 tomato, 4 normal top bread, 5 diet top bread,
// 6 cheese, 7 lettuce. The anchors are markers only and stay hidden.
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/handle.h"

class BurgerItems : public engine::Component {
 public:
  static constexpr int kAnchorCount = 8;
  std::vector<engine::Ref<engine::GameObject>> items;

  void OnEnable() override {
    for (auto& a : items)
      if (engine::GameObject* o = a.Get()) o->SetActive(false);
  }
  void OnCloned(const engine::CloneMap& map) override {
    for (auto& a : items) a = engine::Ref<engine::GameObject>(map.Map(a.Get()));
  }
};
