/*
 * Sets the shared analytics client's switches before initialising it, and does so only in the
 * surviving copy.
 */
#include "game/services/analytics_controller.h"

#include <cstdlib>

AnalyticsController::AnalyticsController() { isPersistent = true; }

std::string AnalyticsController::AnalyticsKey() const {
  // A variable set to an empty string counts as unset.
  if (const char* fromEnvironment = std::getenv(kKeyVariable); fromEnvironment && *fromEnvironment)
    return fromEnvironment;
  return _settings.sdkKey;
}

void AnalyticsController::Start() {
  if (!IsTheInstance()) return;
  client_ = &engine::AnalyticsClient::SharedInstance();
  client_->SetLogEnabled(true);
  client_->SetAutomaticSessionTracking(true);
  client_->Initialize(AnalyticsKey());
}
