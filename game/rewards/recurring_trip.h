#pragma once
// Sends an object on the same short trip every so often: after a wait drawn
// between minWait and maxWait game seconds, `traveller` appears at `start`,
// moves through its legs one after another (a leg to the point it stands at
// is a stop) and disappears at the end of the last one. The gift bus and
// the airdrop plane come and go this way.
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/ease.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"

class RecurringTrip : public engine::Component {
 public:
  struct Leg {
    engine::Vec3 to;
    float seconds = 1;
    engine::Ease ease = engine::Ease::Linear;
  };

  engine::Ref<engine::GameObject> traveller;
  engine::Vec3 start;
  std::vector<Leg> legs;
  float minWait = 60, maxWait = 90;
  float wait = 0;  // game seconds until the next trip; the first comes after it
  // Runs as the traveller appears, before its first leg.
  std::function<void()> onDeparture;

  bool OnTrip() const { return onTrip_; }

  void Update() override;
  // Starts a trip now (a no-op while one runs).
  void Depart();

 private:
  void RunLeg(size_t index);
  void Arrive();
  bool onTrip_ = false;
};
