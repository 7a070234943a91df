/*
 * Resolves the tuning on each call; the fallback is one static object built from the in-class
 * initializers, so callers get a valid reference.
 */
#include "game/minigames/exchange_easy_controller.h"

const ExchangeEasyController& ExchangeEasyController::Get() {
  static const ExchangeEasyController defaults;
  const ExchangeEasyController* live = instance.Get();
  return live ? *live : defaults;
}
