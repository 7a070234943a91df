#pragma once
// One bus on its route. The route animation on the bus carries it; its
// playback speed is the bus's driving speed: S / 5 when cruising, 0.6 x S
// after a tap, easing back by S / 3 per second, 0 while stopped (S is the
// active city's bus speed, read afresh at every use).
//
// At the station the route raises StopTheBus (the stop lasts 1 + 0.073 n
// seconds for the n passengers it will take) and ReadyForPassengers (the
// boarding routine calls them out of the station one every 0.04 s, each
// paying one ticket). Leaving the station, the bus asks for the next bus
// 25 / S^1.15 seconds later. The end of the route deactivates the bus.
//
// n = min(C, N) for N passengers in the station and C seats; the golden bus
// takes min(N, 200).
#include <cstdint>
#include <vector>

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/particle_effect.h"
#include "engine/routine.h"

namespace engine {
class Image;
class RouteAnimation;
class Text;
}  // namespace engine
class QueueManager;

class BusMovement : public engine::Component {
 public:
  static constexpr int32_t kGoldenBusLimit = 200;
  static constexpr float kBoardingInterval = 0.04f;
  static constexpr float kTapReach = 4;

  engine::Ref<engine::RouteAnimation> route;
  std::vector<engine::Ref<engine::Animator>> bodyAnimations;
  engine::Ref<engine::ParticleEffect> StationMoneyEffect;
  bool isTutorialBus = false;
  bool isGoldenBus = false;
  engine::Ref<engine::Text> CurrentSeatingText;
  engine::Ref<engine::Image> Bar;
  int32_t CurrentPassengerCount = 0;
  bool isStopped = false;
  float stopTime = 0;
  float timer = 0;
  float count1 = 0, count2 = 0;

  BusMovement() = default;
  BusMovement(const BusMovement&) = default;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

  // Raised by the route at the station.
  void StopTheBus();
  void ReadyForPassengers();
  void AskForPassengers(int count);
  void PassengerGotIn();
  void SendNewBus();

  // Passengers this bus takes from the station now.
  int BoardingCount() const;
  float routeSpeed() const;

 private:
  engine::Routine CallPassengers(int count);
  void SetRouteSpeed(float speed);
  void SetDriving(bool driving);
  void RefreshSeatText();
  // The active city's bus speed with a running gift-bus bonus (0 without a city).
  float BusSpeed() const;
  engine::Ref<QueueManager> queueManager_;
  struct SpeedMemo {
    bool known = false;
    int32_t level = 0;
    float base = 0;
    double increase = 0;
    float value = 0;
  };
  mutable SpeedMemo speedMemo_;
};
