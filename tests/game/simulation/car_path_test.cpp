/*
 * Drives vehicles along node paths and checks the samples laid out, the position, the facing and
 * the speeds frame by frame. MakePath builds the nodes and enables the car, which turns the nodes
 * into the list of sample points; from then on the tests only advance frames and read the path's
 * state. Frames last 1/60 s while movement goes in ticks of 0.02 s, so some frames pass without
 * any movement. Loops that wait for the end of a path carry a frame limit, so a vehicle that never
 * arrives fails the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/simulation/car_path.h"
#include "game/simulation/node_script.h"
#include "support/test_world.h"

namespace {

using engine::Vec3;

// Filled by position in the tests: place, speed, curve, stop, smooth, stop time. So {{30, 0, 0},
// 15, false, true, true, 1} is a smooth stop of one second.
struct NodeDef {
  Vec3 at;
  float speed = 15;
  bool curve = false, stop = false, smooth = false;
  float stopTime = 1;
};

// The car and path members refer to the vehicle made last. A test that needs two must keep the
// first pair before it calls MakePath again.
class CarPathTest : public depot::testing::TestWorld {
 protected:
  // A vehicle standing on the first node, its path laid out while it is
  // inactive and then enabled.
  CarPath* MakePath(const std::vector<NodeDef>& defs, bool repeat = false, bool reverse = false,
                    engine::Transform* under = nullptr) {
    car = engine::GameObject::Create("Car");
    // Passing false keeps the local values, so the car takes on its parent's place and turn. The
    // world position is put right further down; the rotation is left as the parent makes it.
    if (under) car->transform().SetParent(under, false);
    car->SetActive(false);
    path = car->AddComponent<CarPath>();
    path->Repeat = repeat;
    path->ReverseDirections = reverse;
    path->NodeParent = engine::GameObject::Create("NodeParent");
    for (const NodeDef& d : defs) {
      NodeScript* n = path->AddNode();
      n->transform().SetPosition(d.at);
      n->Speed = d.speed;
      n->CurvePoint = d.curve;
      n->StopPoint = d.stop;
      n->SmoothStopping = d.smooth;
      n->StopTime = d.stopTime;
      // Called once all the flags are set, because it settles combinations that exclude each
      // other, such as a curve that is also a stop.
      n->OnValidate();
    }
    // AddNode links the last node back to the first. An open path needs that ring cut at both
    // ends, or its end nodes would still appear to have neighbours.
    if (!repeat && !defs.empty()) {
      path->NodeAt(0)->BefNode.Reset();
      path->NodeAt(static_cast<int32_t>(defs.size()) - 1)->AftNode.Reset();
    }
    if (!defs.empty()) car->transform().SetPosition(defs.front().at);
    car->SetActive(true);
    return path;
  }
  Vec3 pos() const { return car->transform().position(); }
  NodeScript* node(int i) const { return path->NodeAt(i); }

  engine::GameObject* car = nullptr;
  CarPath* path = nullptr;
};

TEST_F(CarPathTest, CurveNodesAddTheirSamplesFromStartToEndAndPlainNodesOne) {
  MakePath({{{0, 0, 0}}, {{20, 0, 0}, 15, true}, {{20, 0, 20}}});
  // A plain node gives one sample and the curve gives 100, so the curve fills indices 1 to 100 and
  // the last node is sample 101.
  ASSERT_EQ(path->points.size(), 1u + 100u + 1u);
  EXPECT_EQ(path->points[1], node(1)->CurveStartPoint);
  EXPECT_EQ(path->points[100], node(1)->CurveEndPoint);
  // With room on both sides, the curve starts 2 units before the node and ends 2 units after it.
  EXPECT_EQ(node(1)->CurveStartPoint, (Vec3{18, 0, 0}));
  EXPECT_EQ(node(1)->CurveEndPoint, (Vec3{20, 0, 2}));
  // Halfway along the curve: a quarter of each end and half of the corner.
  const Vec3 mid = path->points[1 + 50];
  // x is 18/4 + 20/2 + 20/4 = 19.5 and z is 2/4 = 0.5. The tolerance is needed because an even
  // number of samples has none exactly in the middle.
  EXPECT_NEAR(mid.x, 19.5f, 0.05f);
  EXPECT_NEAR(mid.z, 0.5f, 0.05f);
}

TEST_F(CarPathTest, CurveEndsNeverReachPastTheNeighbours) {
  // The neighbours are 1 and 1.5 units away, nearer than the usual 2, so the curve's ends stop at
  // the neighbours themselves.
  MakePath({{{0, 0, 0}}, {{1, 0, 0}, 15, true}, {{1, 0, 1.5f}}});
  EXPECT_EQ(node(1)->CurveStartPoint, (Vec3{0, 0, 0}));
  EXPECT_EQ(node(1)->CurveEndPoint, (Vec3{1, 0, 1.5f}));
}

TEST_F(CarPathTest, BadCurvesAreDrivenAsCornersAndTooFewTurnPointsAreRaised) {
  MakePath({{{0, 0, 0}}, {{10, 0, 0}, 15, true}});  // open path: the curve has no next node
  EXPECT_TRUE(Logged("There must be another node after the curve node"));
  EXPECT_EQ(path->points.size(), 2u);

  // The path is rebuilt by disabling the car, editing the nodes and enabling it again. The curve
  // flag is set back only when node 1 has a node after it.
  car->SetActive(false);
  node(1)->CurvePoint = false;
  path->NumberOfTurnPoints = 1;
  path->AddNode()->transform().SetPosition({10, 0, 10});
  node(1)->CurvePoint = true;
  car->SetActive(true);
  EXPECT_EQ(path->NumberOfTurnPoints, 2);
  // One turn point is raised to two, the curve's start and end. Samples kept from the first layout
  // would make the total larger than 4.
  EXPECT_EQ(path->points.size(), 1u + 2u + 1u);  // also: a second enable starts from an empty list
}

TEST_F(CarPathTest, TheNodeIndexMovesOnAtTheLastSampleOfACurve) {
  MakePath({{{0, 0, 0}}, {{20, 0, 0}, 15, true}, {{20, 0, 20}}});
  std::vector<std::pair<size_t, int>> seen;
  // The drive is about 39 units at 15 units/s, some 160 frames, so 400 is ample.
  for (int i = 0; i < 400 && path->following(); ++i) {
    Frames(1);
    seen.emplace_back(path->sampleIndex(), path->nodeIndex());
  }
  ASSERT_FALSE(path->following());
  for (auto [p, k] : seen) {
    if (p >= 1 && p <= 100) {
      EXPECT_EQ(k, 1) << "sample " << p;
    }  // still heading through the curve
    if (p > 101) {
      EXPECT_EQ(k, 2) << "sample " << p;
    }
  }
  // A node counts as reached within NodeThreshold, so the vehicle may stop slightly short of it.
  EXPECT_LT(Vec3::Distance(pos(), {20, 0, 20}), path->NodeThreshold + 1e-4f);
  // Facing along the last stretch (+z).
  EXPECT_NEAR(car->transform().forward().z, 1, 1e-3f);
}

// The street's vehicles stand under a moved and turned parent: they drive
// and face the same world path as one at the root.
TEST_F(CarPathTest, AVehicleUnderATurnedParentDrivesAndFacesTheWorldPath) {
  const std::vector<NodeDef> defs = {{{0, 0, 0}}, {{20, 0, 0}, 15, true}, {{20, 0, 20}}};
  engine::GameObject* street = engine::GameObject::Create("Street");
  street->transform().SetPosition({5, 0, -3});
  street->transform().localRotation = engine::Quat::Euler(0, 90, 0);
  MakePath(defs, false, false, &street->transform());
  // The next MakePath overwrites both members, so the first vehicle is kept here.
  engine::GameObject* underCar = car;
  CarPath* underPath = path;
  // The car took on the street's turn when it was parented. Facing it along the world axes gives
  // both vehicles the same start.
  underCar->transform().SetRotation(engine::Quat::Identity());
  MakePath(defs);
  int frames = 0;
  for (; frames < 400 && path->following(); ++frames) {
    Frames(1);
    const Vec3 at = underCar->transform().position(), facing = underCar->transform().forward();
    ASSERT_LT(Vec3::Distance(at, pos()), 1e-3f) << "frame " << frames;
    ASSERT_GT(Vec3::Dot(facing, car->transform().forward()), 0.999f) << "frame " << frames;
  }
  // Guards against a loop that ended at once and compared almost nothing.
  EXPECT_GT(frames, 60);
  EXPECT_FALSE(underPath->following());
  EXPECT_NEAR(underCar->transform().forward().z, 1, 1e-3f);
}

// A vehicle under a chain of parents that moves or turns carries on from
// where the chain put it and faces the world path, whichever level moved.
TEST_F(CarPathTest, AVehicleCarriesOnFromWhereAMovedOrTurnedParentPutsIt) {
  struct Case {
    const char* name;
    bool above, turn;
  };
  const Case cases[] = {
      {"parent moved", false, false},
      {"parent turned", false, true},
      {"parent above moved", true, false},
      {"parent above turned", true, true},
  };
  const Vec3 far = {200, 0, 0};
  for (const Case& c : cases) {
    engine::GameObject* street = engine::GameObject::Create("Street");
    engine::GameObject* block = engine::GameObject::Create("Block", &street->transform());
    // The car hangs under the block, but its nodes have a parent of their own at the root. Moving
    // the street or block therefore shifts the car and leaves the path where it was.
    MakePath({{{0, 0, 0}}, {far}}, false, false, &block->transform());
    Frames(30);
    engine::Transform& moved = c.above ? street->transform() : block->transform();
    // After 30 frames the car is about 7.5 units out along x, so turning a parent by 90 degrees
    // swings it to another spot as well as turning it.
    if (c.turn)
      moved.localRotation = engine::Quat::Euler(0, 90, 0) * moved.localRotation;
    else
      moved.localPosition += Vec3{0, 0, 50};
    const Vec3 putAt = pos();
    // Two frames hold at most two ticks, each 15 * 0.02 = 0.3 units, so the car may be 0.6 further
    // on.
    Frames(2);
    // At most two ticks of 15 m/s on from there.
    EXPECT_LT(Vec3::Distance(pos(), putAt), 0.61f) << c.name;
    // The direction is taken from where the car is now, as it heads straight for the far node and
    // not back to its old line.
    EXPECT_GT(Vec3::Dot(car->transform().forward(), (far - pos()).Normalized()), 0.999f) << c.name;
  }
}

// Reached samples are matched against where the nodes stand now: after the
// nodes' parent or a parent above it moved, the old spots are no nodes any
// more, and once they are back, the node index moves on again.
TEST_F(CarPathTest, NodesAreMatchedWhereTheirParentsPutThemNow) {
  const std::vector<NodeDef> square = {{{0, 0, 0}}, {{10, 0, 0}}, {{10, 0, 10}}, {{0, 0, 10}}};
  for (const bool moveTheParentAbove : {true, false}) {
    engine::GameObject* street = engine::GameObject::Create("Street");
    MakePath(square, true);
    // The street stands at the origin, so the nodes keep their world positions under it.
    path->NodeParent->transform().SetParent(&street->transform());
    engine::Transform& moved = moveTheParentAbove ? street->transform() : path->NodeParent->transform();
    // The node indices seen over the next whole lap.
    auto nextLap = [&] {
      std::vector<int> seen;
      int wraps = 0;
      size_t last = path->sampleIndex();
      for (int i = 0; i < 60 * 10 && wraps < 2; ++i) {
        Frames(1);
        // The sample index only falls when the path starts over, so a drop marks a new lap.
        if (path->sampleIndex() < last) ++wraps;
        last = path->sampleIndex();
        if (wraps == 1) seen.push_back(path->nodeIndex());
      }
      EXPECT_EQ(wraps, 2);
      return seen;
    };
    // Gives -1 for an empty list, so a lap that was never recorded cannot pass for one that stayed
    // at node 0.
    auto highest = [](const std::vector<int>& v) { return v.empty() ? -1 : *std::max_element(v.begin(), v.end()); };
    EXPECT_EQ(highest(nextLap()), 3);
    const Vec3 home = moved.localPosition;
    moved.localPosition = home + Vec3{0, 0, 50};
    // The car still drives the old samples, but the nodes now stand 50 units away, so no sample
    // matches one and the index stays at 0 after the wrap.
    EXPECT_EQ(highest(nextLap()), 0) << (moveTheParentAbove ? "parent above" : "node parent");
    moved.localPosition = home;
    EXPECT_EQ(highest(nextLap()), 3);
  }
}

TEST_F(CarPathTest, ArrivalRadiusAndTurningRateFollowTheAverageSpeed) {
  struct Case {
    // Enabling and recalculating use different arrival radii for some speeds: 1.35 against 1.55 at
    // 70, and 1.55 against 1.95 at 150. The turning rates agree.
    float speed, enableThreshold, enableRotation, recalcThreshold, recalcRotation;
  } cases[] = {
      {5, 0.35f, 30, 0.35f, 30},    {15, 0.25f, 50, 0.25f, 50},    {30, 0.95f, 100, 0.95f, 100},
      {70, 1.35f, 120, 1.55f, 120}, {150, 1.55f, 150, 1.95f, 150}, {250, 2.75f, 250, 2.75f, 250},
      {400, 2.5f, 350, 2.5f, 350},
  };
  for (const Case& c : cases) {
    MakePath({{{0, 0, 0}, c.speed}, {{50, 0, 0}, c.speed}});
    EXPECT_FLOAT_EQ(path->NodeThreshold, c.enableThreshold) << c.speed;
    EXPECT_FLOAT_EQ(path->RotationSpeed, c.enableRotation) << c.speed;
    // Overwrites what enabling chose, so the checks below see what RecalculatePath sets. For speed
    // 15 these are the expected values themselves.
    path->NodeThreshold = 0.25f;
    path->RotationSpeed = 50;
    path->RecalculatePath();
    EXPECT_FLOAT_EQ(path->NodeThreshold, c.recalcThreshold) << c.speed;
    EXPECT_FLOAT_EQ(path->RotationSpeed, c.recalcRotation) << c.speed;
  }
}

TEST_F(CarPathTest, OneNodeNeverMoves) {
  MakePath({{{3, 0, 3}}});
  Seconds(1);
  EXPECT_TRUE(Logged("Too few nodes to follow"));
  EXPECT_FALSE(path->following());
  EXPECT_EQ(pos(), (Vec3{3, 0, 3}));
}

TEST_F(CarPathTest, SmoothStopBrakesWithTheStretchWaitsAndPullsAwayToFullSpeedHalfway) {
  MakePath({{{0, 0, 0}}, {{30, 0, 0}, 15, false, true, true, 1}, {{60, 0, 0}}});
  NodeScript* stop = node(1);
  NodeScript* out = node(2);
  double held = 0;
  bool sawPullAway = false;
  double lastTime = engine::Engine::Get().time();
  for (int i = 0; i < 60 * 40 && path->following(); ++i) {
    Frames(1);
    const float x = pos().x;
    const double now = engine::Engine::Get().time();
    if (path->waitingAtStop()) {
      // Braking writes into the stop node's own Speed, so it must be put back or the next approach
      // would start from the braked value.
      EXPECT_FLOAT_EQ(stop->Speed, 15);  // restored once the approach ended
      EXPECT_NEAR(x, 30, path->NodeThreshold + 1e-3f);
      held += now - lastTime;
    } else if (path->nodeIndex() == 1) {
      // The speed falls in proportion to the stretch covered: at x = 15 it is 7.5.
      EXPECT_NEAR(stop->Speed, 15 * (1 - x / 30), 1e-3f) << "x " << x;
    } else if (path->nodeIndex() == 2 && x < 44.5f) {
      // Pulling away starts at 2 and reaches 15 halfway along the 30 units: at x = 37.5, g is 0.5
      // and the speed 8.5. The band from 44.5 to 45.5 is left unchecked because the change to full
      // speed falls there.
      const float g = std::min(1.0f, 2 * std::abs(x - 30) / 30);
      EXPECT_NEAR(out->Speed, 2 + g * 13, 1e-3f) << "x " << x;
      sawPullAway = sawPullAway || out->Speed < 3;
    } else if (path->nodeIndex() == 2 && x > 45.5f) {
      EXPECT_FLOAT_EQ(out->Speed, 15);
    }
    lastTime = now;
  }
  EXPECT_TRUE(sawPullAway);
  // The wait is summed in whole frames, so it may be off by about two of them.
  EXPECT_NEAR(held, 1.0, 0.04);
  EXPECT_FLOAT_EQ(stop->Speed, 15);
  EXPECT_FLOAT_EQ(out->Speed, 15);
}

TEST_F(CarPathTest, PlainStopIsReachedAtFullSpeedAndHoldsForItsStopTime) {
  MakePath({{{0, 0, 0}}, {{9, 0, 0}, 15, false, true, false, 2}, {{18, 0, 0}}});
  int still = 0;
  Vec3 last = pos();
  for (int i = 0; i < 60 * 5 && path->following(); ++i) {
    Frames(1);
    EXPECT_FLOAT_EQ(node(1)->Speed, 15);
    // Standing still is not enough by itself, because a moving car also keeps its place in a frame
    // without a tick.
    if (path->waitingAtStop() && pos() == last) ++still;
    last = pos();
  }
  EXPECT_NEAR(still, 2 * 60, 3);  // frames standing still
}

TEST_F(CarPathTest, RepeatLoopsForEverAndAnOpenPathEndsAtItsLastSample) {
  const std::vector<NodeDef> square = {{{0, 0, 0}}, {{10, 0, 0}}, {{10, 0, 10}}, {{0, 0, 10}}};
  MakePath(square, true);
  int laps = 0;
  size_t lastSample = 0;
  for (int i = 0; i < 60 * 20; ++i) {
    Frames(1);
    if (path->sampleIndex() < lastSample) ++laps;
    lastSample = path->sampleIndex();
  }
  EXPECT_GE(laps, 6);  // 40 units a lap at 15 units/s over 20 s
  EXPECT_TRUE(path->following());

  // The nodes are still linked in a ring here, so it is the Repeat switch alone that makes the
  // second drive end at the last node.
  car->SetActive(false);
  path->Repeat = false;
  car->transform().SetPosition({0, 0, 0});
  car->SetActive(true);
  Seconds(10);
  EXPECT_FALSE(path->following());
  EXPECT_LT(Vec3::Distance(pos(), {0, 0, 10}), path->NodeThreshold + 1e-4f);
}

TEST_F(CarPathTest, ReversedPathsDriveSamplesBackwardsWithNodesCountedFromTheFirst) {
  // Driven C -> B -> A; the stretch toward B runs at node 1's speed and the
  // one toward A at node 2's, as the node index still counts from A.
  MakePath({{{0, 0, 0}, 5}, {{10, 0, 0}, 10}, {{20, 0, 0}, 20}}, false, true);
  // MakePath puts the car on the first node, but a reversed drive begins at the last one.
  car->transform().SetPosition({20, 0, 0});
  ASSERT_EQ(path->points.front(), (Vec3{20, 0, 0}));
  std::vector<std::pair<float, float>> steps;  // x before, distance of one tick
  Vec3 last = pos();
  for (int i = 0; i < 60 * 3 && path->following(); ++i) {
    Frames(1);
    const float moved = Vec3::Distance(pos(), last);
    // Drops the frames without a tick, which would otherwise show up as steps of zero length.
    if (moved > 0) steps.emplace_back(last.x, moved);
    last = pos();
  }
  for (auto [x, d] : steps) {
    // Steps within a unit of a node are left out, as the speed changes around there. In between, a
    // tick covers 0.2 units toward B and 0.4 toward A.
    if (x > 11 && x < 19) {
      EXPECT_NEAR(d, 10 * 0.02f, 1e-4f) << x;
    }
    if (x > 1 && x < 9) {
      EXPECT_NEAR(d, 20 * 0.02f, 1e-4f) << x;
    }
  }
  EXPECT_LT(pos().x, 0.5f);
}

TEST_F(CarPathTest, DisablingStopsTheVehicle) {
  MakePath({{{0, 0, 0}}, {{100, 0, 0}}});
  // Half a second covers about 7.5 of the 100 units, so the car is stopped in the middle of a
  // stretch.
  Seconds(0.5);
  path->SetEnabled(false);
  EXPECT_FALSE(path->following());
  const Vec3 at = pos();
  Seconds(0.5);
  EXPECT_EQ(pos(), at);
}

// Builds the path by hand instead of with MakePath, because it checks the missing node parent and
// the closed ring that MakePath would supply or cut.
TEST_F(CarPathTest, AuthoringKeepsListsAndLinksConsistent) {
  car = engine::GameObject::Create("Car");
  car->SetActive(false);
  path = car->AddComponent<CarPath>();
  path->RemoveNode();
  EXPECT_TRUE(Logged("No nodes to remove"));
  NodeScript* a = path->AddNode();
  EXPECT_TRUE(Logged("No Node Parent set, creating one automatically"));
  ASSERT_TRUE(path->NodeParent);
  EXPECT_EQ(path->NodeParent->name, "NodeParent");
  NodeScript* b = path->AddNode();
  NodeScript* c = path->AddNode();
  EXPECT_EQ(b->gameObject()->name, "Node");
  EXPECT_TRUE(b->BefNode == a->gameObject());
  EXPECT_TRUE(c->AftNode == a->gameObject());  // the ring closes
  EXPECT_TRUE(a->BefNode == c->gameObject());

  b->CurvePoint = b->StopPoint = true;
  b->OnValidate();
  // A node cannot be both a curve and a stop; the curve wins.
  EXPECT_FALSE(b->StopPoint);

  b->RemoveNode();  // joins its neighbours
  EXPECT_EQ(path->Nodes.size(), 2u);
  EXPECT_TRUE(a->AftNode == c->gameObject());
  EXPECT_TRUE(c->BefNode == a->gameObject());

  c->CurvePoint = true;
  // The extra node puts c in the middle for a moment, where a curve is allowed, and removing it
  // makes c the end again.
  path->AddNode();
  path->RemoveNode();  // c is the last node again: an end cannot bend
  EXPECT_FALSE(c->CurvePoint);

  a->Speed = c->Speed = 7;
  path->SingleSpeedForAllNodes = true;
  path->SingleSpeed = 12;
  path->SetSpeeds();
  EXPECT_FLOAT_EQ(a->Speed, 12);
  EXPECT_FLOAT_EQ(c->Speed, 12);

  // The path re-read from the node parent, in child order.
  c->transform().SetSiblingIndex(0);
  path->ReevaluatePath();
  // A count of two also shows that the nodes removed earlier are not picked up again from the
  // parent.
  ASSERT_EQ(path->Nodes.size(), 2u);
  EXPECT_TRUE(path->Nodes[0] == c->gameObject());
  Frames(1);
  EXPECT_EQ(engine::GameObject::FindIncludingInactive("Node") != nullptr, true);
}

}  // namespace
