#pragma once
// The entrance of the ticket hall. It swings open when the desk opens and
// stays open: anything walking into its trigger only asks it to open again.
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

class TicketDoor : public engine::Component {
 public:
  static constexpr float kOpenSeconds = 1.0f;

  engine::Ref<engine::GameObject> left;
  engine::Ref<engine::GameObject> right;
  std::vector<engine::Vec3> leftPositions;  // local positions; entry 1 is open
  std::vector<engine::Vec3> rightPositions;
  bool isOpened = false;
  bool currentlyAnimating = false;

  void Awake() override;
  void OnCloned(const engine::CloneMap& map) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Open();
};
