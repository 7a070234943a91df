/*
 * Passes each enabling on to the ad handler, if one exists.
 */
#include "game/rewards/welcome_back_ad_moment.h"

#include "game/rewards/ad_handler.h"

void WelcomeBackAdMoment::OnEnable() {
  if (AdHandler* handler = AdHandler::instance.Get()) handler->SetLastAdTime();
}
