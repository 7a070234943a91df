#pragma once
// Sends buses one after another: the first 8 s after the scene starts, every
// later one when the bus ahead of it asks (25 / S^1.15 s after it left the
// station). A request takes the first idle bus of the pool, or the golden
// bus once after the golden-bus reward; a request that finds every bus out
// is dropped.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/instance.h"

class BusManager : public engine::Component {
 public:
  static inline engine::Instance<BusManager> instance;
  static constexpr float kFirstBusDelay = 8;

  engine::Ref<engine::GameObject> GoldenBus;
  std::vector<engine::Ref<engine::GameObject>> BusPool;
  int32_t PassengerServedThisSession = 0;
  bool isGoldenBusInQueue = false;

  BusManager() = default;
  BusManager(const BusManager&) = delete;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Returns the bus sent, or null when none was.
  engine::GameObject* SendBus();
  void AskForGoldenBus();

 private:
  engine::Connection goldenBusQueued_;
};
