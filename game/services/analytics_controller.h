#pragma once
// Starts the analytics client when its scene starts: logging on, automatic
// session tracking on, initialised with the analytics key. The game sends
// no events of its own. Lives for the whole run; a second one destroys itself.
//
// The key is a setting, never part of the code: DEPOT_ANALYTICS_KEY in the
// environment when set, else _settings.sdkKey as the scene filled it.
#include <string>

#include "engine/services/analytics_client.h"
#include "game/core/ad_settings.h"
#include "game/core/singleton_behaviour.h"

class AnalyticsController : public SingletonBehaviour<AnalyticsController> {
 public:
  static constexpr const char* kKeyVariable = "DEPOT_ANALYTICS_KEY";

  AdSettings _settings;  // only sdkKey is used: the analytics key

  AnalyticsController();
  void Start() override;

  engine::AnalyticsClient* client() const { return client_; }
  // The key the client is started with.
  std::string AnalyticsKey() const;

 private:
  engine::AnalyticsClient* client_ = nullptr;
};
