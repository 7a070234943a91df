/*
 * Scales all axes by the same draw, so proportions are kept.
 */
#include "game/presentation/random_scale.h"

#include "engine/random.h"
#include "engine/transform.h"

void RandomScale::Start() { transform().localScale *= engine::Random::Range(minScaleFactor, maxScaleFactor); }
