#pragma once
// The publisher's facade. Its operations only write log lines; nothing in
// the game calls it.
#include <functional>
#include <string>

#include "game/core/singleton_behaviour.h"

class YxoGameManager : public SingletonBehaviour<YxoGameManager> {
 public:
  void ShowRewarded(const std::string& placementKey, const std::function<void(bool)>& completedEvent);
  void ShowInterstitial();
  void SetUserGuideByStep(const std::string& key);
  void StartLevel(const std::string& key);
  void FinishLevel(const std::string& key);
  void SetUserLevel(int level);
};
