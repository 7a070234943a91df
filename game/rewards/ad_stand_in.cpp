#include "game/rewards/ad_stand_in.h"

#include <string>

#include "engine/log.h"

// A known mode wins over the key, so "short" with a key gives Short. Matching is exact: "Full" is
// logged as unknown and the key decides.
AdStandIn ChooseAdStandIn(std::string_view sdkKey, std::string_view standIn) {
  if (standIn == "full") return AdStandIn::Full;
  if (standIn == "short") return AdStandIn::Short;
  if (!standIn.empty())
    engine::Log::Warning("DEPOT_AD_STANDIN=\"", standIn, "\" is not known (use \"full\" or \"short\"); ignored");
  return sdkKey.empty() ? AdStandIn::Short : AdStandIn::Full;
}

void ApplyAdStandIn(AdStandIn mode, engine::AdNetworkSettings& settings) {
  // Default-built settings supply the normal values, so applying Full after Short restores them.
  const engine::AdNetworkSettings normal;
  const bool full = mode == AdStandIn::Full;
  settings.fillsInterstitials = full;
  settings.rewardedSeconds = full ? normal.rewardedSeconds : kShortRewardedSeconds;
  settings.closesWhenDone = !full;
  settings.rewardedTitle = full ? normal.rewardedTitle : std::string("Stand-in advertisement");
  settings.note = full ? normal.note
                       : std::string(
                             "No advertisement network is set up on this computer. "
                             "Your reward is paid all the same.");
}
