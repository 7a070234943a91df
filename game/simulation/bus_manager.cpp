#include "game/simulation/bus_manager.h"

#include "game/core/run_stats.h"
#include "game/rewards/ad_handler.h"
#include "game/rewards/reward_events.h"

void BusManager::Awake() {
  if (instance) return;
  instance = this;
  goldenBusQueued_ = RewardEvents::OnGoldenBusQueued.Connect([] {
    if (BusManager* manager = instance.Get()) manager->isGoldenBusInQueue = true;
  });
}

void BusManager::OnDestroy() {
  if (instance != this) return;
  instance.Clear();
  goldenBusQueued_.Disconnect();
}

void BusManager::Start() {
  Invoke("SendBus", kFirstBusDelay, [this] { SendBus(); });
}

engine::GameObject* BusManager::SendBus() {
  if (isGoldenBusInQueue) {
    engine::GameObject* golden = GoldenBus.Get();
    // The golden bus still on its last trip (or missing) cannot start again:
    // activating it would change nothing, and the request would be lost with
    // it, ending the flow of buses. It stays queued for the next request and
    // a pool bus goes this time.
    if (golden && !golden->activeSelf()) {
      isGoldenBusInQueue = false;
      golden->SetActive(true);
      RunStats::busesSent += 1;
      return golden;
    }
    if (!golden) isGoldenBusInQueue = false;
  }
  for (auto& ref : BusPool) {
    engine::GameObject* bus = ref.Get();
    if (!bus || bus->activeSelf()) continue;
    bus->SetActive(true);
    RunStats::busesSent += 1;
    return bus;
  }
  return nullptr;
}

void BusManager::AskForGoldenBus() {
  if (AdHandler* ads = AdHandler::instance.Get()) ads->reason = AdHandler::RewardReason::GoldenBus;
}
