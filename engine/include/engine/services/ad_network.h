#pragma once
// A stand-in for an advertisement mediation network that behaves like a real
// one, so the code above it meets the same timing and failures it would meet
// on a device:
//
// - Initialize() answers with Initialized a moment later; loads answer with
//   Loaded or LoadFailed after a random latency, and a load fills only with
//   the configured fill rate (draws come from engine::Random, so a seeded run
//   is repeatable).
// - Every event is raised from the engine's frame (the tween phase), never
//   from inside the call that caused it, as a real network posts its
//   callbacks to the main thread.
// - One full-screen advertisement shows at a time. Showing one uses up the
//   loaded advertisement (the unit is no longer ready); it raises Displayed
//   and RevenuePaid, runs for its duration in real time and then, headless,
//   closes by itself (RewardReceived for a rewarded unit, then Hidden). With
//   a window the player closes it with the close button that appears once
//   the countdown has run out (see AdOverlay), unless the settings let it
//   close by itself there too.
// - Banners only keep their state (created, visible, background colour).
//
// Showing an advertisement that is not ready raises DisplayFailed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/event.h"
#include "engine/subsystem.h"

namespace engine {

class AdOverlay;

enum class AdFormat { Rewarded, Interstitial, Banner };

enum class AdErrorCode : int32_t {
  Unspecified = -1,
  NoFill = 204,
  NetworkError = -1000,
  NetworkTimeout = -1001,
  NotInitialized = -5,
  InvalidUnit = -6,
  FullscreenAdAlreadyShowing = -23,
  FullscreenAdNotReady = -24,
};
// The name under which an error code is logged ("NoFill", ...).
const char* AdErrorCodeName(AdErrorCode code);

struct AdInfo {
  std::string adUnitIdentifier;
  std::string networkName;
  std::string placement;
  double revenue = 0;  // in currency units, for RevenuePaid
};

enum class BannerPosition { TopCenter, BottomCenter };

struct AdNetworkSettings {
  float fillRate = 0.85f;          // chance that a load fills
  float networkErrorRate = 0.03f;  // chance that a load fails with a network error instead
  float minLoadSeconds = 0.4f;     // load latency, real seconds
  float maxLoadSeconds = 2.5f;
  float initializeSeconds = 0.3f;
  float rewardedSeconds = 15.0f;     // length of a rewarded advertisement
  float interstitialSeconds = 5.0f;  // length of an interstitial
  // Off: no interstitial ever fills; every interstitial load answers NoFill,
  // as a real network does when nothing is booked for the slot.
  bool fillsInterstitials = true;
  // On: an advertisement closes by itself once its time has run out, with a
  // window too (headless runs always close it so).
  bool closesWhenDone = false;
  // What the overlay of a full-screen advertisement says, with a window.
  std::string rewardedTitle = "Rewarded advertisement";
  std::string interstitialTitle = "Advertisement";
  std::string note;  // a smaller line under the title; none when empty
};

class AdNetwork : public Subsystem {
 public:
  // The events of one full-screen format (all its units).
  struct FullScreenEvents {
    Event<const AdInfo&> Loaded;
    Event<const std::string&, AdErrorCode> LoadFailed;  // unit id, error
    Event<AdErrorCode, const AdInfo&> DisplayFailed;
    Event<const AdInfo&> Displayed;
    Event<const AdInfo&> Clicked;
    Event<const AdInfo&> Hidden;
    Event<const AdInfo&> RewardReceived;  // rewarded units only
    Event<const AdInfo&> RevenuePaid;
  };

  // The network of the current engine.
  static AdNetwork& Get();

  AdNetworkSettings& settings() { return settings_; }

  void SetSdkKey(std::string_view key);
  bool HasSdkKey() const { return !sdkKey_.empty(); }
  void Initialize();
  bool IsInitialized() const { return initialized_; }
  Event<> Initialized;

  void LoadRewardedAd(const std::string& unitId) { Load(unitId, AdFormat::Rewarded); }
  void LoadInterstitial(const std::string& unitId) { Load(unitId, AdFormat::Interstitial); }
  bool IsRewardedAdReady(const std::string& unitId) const { return IsReady(unitId, AdFormat::Rewarded); }
  bool IsInterstitialReady(const std::string& unitId) const { return IsReady(unitId, AdFormat::Interstitial); }
  void ShowRewardedAd(const std::string& unitId, std::string_view placement) {
    Show(unitId, AdFormat::Rewarded, placement);
  }
  void ShowInterstitial(const std::string& unitId) { Show(unitId, AdFormat::Interstitial, {}); }

  FullScreenEvents Rewarded;
  FullScreenEvents Interstitial;

  // The full-screen advertisement on screen, if any.
  bool IsShowingFullScreenAd() const { return showing_.active; }
  AdFormat ShowingFormat() const { return showing_.format; }
  // Real seconds until the advertisement may be closed (0 once it may).
  float FullScreenSecondsLeft() const;
  // The player closes the advertisement; ignored while the countdown runs.
  // Returns whether it closed.
  bool CloseFullScreenAd();
  // The player taps the advertisement itself.
  void ClickFullScreenAd();
  // Headless runs close advertisements when their countdown ends; a window
  // waits for the close button.
  void SetClosesByItself(bool closes) { closesByItself_ = closes; }

  void CreateBanner(const std::string& unitId, BannerPosition position);
  void SetBannerBackgroundColor(const std::string& unitId, float r, float g, float b, float a);
  void ShowBanner(const std::string& unitId);
  void HideBanner(const std::string& unitId);
  bool IsBannerVisible(const std::string& unitId) const;

  // Loads asked for since the engine started, per format (tests and logs).
  int LoadRequests(AdFormat format) const;
  // Full-screen advertisements that went on screen since the engine
  // started, per format (refused shows do not count).
  int Shown(AdFormat format) const;

  AdNetwork();
  ~AdNetwork() override;
  void OnTweens(float gameDelta, float realDelta) override;

 private:
  enum class UnitState { Empty, Loading, Ready };
  struct Unit {
    AdFormat format = AdFormat::Rewarded;
    UnitState state = UnitState::Empty;
    std::string networkName;
  };
  struct Banner {
    bool visible = false;
    BannerPosition position = BannerPosition::BottomCenter;
    float color[4] = {0, 0, 0, 0};
  };
  struct Pending {
    double due;
    uint64_t order;
    std::function<void()> fire;
  };
  struct Showing {
    bool active = false;
    AdFormat format = AdFormat::Rewarded;
    AdInfo info;
    double closableAt = 0;
  };

  void Load(const std::string& unitId, AdFormat format);
  bool IsReady(const std::string& unitId, AdFormat format) const;
  void Show(const std::string& unitId, AdFormat format, std::string_view placement);
  void Post(double delaySeconds, std::function<void()> fire);
  void FinishShowing();
  FullScreenEvents& EventsOf(AdFormat format) { return format == AdFormat::Rewarded ? Rewarded : Interstitial; }
  double Now() const;

  AdNetworkSettings settings_;
  std::string sdkKey_;
  bool initializing_ = false;
  bool initialized_ = false;
  bool closesByItself_ = true;
  std::unordered_map<std::string, Unit> units_;
  std::unordered_map<std::string, Banner> banners_;
  std::vector<Pending> pending_;
  uint64_t nextOrder_ = 0;
  Showing showing_;
  std::unique_ptr<AdOverlay> overlay_;  // with a window only
  int rewardedLoads_ = 0;
  int interstitialLoads_ = 0;
  int rewardedShown_ = 0;
  int interstitialShown_ = 0;
};

}  // namespace engine
