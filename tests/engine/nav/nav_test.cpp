#include <cmath>
#include <random>
#include <vector>

#include "engine/game_object.h"
#include "engine/nav_mesh_agent.h"
#include "engine/nav_surface.h"
#include "support/test_world.h"

namespace engine {

// Reaches the two ways NavSurface answers line of sight.
struct NavSurfaceProbe {
  static bool Quick(const NavSurface& s, Vec3 a, Vec3 b) { return s.LineWalkable(a, b); }
  static bool Walked(const NavSurface& s, Vec3 a, Vec3 b) { return s.WalkLine(a, b, false); }
};

}  // namespace engine

namespace {

using engine::GameObject;
using engine::NavHit;
using engine::NavMeshAgent;
using engine::NavPathStatus;
using engine::NavSurface;
using engine::Vec3;

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavTest : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // A 40 x 40 field with a wall across the middle, open at x > 12.
    nav().Configure({.minX = -20, .minZ = -20, .maxX = 20, .maxZ = 20, .cellSize = 0.5f, .agentRadius = 0.5f});
    nav().AddObstacle({-4, 0, 0}, {32, 2, 1});
  }
  NavSurface& nav() { return NavSurface::Get(); }
  NavMeshAgent* Agent(Vec3 at) {
    GameObject* o = GameObject::Create("agent");
    o->transform().localPosition = at;
    auto* a = o->AddComponent<NavMeshAgent>();
    a->speed = 4;
    a->acceleration = 20;
    a->angularSpeed = 720;
    return a;
  }
  // Runs until the agent's arrival test holds or the time is up.
  double RunUntilArrived(NavMeshAgent* a, double limit) {
    double t = 0;
    while (t < limit) {
      Frames(1);
      t += kFrame;
      if (!a->pathPending() && a->remainingDistance() <= a->stoppingDistance &&
          (!a->hasPath() || a->velocity().SqrLength() <= 0.1f))
        return t;
    }
    return -1;
  }
};

TEST_F(NavTest, WalksAroundTheWallAndReportsProgress) {
  NavMeshAgent* a = Agent({-10, 0.5f, -8});
  ASSERT_TRUE(a->SetDestination({-10, 0.5f, 8}));
  EXPECT_TRUE(a->pathPending());
  EXPECT_TRUE(std::isinf(a->remainingDistance()));
  Frames(1);
  ASSERT_FALSE(a->pathPending());
  ASSERT_TRUE(a->hasPath());
  EXPECT_EQ(a->pathStatus(), NavPathStatus::Complete);
  // Around the wall's open end (x > 12 + radius): corners there, not through it.
  auto corners = a->corners();
  ASSERT_GE(corners.size(), 3u);
  bool passesEnd = false;
  for (auto& c : corners) passesEnd = passesEnd || c.x > 12;
  EXPECT_TRUE(passesEnd);
  float length = 0;
  for (size_t i = 1; i < corners.size(); ++i) length += Flat(corners[i - 1], corners[i]);
  EXPECT_NEAR(a->remainingDistance(), length, 1e-3f);
  EXPECT_GT(length, 2 * std::hypot(23.0f, 8.0f) - 1);  // at least the detour
  EXPECT_EQ(a->steeringTarget().x, corners[1].x);

  Frames(30);
  EXPECT_GT(a->velocity().Length(), 3.9f);                                // up to speed
  EXPECT_NEAR(a->remainingDistance(), length - (0.4f + 0.3f * 4), 0.1f);  // 0.2 s ramp, then 4/s
  Vec3 facing = a->transform().forward();
  EXPECT_GT(Vec3::Dot(facing, a->velocity().Normalized()), 0.95f);  // turned into its motion
  EXPECT_FLOAT_EQ(a->transform().position().y, 0.5f);               // keeps its height

  ASSERT_GT(RunUntilArrived(a, 30), 0);
  EXPECT_LT(Flat(a->transform().position(), {-10, 0, 8}), 0.05f);
  EXPECT_FALSE(a->hasPath());
  EXPECT_EQ(a->velocity().SqrLength(), 0);
}

TEST_F(NavTest, StoppingDistanceAndIsStopped) {
  NavMeshAgent* a = Agent({14, 0, -10});
  a->stoppingDistance = 2;
  a->SetDestination({14, 0, 10});
  Frames(20);
  a->isStopped = true;
  Vec3 held = a->transform().position();
  Frames(10);
  EXPECT_EQ(a->transform().position(), held);
  EXPECT_EQ(a->velocity().SqrLength(), 0);
  EXPECT_TRUE(a->hasPath());
  a->isStopped = false;
  ASSERT_GT(RunUntilArrived(a, 20), 0);
  float left = Flat(a->transform().position(), {14, 0, 10});
  EXPECT_GT(left, 1.5f);
  EXPECT_LE(left, 2.1f);
  EXPECT_NEAR(a->remainingDistance(), left, 0.05f);
}

// Walking straight, an agent keeps facing its motion: also when another
// writer turned it meanwhile, and when it walks under a turned parent.
TEST_F(NavTest, FacesItsMotionAfterOtherWritersAndUnderAParent) {
  auto faces = [](NavMeshAgent* a) { return Vec3::Dot(a->transform().forward(), a->velocity().Normalized()) > 0.999f; };
  NavMeshAgent* a = Agent({14, 0, -10});
  a->SetDestination({14, 0, 10});
  Frames(30);
  ASSERT_TRUE(faces(a));
  a->transform().SetRotation(engine::Quat::LookRotation({-1, 0, 0}));
  Frames(1);
  EXPECT_FALSE(faces(a));  // turning back at its angular speed, not at once
  Frames(15);
  EXPECT_TRUE(faces(a));

  GameObject* parent = GameObject::Create("parent");
  parent->transform().localPosition = {2, 0, 1};
  parent->transform().SetRotation(engine::Quat::Euler(0, 90, 0));
  NavMeshAgent* b = Agent({0, 0, 0});
  b->transform().SetParent(&parent->transform());
  b->Warp({15, 0, -10});
  b->SetDestination({15, 0, 10});
  Frames(30);
  EXPECT_TRUE(faces(b));
  ASSERT_GT(RunUntilArrived(b, 20), 0);
  EXPECT_LT(Flat(b->transform().position(), {15, 0, 10}), 0.05f);
}

// An agent at the root takes most steps by a shortcut that keeps its speed
// while its settings stay the same; under a parent it always takes the
// general step. Under a parent that moves nothing, the two walk the same
// bits: also when the settings change on the way, each of them at cruising
// speed, and through the braking at the end.
TEST_F(NavTest, ShortcutStepsAgreeWithTheGeneralStepWhenSettingsChange) {
  const Vec3 start{14.3f, 0, -12.7f}, end{14.3f, 0, 13.1f};
  NavMeshAgent* root = Agent({0, 0, 0});
  NavMeshAgent* child = Agent({0, 0, 0});
  GameObject* parent = GameObject::Create("parent");  // at the origin, unturned, unscaled
  child->transform().SetParent(&parent->transform());
  for (NavMeshAgent* a : {root, child}) {
    a->speed = 3.5f;
    a->acceleration = 8;
    ASSERT_TRUE(a->Warp(start));
    ASSERT_TRUE(a->SetDestination(end));
  }
  struct Change {
    int frame;
    void (*apply)(NavMeshAgent*);
  };
  const Change changes[] = {
      {40, [](NavMeshAgent* a) { a->speed = 5.25f; }},        {75, [](NavMeshAgent* a) { a->speed = 2.5f; }},
      {110, [](NavMeshAgent* a) { a->acceleration = 2; }},    {150, [](NavMeshAgent* a) { a->autoBraking = false; }},
      {170, [](NavMeshAgent* a) { a->autoBraking = true; }},  {200, [](NavMeshAgent* a) { a->stoppingDistance = 4; }},
      {230, [](NavMeshAgent* a) { a->acceleration = 0.5f; }},
  };
  size_t next = 0;
  int frame = 0;
  for (; frame < 1200 && (root->hasPath() || root->pathPending()); ++frame) {
    if (next < std::size(changes) && changes[next].frame == frame) {
      for (NavMeshAgent* a : {root, child}) changes[next].apply(a);
      ++next;
    }
    Frames(1);
    const Vec3 p = root->transform().position(), q = child->transform().position();
    ASSERT_TRUE(p.x == q.x && p.z == q.z)
        << "frame " << frame << ": " << p.x << ", " << p.z << " against " << q.x << ", " << q.z;
    ASSERT_EQ(root->velocity(), child->velocity()) << "frame " << frame;
    ASSERT_EQ(root->hasPath(), child->hasPath()) << "frame " << frame;
  }
  EXPECT_EQ(next, std::size(changes));  // every change came while walking
  EXPECT_FALSE(root->hasPath());
  EXPECT_NEAR(Flat(root->transform().position(), end), 4, 0.2f);  // stopped at the last stopping distance
}

// A stopped agent asked for new destinations plans only the last one, once
// it may move again; until then it keeps its old path.
TEST_F(NavTest, AStoppedAgentPlansItsLastDestinationWhenReleased) {
  NavMeshAgent* a = Agent({14, 0, -10});
  a->SetDestination({14, 0, 10});
  Frames(5);
  a->isStopped = true;
  const uint64_t planned = engine::NavSurface::Get().stats().straight;
  for (float x : {10.0f, 6.0f, -10.0f}) {
    a->SetDestination({x, 0, 10});
    Frames(1);
  }
  EXPECT_TRUE(a->pathPending());
  EXPECT_TRUE(a->hasPath());
  EXPECT_EQ(engine::NavSurface::Get().stats().straight, planned);
  a->isStopped = false;
  Frames(1);
  EXPECT_FALSE(a->pathPending());
  ASSERT_GT(RunUntilArrived(a, 30), 0);
  EXPECT_LT(Flat(a->transform().position(), {-10, 0, 10}), 0.05f);
}

TEST_F(NavTest, BadDestinationsHaveDefinedResults) {
  // Inside an obstacle: snapped to the nearest free point next to it.
  NavMeshAgent* a = Agent({0, 0, -10});
  ASSERT_TRUE(a->SetDestination({0, 0, 0}));
  EXPECT_GE(std::fabs(a->destination().z), 1.0f - 1e-3f);  // half the wall plus the radius
  // Off the surface: snapped onto its edge.
  ASSERT_TRUE(a->SetDestination({100, 0, -10}));
  EXPECT_NEAR(a->destination().x, 20, 0.01f);
  // Unreachable: a pocket walled in on every side.
  nav().AddObstacle({-15, 0, 12}, {6, 1, 0.4f});
  nav().AddObstacle({-15, 0, 18}, {6, 1, 0.4f});
  nav().AddObstacle({-18, 0, 15}, {0.4f, 1, 6});
  nav().AddObstacle({-12, 0, 15}, {0.4f, 1, 6});
  ASSERT_TRUE(a->SetDestination({-15, 0, 15}));
  Frames(1);
  EXPECT_EQ(a->pathStatus(), NavPathStatus::Partial);
  ASSERT_GT(RunUntilArrived(a, 40), 0);
  EXPECT_LT(Flat(a->transform().position(), {-15, 0, 15}), 5);  // as near as it gets, outside the pocket
  EXPECT_GT(Flat(a->transform().position(), {-15, 0, 15}), 2.5f);

  // No surface at all: refused, never a crash.
  nav().Configure({.cellSize = -1});
  EXPECT_TRUE(Logged("navigation surface rejected"));
  EXPECT_FALSE(a->SetDestination({1, 0, 1}));
  EXPECT_FALSE(a->Warp({1, 0, 1}));
  Frames(2);
  std::vector<Vec3> corners;
  EXPECT_EQ(nav().CalculatePath({0, 0, 0}, {1, 0, 1}, corners), NavPathStatus::Invalid);
}

TEST_F(NavTest, SamplePositionAndWarp) {
  NavHit hit;
  ASSERT_TRUE(nav().SamplePosition({3, 0, 3}, 1, hit));
  EXPECT_EQ(hit.position.x, 3);
  EXPECT_EQ(hit.distance, 0);
  ASSERT_TRUE(nav().SamplePosition({0, 0, 0.2f}, 2, hit));  // in the wall: to its nearer face
  EXPECT_NEAR(hit.position.z, 1.0f, 0.01f);
  EXPECT_NEAR(hit.distance, 0.8f, 0.01f);
  EXPECT_FALSE(nav().SamplePosition({0, 0, 0.2f}, 0.5f, hit));
  EXPECT_FALSE(hit.hit);
  EXPECT_FALSE(nav().SamplePosition({3, 10, 3}, 2, hit));  // too high above the plane
  EXPECT_FALSE(nav().SamplePosition({3, 0, 3}, std::nanf(""), hit));

  NavMeshAgent* a = Agent({0, 0, -10});
  a->SetDestination({0, 0, 10});
  ASSERT_TRUE(a->Warp({5, 2, 5}));
  EXPECT_FALSE(a->hasPath());
  EXPECT_FALSE(a->pathPending());
  EXPECT_EQ(a->transform().position(), (Vec3{5, 2, 5}));
  Frames(3);
  EXPECT_EQ(a->transform().position(), (Vec3{5, 2, 5}));  // the dropped request stays dropped
}

TEST_F(NavTest, SearchesAreBudgetedAndCached) {
  nav().maxSearchesPerFrame = 2;
  nav().maxExpandedCellsPerFrame = 1 << 30;
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 6; ++i) {
    agents.push_back(Agent({-10.0f + static_cast<float>(i), 0, -8}));
    agents.back()->SetDestination({-10, 0, 8});
  }
  Frames(1);
  int pending = 0;
  for (auto* a : agents) pending += a->pathPending() ? 1 : 0;
  EXPECT_EQ(pending, 4);
  Frames(2);
  for (auto* a : agents) EXPECT_FALSE(a->pathPending());
  auto before = nav().stats();
  NavMeshAgent* again = Agent({-10, 0, -8});
  again->SetDestination({-10, 0, 8});
  Frames(1);
  EXPECT_EQ(nav().stats().searches, before.searches);
  EXPECT_EQ(nav().stats().cacheHits, before.cacheHits + 1);
  // Deactivation drops the path; reactivation with a new destination plans afresh.
  again->gameObject()->SetActive(false);
  EXPECT_FALSE(again->hasPath());
  again->SetDestination({14, 0, 14});
  again->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_TRUE(again->hasPath());
  engine::Destroy(again->gameObject());
  Frames(2);
}

// However finely the budget splits a search over frames, the agent gets the
// path an unbudgeted search finds.
TEST_F(NavTest, EveryBudgetGivesTheSamePath) {
  std::vector<Vec3> direct;
  ASSERT_EQ(nav().CalculatePath({-10, 0, -8}, {-10, 0, 8}, direct), NavPathStatus::Complete);
  for (int budget : {1, 2, 5, 40}) {
    SCOPED_TRACE(budget);
    nav().maxExpandedCellsPerFrame = budget;
    nav().Configure(nav().def());  // same surface, empty cache
    nav().AddObstacle({-4, 0, 0}, {32, 2, 1});
    NavMeshAgent* a = Agent({-10, 0, -8});
    a->SetDestination({-10, 0, 8});
    for (int frames = 0; a->pathPending() && frames < 5000; ++frames) Frames(1);
    ASSERT_TRUE(a->hasPath());
    auto got = a->corners();
    ASSERT_EQ(got.size(), direct.size());
    for (size_t i = 1; i < got.size(); ++i) {
      EXPECT_EQ(got[i].x, direct[i].x);
      EXPECT_EQ(got[i].z, direct[i].z);
    }
    engine::Destroy(a->gameObject());
    Frames(1);
  }
}

// A cached path serves other points of its start and goal cells: the
// corners must be those a fresh search gives, whether the start is the one
// the path was last pulled from or not, and whether the goal is seen from the
// last corner or not (goal cells at the wall's end, where points of one cell
// differ in that).
TEST_F(NavTest, CachedPathsPullLikeFreshOnes) {
  const Vec3 cellPairs[][2] = {
      {{-9.75f, 0, -7.75f}, {-9.75f, 0, 8.25f}},
      {{-9.75f, 0, -7.75f}, {12.25f, 0, 1.25f}},  // the goal is in sight of the last corner or not
      {{-9.75f, 0, -7.75f}, {12.25f, 0, 1.75f}},
      {{14.25f, 0, -5.25f}, {10.25f, 0, 1.25f}},
  };
  auto fresh = [&](Vec3 from, Vec3 to) {
    nav().Configure(nav().def());
    nav().AddObstacle({-4, 0, 0}, {32, 2, 1});
    std::vector<Vec3> corners;
    nav().CalculatePath(from, to, corners);
    return corners;
  };
  std::mt19937 random(7);
  auto within = [&](Vec3 centre) {  // a point of the cell around centre
    std::uniform_real_distribution<float> offset(-0.24f, 0.24f);
    const float dx = offset(random), dz = offset(random);
    return Vec3{centre.x + dx, 0, centre.z + dz};
  };
  for (const auto& pair : cellPairs) {
    SCOPED_TRACE(pair[1].x);
    // Mostly one start, now and then another one of the same cell.
    std::vector<std::pair<Vec3, Vec3>> asks;
    for (int i = 0; i < 12; ++i) asks.push_back({i % 4 == 3 ? within(pair[0]) : pair[0], within(pair[1])});
    std::vector<std::vector<Vec3>> expected;
    for (const auto& ask : asks) expected.push_back(fresh(ask.first, ask.second));
    fresh(pair[0], pair[1]);  // the cache now holds the path
    const uint64_t hits = nav().stats().cacheHits;
    for (size_t i = 0; i < asks.size(); ++i) {
      SCOPED_TRACE(i);
      std::vector<Vec3> corners;
      nav().CalculatePath(asks[i].first, asks[i].second, corners);
      ASSERT_EQ(corners.size(), expected[i].size());
      for (size_t k = 0; k < corners.size(); ++k) {
        EXPECT_EQ(corners[k].x, expected[i][k].x);
        EXPECT_EQ(corners[k].z, expected[i][k].z);
      }
    }
    EXPECT_EQ(nav().stats().cacheHits, hits + asks.size());
  }
}

TEST_F(NavTest, LongSearchCarriesOverFrames) {
  std::vector<Vec3> direct;
  ASSERT_EQ(nav().CalculatePath({-10, 0, -8}, {-10, 0, 8}, direct), NavPathStatus::Complete);
  nav().maxExpandedCellsPerFrame = 40;
  nav().Configure(nav().def());  // same surface, empty cache
  nav().AddObstacle({-4, 0, 0}, {32, 2, 1});
  NavMeshAgent* a = Agent({-10, 0, -8});
  NavMeshAgent* b = Agent({14, 0, -8});
  a->SetDestination({-10, 0, 8});
  b->SetDestination({14, 0, 8});  // a straight line: waits its turn behind a's search
  int frames = 0;
  while (a->pathPending() && frames < 1000) {
    Frames(1);
    ++frames;
    if (a->pathPending()) {
      EXPECT_TRUE(b->pathPending());
    }
  }
  EXPECT_GT(frames, 5);
  ASSERT_TRUE(a->hasPath());
  auto got = a->corners();
  ASSERT_EQ(got.size(), direct.size());
  for (size_t i = 1; i < got.size(); ++i) EXPECT_LT(Flat(got[i], direct[i]), 1e-4f);
  Frames(1);
  EXPECT_FALSE(b->pathPending());
  // A new destination while a search runs abandons it.
  nav().Configure(nav().def());
  nav().AddObstacle({-4, 0, 0}, {32, 2, 1});
  a->Warp({-10, 0, -8});
  a->SetDestination({-10, 0, 8});
  Frames(2);
  a->SetDestination({-12, 0, -6});  // now in plain sight
  Frames(1);
  EXPECT_FALSE(a->pathPending());
  EXPECT_EQ(a->corners().size(), 2u);
}

// The line test's shortcuts (the rectangle, the open squares, the diagonal
// runs) must give the plain walk's answer on every segment: random points,
// cell centres (which pulled paths join, often through cell corners), points
// on cell edges and exact diagonals, over random obstacle fields, with cell
// sizes that floats do not hold exactly.
TEST_F(NavTest, LineOfSightShortcutAgreesWithTheWalk) {
  struct Field {
    float minX, minZ, size, cell;
    int obstacles;
    uint64_t seed;
  };
  const Field fields[] = {
      {-20, -20, 40, 0.5f, 12, 1}, {-7.3f, 11.9f, 31, 0.37f, 25, 2}, {0, 0, 64, 1.0f, 6, 3},
      {-3, -3, 6, 0.1f, 3, 4},     {100, -250, 90, 0.73f, 40, 5},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.seed);
    nav().Configure({.minX = f.minX,
                     .minZ = f.minZ,
                     .maxX = f.minX + f.size,
                     .maxZ = f.minZ + f.size,
                     .cellSize = f.cell,
                     .agentRadius = 0.2f});
    std::mt19937_64 random(f.seed);
    auto unit = [&] { return std::uniform_real_distribution<float>(0, 1)(random); };
    for (int i = 0; i < f.obstacles; ++i)
      nav().AddObstacle({f.minX + unit() * f.size, 0, f.minZ + unit() * f.size},
                        {unit() * f.size * 0.2f, 1, unit() * f.size * 0.2f}, i % 3 ? 0 : unit() * 90);
    ASSERT_TRUE(nav().IsWalkable({f.minX + f.size / 2, 0, f.minZ + f.size / 2}) ||
                nav().IsWalkable({f.minX + 0.1f, 0, f.minZ + 0.1f}));  // builds the grid
    const int cells = static_cast<int>(std::ceil(f.size / f.cell));
    auto point = [&](int kind) -> Vec3 {
      auto cellAt = [&] { return static_cast<float>(random() % static_cast<uint64_t>(cells)); };
      switch (kind) {
        case 0:  // anywhere on the grid
          return {f.minX + unit() * f.size, 0, f.minZ + unit() * f.size};
        case 1:  // a cell centre
          return {f.minX + (cellAt() + 0.5f) * f.cell, 0, f.minZ + (cellAt() + 0.5f) * f.cell};
        default:  // on a cell edge
          return {f.minX + cellAt() * f.cell, 0, f.minZ + (cellAt() + unit()) * f.cell};
      }
    };
    int open = 0, blocked = 0;
    for (int i = 0; i < 20000; ++i) {
      Vec3 a = point(i % 3), b = point((i / 3) % 3);
      if (i % 4 == 0) b = {a.x + (unit() - 0.5f) * 4 * f.cell, 0, a.z + (unit() - 0.5f) * 4 * f.cell};  // short
      if (i % 4 == 1) {  // exactly diagonal, as between cell centres
        const float run = static_cast<float>(random() % 40) * f.cell;
        b = {a.x + (i & 8 ? run : -run), 0, a.z + (i & 16 ? run : -run)};
      }
      const bool walked = engine::NavSurfaceProbe::Walked(nav(), a, b);
      ASSERT_EQ(engine::NavSurfaceProbe::Quick(nav(), a, b), walked)
          << "from " << a.x << "," << a.z << " to " << b.x << "," << b.z;
      (walked ? open : blocked)++;
    }
    EXPECT_GT(open, 1000);  // both answers are well represented
    EXPECT_GT(blocked, 1000);
  }
}

}  // namespace
