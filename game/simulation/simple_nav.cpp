#include "game/simulation/simple_nav.h"

#include "game/rewards/gift_bus_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/animator.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/nav_mesh_agent.h"
#include "engine/random.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/new_city_model.h"
#include "game/core/new_game_data_model.h"
#include "game/core/run_stats.h"
#include "game/feedback/vibration_manager.h"
#include "game/simulation/active_city.h"
#include "game/simulation/box_volume.h"
#include "game/simulation/bus_movement.h"
#include "game/simulation/crowd_manager.h"
#include "game/simulation/mood_display.h"
#include "game/simulation/pointer_ray.h"
#include "game/simulation/queue_manager.h"
#include "game/simulation/safety_bonus.h"
#include "game/simulation/simulation_events.h"

namespace {
// The walking speed is a pure function of the passengers' upgrade level and
// tuning; every passenger reads it every frame, so it is recomputed only
// when those change.
struct SpeedMemo {
  int32_t level = -1;
  float base = 0;
  double increase = 0;
  float value = 0;
};
SpeedMemo speedMemo;

// What every passenger reads of the world each frame and what does not
// change while the frame's updates run: the active city, the queue manager,
// whether the pointer is held and the walking speed (its level and tuning
// change only on a purchase or a load, between the frame's updates).
// Looked up once per frame for the crowd.
struct FrameView {
  uint64_t engine = 0;
  uint64_t frame = 0;
  NewCityModel* city = nullptr;
  QueueManager* queue = nullptr;
  bool pointerHeld = false;
  bool hasSpeed = false;  // walkingSpeed holds the city's; otherwise each passenger keeps its own
  float walkingSpeed = 0;
  // Where the station point is: every waiting passenger heads there while
  // the station has room. Worked out again when another point is named.
  engine::HandleId station;
  bool stationKnown = false;
  engine::Vec3 stationAt;
};

float WalkingSpeed(const NewCityModel& city) {
  const NewPeopleModel& people = *city.People;
  const PeopleParameters& p = *people.Parameters;
  SpeedMemo& m = speedMemo;
  if (m.level != people.SpeedLevel || m.base != p.SpeedBaseVal || m.increase != p.SpeedValIncrease) {
    m = {people.SpeedLevel, p.SpeedBaseVal, p.SpeedValIncrease, people.SpeedCurrentVal()};
  }
  return m.value;
}

[[gnu::noinline]] void LookAtWorld(FrameView& view, engine::Engine& e) {
  NewCityModel* city = ActiveCity();
  view = {e.id(),
          e.frameCount(),
          city,
          QueueManager::instance.Get(),
          engine::Input::GetMouseButton(0),
          city != nullptr,
          city ? WalkingSpeed(*city) : 0.0f};
}

FrameView& View() {
  static FrameView view;
  engine::Engine& e = engine::Engine::Get();
  if (view.engine != e.id() || view.frame != e.frameCount()) [[unlikely]]
    LookAtWorld(view, e);
  return view;
}

// Whether the view's station point is the queue's current one.
bool StationPointFresh(const FrameView& view, const QueueManager& queue) {
  return view.stationKnown && view.station == queue.StationPosition.id();
}

engine::Vec3 StationPoint(FrameView& view, const QueueManager& queue) {
  if (!StationPointFresh(view, queue)) {
    view.station = queue.StationPosition.id();
    view.stationAt = queue.PointPosition(queue.StationPosition);
    view.stationKnown = true;
  }
  return view.stationAt;
}
}  // namespace

void SimpleNav::Awake() {
  agent_ = GetComponent<engine::NavMeshAgent>();
  animator_ = gameObject()->GetComponentInChildren<engine::Animator>(true);
  mood_ = GetComponent<MoodDisplay>();
  speedSlot_ = nullptr;
  idleSlot_ = nullptr;
  if (agent_) initialSpeed = agent_->speed;
  tutorialCount_ = true;
}

void SimpleNav::OnEnable() {
  if (NewGameDataModel* data = LiveGameData::Get()) data->Player->IsTutorialCompleted = true;
  if (agent_) agent_->speed = initialSpeed;
  if (CrowdManager* crowd = CrowdManager::instance.Get()) crowd->ActivePeople.emplace_back(gameObject());
  hasRequested_ = false;
  if (!wasInStation) HeadFor(RandomWaitingPosition());
}

void SimpleNav::OnDisable() {
  if (CrowdManager* crowd = CrowdManager::instance.Get()) crowd->RemoveActive(gameObject());
  hasRequested_ = false;
}

void SimpleNav::Start() {
  const float period = engine::Random::Range(1.0f, 5.0f);
  InvokeRepeating("RandomIdleAnimation", engine::Random::Range(0.0f, 3.0f), period, [this] { RandomIdleAnimation(); });
}

engine::Vec3 SimpleNav::RandomWaitingPosition() const {
  const BoxVolume* area = WaitingArea.Get();
  if (!area) return {transform().position().x, 0.5f, transform().position().z};
  const engine::Bounds b = area->bounds();
  const float x = engine::Random::Range(b.min.x, b.max.x);
  const float z = engine::Random::Range(b.min.z, b.max.z);
  return {x, 0.5f, z};
}

void SimpleNav::RandomIdleAnimation() {
  if (animator_) animator_->SetInteger("idleNo", engine::Random::Range(0, 9), idleSlot_);
}

inline bool SimpleNav::Follows(engine::Vec3 target) const {
  return hasRequested_ && requested_ == target && (agent_->hasPath() || agent_->pathPending());
}

void SimpleNav::HeadFor(engine::Vec3 target) {
  if (!agent_) return;
  if (Follows(target)) return;
  requested_ = target;
  hasRequested_ = agent_->SetDestination(target);
}

// Only the flags, the walking speed and a glance at the agent are on every
// passenger's path each frame, with the wait of a passenger in front of a
// full station, which a good part of the crowd does at peak; what few
// passengers do in a frame (arriving, going in, being tapped, slowing down)
// is out of line, so the common frame does not save and restore the
// registers those need.
void SimpleNav::Update() {
  if (!agent_) return;
  engine::NavMeshAgent& agent = *agent_;

  FrameView& view = View();
  if (view.hasSpeed) initialSpeed = view.walkingSpeed;
  runSpeed = 5 * initialSpeed;

  // The velocity's squared length serves the arrival test and the animator;
  // it is read again after anything out of line that may have moved the agent.
  float sqrSpeed = agent.velocity().SqrLength();
  if (!wasInStation) {
    // Arrival at the waiting spot. The flag first: most of the crowd is past
    // this test. Then the speed: a passenger still on its way is moving, and
    // its distance along the path need not be measured.
    if (!waitingInArea && !agent.pathPending() && (!agent.hasPath() || sqrSpeed <= 0.1f)) CheckArrival();
    // Waiting for room in the station. Stopping, going on and asking for a
    // path leave the agent's velocity as it is (only its moving step sets
    // it); a smiley runs other code, so after one the velocity is read again.
    // At peak the station is full nearly always: that case is in line, with
    // its draw for an angry smiley.
    if (waitingInArea) {
      if (view.queue && view.queue->CanAddToStation(view.city)) {
        // Once on its way in, a passenger asks every frame for the point it
        // already follows: that changes nothing but the stop flag, so it is
        // done here, and the station point is looked up only on the way in.
        if (StationPointFresh(view, *view.queue) && Follows(view.stationAt))
          agent.isStopped = false;
        else
          GoIntoStation(*view.queue);
      } else {
        agent.isStopped = true;
        if (engine::Random::value() < kAngrySmileyChance) [[unlikely]] {
          ShowSmiley(0);
          sqrSpeed = agent.velocity().SqrLength();
        }
      }
    }
  }

  if (view.pointerHeld) {
    CheckTap();
    sqrSpeed = agent.velocity().SqrLength();
  }

  if (isRunning) [[unlikely]]
    SlowDown();
  if (!isRunning) agent.speed = initialSpeed;

  // Written only when it changes: the parameter then holds the same value
  // as if it were set every frame. The same square has the same root, so
  // the root is taken only when the square changed.
  if (animator_ && sqrSpeed != lastAnimSqrSpeed_) {
    lastAnimSqrSpeed_ = sqrSpeed;
    const float speed = std::sqrt(sqrSpeed);  // the velocity's Length()
    if (speed != lastAnimSpeed_) {
      animator_->SetFloat("Speed_f", speed, speedSlot_);
      lastAnimSpeed_ = speed;
    }
  }
}

void SimpleNav::CheckArrival() {
  if (agent_->remainingDistance() <= agent_->stoppingDistance) waitingInArea = true;
}

void SimpleNav::GoIntoStation(const QueueManager& queue) {
  SetStopped(false);
  HeadFor(StationPoint(View(), queue));
}

void SimpleNav::CheckTap() {
  if (PointerRay::HeldHitNear(transform().position(), kTapReach)) Tap();
}

// Slowing back down after a tap or the run to the bus.
void SimpleNav::SlowDown() {
  engine::NavMeshAgent& agent = *agent_;
  const float dt = engine::Engine::Get().deltaTime();  // Time::deltaTime() without the call
  if (agent.speed > initialSpeed)
    agent.speed -= dt * (runSpeed - initialSpeed) / slowDownDuration;
  else
    isRunning = false;
}

void SimpleNav::SetStopped(bool stopped) { agent_->isStopped = stopped; }

void SimpleNav::Tap() {
  if (!waitingInArea) {
    if (!isRunning && engine::Random::value() < kHappySmileyChance) ShowSmiley(1);
    if (VibrationManager* haptics = VibrationManager::instance.Get()) haptics->TriggerLightImpact();
    if (isInDangerZone && SafetyBonus::Pay()) isInDangerZone = false;
    agent_->speed = runSpeed;
    isRunning = true;
  }
  TutorialIsRunning();
}

void SimpleNav::TutorialIsRunning() {
  if (!tutorialCount_) return;
  bool counted = false;
  SimulationEvents::OnPassengerSpedUp.Invoke(counted);
  if (counted) tutorialCount_ = false;
}

void SimpleNav::ShowSmiley(int kind) {
  if (mood_) mood_->ShowMood(static_cast<MoodDisplay::Mood>(kind), &transform(), {0, kSmileyHeight, 0});
}

// Only the entry sets the danger flag: a volume's stay would set it again
// after every paid tap, and a held finger would be paid every frame.
void SimpleNav::OnTriggerEnter(engine::Collider& other) {
  if (engine::GameObject* volume = other.gameObject(); volume && volume->CompareTag("DangerZone")) {
    isInDangerZone = true;
    return;
  }
  OnVolume(other);
}

void SimpleNav::OnTriggerExit(engine::Collider& other) {
  if (engine::GameObject* volume = other.gameObject(); volume && volume->CompareTag("DangerZone"))
    isInDangerZone = false;
}

void SimpleNav::OnVolume(engine::Collider& other) {
  engine::GameObject* volume = other.gameObject();
  if (!volume || !gameObject()->activeInHierarchy()) return;
  if (!wasInStation && volume->CompareTag("StationEnter")) {
    QueueManager* queue = QueueManager::instance.Get();
    if (!queue) return;
    if (!queue->CanAddToStation()) {
      hasRequested_ = false;
      HeadFor(RandomWaitingPosition());
      return;
    }
    wasInStation = true;
    queue->pedsInStationList.emplace_back(this);
    if (NewCityModel* city = ActiveCity()) city->Station->CurrentPeopleCountInStation += 1;
    gameObject()->SetActive(false);
    queue->FireUpdateQueueEvent();
    return;
  }
  if (wasInStation && volume->CompareTag("Bus")) {
    BusMovement* bus = volume->GetComponent<BusMovement>();
    if (!bus) bus = volume->GetComponentInParent<BusMovement>();
    wasInStation = false;
    waitingInArea = false;
    gameObject()->SetActive(false);
    if (bus) bus->PassengerGotIn();
  }
}

void SimpleNav::SendThisToBus() {
  QueueManager* queue = QueueManager::instance.Get();
  if (queue) {
    auto& list = queue->pedsInStationList;
    auto it = std::find(list.begin(), list.end(), engine::Ref<SimpleNav>(this));
    if (it != list.end()) list.erase(it);
  }
  const engine::Vec3 exit = queue ? queue->PointPosition(queue->StationExit) : transform().position();
  transform().SetPosition({exit.x, transform().position().y, exit.z});
  gameObject()->SetActive(true);
  isRunning = true;
  if (agent_) {
    // A passenger that was standing in the full crowd inside the entrance
    // volume went in while still stopped; on its way to the bus it must move.
    agent_->isStopped = false;
    agent_->speed = 2 * runSpeed;
    if (queue) HeadFor(queue->PointPosition(queue->BusPoint));
  }
  NewCityModel* city = ActiveCity();
  if (city) city->Station->CurrentPeopleCountInStation -= 1;
  if (city) {
    if (GameHandler* wallet = GameHandler::instance.Get()) {
      // A running gift-bus ticket bonus raises the fare (1 otherwise).
      wallet->AddToBalance(
          city->Bus->TicketCurrentProfit() * static_cast<double>(GiftBusController::BoostTicketMultiple), true);
      RunStats::passengersServed += 1;
    }
  }
  if (queue) queue->FireUpdateQueueEvent();
}
