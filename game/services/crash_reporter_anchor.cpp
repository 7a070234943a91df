/*
 * Only an object without a parent is marked to survive.
 */
#include "game/services/crash_reporter_anchor.h"

#include "engine/engine.h"

void CrashReporterAnchor::Awake() {
  if (!transform().parent()) engine::DontDestroyOnLoad(gameObject());
}
