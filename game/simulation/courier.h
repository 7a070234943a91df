#pragma once
// The courier. When the reward panel's timer runs out (go), he walks from
// StartPos to EndPos, puts his bag down there and waits 15 s, turns back
// (1 s) and walks home, where he waits for the next round. When the panel
// is closed or its advertisement completes (TurnBack) he turns back at
// once, 1 s before walking home.
//
// Animation parameters on his Animator: "Yurume" walking, "Bekle" waiting,
// "CantaBirakma" putting the bag down, "GeriDon" turning back.
//
// One per scene: a second courier destroys its object. The registered one
// answers the reward flow's OnCourierSent and OnCourierRecalled. A turn back
// asked for while one is pending replaces it, and a new walk out cancels a
// pending turn back, so the two never race each other.
//
// RewardMarker (optional) shows while he brings a reward: from go() until he
// turns back, whichever way that comes. Meanwhile a press on him in the
// world (not on the interface) calls onTapped.
#include <functional>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/instance.h"
#include "engine/routine.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

class Courier : public engine::Component {
 public:
  static inline engine::Instance<Courier> instance;
  static constexpr float kArrivalRadius = 0.9f;
  static constexpr float kBagDownSeconds = 15;
  static constexpr float kTurnSeconds = 1;
  static constexpr float kTapReach = 2.5f;

  engine::Ref<engine::GameObject> StartPos, EndPos;
  engine::Ref<engine::GameObject> RewardMarker;
  std::function<void()> onTapped;
  bool BackStatus = false;

  Courier() = default;
  Courier(const Courier&) = default;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void go();
  void TurnBack();

  // Out with his reward: sent by go() and not yet turned back.
  bool OffersReward() const { return offersReward_; }

  engine::NavMeshAgent* agent() const { return agent_; }
  engine::Animator* animator() const { return animator_; }

 private:
  engine::Routine GoBack();
  engine::Routine TurnBackHome();
  // The turn itself: the animation and the offer of both ways home.
  void StartTurningHome();
  void SetBool(const char* name, bool value);
  void Head(const engine::Ref<engine::GameObject>& point);
  void SetOffer(bool offers);

  engine::NavMeshAgent* agent_ = nullptr;
  engine::Animator* animator_ = nullptr;
  engine::RoutineId pending_ = 0;
  bool registered_ = false;
  engine::Connection sent_, recalled_;
  bool offersReward_ = false;
};
