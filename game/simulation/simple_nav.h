#pragma once
// One passenger. Activated at a spawn point, it walks to a random spot of
// the station's waiting area, waits there (stopped) while the station is
// full, walks into the station entrance and disappears into the station:
// it is deactivated and listed in the queue manager's station list. Called
// by a bus, it reappears at the station exit, pays one ticket, runs to the
// bus stop point and boards the first bus whose "Bus" volume it enters,
// which returns it, idle, to its pool.
//
// Holding the pointer on a walking passenger (before it reached its waiting
// spot) makes it run at five times its walking speed, slowing back over
// slowDownDuration; a tap can show a happy smiley and pay the safety bonus.
// isInDangerZone is set on entering a "DangerZone" volume and cleared on
// leaving it, so a tap pays that bonus at most once per entry.
//
// Movement is the object's NavMeshAgent; animation parameters ("idleNo",
// "Speed_f") go to its Animator when it has one.
#include <cstdint>

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class NavMeshAgent;
}  // namespace engine
class BoxVolume;
class MoodDisplay;
struct NewCityModel;
class QueueManager;

class SimpleNav : public engine::Component {
 public:
  static constexpr float kTapReach = 4;
  static constexpr float kSmileyHeight = 5;
  static constexpr float kHappySmileyChance = 0.25f;
  static constexpr float kAngrySmileyChance = 0.0003f;

  float initialSpeed = 3;
  float runSpeed = 15;
  float slowDownDuration = 2.5f;
  bool waitingInArea = false;
  bool isInDangerZone = false;
  bool isRunning = false;
  bool wasInStation = false;

  SimpleNav() = default;
  SimpleNav(const SimpleNav&) = default;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override { OnVolume(other); }
  void OnTriggerExit(engine::Collider& other) override;

  // A point (x, 0.5, z) drawn uniformly inside the waiting area's x-z bounds.
  engine::Vec3 RandomWaitingPosition() const;
  void RandomIdleAnimation();
  // Called by a bus on the first passenger of the station list.
  void SendThisToBus();
  void TutorialIsRunning();
  bool countsForTutorial() const { return tutorialCount_; }

  engine::NavMeshAgent* agent() const { return agent_; }

 private:
  void OnVolume(engine::Collider& other);
  void Tap();
  void HeadFor(engine::Vec3 target);
  // Whether the agent still follows (or waits for) a path to `target`, the
  // last destination asked for.
  bool Follows(engine::Vec3 target) const;
  void ShowSmiley(int kind);

  void SetStopped(bool stopped);
  [[gnu::noinline]] void CheckArrival();
  // The station has room for a waiting passenger: it heads for the station point.
  [[gnu::noinline]] void GoIntoStation(const QueueManager& queue);
  [[gnu::noinline]] void CheckTap();
  [[gnu::noinline]] void SlowDown();

  // What every frame reads, kept next to the public flags above.
  engine::NavMeshAgent* agent_ = nullptr;
  engine::Animator* animator_ = nullptr;
  float lastAnimSpeed_ = -1;
  float lastAnimSqrSpeed_ = -1;  // the square lastAnimSpeed_ was the root of
  MoodDisplay* mood_ = nullptr;
  engine::Animator::Parameter* speedSlot_ = nullptr;  // "Speed_f" in animator_, once set
  engine::Animator::Parameter* idleSlot_ = nullptr;   // "idleNo" in animator_, once set
  bool tutorialCount_ = true;
  // The last destination asked for: asking again for the same point while
  // the agent still follows (or waits for) its path changes nothing, and
  // would cost a path search every frame.
  engine::Vec3 requested_;
  bool hasRequested_ = false;

 public:
  engine::Ref<BoxVolume> WaitingArea;
};
