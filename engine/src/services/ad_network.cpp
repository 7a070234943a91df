/*
 * Imitates an advertising SDK without contacting any server: a load's outcome is drawn at random,
 * and its answer arrives later as an event. Requests do not call handlers directly; they queue
 * closures through Post, and OnTweens delivers those that are due, once per frame. A unit moves
 * from Loading to Ready or Empty, and Show spends a Ready one. Showing also fills the single
 * showing_ record, which blocks further shows until FinishShowing clears it. Initialize has to be
 * answered before a load can succeed. Banners stand apart from all this: they are plain records
 * that change at once and raise no events.
 */
#include "engine/services/ad_network.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "services/ad_overlay.h"

namespace engine {

namespace {
// Names a real mediation layer would report as the network that filled.
const char* const kNetworks[] = {"StandInExchange", "StandInVideo", "StandInBidding"};
}  // namespace

// The switch has no default, so a compiler can warn when a new enumerator lacks a name. The return
// after it catches values outside the enumeration.
const char* AdErrorCodeName(AdErrorCode code) {
  switch (code) {
    case AdErrorCode::Unspecified:
      return "Unspecified";
    case AdErrorCode::NoFill:
      return "NoFill";
    case AdErrorCode::NetworkError:
      return "NetworkError";
    case AdErrorCode::NetworkTimeout:
      return "NetworkTimeout";
    case AdErrorCode::NotInitialized:
      return "NotInitialized";
    case AdErrorCode::InvalidUnit:
      return "InvalidUnit";
    case AdErrorCode::FullscreenAdAlreadyShowing:
      return "FullscreenAdAlreadyShowing";
    case AdErrorCode::FullscreenAdNotReady:
      return "FullscreenAdNotReady";
  }
  return "Unspecified";
}

// A headless run has nobody to press the close button, so advertisements there end as soon as
// their time is up.
AdNetwork::AdNetwork() { closesByItself_ = Engine::Get().headless(); }

// The overlay's objects belong to the engine's world, which is torn down
// before its services: only the handles are left to drop here.
AdNetwork::~AdNetwork() = default;

AdNetwork& AdNetwork::Get() { return Engine::Get().Service<AdNetwork>(); }

// Load delays and countdowns both use the engine's unscaled clock, so they can be compared with
// each other.
double AdNetwork::Now() const { return Engine::Get().unscaledTime(); }

// A negative delay counts as zero. The rising order number separates entries with the same due
// time and tells OnTweens which ones existed before a delivery began.
void AdNetwork::Post(double delaySeconds, std::function<void()> fire) {
  pending_.push_back({Now() + std::max(0.0, delaySeconds), nextOrder_++, std::move(fire)});
}

void AdNetwork::OnTweens(float, float) {
  // Finishing comes before the queue is examined, so the reward and Hidden events posted here are
  // already due and go out in this same call.
  if (showing_.active && (closesByItself_ || settings_.closesWhenDone) && Now() >= showing_.closableAt) FinishShowing();
  if (showing_.active && overlay_) overlay_->Update(FullScreenSecondsLeft());
  if (pending_.empty()) return;
  // Only what is due and was posted before this delivery starts: handlers
  // that post again (a reload after a close) are answered in a later frame.
  const double now = Now();
  // An entry posted by a handler gets this number or a higher one, so even a zero delay waits for
  // the next call.
  const uint64_t limit = nextOrder_;
  std::vector<Pending> due;
  std::vector<Pending> later;
  for (auto& p : pending_) (p.due <= now && p.order < limit ? due : later).push_back(std::move(p));
  // The queue is replaced before any handler runs. Handlers may call Post freely, because the loop
  // below walks the separate due list.
  pending_ = std::move(later);
  // Delivery follows due time and then posting order: entries due at 2.0 (order 7), 1.5 (order 9)
  // and 2.0 (order 4) fire as 9, 4, 7.
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (auto& p : due) p.fire();
}

void AdNetwork::SetSdkKey(std::string_view key) { sdkKey_ = std::string(key); }

void AdNetwork::Initialize() {
  // Repeated calls are ignored both while the answer is pending and after it, so Initialized fires
  // once.
  if (initialized_ || initializing_) return;
  if (sdkKey_.empty()) Log::Warning("Ad network: initialising without an SDK key");
  initializing_ = true;
  Post(settings_.initializeSeconds, [this] {
    initializing_ = false;
    initialized_ = true;
    Initialized.Invoke();
  });
}

// Each request is counted, including those refused below. A unit already loading adds no second
// answer, and a unit already Ready is reported as loaded again without a new draw.
void AdNetwork::Load(const std::string& unitId, AdFormat format) {
  (format == AdFormat::Rewarded ? rewardedLoads_ : interstitialLoads_) += 1;
  FullScreenEvents& events = EventsOf(format);
  if (!initialized_ || unitId.empty()) {
    const AdErrorCode code = !initialized_ ? AdErrorCode::NotInitialized : AdErrorCode::InvalidUnit;
    Post(0, [&events, unitId, code] { events.LoadFailed.Invoke(unitId, code); });
    return;
  }
  Unit& unit = units_[unitId];
  unit.format = format;
  if (unit.state == UnitState::Loading) return;  // the running load will answer
  if (unit.state == UnitState::Ready) {
    AdInfo info{unitId, unit.networkName, {}, 0};
    Post(0, [&events, info] { events.Loaded.Invoke(info); });
    return;
  }
  unit.state = UnitState::Loading;
  const float latency = Random::Range(settings_.minLoadSeconds, settings_.maxLoadSeconds);
  const float draw = Random::value();
  const bool canFill = format != AdFormat::Interstitial || settings_.fillsInterstitials;
  // One draw decides the outcome across stacked ranges. With a fill rate of 0.7 and an error rate
  // of 0.2, a draw of 0.5 fills, 0.8 is a NetworkError and 0.95 is NoFill. The error share is
  // capped at whatever the fill share leaves.
  const float fill = canFill ? std::clamp(settings_.fillRate, 0.0f, 1.0f) : 0.0f;
  // A slot with nothing booked answers NoFill whatever the connection does.
  const float error = canFill ? std::clamp(settings_.networkErrorRate, 0.0f, 1.0f - fill) : 0.0f;
  const std::string network = kNetworks[Random::Range(0, 3)];
  Post(latency, [this, &events, unitId, draw, fill, error, network] {
    // The unit is looked up again by id when the answer arrives, so no reference into the map is
    // held across frames.
    Unit& u = units_[unitId];
    if (draw < fill) {
      u.state = UnitState::Ready;
      u.networkName = network;
      events.Loaded.Invoke(AdInfo{unitId, network, {}, 0});
    } else {
      u.state = UnitState::Empty;
      events.LoadFailed.Invoke(unitId, draw < fill + error ? AdErrorCode::NetworkError : AdErrorCode::NoFill);
    }
  });
}

// The unit must have been loaded for the same format, and nothing is ready while another
// advertisement is on screen.
bool AdNetwork::IsReady(const std::string& unitId, AdFormat format) const {
  if (showing_.active) return false;
  auto it = units_.find(unitId);
  return it != units_.end() && it->second.format == format && it->second.state == UnitState::Ready;
}

void AdNetwork::Show(const std::string& unitId, AdFormat format, std::string_view placement) {
  FullScreenEvents& events = EventsOf(format);
  AdInfo info{unitId, {}, std::string(placement), 0};
  auto it = units_.find(unitId);
  const bool loaded = it != units_.end() && it->second.format == format && it->second.state == UnitState::Ready;
  if (showing_.active || !loaded) {
    const AdErrorCode code =
        showing_.active ? AdErrorCode::FullscreenAdAlreadyShowing : AdErrorCode::FullscreenAdNotReady;
    // The refusal carries the placement but no network name and zero revenue, since nothing was
    // shown.
    Post(0, [&events, code, info] { events.DisplayFailed.Invoke(code, info); });
    return;
  }
  it->second.state = UnitState::Empty;  // an advertisement plays once
  (format == AdFormat::Rewarded ? rewardedShown_ : interstitialShown_) += 1;
  info.networkName = it->second.networkName;
  // Revenue is a made-up amount per showing: a draw of 0.5 gives 0.001 + 0.01 = 0.011.
  info.revenue = 0.001 + 0.02 * Random::value();
  showing_ = {true, format, info,
              Now() + (format == AdFormat::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds)};
  Post(0, [&events, info] {
    events.Displayed.Invoke(info);
    events.RevenuePaid.Invoke(info);
  });
  // The overlay object is created at the first show and reused afterwards. Its buttons come back
  // through the public close and click methods, so a tap obeys the same checks as a call from the
  // game.
  if (!closesByItself_) {
    if (!overlay_) overlay_ = std::make_unique<AdOverlay>();
    overlay_->Open(format == AdFormat::Rewarded ? settings_.rewardedTitle : settings_.interstitialTitle, settings_.note,
                   {[this] { CloseFullScreenAd(); }, [this] { ClickFullScreenAd(); }});
    overlay_->Update(FullScreenSecondsLeft());
  }
}

float AdNetwork::FullScreenSecondsLeft() const {
  if (!showing_.active) return 0;
  return static_cast<float>(std::max(0.0, showing_.closableAt - Now()));
}

bool AdNetwork::CloseFullScreenAd() {
  // Closing early is refused and leaves the advertisement running; the caller learns this from the
  // false result.
  if (!showing_.active || Now() < showing_.closableAt) return false;
  FinishShowing();
  return true;
}

void AdNetwork::ClickFullScreenAd() {
  if (!showing_.active) return;
  FullScreenEvents& events = EventsOf(showing_.format);
  AdInfo info = showing_.info;
  // A click leaves the advertisement open, and each click posts its own event.
  Post(0, [&events, info] { events.Clicked.Invoke(info); });
}

void AdNetwork::FinishShowing() {
  // The record is copied first because the reset below wipes the format and info that the closing
  // events need.
  const Showing ended = showing_;
  showing_ = {};
  if (overlay_) overlay_->Close();
  FullScreenEvents& events = EventsOf(ended.format);
  const AdInfo info = ended.info;
  const bool rewarded = ended.format == AdFormat::Rewarded;
  Post(0, [&events, info, rewarded] {
    // The reward goes out before Hidden, so a handler that resumes the game on Hidden already
    // knows about it.
    if (rewarded) events.RewardReceived.Invoke(info);
    events.Hidden.Invoke(info);
  });
}

void AdNetwork::CreateBanner(const std::string& unitId, BannerPosition position) {
  // Creating a banner under an existing id moves and hides it but keeps its colour.
  Banner& b = banners_[unitId];
  b.position = position;
  b.visible = false;
}

void AdNetwork::SetBannerBackgroundColor(const std::string& unitId, float r, float g, float b, float a) {
  auto it = banners_.find(unitId);
  if (it == banners_.end()) {
    Log::Warning("Ad network: no banner ", unitId, " to colour");
    return;
  }
  float* c = it->second.color;
  c[0] = r, c[1] = g, c[2] = b, c[3] = a;
}

void AdNetwork::ShowBanner(const std::string& unitId) {
  auto it = banners_.find(unitId);
  if (it == banners_.end()) {
    Log::Warning("Ad network: no banner ", unitId, " to show");
    return;
  }
  it->second.visible = true;
}

void AdNetwork::HideBanner(const std::string& unitId) {
  auto it = banners_.find(unitId);
  // Hiding an unknown banner is silently ignored, whereas showing or colouring one logs a warning.
  if (it != banners_.end()) it->second.visible = false;
}

bool AdNetwork::IsBannerVisible(const std::string& unitId) const {
  auto it = banners_.find(unitId);
  return it != banners_.end() && it->second.visible;
}

int AdNetwork::LoadRequests(AdFormat format) const {
  return format == AdFormat::Rewarded ? rewardedLoads_ : interstitialLoads_;
}

int AdNetwork::Shown(AdFormat format) const {
  return format == AdFormat::Rewarded ? rewardedShown_ : interstitialShown_;
}

}  // namespace engine
