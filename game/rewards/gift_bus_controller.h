#pragma once
// The three gift-bus boosts (speed, capacity, ticket). A completed
// advertisement for a gift adds 60 seconds to that gift's boost, sets its
// multiplier and, if the boost was not running yet, takes the first free
// count-down panel for it. The count-downs run in real time, so the game's
// speed boost does not shorten them; a boost ends on the first frame its
// timer is at or below 0.
//
// A count-down panel's children, in order: 0 the count-down text, 1 the
// speed icon, 2 the ticket icon, 3 the capacity icon.
//
// One per city scene: a second controller destroys its own object. The
// multipliers are statics, back at 1 whenever no boost runs, and also
// once the controller is gone, so no boost outlives its scene.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/instance.h"

class GiftBusController : public engine::Component {
 public:
  static inline engine::Instance<GiftBusController> instance;

  static constexpr float kBoostSeconds = 60;
  static constexpr float kSpeedMultiple = 1.2f;
  static constexpr float kCapacityMultiple = 1.5f;
  static constexpr float kTicketMultiple = 1.5f;

  static inline float BoostSpeedMultiple = 1;
  static inline float BoostCapacityMultiple = 1;
  static inline float BoostTicketMultiple = 1;

  std::vector<engine::Ref<engine::GameObject>> panels;
  float SpeedTimer = 0, CapacityTimer = 0, TicketTimer = 0;
  bool SpeedBoostActivated = false, CapacityBoostActivated = false, TicketBoostActivated = false;
  int32_t s_time = 0, c_time = 0, t_time = 0;  // index in panels of each kind's panel

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The gift-bus offers: a rewarded advertisement (empty placement) whose
  // completion starts or extends the boost.
  void Ad_SpeedBoost();
  void Ad_CapacityBoost();
  void Ad_TicketBoost();

  void SpeedBoost(bool completed);
  void CapacityBoost(bool completed);
  void TicketBoost(bool completed);

  // The whole seconds a count-down shows: nearest integer, ties to even.
  static long ShownSeconds(float timer);

 private:
  // One kind's fields, so the three kinds share one implementation.
  struct Kind {
    float& timer;
    bool& running;
    int32_t& panelIndex;
    float& multiplier;
    bool& hasPanel;
    float boostedMultiple;
    int iconChild;
  };
  Kind Speed();
  Kind Capacity();
  Kind Ticket();
  void Grant(Kind kind);
  void Tick(Kind kind, float realDelta);
  engine::GameObject* PanelAt(int32_t index) const;
  static void RefreshOffers();
  // Whether each kind holds a panel: with every panel taken a kind runs
  // without one, and must then not hide or write another kind's panel.
  bool speedHasPanel_ = false, capacityHasPanel_ = false, ticketHasPanel_ = false;
  bool isInstance_ = false;
};
