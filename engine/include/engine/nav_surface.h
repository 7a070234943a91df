#pragma once
// The walkable surface of the current scene: a grid of cells over the x-z
// plane, minus static obstacle boxes grown by the agent radius. A scene
// builder sets it up; agents (NavMeshAgent) and queries use it. Heights are
// ignored: paths run in x-z, and every point the surface returns has y =
// `height`.
//
//   auto& nav = engine::NavSurface::Get();
//   nav.Configure({.minX = -60, .minZ = -60, .maxX = 60, .maxZ = 60});
//   nav.AddObstacle({0, 0, 10}, {8, 4, 6});     // a building
//   engine::NavHit hit;
//   if (nav.SamplePosition(p, 40, hit)) agent->SetDestination(hit.position);
//
// Path searches (A* over the cells, then cut to straight runs between
// corners by line of sight) are limited per frame; an agent whose search
// waits reports pathPending. Identical searches are served from a cache
// until the surface changes.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/subsystem.h"

namespace engine {

class NavMeshAgent;

struct NavSurfaceDef {
  float minX = -50, minZ = -50, maxX = 50, maxZ = 50;
  float cellSize = 0.5f;
  float height = 0;          // y of every returned point
  float agentRadius = 0.3f;  // obstacles grow by this much
};

struct NavHit {
  Vec3 position;
  float distance = 0;
  bool hit = false;
};

enum class NavPathStatus { Complete, Partial, Invalid };

class NavSurface final : public Subsystem {
 public:
  static NavSurface& Get();

  // Replaces the surface (and drops all obstacles, cached paths and the
  // agents' paths). A size that is not positive or not finite leaves no
  // surface (logged).
  void Configure(const NavSurfaceDef& def);
  // A box obstacle (x-z footprint of `size`, turned `yawDegrees` about y).
  void AddObstacle(Vec3 center, Vec3 size, float yawDegrees = 0);
  bool configured() const { return width_ > 0; }
  const NavSurfaceDef& def() const { return def_; }

  // The walkable point nearest to `point` within `maxDistance` (3-D
  // distance to the surface plane); false and hit.hit = false when none.
  bool SamplePosition(Vec3 point, float maxDistance, NavHit& hit) const;
  bool IsWalkable(Vec3 point) const;
  // Corners from `from` to `to` (both first snapped to the surface). An
  // unreachable `to` gives a Partial path to the reachable point nearest it;
  // Invalid (no corners) without a surface.
  NavPathStatus CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners);

  // Budget of searches started per frame, and of cells all searches may
  // expand in a frame; a search that runs out carries on in the next frame
  // (its agent stays pathPending). Cache hits and straight lines are free.
  int maxSearchesPerFrame = 8;
  int maxExpandedCellsPerFrame = 3000;
  struct Stats {
    uint64_t searches = 0, cacheHits = 0, straight = 0, expanded = 0;
  };
  const Stats& stats() const { return stats_; }

  // Agents (called by NavMeshAgent).
  void AddAgent(NavMeshAgent* a);
  void RemoveAgent(NavMeshAgent* a);
  void RequestPath(NavMeshAgent* a);
  void OnTweens(float gameDt, float realDt) override;

 private:
  int CellIndex(int x, int z) const { return z * width_ + x; }
  bool CellOf(Vec3 p, int& x, int& z) const;
  Vec3 CellCenter(int index) const;
  bool Walkable(int x, int z) const;
  void Rebuild();
  // Nearest walkable cell to p, optionally restricted to one region; -1 when none within maxCells rings.
  int NearestCell(Vec3 p, int region, int maxRings, Vec3* closest) const;
  bool LineWalkable(Vec3 a, Vec3 b) const;
  // LineWalkable's answer by walking every cell the segment crosses (an
  // exactly diagonal stretch answered from diagonalRun_ unless !useRuns).
  bool WalkLine(Vec3 a, Vec3 b, bool useRuns = true) const;
  // True when every cell of the rectangle [x0, x1] x [z0, z1] lies on the
  // grid and is walkable.
  bool RectWalkable(int x0, int z0, int x1, int z1) const;
  // True when every cell within a small margin of the segment from (ax, az)
  // along (dx, dz) (cell units, as WalkLine computes them) is walkable, told
  // from clearance_ in steps of open squares; false also when unsure.
  bool ClearAlong(float ax, float az, float dx, float dz) const;
  enum class SearchState { Running, Found, Failed };
  struct PathPlan {
    Vec3 s, g;  // start and goal on the surface
    int startCell = -1, goalCell = -1;
    NavPathStatus status = NavPathStatus::Invalid;
    uint64_t Key() const {
      return (static_cast<uint64_t>(static_cast<uint32_t>(startCell)) << 32) | static_cast<uint32_t>(goalCell);
    }
  };
  // True when the corners are known without a search (straight, cached, or none).
  bool Plan(Vec3 from, Vec3 to, PathPlan& plan, std::vector<Vec3>& corners);
  void BeginSearch(int start, int goal);
  void PushOpen(uint64_t key);
  void LowerOpen(float f, int cell);  // an open cell's new, lower f
  void RaiseOpen(size_t i, uint64_t key);
  uint64_t PopOpen();                     // the least key; the open list is not empty
  uint64_t ReplaceLeast(uint64_t key);    // PushOpen(key), then PopOpen(), for a key above the least
  void SiftDown(uint64_t key, size_t n);  // key into the hole at the top of open[0, n)
  SearchState StepSearch(uint64_t& budget, std::vector<int>& cells);
  NavPathStatus Finish(const PathPlan& plan, SearchState result, std::vector<int>& cells, std::vector<Vec3>& corners);
  // A searched path, with the corners pulled from the last start it was
  // asked from: every line test but the last (to the goal) depends only on
  // the start and the cells, and agents sent along one path mostly start
  // from the same point.
  struct CachedPath {
    std::vector<int> cells;
    bool pulled = false;
    Vec3 start;                 // what `corners` and `anchor` were pulled from
    std::vector<Vec3> corners;  // from the start, up to the test to the goal
    Vec3 anchor;                // the last corner, where that test starts
  };
  // The corners along `path` from `start` to `goal`: each cell centre where
  // the line from the last corner to the next cell's centre (or to the goal)
  // is not walkable.
  void Pull(Vec3 start, Vec3 goal, CachedPath& path, std::vector<Vec3>& corners) const;
  Vec3 Flat(Vec3 p) const { return {p.x, def_.height, p.z}; }

  NavSurfaceDef def_;
  struct Obstacle {
    Vec3 center, size;
    float yaw;
  };
  std::vector<Obstacle> obstacles_;
  int width_ = 0, depth_ = 0;
  std::vector<uint8_t> walkable_;
  std::vector<int32_t> region_;
  // Blocked cells counted over [0, x) x [0, z), (width_ + 1) per row: any
  // rectangle's count in four reads.
  std::vector<int32_t> blockedSum_;
  // walkable_ with a ring of blocked cells around it, so a walk across the
  // grid steps an index and never tests its bounds.
  std::vector<uint8_t> ringed_;
  // Per cell, bit k set when a search may take move k (see kMoves).
  std::vector<uint8_t> moves_;
  // Per cell of ringed_, the diagonal moves allowed in a row toward
  // (-x,-z), (+x,-z), (-x,+z), (+x,+z) (capped at 65535).
  std::vector<uint16_t> diagonalRun_[4];
  // Per cell of ringed_, r when every cell less than r cells away (in the
  // larger of the two axes) is walkable: 0 on blocked cells, 1 beside one.
  std::vector<uint16_t> clearance_;
  bool dirty_ = false;
  // A* scratch, one record per cell so an expansion touches one place per
  // neighbour. Stamped so it needs no clearing between searches: a cell the
  // search has reached carries searchStamp_, one it has closed searchStamp_ + 1.
  struct SearchCell {
    float g;
    int32_t parent;
    uint32_t stamp;
    int32_t openAt;  // while open, its place in search_.open
  };
  std::vector<SearchCell> searchCells_;
  uint32_t searchStamp_ = 0;
  // The search's distances to the goal's column and row, as floats, per
  // column and row: the estimate then needs no conversions.
  std::vector<float> toGoalX_, toGoalZ_;
  struct Search {
    bool active = false;
    int start = -1, goal = -1;
    std::vector<uint64_t> open;     // (f bits << 32) | cell, a 4-ary min-heap
    NavMeshAgent* agent = nullptr;  // compared, never followed: with `request` it names the asker
    uint64_t request = 0;
    PathPlan plan;
  } search_;
  std::unordered_map<uint64_t, CachedPath> cache_;
  std::vector<NavMeshAgent*> agents_;
  std::vector<NavMeshAgent*> requests_;
  Stats stats_;
  // Scratch for the frame's path requests, kept so planning allocates nothing.
  std::vector<Vec3> cornersScratch_;
  std::vector<int> cellsScratch_;
  uint64_t version_ = 0;
  friend class NavMeshAgent;
  friend struct NavSurfaceProbe;  // tests compare the line tests' two ways
};

}  // namespace engine
