/*
 * Restarts the ad handler's last-ad time on enabling, if a handler exists.
 */
#include "game/rewards/wbp_entry.h"

#include "game/rewards/ad_handler.h"

void WBP_Entry::OnEnable() {
  if (AdHandler* handler = AdHandler::instance.Get()) handler->SetLastAdTime();
}
