#pragma once
// The rewarded-advertisement request path of the AdHandler on the same object.
#include <string>

#include "engine/component.h"

class AdHandler;

class RewardedsHandler : public engine::Component {
 public:
  // True only while a completed advertisement is being paid.
  static inline bool rewardedWatched = false;

  // Requests an advertisement; CompleteMethod receives the answer.
  void Show(const std::string& placementKey);
  void CompleteMethod(bool completed);
  // Copies the wrapper's rewarded readiness into AdHandler::isRewardedReady.
  void CreateAndLoadRewardedAd();

 private:
  AdHandler* Handler() const;
};
