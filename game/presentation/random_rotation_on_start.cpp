/*
 * Draws each axis separately, then applies all three in one rotation on top of the placed one.
 */
#include "game/presentation/random_rotation_on_start.h"

#include "engine/random.h"
#include "engine/transform.h"

void RandomRotationOnStart::Start() {
  const auto draw = [](int32_t a) { return static_cast<float>(engine::Random::Range(-a, a)); };
  const float x = draw(xAngle), y = draw(yAngle), z = draw(zAngle);
  transform().Rotate({x, y, z});
}
