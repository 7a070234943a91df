#pragma once
// The key and unit identifiers of the advertisement network, filled in by the
// scene. Every call passes the Android identifier of its kind; the iOS set is
// kept for a build that needs it.
#include <string>

struct AdSettings {
  std::string sdkKey;
  std::string androidInterstitialUnitId;
  std::string iosInterstitialUnitId;
  std::string androidRewardedUnitId;
  std::string iosRewardedUnitId;
  std::string androidBannerUnitId;
  std::string iosBannerUnitId;

  const std::string& GetRewardedUnitId() const { return androidRewardedUnitId; }
  const std::string& GetInterstitialUnitId() const { return androidInterstitialUnitId; }
  const std::string& GetBannerUnitId() const { return androidBannerUnitId; }
};
