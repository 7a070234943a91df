/*
 * Drives one bus by setting the playback speed of its route animation. Awake hooks two route
 * events: one halts the bus and fixes how long it waits, the other starts the boarding coroutine,
 * which calls passengers from the queue manager's list. Update handles taps and easing while
 * driving, and the countdown while stopped, after which it schedules the request for the next bus.
 * Seats and speed both depend on the active city, so without one they are zero.
 */
#include "game/simulation/bus_movement.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math.h"
#include "engine/route_animation.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/live_game_data.h"
#include "game/core/new_city_model.h"
#include "game/core/new_game_data_model.h"
#include "game/feedback/ui_sound_manager.h"
#include "game/feedback/vibration_manager.h"
#include "game/rewards/gift_bus_controller.h"
#include "game/simulation/active_city.h"
#include "game/simulation/bus_manager.h"
#include "game/simulation/pointer_ray.h"
#include "game/simulation/queue_manager.h"
#include "game/simulation/simple_nav.h"
#include "game/simulation/simulation_events.h"

namespace {
// A running gift-bus bonus raises the speed and the seats (1 otherwise).
int32_t BusSeats() {
  const NewCityModel* city = ActiveCity();
  if (!city) return 0;
  const float seats = static_cast<float>(city->Bus->CapacityCurrentVal()) * GiftBusController::BoostCapacityMultiple;
  return static_cast<int32_t>(std::floor(seats));
}
}  // namespace

// The city's bus speed is a pure function of the bus level and its tuning
// (a power of the level); the bus asks every frame, so it is worked out again
// only when one of them changes. The inputs are compared bit for bit.
float BusMovement::BusSpeed() const {
  const NewCityModel* city = ActiveCity();
  if (!city) return 0.0f;
  const NewBusModel& bus = *city->Bus;
  const BusParameters& p = *bus.Parameters;
  SpeedMemo& m = speedMemo_;
  if (!m.known || m.level != bus.SpeedLevel || !engine::math::SameBits(m.base, p.SpeedBaseVal) ||
      !engine::math::SameBits(m.increase, p.SpeedValIncrease))
    m = {true, bus.SpeedLevel, p.SpeedBaseVal, p.SpeedValIncrease, bus.SpeedCurrentVal()};
  // The bonus multiplies outside the memo, so its start or end takes effect without a refresh.
  return m.value * GiftBusController::BoostSpeedMultiple;
}

void BusMovement::Awake() {
  queueManager_ = QueueManager::instance.Get();
  if (!route) route = GetComponent<engine::RouteAnimation>();
  if (engine::RouteAnimation* r = route.Get()) {
    r->On("StopTheBus", [this] { StopTheBus(); });
    r->On("ReadyForPassengers", [this] { ReadyForPassengers(); });
  }
}

void BusMovement::OnEnable() {
  // The bus manager reactivates pool buses for further trips, so the count starts over here.
  CurrentPassengerCount = 0;
  RefreshSeatText();
}

float BusMovement::routeSpeed() const {
  const engine::RouteAnimation* r = route.Get();
  return r ? r->speed : 0.0f;
}

void BusMovement::SetRouteSpeed(float speed) {
  if (engine::RouteAnimation* r = route.Get()) r->speed = speed;
}

void BusMovement::SetDriving(bool driving) {
  for (auto& ref : bodyAnimations)
    if (engine::Animator* anim = ref.Get(); anim && anim->gameObject()->activeInHierarchy())
      anim->SetBool("isDriving", driving);
}

int BusMovement::BoardingCount() const {
  const QueueManager* queue = queueManager_.Get();
  const int32_t waiting = queue ? static_cast<int32_t>(queue->pedsInStationList.size()) : 0;
  if (isGoldenBus) return std::min(waiting, kGoldenBusLimit);
  return std::max(0, std::min(BusSeats(), waiting));
}

void BusMovement::StopTheBus() {
  const int n = BoardingCount();
  // With 50 passengers the stop lasts 4.65 s, while the waits between their calls add up to 1.96
  // s; the rest is left for reaching the bus.
  stopTime = static_cast<float>(n) * 0.073f + 1.0f;
  SetRouteSpeed(0);
  timer = 0;
  isStopped = true;
  SetDriving(false);
}

// Counts again instead of reusing the number behind stopTime, since the station's list may have
// changed between the two route events.
void BusMovement::ReadyForPassengers() { AskForPassengers(BoardingCount()); }

void BusMovement::AskForPassengers(int count) {
  if (count > 0) UI_SoundManager::Play(UISound::Coins);
  StartCoroutine(CallPassengers(count));
}

engine::Routine BusMovement::CallPassengers(int count) {
  QueueManager* queue = queueManager_.Get();
  const size_t m = queue ? queue->pedsInStationList.size() : 0;
  for (size_t i = 0; i < m; ++i) {
    // Fetched again after each wait, because the queue manager and its list can change while the
    // coroutine is suspended.
    queue = queueManager_.Get();
    if (queue && !queue->pedsInStationList.empty()) {
      if (SimpleNav* first = queue->pedsInStationList.front().Get())
        first->SendThisToBus();
      else
        queue->pedsInStationList.erase(queue->pedsInStationList.begin());  // a passenger that is gone
    }
    if (BusManager* manager = BusManager::instance.Get()) manager->PassengerServedThisSession += 1;
    SimulationEvents::OnBoarding.Invoke();
    if (engine::ParticleEffect* fx = StationMoneyEffect.Get()) fx->Play();
    if (static_cast<int>(i) >= count - 1) break;
    co_await engine::WaitForSeconds{kBoardingInterval};
  }
}

void BusMovement::PassengerGotIn() {
  CurrentPassengerCount += 1;
  RefreshSeatText();
}

void BusMovement::SendNewBus() {
  if (BusManager* manager = BusManager::instance.Get()) manager->SendBus();
}

void BusMovement::RefreshSeatText() {
  if (engine::Text* text = CurrentSeatingText.Get())
    text->text = std::to_string(CurrentPassengerCount) + "/" + std::to_string(BusSeats());
}

void BusMovement::Update() {
  // Taken first so that one frame runs either the driving half or the stopped half, even if
  // isStopped changes on the way.
  const bool wasStopped = isStopped;
  const float s = BusSpeed();
  const float dt = engine::Time::deltaTime();
  if (!isStopped) {
    if (PointerRay::HeldHitNear(transform().position(), kTapReach)) {
      if (routeSpeed() <= s / 5) UI_SoundManager::Play(UISound::Horn);
      SetRouteSpeed(0.6f * s);
      if (VibrationManager* haptics = VibrationManager::instance.Get()) haptics->TriggerSelection();
      if (isTutorialBus)
        if (NewGameDataModel* data = LiveGameData::Get(); data && !data->Player->IsTutorialCompleted)
          data->Player->IsTutorialCompleted = true;
      SimulationEvents::OnBusTapped.Invoke();
    }
    // With s = 10 a tap sets 6, which falls by 3.33 per second and is back at the cruising 2 after
    // about 1.2 s. A last step that lands below 2 is corrected on the next frame.
    if (routeSpeed() > s / 5)
      SetRouteSpeed(routeSpeed() - dt * s / 3);
    else
      SetRouteSpeed(s / 5);
  }
  if (wasStopped) {
    if (timer >= stopTime) {
      timer = 0;
      isStopped = false;
      SetRouteSpeed(s / 5);
      SetDriving(true);
      // At s = 10 this is 25 / 14.1, about 1.8 s. At s = 0 the quotient is infinite, so the next
      // bus is requested with a delay of 0 instead.
      const float delay = 25.0f / std::pow(s, 1.15f);
      Invoke("SendNewBus", std::isfinite(delay) ? delay : 0.0f, [this] { SendNewBus(); });
    } else {
      timer += dt;
    }
  }
}

void BusMovement::LateUpdate() {
  count1 = static_cast<float>(CurrentPassengerCount);
  count2 = static_cast<float>(BusSeats());
  // The golden bus boards up to 200 whatever the seat count, so the ratio is capped: 200
  // passengers over 50 seats show a full bar.
  if (engine::Image* bar = Bar.Get()) bar->fillAmount = count2 > 0 ? std::min(1.0f, count1 / count2) : 0.0f;
}
