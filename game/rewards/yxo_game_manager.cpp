/*
 * Writes one log line per operation, prefixed YXO and carrying the key or level where there is
 * one, and keeps no state between calls.
 */
#include "game/rewards/yxo_game_manager.h"

#include "engine/log.h"

// The callback is neither stored nor called, so nothing may wait on its result.
void YxoGameManager::ShowRewarded(const std::string& placementKey, const std::function<void(bool)>&) {
  engine::Log::Info("YXO : ShowRewarded[", placementKey, "]");
}
void YxoGameManager::ShowInterstitial() { engine::Log::Info("YXO : ShowInterstitial"); }
void YxoGameManager::SetUserGuideByStep(const std::string& key) {
  engine::Log::Info("YXO : SetUserGuideByStep[", key, "]");
}
void YxoGameManager::StartLevel(const std::string& key) { engine::Log::Info("YXO : StartLevel[", key, "]"); }
void YxoGameManager::FinishLevel(const std::string& key) { engine::Log::Info("YXO : FinishLevel[", key, "]"); }
void YxoGameManager::SetUserLevel(int level) { engine::Log::Info("YXO : SetUserLevel[", level, "]"); }
