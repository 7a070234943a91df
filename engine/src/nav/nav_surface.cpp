#include "engine/nav_surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/nav_mesh_agent.h"

namespace engine {
namespace {

constexpr float kSqrt2 = 1.41421356f;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kRunCap = 0xffff;  // diagonal runs are counted up to here

// The eight moves in the order a search tries them (bit k of a cell's mask).
struct Move {
  int dx, dz;
  float cost;
};
constexpr Move kMoves[8] = {{-1, -1, kSqrt2}, {0, -1, 1.0f},   {1, -1, kSqrt2}, {-1, 0, 1.0f},
                            {1, 0, 1.0f},     {-1, 1, kSqrt2}, {0, 1, 1.0f},    {1, 1, kSqrt2}};

bool Finite(float v) { return std::isfinite(v); }

// Octile distance between two cells: the exact cost on an empty 8-way grid.
float Octile(float dx, float dz) { return std::max(dx, dz) + (kSqrt2 - 1) * std::min(dx, dz); }
float Octile(int ax, int az, int bx, int bz) {
  return Octile(static_cast<float>(std::abs(ax - bx)), static_cast<float>(std::abs(az - bz)));
}

}  // namespace

NavSurface& NavSurface::Get() { return Engine::Get().Service<NavSurface>(); }

void NavSurface::Configure(const NavSurfaceDef& def) {
  obstacles_.clear();
  cache_.clear();
  width_ = depth_ = 0;
  walkable_.clear();
  region_.clear();
  blockedSum_.clear();
  ringed_.clear();
  moves_.clear();
  for (auto& run : diagonalRun_) run.clear();
  clearance_.clear();
  ++version_;
  const bool ok = Finite(def.minX) && Finite(def.minZ) && Finite(def.maxX) && Finite(def.maxZ) &&
                  Finite(def.cellSize) && Finite(def.height) && Finite(def.agentRadius) && def.cellSize > 0 &&
                  def.maxX > def.minX && def.maxZ > def.minZ &&
                  (def.maxX - def.minX) / def.cellSize * ((def.maxZ - def.minZ) / def.cellSize) <= 16e6f;
  if (!ok) {
    Log::Warning(
        "navigation surface rejected: its extent and cell size must be finite and positive (at most 16 million cells)");
    return;
  }
  def_ = def;
  def_.agentRadius = std::max(0.0f, def.agentRadius);
  width_ = static_cast<int>(std::ceil((def.maxX - def.minX) / def.cellSize));
  depth_ = static_cast<int>(std::ceil((def.maxZ - def.minZ) / def.cellSize));
  dirty_ = true;
}

void NavSurface::AddObstacle(Vec3 center, Vec3 size, float yawDegrees) {
  if (!Finite(center.x) || !Finite(center.z) || !Finite(size.x) || !Finite(size.z) || !Finite(yawDegrees)) {
    Log::Warning("navigation obstacle ignored: its position, size or turn is not finite");
    return;
  }
  obstacles_.push_back({center, {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}, yawDegrees});
  cache_.clear();
  ++version_;
  dirty_ = true;
}

void NavSurface::Rebuild() {
  dirty_ = false;
  const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(depth_);
  walkable_.assign(n, 1);
  const float cell = def_.cellSize;
  for (const Obstacle& o : obstacles_) {
    float hx = o.size.x * 0.5f + def_.agentRadius, hz = o.size.z * 0.5f + def_.agentRadius;
    float c = std::cos(o.yaw * kDeg2Rad), s = std::sin(o.yaw * kDeg2Rad);
    float ex = std::fabs(c) * hx + std::fabs(s) * hz, ez = std::fabs(s) * hx + std::fabs(c) * hz;
    int x0 = std::max(0, static_cast<int>(std::floor((o.center.x - ex - def_.minX) / cell)));
    int x1 = std::min(width_ - 1, static_cast<int>(std::floor((o.center.x + ex - def_.minX) / cell)));
    int z0 = std::max(0, static_cast<int>(std::floor((o.center.z - ez - def_.minZ) / cell)));
    int z1 = std::min(depth_ - 1, static_cast<int>(std::floor((o.center.z + ez - def_.minZ) / cell)));
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        // Cell centre in the obstacle's own frame (a turn of yaw about +y).
        float px = def_.minX + (static_cast<float>(x) + 0.5f) * cell - o.center.x;
        float pz = def_.minZ + (static_cast<float>(z) + 0.5f) * cell - o.center.z;
        float lx = c * px - s * pz, lz = s * px + c * pz;
        if (std::fabs(lx) <= hx && std::fabs(lz) <= hz) walkable_[static_cast<size_t>(CellIndex(x, z))] = 0;
      }
  }
  const size_t sumW = static_cast<size_t>(width_) + 1, ringW = static_cast<size_t>(width_) + 2;
  blockedSum_.assign(sumW * (static_cast<size_t>(depth_) + 1), 0);
  ringed_.assign(ringW * (static_cast<size_t>(depth_) + 2), 0);
  for (size_t z = 0; z < static_cast<size_t>(depth_); ++z) {
    int32_t row = 0;
    for (size_t x = 0; x < static_cast<size_t>(width_); ++x) {
      const uint8_t w = walkable_[z * static_cast<size_t>(width_) + x];
      row += w ? 0 : 1;
      blockedSum_[(z + 1) * sumW + x + 1] = blockedSum_[z * sumW + x + 1] + row;
      ringed_[(z + 1) * ringW + x + 1] = w;
    }
  }
  // The moves a search may make from each cell, worked out once per surface
  // instead of three cell tests per neighbour per expansion.
  moves_.assign(n, 0);
  for (int z = 0; z < depth_; ++z)
    for (int x = 0; x < width_; ++x) {
      uint8_t m = 0;
      for (int k = 0; k < 8; ++k) {
        const int dx = kMoves[k].dx, dz = kMoves[k].dz;
        if (!Walkable(x + dx, z + dz)) continue;
        if (dx && dz && (!Walkable(x + dx, z) || !Walkable(x, z + dz))) continue;  // no corner cutting
        m = static_cast<uint8_t>(m | (1u << k));
      }
      moves_[static_cast<size_t>(CellIndex(x, z))] = m;
    }
  // Diagonal runs: how many diagonal moves in a row each cell allows, in
  // the ringed layout (the ring allows none).
  for (int d = 0; d < 4; ++d) {
    const int sx = d & 1 ? 1 : -1, sz = d & 2 ? 1 : -1;
    const unsigned bit = 1u << (sz < 0 ? (sx < 0 ? 0 : 2) : (sx < 0 ? 5 : 7));
    std::vector<uint16_t>& run = diagonalRun_[d];
    run.assign(ringed_.size(), 0);
    // Each cell's count builds on the next cell's along the diagonal.
    for (int zi = 0; zi < depth_; ++zi) {
      const int z = sz > 0 ? depth_ - 1 - zi : zi;
      for (int xi = 0; xi < width_; ++xi) {
        const int x = sx > 0 ? width_ - 1 - xi : xi;
        if (!(moves_[static_cast<size_t>(CellIndex(x, z))] & bit)) continue;
        const size_t next = static_cast<size_t>(z + 1 + sz) * ringW + static_cast<size_t>(x + 1 + sx);
        run[static_cast<size_t>(z + 1) * ringW + static_cast<size_t>(x + 1)] =
            static_cast<uint16_t>(std::min<int>(kRunCap, run[next] + 1));
      }
    }
  }
  // Clearance: the distance to the nearest blocked cell (the ring counts),
  // in the larger of the two axes, by one pass forward and one back over
  // the eight neighbours.
  clearance_.assign(ringed_.size(), 0);
  {
    const ptrdiff_t row = static_cast<ptrdiff_t>(ringW);
    uint16_t* c = clearance_.data();
    for (ptrdiff_t z = 1; z <= depth_; ++z)
      for (ptrdiff_t x = 1; x <= width_; ++x) {
        const ptrdiff_t i = z * row + x;
        if (!ringed_[static_cast<size_t>(i)]) continue;
        const int least = std::min({c[i - 1], c[i - row - 1], c[i - row], c[i - row + 1]});
        c[i] = static_cast<uint16_t>(std::min(kRunCap, least + 1));
      }
    for (ptrdiff_t z = depth_; z >= 1; --z)
      for (ptrdiff_t x = width_; x >= 1; --x) {
        const ptrdiff_t i = z * row + x;
        if (!c[i]) continue;
        const int least = std::min({c[i + 1], c[i + row - 1], c[i + row], c[i + row + 1]});
        c[i] = static_cast<uint16_t>(std::min<int>(c[i], least + 1));
      }
  }
  // Regions: cells joined by moves an agent can make (diagonals need both
  // sides free, so 4-way flood fill gives the same sets).
  region_.assign(n, -1);
  std::vector<int> stack;
  int next = 0;
  for (int i = 0; i < static_cast<int>(n); ++i) {
    if (!walkable_[static_cast<size_t>(i)] || region_[static_cast<size_t>(i)] >= 0) continue;
    stack.push_back(i);
    region_[static_cast<size_t>(i)] = next;
    while (!stack.empty()) {
      int c = stack.back();
      stack.pop_back();
      int cx = c % width_, cz = c / width_;
      const int nx[4] = {cx + 1, cx - 1, cx, cx}, nz[4] = {cz, cz, cz + 1, cz - 1};
      for (int k = 0; k < 4; ++k) {
        if (!Walkable(nx[k], nz[k])) continue;
        size_t ni = static_cast<size_t>(CellIndex(nx[k], nz[k]));
        if (region_[ni] >= 0) continue;
        region_[ni] = next;
        stack.push_back(static_cast<int>(ni));
      }
    }
    ++next;
  }
  searchCells_.assign(n, SearchCell{0, -1, 0, 0});
  searchStamp_ = 0;
  toGoalX_.assign(static_cast<size_t>(width_), 0);
  toGoalZ_.assign(static_cast<size_t>(depth_), 0);
  search_.active = false;
  cache_.clear();
}

bool NavSurface::Walkable(int x, int z) const {
  return x >= 0 && z >= 0 && x < width_ && z < depth_ && walkable_[static_cast<size_t>(CellIndex(x, z))];
}

bool NavSurface::CellOf(Vec3 p, int& x, int& z) const {
  float fx = std::floor((p.x - def_.minX) / def_.cellSize), fz = std::floor((p.z - def_.minZ) / def_.cellSize);
  if (!(fx >= 0 && fz >= 0 && fx < static_cast<float>(width_) && fz < static_cast<float>(depth_))) return false;
  x = static_cast<int>(fx);
  z = static_cast<int>(fz);
  return true;
}

Vec3 NavSurface::CellCenter(int index) const {
  int x = index % width_, z = index / width_;
  return {def_.minX + (static_cast<float>(x) + 0.5f) * def_.cellSize, def_.height,
          def_.minZ + (static_cast<float>(z) + 0.5f) * def_.cellSize};
}

bool NavSurface::IsWalkable(Vec3 p) const {
  if (!configured()) return false;
  if (dirty_) const_cast<NavSurface*>(this)->Rebuild();
  int x, z;
  return CellOf(p, x, z) && Walkable(x, z);
}

int NavSurface::NearestCell(Vec3 p, int region, int maxRings, Vec3* closest) const {
  if (!configured() || !Finite(p.x) || !Finite(p.z)) return -1;
  if (dirty_) const_cast<NavSurface*>(this)->Rebuild();
  const float cell = def_.cellSize;
  if (maxRings >= 0) {
    // Most asks lie in a walkable cell, which is then the answer: the first
    // step of the ring search below, without its setup.
    const float fx = std::floor((p.x - def_.minX) / cell), fz = std::floor((p.z - def_.minZ) / cell);
    if (fx >= 0 && fz >= 0 && fx < static_cast<float>(width_) && fz < static_cast<float>(depth_)) {
      const int x = static_cast<int>(fx), z = static_cast<int>(fz), i = CellIndex(x, z);
      if (walkable_[static_cast<size_t>(i)] && (region < 0 || region_[static_cast<size_t>(i)] == region)) {
        const float x0 = def_.minX + static_cast<float>(x) * cell, z0 = def_.minZ + static_cast<float>(z) * cell;
        const Vec3 c{std::clamp(p.x, x0, x0 + cell), def_.height, std::clamp(p.z, z0, z0 + cell)};
        if ((c.x - p.x) * (c.x - p.x) + (c.z - p.z) * (c.z - p.z) == 0) {
          if (closest) *closest = c;
          return i;
        }
      }
    }
  }
  // Start from the grid cell nearest p (p may lie outside the grid).
  auto clampi = [](float v, int hi) { return v < 0 ? 0 : (v > static_cast<float>(hi) ? hi : static_cast<int>(v)); };
  int qx = clampi(std::floor((p.x - def_.minX) / cell), width_ - 1);
  int qz = clampi(std::floor((p.z - def_.minZ) / cell), depth_ - 1);
  int best = -1;
  float bestD2 = kInf;
  Vec3 bestPoint;
  auto consider = [&](int x, int z) {
    if (!Walkable(x, z)) return;
    int i = CellIndex(x, z);
    if (region >= 0 && region_[static_cast<size_t>(i)] != region) return;
    float x0 = def_.minX + static_cast<float>(x) * cell, z0 = def_.minZ + static_cast<float>(z) * cell;
    Vec3 c{std::clamp(p.x, x0, x0 + cell), def_.height, std::clamp(p.z, z0, z0 + cell)};
    float d2 = (c.x - p.x) * (c.x - p.x) + (c.z - p.z) * (c.z - p.z);
    if (d2 < bestD2) {
      bestD2 = d2;
      best = i;
      bestPoint = c;
    }
  };
  const int limit = std::min(maxRings, std::max(width_, depth_));
  for (int r = 0; r <= limit; ++r) {
    // Every cell of ring r is at least (r - 1) cells from p's projection onto the grid.
    if (best >= 0 && static_cast<float>(r - 1) * cell > std::sqrt(bestD2)) break;
    if (r == 0) {
      consider(qx, qz);
      if (bestD2 == 0) break;  // p lies in a walkable cell: nothing is nearer
      continue;
    }
    for (int dx = -r; dx <= r; ++dx) {
      consider(qx + dx, qz - r);
      consider(qx + dx, qz + r);
    }
    for (int dz = -r + 1; dz <= r - 1; ++dz) {
      consider(qx - r, qz + dz);
      consider(qx + r, qz + dz);
    }
  }
  if (best >= 0 && closest && bestD2 == 0) {
    *closest = bestPoint;  // p itself, on the plane
  } else if (best >= 0 && closest) {
    // Keep the point strictly inside its cell so it maps back to the same cell.
    float x0 = def_.minX + static_cast<float>(best % width_) * cell,
          z0 = def_.minZ + static_cast<float>(best / width_) * cell;
    float m = cell * 1e-3f;
    *closest = {std::clamp(bestPoint.x, x0 + m, x0 + cell - m), def_.height,
                std::clamp(bestPoint.z, z0 + m, z0 + cell - m)};
  }
  return best;
}

bool NavSurface::SamplePosition(Vec3 point, float maxDistance, NavHit& hit) const {
  hit = {};
  if (!configured() || !(maxDistance >= 0) || !Finite(point.y)) return false;
  if (dirty_) const_cast<NavSurface*>(this)->Rebuild();
  float dy = point.y - def_.height;
  if (std::fabs(dy) > maxDistance) return false;
  float flatReach = std::sqrt(std::max(0.0f, maxDistance * maxDistance - dy * dy));
  int rings = Finite(flatReach) ? static_cast<int>(std::ceil(flatReach / def_.cellSize)) + 1 : width_ + depth_;
  Vec3 c;
  if (NearestCell(point, -1, rings, &c) < 0) return false;
  float dx = c.x - point.x, dz = c.z - point.z;
  float d = std::sqrt(dx * dx + dz * dz + dy * dy);
  if (d > maxDistance + def_.cellSize * 1e-3f) return false;
  hit = {c, d, true};
  return true;
}

bool NavSurface::RectWalkable(int x0, int z0, int x1, int z1) const {
  if (x0 < 0 || z0 < 0 || x1 >= width_ || z1 >= depth_ || x0 > x1 || z0 > z1) return false;
  const size_t w = static_cast<size_t>(width_) + 1;
  const size_t lo = static_cast<size_t>(z0) * w, hi = static_cast<size_t>(z1 + 1) * w;
  const size_t l = static_cast<size_t>(x0), r = static_cast<size_t>(x1 + 1);
  return blockedSum_[hi + r] - blockedSum_[hi + l] - blockedSum_[lo + r] + blockedSum_[lo + l] == 0;
}

namespace {

// The cells a grid walk from a to b (cell units) can reach along one axis.
// A step into the next cell is taken only when its boundary's computed
// parameter is at most 1. That parameter is a float sum of at most k + 4
// rounded terms for the k-th boundary, so it is at least (1 - 2^-24)^(k+4)
// of the exact one; a boundary more than 2^-23 (k + 4) L beyond b (L the
// segment's length along the axis, k <= L + 6 for L <= 4096) is never
// crossed. `slack` is four times that bound, with L grown by one for the
// rounding of b - a itself. Boundaries sitting exactly on b are crossed
// (parameter 1), hence the inclusive ends.
// floor and ceil for values well inside the int range, without the
// library's handling of the rest.
int FloorInt(double v) {
  const int t = static_cast<int>(v);
  return t - (static_cast<double>(t) > v ? 1 : 0);
}
int CeilInt(double v) {
  const int t = static_cast<int>(v);
  return t + (static_cast<double>(t) < v ? 1 : 0);
}

void AxisReach(float from, float to, float d, int& lo, int& hi) {
  const int start = FloorInt(from);
  lo = hi = start;
  if (d == 0) return;  // the walk never steps along this axis
  const double len = std::fabs(static_cast<double>(d)) + 1;
  const double slack = (len + 8) * (len + 8) * 0x1p-21;
  if (d > 0)
    hi = std::max(start, FloorInt(static_cast<double>(to) + slack));
  else
    lo = std::min(start, CeilInt(static_cast<double>(to) - slack) - 1);
}

}  // namespace

bool NavSurface::LineWalkable(Vec3 a, Vec3 b) const {
  // The walk tests only cells inside the rectangle AxisReach gives on each
  // axis (a step through a cell corner also tests the two cells beside it,
  // which share the row and column of cells stepped into), so when that
  // whole rectangle is walkable the walk cannot fail. Open floors make this
  // the common case, and it costs four reads instead of one per cell.
  const float cell = def_.cellSize;
  float ax = (a.x - def_.minX) / cell, az = (a.z - def_.minZ) / cell;
  float bx = (b.x - def_.minX) / cell, bz = (b.z - def_.minZ) / cell;
  float dx = bx - ax, dz = bz - az;
  constexpr float kReach = 4096;  // the rounding bound above holds up to here
  if (ax >= 0 && az >= 0 && ax < static_cast<float>(width_) && az < static_cast<float>(depth_) &&
      std::fabs(dx) <= kReach && std::fabs(dz) <= kReach) {
    int x0, x1, z0, z1;
    AxisReach(ax, bx, dx, x0, x1);
    AxisReach(az, bz, dz, z0, z1);
    if (RectWalkable(x0, z0, x1, z1)) return true;
    if (ClearAlong(ax, az, dx, dz)) return true;
  }
  return WalkLine(a, b);
}

bool NavSurface::ClearAlong(float ax, float az, float dx, float dz) const {
  // Every cell the walk tests holds a point within a rounding error of the
  // segment (see AxisReach; a step through a corner tests cells that meet
  // there), so when every cell within `margin` of the segment is walkable
  // the walk cannot fail. The margin is eight times that error bound over
  // the longer axis; the marching below runs in doubles, whose own rounding
  // the last term covers.
  const double len = std::max(std::fabs(static_cast<double>(dx)), std::fabs(static_cast<double>(dz))) + 1;
  // Short walks cost less than the marching; on long ones the margin grows
  // toward a cell, which the steps beside blocked cells below rule out.
  if (len < 6 || len > 256) return false;
  const double margin = (len + 8) * (len + 8) * 0x1p-20 + 1e-6;
  const double x0 = ax, z0 = az, sx = dx, sz = dz;
  const double rx = sx != 0 ? 1 / sx : 0, rz = sz != 0 ? 1 / sz : 0;
  const ptrdiff_t row = static_cast<ptrdiff_t>(width_) + 2;
  const int stepX = sx > 0 ? 1 : -1, stepZ = sz > 0 ? 1 : -1;
  const uint8_t* open = ringed_.data();
  // The segment is known clear up to t; (cx, cz) is the cell it is in there
  // (the first on the grid, by the caller's test).
  double t = 0;
  int cx = static_cast<int>(ax), cz = static_cast<int>(az);
  for (int step = 0; step < 48; ++step) {
    const double px = x0 + t * sx, pz = z0 + t * sz;
    const ptrdiff_t at = (cz + 1) * row + cx + 1;
    const int r = clearance_[static_cast<size_t>(at)];
    if (r == 0) return false;
    if (r > 1) {
      // The open square around the cell holds the segment until it comes
      // within the margin of the square's edge.
      const double lox = cx - r + 1 + margin, hix = cx + r - margin;
      const double loz = cz - r + 1 + margin, hiz = cz + r - margin;
      if (px > lox && px < hix && pz > loz && pz < hiz) {
        const double tx = sx > 0 ? (hix - x0) * rx : (sx < 0 ? (lox - x0) * rx : 2.0);
        const double tz = sz > 0 ? (hiz - z0) * rz : (sz < 0 ? (loz - z0) * rz : 2.0);
        t = std::min(tx, tz);
        if (t >= 1) return true;
        cx = static_cast<int>(x0 + t * sx);  // inside the square, so on the grid
        cz = static_cast<int>(z0 + t * sz);
        continue;
      }
    }
    // Beside a blocked cell: one cell at a time, where each neighbour the
    // margin around this stretch reaches must be walkable too.
    const double tx = sx != 0 ? ((sx > 0 ? cx + 1 : cx) - x0) * rx : 2.0;
    const double tz = sz != 0 ? ((sz > 0 ? cz + 1 : cz) - z0) * rz : 2.0;
    const double out = std::min({tx, tz, 1.0});
    const double qx = x0 + out * sx, qz = z0 + out * sz;
    const double minX = std::min(px, qx), maxX = std::max(px, qx);
    const double minZ = std::min(pz, qz), maxZ = std::max(pz, qz);
    if (minX < cx - margin || maxX > cx + 1 + margin || minZ < cz - margin || maxZ > cz + 1 + margin)
      return false;  // rounding put the stretch outside the cell: unsure
    const bool lowX = minX < cx + margin;
    const bool highX = maxX > cx + 1 - margin;
    const bool lowZ = minZ < cz + margin;
    const bool highZ = maxZ > cz + 1 - margin;
    if ((lowX && !open[at - 1]) || (highX && !open[at + 1]) || (lowZ && !open[at - row]) || (highZ && !open[at + row]))
      return false;
    // A cell across a corner counts only if the line passes that corner
    // within the margin: where it crosses the corner's column, it must be
    // within the margin of the corner, widened by the slope over the
    // margin's width. (Near two sides at different ends of the stretch is
    // not near the corner between them.)
    auto byCorner = [&](int x, int z) {
      if (sx == 0) return true;  // lowX or highX holds all along
      const double across = z0 + (x - x0) * rx * sz;
      return std::fabs(across - z) <= margin * (1 + std::fabs(sz * rx));
    };
    if ((lowX && lowZ && !open[at - row - 1] && byCorner(cx, cz)) ||
        (highX && lowZ && !open[at - row + 1] && byCorner(cx + 1, cz)) ||
        (lowX && highZ && !open[at + row - 1] && byCorner(cx, cz + 1)) ||
        (highX && highZ && !open[at + row + 1] && byCorner(cx + 1, cz + 1)))
      return false;
    if (out >= 1) return true;
    // Into the cell across the edge the segment leaves by (both, at a corner;
    // the tests above took in the cells there).
    if (tx <= tz + 1e-9) cx += stepX;
    if (tz <= tx + 1e-9) cz += stepZ;
    t = out;
  }
  return false;
}

bool NavSurface::WalkLine(Vec3 a, Vec3 b, bool useRuns) const {
  // Walks every cell the segment crosses (grid traversal in cell units).
  const float cell = def_.cellSize;
  float ax = (a.x - def_.minX) / cell, az = (a.z - def_.minZ) / cell;
  float bx = (b.x - def_.minX) / cell, bz = (b.z - def_.minZ) / cell;
  int ix = static_cast<int>(std::floor(ax)), iz = static_cast<int>(std::floor(az));
  int jx = static_cast<int>(std::floor(bx)), jz = static_cast<int>(std::floor(bz));
  if (!Walkable(ix, iz)) return false;
  float dx = bx - ax, dz = bz - az;
  int sx = dx > 0 ? 1 : -1, sz = dz > 0 ? 1 : -1;
  float tdx = dx != 0 ? 1.0f / std::fabs(dx) : kInf, tdz = dz != 0 ? 1.0f / std::fabs(dz) : kInf;
  float tmx = dx != 0 ? (sx > 0 ? (static_cast<float>(ix) + 1 - ax) : (ax - static_cast<float>(ix))) * tdx : kInf;
  float tmz = dz != 0 ? (sz > 0 ? (static_cast<float>(iz) + 1 - az) : (az - static_cast<float>(iz))) * tdz : kInf;
  // From a cell on the grid every step lands on the grid or on the blocked
  // ring around it, which ends the walk: the index needs no bounds tests.
  const ptrdiff_t row = static_cast<ptrdiff_t>(width_) + 2;
  const ptrdiff_t stepX = sx, stepZ = sz * row;
  const uint8_t* at = ringed_.data() + (static_cast<ptrdiff_t>(iz) + 1) * row + ix + 1;
  // Ends when the next cell boundary lies beyond the segment's end, so a
  // segment that starts or ends exactly on a boundary cannot step past it.
  const int guard = std::abs(jx - ix) + std::abs(jz - iz) + 4;
  for (int step = 0; step <= guard; ++step) {
    if (!*at) return false;
    if (std::min(tmx, tmz) > 1.0f) return true;
    if (tmx < tmz) {
      at += stepX;
      tmx += tdx;
    } else if (tmz < tmx) {
      at += stepZ;
      tmz += tdz;
    } else {
      if (useRuns && tdx == tdz && tmx == tmz) {
        // Exactly diagonal: both sums take the same steps from here on, so
        // every step is a corner step until the parameter passes 1 (or the
        // guard ends the walk). Count those steps with the same float sums;
        // the walk succeeds if the cell allows that many diagonal moves.
        const int first = step;
        float t = tmx;
        do {
          t += tdx;
          ++step;
        } while (!(t > 1.0f) && step <= guard);
        const int count = step - first;
        const int d = (sx > 0 ? 1 : 0) + (sz > 0 ? 2 : 0);
        const int run = diagonalRun_[d][static_cast<size_t>(at - ringed_.data())];
        if (run < kRunCap) return run >= count;
        step -= count;  // a run too long to count: walk it
      }
      // Through a cell corner: both side cells must be free, as for a diagonal move.
      if (!at[stepX] || !at[stepZ]) return false;
      at += stepX + stepZ;
      tmx += tdx;
      tmz += tdz;
    }
  }
  return *at != 0;
}

namespace {

uint64_t OpenKey(float f, int cell) {
  // Non-negative floats order like their bit patterns: one integer compare per heap step.
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return (static_cast<uint64_t>(bits) << 32) | static_cast<uint32_t>(cell);
}

size_t KeyCell(uint64_t key) { return static_cast<size_t>(key & 0xffffffffu); }

}  // namespace

void NavSurface::BeginSearch(int start, int goal) {
  // Two stamps a search (reached, closed); stamps start over before they wrap.
  if (searchStamp_ >= 0xfffffffdu) {
    for (SearchCell& c : searchCells_) c.stamp = 0;
    searchStamp_ = 0;
  }
  searchStamp_ += 2;
  search_.start = start;
  search_.goal = goal;
  const int gx = goal % width_, gz = goal / width_;
  for (int x = 0; x < width_; ++x) toGoalX_[static_cast<size_t>(x)] = static_cast<float>(std::abs(x - gx));
  for (int z = 0; z < depth_; ++z) toGoalZ_[static_cast<size_t>(z)] = static_cast<float>(std::abs(z - gz));
  search_.open.clear();
  search_.active = true;
  SearchCell& first = searchCells_[static_cast<size_t>(start)];
  first.g = 0;
  first.parent = -1;
  first.stamp = searchStamp_;
  PushOpen(OpenKey(Octile(start % width_, start / width_, goal % width_, goal / width_), start));
}

// The open list is a 4-ary heap (half the levels of a binary one) holding
// each open cell once, at the position its openAt records: a cell reached
// again by a shorter way has its entry moved up instead of a second entry
// that would later be popped and thrown away. Pops take the least key
// either way, so the cells are expanded in the same order.
void NavSurface::PushOpen(uint64_t key) {
  search_.open.push_back(0);
  RaiseOpen(search_.open.size() - 1, key);
}

void NavSurface::LowerOpen(float f, int cell) {
  RaiseOpen(static_cast<size_t>(searchCells_[static_cast<size_t>(cell)].openAt), OpenKey(f, cell));
}

void NavSurface::RaiseOpen(size_t i, uint64_t key) {
  uint64_t* heap = search_.open.data();
  SearchCell* at = searchCells_.data();
  while (i > 0) {
    const size_t parent = (i - 1) / 4;
    if (heap[parent] <= key) break;
    heap[i] = heap[parent];
    at[KeyCell(heap[i])].openAt = static_cast<int32_t>(i);
    i = parent;
  }
  heap[i] = key;
  at[KeyCell(key)].openAt = static_cast<int32_t>(i);
}

uint64_t NavSurface::PopOpen() {
  std::vector<uint64_t>& open = search_.open;
  const uint64_t top = open[0], last = open.back();
  open.pop_back();
  if (!open.empty()) SiftDown(last, open.size());
  return top;
}

uint64_t NavSurface::ReplaceLeast(uint64_t key) {
  const uint64_t top = search_.open[0];
  SiftDown(key, search_.open.size());
  return top;
}

void NavSurface::SiftDown(uint64_t key, size_t n) {
  uint64_t* heap = search_.open.data();
  SearchCell* at = searchCells_.data();
  size_t i = 0;
  for (;;) {
    const size_t first = 4 * i + 1;
    size_t least = first;
    if (first + 4 <= n) {
      // All four children: pairwise, so the compiler can pick without branches.
      const size_t a = heap[first + 1] < heap[first] ? first + 1 : first;
      const size_t b = heap[first + 3] < heap[first + 2] ? first + 3 : first + 2;
      least = heap[b] < heap[a] ? b : a;
    } else {
      if (first >= n) break;
      for (size_t k = first + 1; k < n; ++k)
        if (heap[k] < heap[least]) least = k;
    }
    if (heap[least] >= key) break;
    heap[i] = heap[least];
    at[KeyCell(heap[i])].openAt = static_cast<int32_t>(i);
    i = least;
  }
  heap[i] = key;
  at[KeyCell(key)].openAt = static_cast<int32_t>(i);
}

NavSurface::SearchState NavSurface::StepSearch(uint64_t& budget, std::vector<int>& cells) {
  const uint32_t reached = searchStamp_, closed = searchStamp_ + 1;
  const int goal = search_.goal;
  const float* const toGoalX = toGoalX_.data();
  const float* const toGoalZ = toGoalZ_.data();
  SearchCell* const nodes = searchCells_.data();
  auto& open = search_.open;
  // The least cell first reached by the last expansion waits outside the
  // heap: on open ground the step toward the goal lowers f, so that cell is
  // often the next to expand and then costs no heap work at all; otherwise
  // one sift down puts it in the top's place. The next expansion takes the
  // least of it and the heap's top, as a pop from one heap holding both
  // would, so the cells are expanded in the same order.
  uint64_t ahead = 0;
  bool hasAhead = false;
  for (;;) {
    if (budget == 0) {
      if (hasAhead) PushOpen(ahead);  // the heap carries it to the next frame
      return SearchState::Running;
    }
    uint64_t key;
    if (hasAhead && (open.empty() || ahead < open[0]))
      key = ahead;
    else if (hasAhead)
      key = ReplaceLeast(ahead);
    else if (!open.empty())
      key = PopOpen();
    else
      break;
    hasAhead = false;
    const int c = static_cast<int>(KeyCell(key));  // open, never closed: each cell has one entry
    SearchCell& here = nodes[c];
    here.stamp = closed;
    ++stats_.expanded;
    --budget;
    if (c == goal) {
      cells.clear();
      for (int at = goal; at >= 0; at = nodes[at].parent) cells.push_back(at);
      std::reverse(cells.begin(), cells.end());
      search_.active = false;
      return SearchState::Found;
    }
    const int cx = c % width_, cz = c / width_;
    const float gc = here.g;
    const unsigned m = moves_[static_cast<size_t>(c)];
    // The rows above and below as records, so each neighbour is a fixed
    // offset from one of three pointers (a row off the grid is never read:
    // the moves keep to the grid).
    SearchCell* const row = &here;
    SearchCell* const above = cz > 0 ? row - width_ : row;
    SearchCell* const below = cz + 1 < depth_ ? row + width_ : row;
    auto visit = [&](const Move& mv, SearchCell& next) {
      const uint32_t stamp = next.stamp;
      if (stamp == closed) return;
      const float ng = gc + mv.cost;
      const bool seen = stamp == reached;
      if (seen && ng >= next.g) return;
      next.g = ng;
      next.parent = c;
      const int n = c + mv.dz * width_ + mv.dx;
      // A hair over the true estimate: among equal paths prefer those nearer
      // the goal, which cuts the cells expanded on open ground severalfold.
      const float f = ng + Octile(toGoalX[cx + mv.dx], toGoalZ[cz + mv.dz]) * 1.001f;
      if (seen) {
        LowerOpen(f, n);  // still open: a shorter way to it
        return;
      }
      next.stamp = reached;
      const uint64_t k = OpenKey(f, n);
      if (!hasAhead) {
        ahead = k;
        hasAhead = true;
      } else if (k < ahead) {
        PushOpen(ahead);
        ahead = k;
      } else {
        PushOpen(k);
      }
    };
    // Spelled out so each move's offsets and cost are constants.
    if (m & 0x01u) visit(kMoves[0], above[-1]);
    if (m & 0x02u) visit(kMoves[1], above[0]);
    if (m & 0x04u) visit(kMoves[2], above[1]);
    if (m & 0x08u) visit(kMoves[3], row[-1]);
    if (m & 0x10u) visit(kMoves[4], row[1]);
    if (m & 0x20u) visit(kMoves[5], below[-1]);
    if (m & 0x40u) visit(kMoves[6], below[0]);
    if (m & 0x80u) visit(kMoves[7], below[1]);
  }
  search_.active = false;
  return SearchState::Failed;
}

static_assert(sizeof(Vec3) == 3 * sizeof(float), "a point is compared as its three floats' bits");

void NavSurface::Pull(Vec3 start, Vec3 goal, CachedPath& path, std::vector<Vec3>& corners) const {
  const std::vector<int>& cells = path.cells;
  const size_t n = cells.size();
  if (!path.pulled || !math::SameBits(path.start, start)) {
    path.corners.clear();
    path.corners.push_back(start);
    Vec3 anchor = start;
    for (size_t k = 1; k + 2 < n; ++k) {
      if (!LineWalkable(anchor, CellCenter(cells[k + 1]))) {
        anchor = CellCenter(cells[k]);
        path.corners.push_back(anchor);
      }
    }
    path.start = start;
    path.anchor = anchor;
    path.pulled = true;
  }
  corners = path.corners;
  if (n >= 3 && !LineWalkable(path.anchor, goal)) corners.push_back(CellCenter(cells[n - 2]));
  corners.push_back(goal);
}

bool NavSurface::Plan(Vec3 from, Vec3 to, PathPlan& plan, std::vector<Vec3>& corners) {
  corners.clear();
  plan = {};
  if (!configured()) return true;
  if (dirty_) Rebuild();
  int sc = NearestCell(from, -1, width_ + depth_, &plan.s);
  int gc = NearestCell(to, -1, width_ + depth_, &plan.g);
  if (sc < 0 || gc < 0) return true;
  plan.status = NavPathStatus::Complete;
  if (region_[static_cast<size_t>(sc)] != region_[static_cast<size_t>(gc)]) {
    gc = NearestCell(plan.g, region_[static_cast<size_t>(sc)], width_ + depth_, &plan.g);
    if (gc < 0) {
      plan.status = NavPathStatus::Invalid;
      return true;
    }
    plan.status = NavPathStatus::Partial;
  }
  plan.startCell = sc;
  plan.goalCell = gc;
  if (LineWalkable(plan.s, plan.g)) {
    ++stats_.straight;
    corners = {plan.s, plan.g};
    return true;
  }
  auto it = cache_.find(plan.Key());
  if (it == cache_.end()) return false;
  ++stats_.cacheHits;
  Pull(plan.s, plan.g, it->second, corners);
  return true;
}

NavPathStatus NavSurface::Finish(const PathPlan& plan, SearchState result, std::vector<int>& cells,
                                 std::vector<Vec3>& corners) {
  ++stats_.searches;
  if (result != SearchState::Found) return NavPathStatus::Invalid;  // one region: not expected
  if (cache_.size() >= 4096) cache_.clear();
  CachedPath& stored = cache_[plan.Key()];
  stored.cells = std::move(cells);
  stored.pulled = false;
  Pull(plan.s, plan.g, stored, corners);
  return plan.status;
}

NavPathStatus NavSurface::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) {
  PathPlan plan;
  if (Plan(from, to, plan, corners)) return corners.empty() ? NavPathStatus::Invalid : plan.status;
  // A direct call runs its search to the end, so it takes the scratch from
  // any search that an agent had under way (that one starts over).
  BeginSearch(plan.startCell, plan.goalCell);
  search_.agent = nullptr;
  uint64_t unlimited = ~uint64_t{0};
  std::vector<int> cells;
  SearchState r = StepSearch(unlimited, cells);
  return Finish(plan, r, cells, corners);
}

// ------------------------------------------------------------- agents

void NavSurface::AddAgent(NavMeshAgent* a) {
  if (a->registered_) return;
  a->registered_ = true;
  agents_.push_back(a);
  if (a->pending_) RequestPath(a);
}

void NavSurface::RemoveAgent(NavMeshAgent* a) {
  if (!a->registered_) return;
  a->registered_ = false;
  // A registered agent is in the list exactly once: find it and close the
  // gap with one block move instead of comparing every agent behind it.
  auto at = std::find(agents_.begin(), agents_.end(), a);
  if (at != agents_.end()) agents_.erase(at);
  if (a->queued_) {
    std::erase(requests_, a);
    a->queued_ = false;
  }
}

void NavSurface::RequestPath(NavMeshAgent* a) {
  // Only agents in play are queued: a pointer in the queue is removed with the agent.
  if (!a->registered_ || a->queued_) return;
  a->queued_ = true;
  requests_.push_back(a);
}

void NavSurface::OnTweens(float gameDt, float) {
  if (dirty_ && configured()) Rebuild();
  // Requests in order. Planning without a search is free; searches share a
  // budget of expanded cells per frame, and the one at the head of the queue
  // carries on next frame when the budget runs out.
  uint64_t budget = static_cast<uint64_t>(std::max(1, maxExpandedCellsPerFrame));
  int searchesLeft = std::max(1, maxSearchesPerFrame);
  // A stopped agent's request waits, in its place, until the agent may move:
  // it has nowhere to go meanwhile, and one asked for a new destination
  // every step while it stands would plan paths nobody follows.
  size_t kept = 0;
  size_t i = 0;
  std::vector<Vec3>& corners = cornersScratch_;
  std::vector<int>& cells = cellsScratch_;
  for (; i < requests_.size(); ++i) {
    NavMeshAgent* a = requests_[i];
    if (!a->pending_) {
      a->queued_ = false;
      continue;
    }
    const bool resuming = search_.active && search_.agent == a && search_.request == a->requestId_;
    if (a->isStopped && !resuming) {
      requests_[kept++] = a;
      continue;
    }
    if (!resuming) {
      PathPlan plan;
      if (Plan(a->transform().position(), a->destination_, plan, corners)) {
        a->queued_ = false;
        a->TakePath(corners.empty() ? NavPathStatus::Invalid : plan.status, corners);
        continue;
      }
      if (searchesLeft <= 0 || budget == 0) break;
      --searchesLeft;
      BeginSearch(plan.startCell, plan.goalCell);
      search_.agent = a;
      search_.request = a->requestId_;
      search_.plan = plan;
    }
    SearchState r = StepSearch(budget, cells);
    if (r == SearchState::Running) break;
    NavPathStatus st = Finish(search_.plan, r, cells, corners);
    a->queued_ = false;
    a->TakePath(st, corners);
  }
  requests_.erase(requests_.begin() + static_cast<std::ptrdiff_t>(kept),
                  requests_.begin() + static_cast<std::ptrdiff_t>(i));
  if (gameDt <= 0) return;
  // Moving adds or removes no agent, so the list stays where it is.
  NavMeshAgent* const* list = agents_.data();
  const size_t count = agents_.size();
  size_t k = 0;
  for (; k + 4 < count; ++k) {
    __builtin_prefetch(list[k + 4]);  // agents live all over the heap
    list[k]->Move(gameDt);
  }
  for (; k < count; ++k) list[k]->Move(gameDt);
}

}  // namespace engine
