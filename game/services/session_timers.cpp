/*
 * Adds up real frame time in both components, so a changed time scale does not affect either
 * timer.
 */
#include "engine/time.h"
#include "game/services/events_sender.h"
#include "game/services/session_events.h"

void SessionEvents::Update() { sessionTimer += engine::Time::unscaledDeltaTime(); }

void EventsSender::Update() { sessionTimer += engine::Time::unscaledDeltaTime(); }
