#include "engine/math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using engine::Quat;

// RotateTowards is the angle between the two and a slerp by the share that
// the step covers: the same bits as those two called one after the other,
// whether the inputs are unit length or not and whether the turn completes.
TEST(QuatTest, RotateTowardsGivesTheBitsOfAngleAndSlerp) {
  const Quat unitA = Quat::Euler(0, 10, 0), unitB = Quat::Euler(0, 100, 0);
  const Quat tilted = Quat::Euler(20, -70, 5);
  const Quat longA{unitA.x * 1.0001f, unitA.y * 1.0001f, unitA.z * 1.0001f, unitA.w * 1.0001f};
  const Quat shortB{unitB.x * 0.9998f, unitB.y * 0.9998f, unitB.z * 0.9998f, unitB.w * 0.9998f};
  const Quat flipped{-unitB.x, -unitB.y, -unitB.z, -unitB.w};
  const Quat near = Quat::Euler(0, 11, 0);
  const struct {
    Quat from, to;
    float maxDegrees;
  } cases[] = {
      {unitA, unitB, 2},     {unitA, unitB, 90},           {unitA, unitB, 500},
      {unitA, tilted, 3},    {tilted, unitB, 400},         {longA, unitB, 2},
      {longA, shortB, 200},  {unitA, shortB, 7},           {unitA, flipped, 5},
      {unitA, flipped, 180}, {unitA, near, 0.1f},          {unitA, near, 5},
      {unitA, unitA, 1},     {Quat{0, 0, 0, 0}, unitB, 4},
  };
  for (const auto& c : cases) {
    const Quat want = Quat::Slerp(c.from, c.to, std::min(1.0f, c.maxDegrees / Quat::Angle(c.from, c.to)));
    const float angle = Quat::Angle(c.from, c.to);
    const Quat expected = angle < 1e-4f ? c.to : want;
    const Quat got = Quat::RotateTowards(c.from, c.to, c.maxDegrees);
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof(Quat)), 0)
        << "max " << c.maxDegrees << ": " << got.x << " " << got.y << " " << got.z << " " << got.w << " against "
        << expected.x << " " << expected.y << " " << expected.z << " " << expected.w;
  }
}

}  // namespace
