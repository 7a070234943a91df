/*
 * Turns shapes, sprites and particle bursts of one frame into flat screen-space faces and paints
 * them back to front. Draw fills a Projector, then walks the active objects; the Add methods
 * append to faces_, points_ and sprites_, and a face refers to its points or its sprite by index.
 * Nothing is painted until everything is collected, because the paint order comes from a sort over
 * all faces. The sorted list then goes either straight into pixels, when the context grants them,
 * or out as triangle batches. The shared buffers are cleared at the start of each Draw, so their
 * indices hold for one frame only.
 */
#include "world_pass.h"

#include <algorithm>
#include <cmath>

#include "draw_context.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/particle_effect.h"
#include "engine/render/renderer.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "sprite_raster.h"

namespace engine {
namespace {

// A face's role decides which pattern it can take in AddPattern: windows go on sides, stripes on
// tops and sides, roof tiles on roofs and tops. Bottoms take none.
constexpr int kRoleSide = 0, kRoleTop = 1, kRoleBottom = 2, kRoleRoof = 3;

// Towards the light: high, from the front left, so fronts and tops read apart.
const Vec3 kLight = Vec3{-0.45f, 0.82f, -0.38f}.Normalized();

Uint8 U8(float v) { return static_cast<Uint8>(std::lround(math::Clamp01(v) * 255)); }

// Mesh building in the shape's sized local space. Faces are written as
// role, count, indices... into `faces`.
void Quad(std::vector<int>& f, int role, int a, int b, int c, int d) { f.insert(f.end(), {role, 4, a, b, c, d}); }

// The bits of a corner's index give its signs: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5
// (binary 101) is therefore +x, -y, +z. The quads below rely on this numbering.
void BuildBox(Vec3 h, std::vector<Vec3>& v, std::vector<int>& f) {
  for (int i = 0; i < 8; ++i) v.push_back({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
  // Counter-clockwise seen from outside, starting bottom-left of the face so
  // patterns know their u (along) and v (up) directions.
  Quad(f, kRoleSide, 0, 1, 3, 2);    // -z front
  Quad(f, kRoleSide, 5, 4, 6, 7);    // +z back
  Quad(f, kRoleSide, 4, 0, 2, 6);    // -x
  Quad(f, kRoleSide, 1, 5, 7, 3);    // +x
  Quad(f, kRoleTop, 2, 3, 7, 6);     // +y
  Quad(f, kRoleBottom, 4, 5, 1, 0);  // -y
}

// Starts at +x and turns towards +z. The first point is not repeated at the end, so callers close
// the ring with (i + 1) % n.
void BuildRing(std::vector<Vec3>& v, int n, float rx, float rz, float y) {
  for (int i = 0; i < n; ++i) {
    float a = static_cast<float>(i) / static_cast<float>(n) * 6.2831853f;
    v.push_back({std::cos(a) * rx, y, std::sin(a) * rz});
  }
}

// Vertices 0..n-1 are the bottom ring; after them comes either the apex at index n or the top ring
// at n..2n-1. With n = 12 the last side quad is 11, 0, 12, 23.
void BuildCylinder(Vec3 h, int n, std::vector<Vec3>& v, std::vector<int>& f, bool cone) {
  BuildRing(v, n, h.x, h.z, -h.y);
  if (cone) {
    v.push_back({0, h.y, 0});
    for (int i = 0; i < n; ++i) f.insert(f.end(), {kRoleSide, 3, i, (i + 1) % n, n});
  } else {
    BuildRing(v, n, h.x, h.z, h.y);
    for (int i = 0; i < n; ++i) {
      int j = (i + 1) % n;
      Quad(f, kRoleSide, i, j, n + j, n + i);
    }
    f.push_back(kRoleTop);
    f.push_back(n);
    for (int i = 0; i < n; ++i) f.push_back(n + i);
  }
  // The bottom cap lists its ring backwards. In ring order its normal would come out pointing up,
  // and the cap would be culled from below and drawn from above.
  f.push_back(kRoleBottom);
  f.push_back(n);
  for (int i = n - 1; i >= 0; --i) f.push_back(i);
}

// Rings of latitude from bottom to top; capsules keep round ends on a
// stretched middle.
void BuildSphere(Vec3 h, int n, std::vector<Vec3>& v, std::vector<int>& f, bool capsule) {
  const int rings = std::max(3, n / 2);
  // A capsule's ends are min(h.x, h.y) tall, so one that is no taller than wide has a middle of 0
  // and keeps only the round ends.
  float cap = capsule ? std::min(h.x, h.y) : h.y;  // end radius in y
  float middle = capsule ? h.y - cap : 0;
  v.push_back({0, -h.y, 0});
  for (int r = 1; r < rings; ++r) {
    float phi = -1.5707963f + 3.1415926f * static_cast<float>(r) / static_cast<float>(rings);
    float y = std::sin(phi) * cap + (phi < 0 ? -middle : middle);
    // Only an even ring count puts a ring on the equator. With an odd count the two rings on
    // either side of it are already shifted apart by the middle, and the quads between them span
    // it.
    if (capsule && r == rings / 2 && rings % 2 == 0) {
      // The equator splits into two rings, the cylinder between them.
      BuildRing(v, n, h.x, h.z, -middle);
      BuildRing(v, n, h.x, h.z, middle);
      continue;
    }
    BuildRing(v, n, std::cos(phi) * h.x, std::cos(phi) * h.z, y);
  }
  v.push_back({0, h.y, 0});
  // Counted back from the vertices because the split equator adds a ring. With n = 12, a sphere
  // has 62 vertices and (62 - 2) / 12 = 5 rings; a capsule has 74 and 6 rings. The 2 are the
  // poles.
  int ringCount = (static_cast<int>(v.size()) - 2) / n;
  int top = static_cast<int>(v.size()) - 1;
  for (int i = 0; i < n; ++i) f.insert(f.end(), {kRoleBottom, 3, 0, 1 + (i + 1) % n, 1 + i});
  for (int r = 0; r + 1 < ringCount; ++r)
    for (int i = 0; i < n; ++i) {
      int j = (i + 1) % n;
      int a = 1 + r * n;
      Quad(f, kRoleSide, a + i, a + j, a + n + j, a + n + i);
    }
  int last = 1 + (ringCount - 1) * n;
  for (int i = 0; i < n; ++i) f.insert(f.end(), {kRoleTop, 3, last + i, last + (i + 1) % n, top});
}

// Corners 0 to 3 are the eaves and 4 and 5 the ends of the ridge, which runs along x at z = 0.
// Both slopes start with an eave edge, so v climbs towards the ridge and the tile rows lie
// parallel to it.
void BuildRoof(Vec3 h, std::vector<Vec3>& v, std::vector<int>& f) {
  v.insert(v.end(),
           {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, 0}, {h.x, h.y, 0}});
  Quad(f, kRoleRoof, 0, 1, 5, 4);  // front slope
  Quad(f, kRoleRoof, 2, 3, 4, 5);  // back slope
  f.insert(f.end(), {kRoleSide, 3, 3, 0, 4});
  f.insert(f.end(), {kRoleSide, 3, 1, 2, 5});
  Quad(f, kRoleBottom, 3, 2, 1, 0);
}

}  // namespace

// The camera's values for one frame, worked out once in Draw and shared by the Add methods. In
// view space the camera sits at the origin and larger z is farther away. Screen y grows downwards,
// hence the minus signs on y. `scale` is pixels per unit for orthographic views; `focal` divided
// by depth is the same for perspective.
struct WorldPass::Projector {
  ViewCamera cam;
  Quat inv;
  float w, h, scale, focal;
  Vec3 View(Vec3 p) const { return inv * (p - cam.position); }
  SDL_FPoint Screen(Vec3 view) const {
    if (cam.orthographic) return {w * 0.5f + view.x * scale, h * 0.5f - view.y * scale};
    // Keeps points nearer than nearClip, or behind the camera, from being divided by a tiny or
    // negative depth. Shadow points depend on this, as AddShadow does not reject them.
    float z = std::max(view.z, cam.nearClip);
    return {w * 0.5f + view.x / z * focal, h * 0.5f - view.y / z * focal};
  }
  // Orthographic rays are parallel, so the normal alone decides. In perspective the ray from the
  // camera to the face's centre counts too. A face seen exactly edge-on is treated as facing away.
  bool FacesCamera(Vec3 worldCentre, Vec3 worldNormal) const {
    if (cam.orthographic) return Vec3::Dot(inv * worldNormal, Vec3::Forward()) < 0;
    return Vec3::Dot(worldNormal, worldCentre - cam.position) < 0;
  }
};

// The same mapping as Projector, computed from scratch for a single point. The returned z is the
// view depth before clamping, so a caller can still tell when the point lies behind the camera.
Vec3 ViewCamera::WorldToScreen(Vec3 world, float vw, float vh) const {
  Vec3 v = rotation.Inverse() * (world - position);
  if (orthographic) {
    // With an orthographicSize of 5 and a 600 pixel high view, s is 300 / 5 = 60 pixels per unit.
    // The lower bound prevents a division by zero.
    float s = vh * 0.5f / std::max(1e-4f, orthographicSize);
    return {vw * 0.5f + v.x * s, vh * 0.5f - v.y * s, v.z};
  }
  // The clamp keeps the tangent away from zero and from its pole at 90 degrees. A field of view of
  // 90 and a height of 600 give f = 300, so a point 2 up at depth 10 lands 60 pixels above the
  // centre.
  float f = vh * 0.5f / std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
  float z = std::max(v.z, nearClip);
  return {vw * 0.5f + v.x / z * f, vh * 0.5f - v.y / z * f, v.z};
}

// Lays pieces on the parallelogram spanned by q0, q1 and q3; q2 is not read. The pieces are not
// culled on their own: AddPolygon calls this only after the face itself has been accepted and
// stored.
void WorldPass::AddPattern(const Vec3* q, const ShapeRenderer& s, int role, int parent, const Projector& p, float depth,
                           float shade) {
  // q: four corners counter-clockwise from bottom-left: u runs q0->q1, v q0->q3.
  Vec3 du = q[1] - q[0], dv = q[3] - q[0];
  float lu = du.Length(), lv = dv.Length();
  // Density is repeats per world unit: a wall 4 long at density 0.5 gets 2 columns. The counts
  // below are at least 1, however small the face.
  float dens = std::max(0.05f, s.patternDensity);
  Color c = s.patternColor;
  SDL_Color col{U8(c.r * (s.unlit ? 1 : shade)), U8(c.g * (s.unlit ? 1 : shade)), U8(c.b * (s.unlit ? 1 : shade)),
                U8(c.a)};
  int sub = 1;
  auto piece = [&](float u0, float v0, float u1, float v1) {
    Vec3 corners[4] = {q[0] + du * u0 + dv * v0, q[0] + du * u1 + dv * v0, q[0] + du * u1 + dv * v1,
                       q[0] + du * u0 + dv * v1};
    int first = static_cast<int>(points_.size());
    for (auto& w : corners) points_.push_back(p.Screen(p.View(w)));
    // Depth, order and parent are copied from the face and only `sub` counts up from 1, so the
    // sort in Draw puts the pieces directly after their face.
    faces_.push_back({depth, s.sortingOrder, parent, sub++, first, 4, col, -1});
  };
  if (s.pattern == ShapeRenderer::Pattern::Windows && role == kRoleSide) {
    int cols = std::max(1, static_cast<int>(std::round(lu * dens)));
    int rows = std::max(1, static_cast<int>(std::round(lv * dens)));
    // Sides shorter than 0.3 world units in either direction stay blank.
    if (lu < 0.3f || lv < 0.3f) return;
    for (int r = 0; r < rows; ++r)
      for (int k = 0; k < cols; ++k) {
        // A window takes 22% to 78% of its cell's width and 25% to 72% of its height, leaving wall
        // all round. Column 1 of 4 spans u from 1.22 / 4 = 0.305 to 1.78 / 4 = 0.445.
        float u0 = (static_cast<float>(k) + 0.22f) / static_cast<float>(cols);
        float u1 = (static_cast<float>(k) + 0.78f) / static_cast<float>(cols);
        float v0 = (static_cast<float>(r) + 0.25f) / static_cast<float>(rows);
        float v1 = (static_cast<float>(r) + 0.72f) / static_cast<float>(rows);
        piece(u0, v0, u1, v1);
      }
  } else if (s.pattern == ShapeRenderer::Pattern::Stripes && (role == kRoleTop || role == kRoleSide)) {
    int n = std::max(1, static_cast<int>(std::round(lu * dens)));
    for (int k = 0; k < n; ++k)
      piece((static_cast<float>(k) + 0.25f) / static_cast<float>(n), 0.0f,
            (static_cast<float>(k) + 0.75f) / static_cast<float>(n), 1.0f);
  } else if (s.pattern == ShapeRenderer::Pattern::RoofTiles && (role == kRoleRoof || role == kRoleTop)) {
    // Two rows per density unit, each marked by a strip over its top fifth. A slope 3 long at
    // density 1 has 6 rows, and the first strip covers v from 0.133 to 0.167.
    int n = std::max(1, static_cast<int>(std::round(lv * dens * 2)));
    for (int k = 0; k < n; ++k)
      piece(0.0f, (static_cast<float>(k) + 0.8f) / static_cast<float>(n), 1.0f,
            (static_cast<float>(k) + 1.0f) / static_cast<float>(n));
  }
}

// Culls, shades, projects and stores one face. Expects a convex polygon in world space and its
// outward unit normal. A rejected face leaves nothing behind in points_ or faces_.
void WorldPass::AddPolygon(const Vec3* world, int n, Vec3 normal, Color base, const ShapeRenderer& s, int role,
                           const Projector& p) {
  Vec3 centre{};
  for (int i = 0; i < n; ++i) centre += world[i];
  centre = centre / static_cast<float>(n);
  // A Quad shows both sides. Seen from behind, its normal is flipped so that the shading belongs
  // to the visible side.
  bool twoSided = s.kind == ShapeRenderer::Kind::Quad;
  if (!p.FacesCamera(centre, normal)) {
    if (!twoSided) return;
    normal = -normal;
  }
  // Ranges from 0.58, turned away from the light, to 1 facing it. A level top gets about 0.58 +
  // 0.42 * 0.81 = 0.92 and an upright -z front about 0.74.
  float shade = s.unlit ? 1.0f : 0.58f + 0.42f * std::max(0.0f, Vec3::Dot(normal, kLight));
  int first = static_cast<int>(points_.size());
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  float depth = 0;
  for (int i = 0; i < n; ++i) {
    Vec3 v = p.View(world[i]);
    // Faces are not clipped: one corner nearer than nearClip drops the whole face. The resize
    // takes back the points already pushed for it.
    if (!p.cam.orthographic && v.z < p.cam.nearClip) {
      points_.resize(static_cast<size_t>(first));
      return;
    }
    depth += v.z;
    SDL_FPoint sp = p.Screen(v);
    minX = std::min(minX, sp.x), maxX = std::max(maxX, sp.x), minY = std::min(minY, sp.y), maxY = std::max(maxY, sp.y);
    points_.push_back(sp);
  }
  if (maxX < 0 || minX > p.w || maxY < 0 || minY > p.h) {  // off screen
    points_.resize(static_cast<size_t>(first));
    return;
  }
  // The mean depth of the corners stands for the whole face in the painter's sort.
  depth /= static_cast<float>(n);
  SDL_Color col{U8(base.r * shade), U8(base.g * shade), U8(base.b * shade), U8(base.a)};
  // A face is its own parent. The index also breaks ties between faces of equal order and depth.
  int index = static_cast<int>(faces_.size());
  faces_.push_back({depth, s.sortingOrder, index, 0, first, n, col, -1});
  // Patterns need the u and v edges of a quad, so triangles and many-sided caps go without.
  if (s.pattern != ShapeRenderer::Pattern::None && n == 4) AddPattern(world, s, role, index, p, depth, shade);
}

// `centre` and `size` are in world units with the scale applied. The ground is taken to be at y =
// 0. The face goes in with order 0 whatever the shape's own sortingOrder, so shapes with a
// negative order are painted before it.
void WorldPass::AddShadow(const ShapeRenderer& s, Vec3 centre, Quat rot, Vec3 size, const Projector& p) {
  // An ellipse around the footprint, nudged away from the light, faded with height.
  float height = std::max(0.0f, centre.y - size.y * 0.5f);
  // Full strength with the underside on the ground, half at 3 units up, and nothing from 6 units
  // on.
  float fade = std::clamp(1 - height / 6, 0.0f, 1.0f);
  if (fade <= 0) return;
  Vec3 fwd = rot * Vec3::Forward();
  // Only the turn about the vertical axis is kept, so a pitched or rolled shape still casts a flat
  // ellipse.
  float yaw = std::atan2(fwd.x, fwd.z);
  // 0.62 of the full size is more than half of it, so the ellipse shows around the base: a size of
  // 2 gives a radius of 1.34 against a half width of 1.
  float rx = std::fabs(size.x) * 0.62f + 0.1f, rz = std::fabs(size.z) * 0.62f + 0.1f;
  Vec3 c{centre.x - kLight.x * 0.25f, 0.02f, centre.z - kLight.z * 0.25f};
  constexpr int kSides = 16;
  int first = static_cast<int>(points_.size());
  for (int i = 0; i < kSides; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / kSides;
    float lx = std::cos(a) * rx, lz = std::sin(a) * rz;
    Vec3 w{c.x + lx * std::cos(yaw) + lz * std::sin(yaw), c.y, c.z - lx * std::sin(yaw) + lz * std::cos(yaw)};
    points_.push_back(p.Screen(p.View(w)));
  }
  SDL_Color col{0, 0, 0, U8(0.2f * fade * s.color.a)};
  int index = static_cast<int>(faces_.size());
  // First among order 0: over the ground layers, under every solid.
  faces_.push_back({1e30f, 0, index, 0, first, kSides, col, -1});
}

// Builds the mesh in the shape's own space, moves it to world space and passes each face to
// AddPolygon. The three mesh buffers are scratch space that the next shape overwrites.
void WorldPass::AddShape(const ShapeRenderer& s, const Projector& p) {
  meshVerts_.clear();
  meshFaces_.clear();
  Vec3 h = s.size * 0.5f;
  // A ring needs at least 3 points. The limit of 48 also keeps every cap within the 64 corners of
  // `poly` below.
  int seg = std::clamp(s.segments, 3, 48);
  using K = ShapeRenderer::Kind;
  switch (s.kind) {
    case K::Box:
      BuildBox(h, meshVerts_, meshFaces_);
      break;
    case K::Cylinder:
      BuildCylinder(h, seg, meshVerts_, meshFaces_, false);
      break;
    case K::Cone:
      BuildCylinder(h, seg, meshVerts_, meshFaces_, true);
      break;
    case K::Sphere:
      BuildSphere(h, seg, meshVerts_, meshFaces_, false);
      break;
    case K::Capsule:
      BuildSphere(h, seg, meshVerts_, meshFaces_, true);
      break;
    case K::Roof:
      BuildRoof(h, meshVerts_, meshFaces_);
      break;
    // A single face looking up, which AddPolygon culls when seen from below.
    case K::Plane:
      meshVerts_.insert(meshVerts_.end(), {{-h.x, 0, -h.z}, {h.x, 0, -h.z}, {h.x, 0, h.z}, {-h.x, 0, h.z}});
      meshFaces_.insert(meshFaces_.end(), {kRoleTop, 4, 0, 1, 2, 3});
      break;
    case K::Quad:
      meshVerts_.insert(meshVerts_.end(), {{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}});
      meshFaces_.insert(meshFaces_.end(), {kRoleSide, 4, 0, 1, 2, 3});
      break;
  }
  const Transform& t = s.gameObject()->transform();
  const Vec3 pos = t.position();
  const Quat rot = t.rotation();
  const Vec3 scale = t.lossyScale();
  if (s.castShadow) AddShadow(s, pos + rot * Vec3::Scale(s.offset, scale), rot, Vec3::Scale(s.size, scale), p);
  worldVerts_.clear();
  // Offset first, then scale, rotation and position. Normals are taken from these world points
  // afterwards, so uneven scaling needs no separate correction for them.
  for (const Vec3& v : meshVerts_) worldVerts_.push_back(pos + rot * Vec3::Scale(v + s.offset, scale));
  Vec3 poly[64];
  for (size_t i = 0; i < meshFaces_.size();) {
    int role = meshFaces_[i], n = meshFaces_[i + 1];
    const int* idx = &meshFaces_[i + 2];
    // Steps over the face by its stored count before n is limited. Using the limited n would leave
    // i in the middle of a face's indices.
    i += 2 + static_cast<size_t>(n);
    n = std::min(n, 64);
    for (int k = 0; k < n; ++k) poly[k] = worldVerts_[static_cast<size_t>(idx[k])];
    // Newell's normal: robust for many-sided caps. Faces are wound so that
    // it points inwards; the outward normal is its opposite.
    Vec3 normal{};
    for (int k = 0; k < n; ++k) {
      const Vec3& a = poly[k];
      const Vec3& b = poly[(k + 1) % n];
      normal.x += (a.y - b.y) * (a.z + b.z);
      normal.y += (a.z - b.z) * (a.x + b.x);
      normal.z += (a.x - b.x) * (a.y + b.y);
    }
    normal = (-normal).Normalized();
    // Without a direction a face can be neither culled nor shaded, so it is skipped.
    if (normal.SqrLength() == 0) continue;
    AddPolygon(poly, n, normal, s.color, s, role, p);
  }
}

// Adds a screen-aligned rectangle around a projected point, so the sprite faces the camera at any
// angle. `aspect` is width over height. It is dropped when nearer than nearClip, fully off screen,
// under half a pixel high or fully transparent.
void WorldPass::AddBillboard(std::string_view sprite, Vec3 centre, float worldH, float aspect, Color col, int order,
                             bool onTop, const Projector& p) {
  Vec3 v = p.View(centre);
  if (!p.cam.orthographic && v.z < p.cam.nearClip) return;
  // A height of 2 at depth 10 with a focal of 300 becomes 60 pixels.
  float px = p.cam.orthographic ? worldH * p.scale : worldH / std::max(v.z, p.cam.nearClip) * p.focal;
  SDL_FPoint c = p.Screen(v);
  SDL_FRect r{c.x - px * aspect * 0.5f, c.y - px * 0.5f, px * aspect, px};
  if (r.x > p.w || r.y > p.h || r.x + r.w < 0 || r.y + r.h < 0 || px < 0.5f || col.a <= 0) return;
  sprites_.push_back({sprite, r, {U8(col.r), U8(col.g), U8(col.b), U8(col.a)}});
  // The face carries no points, just the sprite's index. With onTop, the huge order and the lowest
  // depth put it after ordinary orders and after other faces of that same order.
  int index = static_cast<int>(faces_.size());
  faces_.push_back(
      {onTop ? -1e30f : v.z, onTop ? 1 << 30 : order, index, 0, 0, 0, {}, static_cast<int>(sprites_.size()) - 1});
}

// The object's rotation moves the offset but does not turn the picture. The y scale sets the
// height and x over y the aspect. The fallback of 1 avoids dividing by a scale near zero.
void WorldPass::AddSprite(const SpriteRenderer& s, const Projector& p) {
  const Transform& t = s.gameObject()->transform();
  Vec3 sc = t.lossyScale();
  Vec3 centre = t.position() + t.rotation() * Vec3::Scale(s.offset, sc);
  float aspect = std::fabs(sc.y) > 1e-6f ? std::fabs(sc.x / sc.y) : 1.0f;
  AddBillboard(s.sprite, centre, s.size * std::fabs(sc.y), aspect, s.color, s.sortingOrder, s.alwaysOnTop, p);
}

// No particle is stored between frames: everything follows from the time, the index and the play
// count, so the same moment of the same play gives the same picture.
void WorldPass::AddBurst(const ParticleEffect& fx, const Projector& p) {
  // Particles fly out on a ring and arc up, shrinking and fading at the end;
  // each burst turns the ring by its play count so repeats differ.
  float t = math::Clamp01(fx.normalizedTime());
  Vec3 origin = fx.transform().position();
  // Fast at first, then slowing: halfway through the time, particles have covered 75% of their
  // distance.
  float ease = 1 - (1 - t) * (1 - t);
  int n = std::clamp(fx.count, 1, 200);
  // 0.39 radians is about a sixteenth of a turn, so 16 plays go roughly once around before the
  // angles repeat.
  float turn = static_cast<float>(fx.playCount() % 16) * 0.39f;
  for (int i = 0; i < n; ++i) {
    // Multiplying by a large odd constant scatters neighbouring indices, which gives each particle
    // a steady jitter from 0 to 0.999 without a random generator.
    uint32_t h = (static_cast<uint32_t>(i) * 2654435761u) ^ (fx.playCount() * 40503u);
    float jitter = static_cast<float>(h % 1000) / 1000.0f;
    // Jitter shifts a particle by less than half its slot, so particles keep their order around
    // the ring.
    float a = turn + 6.2831853f * (static_cast<float>(i) + jitter * 0.5f) / static_cast<float>(n);
    float dist = fx.spread * (0.6f + 0.4f * jitter) * ease;
    Vec3 pos = origin + Vec3{std::cos(a) * dist, std::sin(t * 3.1415926f) * fx.spread * 0.6f, std::sin(a) * dist};
    Color c = fx.color;
    // Full alpha until t = 0.6, then a straight fade: 0.5 at t = 0.8 and 0 at the end.
    c.a *= t > 0.6f ? (1 - t) / 0.4f : 1.0f;
    AddBillboard("circle", pos, fx.size * (1 - 0.5f * t), 1, c, 0, false, p);
  }
}

// The projector must be complete before objects are visited, and the sort must wait until all of
// them have been. The face count in the stats includes shadows, pattern pieces and billboards; the
// shape count includes shapes whose faces were all culled.
void WorldPass::Draw(DrawContext& ctx, const ViewCamera& cam, RenderStats& stats, bool antiAlias) {
  faces_.clear();
  points_.clear();
  sprites_.clear();
  Projector p;
  p.cam = cam;
  p.inv = cam.rotation.Normalized().Inverse();
  p.w = static_cast<float>(ctx.width());
  p.h = static_cast<float>(ctx.height());
  p.scale = p.h * 0.5f / std::max(1e-4f, cam.orthographicSize);
  p.focal = p.h * 0.5f / std::tan(std::clamp(cam.fieldOfView, 1.0f, 179.0f) * 0.5f * kDeg2Rad);

  int shapes = 0;
  Engine::Get().ForEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components()) {
      if (!c->enabled()) continue;
      if (auto* s = dynamic_cast<const ShapeRenderer*>(c.get())) {
        ++shapes;
        AddShape(*s, p);
      } else if (auto* sp = dynamic_cast<const SpriteRenderer*>(c.get())) {
        AddSprite(*sp, p);
      } else if (auto* fx = dynamic_cast<const ParticleEffect*>(c.get())) {
        if (fx->isPlaying()) AddBurst(*fx, p);
      }
    }
  });

  // Sorts indices rather than faces, so the larger Face records stay where they are.
  order_.resize(faces_.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
  std::sort(order_.begin(), order_.end(), [&](int a, int b) {
    const Face& x = faces_[static_cast<size_t>(a)];
    const Face& y = faces_[static_cast<size_t>(b)];
    // Lower orders are painted first, then the farthest. The parent test matters when two walls
    // have equal depth: without it both walls would come before both sets of windows, and the
    // hidden wall's windows would show on the front one. Parent and sub together are unique, so
    // the result does not depend on std::sort being stable.
    if (x.order != y.order) return x.order < y.order;
    if (x.depth != y.depth) return x.depth > y.depth;
    if (x.parent != y.parent) return x.parent < y.parent;
    return x.sub < y.sub;
  });

  PixelTarget target;
  // EndPixels is paired with a successful BeginPixels only. When pixels are refused, the same
  // sorted list goes out as triangles.
  if (ctx.BeginPixels(target)) {
    DrawWithSpans(ctx, target, antiAlias);
    ctx.EndPixels();
  } else {
    DrawWithGeometry(ctx);
  }
  stats.shapes = shapes;
  stats.faces = static_cast<int>(faces_.size());
  stats.sprites = static_cast<int>(sprites_.size());
}

// Gathers consecutive polygons into one batch. A sprite ends the batch, because the faces sorted
// before it must reach the context before it does.
void WorldPass::DrawWithGeometry(DrawContext& ctx) {
  verts_.clear();
  indices_.clear();
  auto flush = [&] {
    if (!indices_.empty())
      ctx.Geometry(verts_.data(), static_cast<int>(verts_.size()), indices_.data(), static_cast<int>(indices_.size()));
    verts_.clear();
    indices_.clear();
  };
  for (int i : order_) {
    const Face& f = faces_[static_cast<size_t>(i)];
    if (f.sprite >= 0) {
      flush();
      const SpriteItem& s = sprites_[static_cast<size_t>(f.sprite)];
      ctx.Sprite(s.sprite, {s.rect.x, s.rect.y, s.rect.w, s.rect.h},
                 Color{s.color.r / 255.0f, s.color.g / 255.0f, s.color.b / 255.0f, s.color.a / 255.0f});
      continue;
    }
    // Indices count from the start of the current batch, so the base is read before this face's
    // vertices are added.
    int base = static_cast<int>(verts_.size());
    for (int k = 0; k < f.count; ++k) verts_.push_back({points_[static_cast<size_t>(f.first + k)], f.color, {0, 0}});
    // A fan from the first corner, which works because the polygons are convex. Five corners give
    // 0-1-2, 0-2-3 and 0-3-4.
    for (int k = 1; k + 1 < f.count; ++k) indices_.insert(indices_.end(), {base, base + k, base + k + 1});
  }
  flush();
}

namespace {

// x / 255 for x in [0, 255 * 255], exact.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Mixes c over pixel d with weight a, which must be 0 to 255 and already include c's own alpha,
// since c.a is not read. Red 200 over 100 at a = 128 gives 38300 / 255 = 150.
inline uint32_t Blend(const PixelTarget& t, uint32_t d, SDL_Color c, uint32_t a) {
  uint32_t ia = 255 - a;
  uint32_t dr = (d >> t.rShift) & 0xff, dg = (d >> t.gShift) & 0xff, db = (d >> t.bShift) & 0xff;
  return t.Pack(static_cast<uint8_t>(Div255(c.r * a + dr * ia)), static_cast<uint8_t>(Div255(c.g * a + dg * ia)),
                static_cast<uint8_t>(Div255(c.b * a + db * ia)));
}

// Fills a convex polygon by scanlines at pixel centres, without
// anti-aliasing: for the small pattern pieces, where it cannot be seen.
void FillConvexFast(const PixelTarget& t, const SDL_FPoint* pts, int n, SDL_Color c) {
  float minY = pts[0].y, maxY = pts[0].y;
  for (int i = 1; i < n; ++i) minY = std::min(minY, pts[i].y), maxY = std::max(maxY, pts[i].y);
  // Takes the rows whose centre lies inside: a minY of 2.3 starts at row 2 (centre 2.5), and a
  // maxY of 4.6 ends at row 4 (centre 4.5).
  int y0 = std::max(0, static_cast<int>(std::ceil(minY - 0.5f)));
  int y1 = std::min(t.height - 1, static_cast<int>(std::floor(maxY - 0.5f)));
  if (y0 > y1) return;
  const bool opaque = c.a == 255;
  const uint32_t packed = t.Pack(c.r, c.g, c.b);
  const uint32_t a = c.a, ia = 255 - a;
  // The source part of the blend is the same for every pixel, so it is multiplied once here.
  const uint32_t sr = c.r * a, sg = c.g * a, sb = c.b * a;
  for (int y = y0; y <= y1; ++y) {
    float yc = static_cast<float>(y) + 0.5f;
    float xl = 1e30f, xr = -1e30f;
    for (int i = 0, j = n - 1; i < n; j = i++) {
      const SDL_FPoint &p = pts[j], &q = pts[i];
      // One end counts and the other does not, so a corner shared by two edges is not crossed
      // twice, and level edges never reach the division below.
      if ((p.y <= yc && q.y > yc) || (q.y <= yc && p.y > yc)) {
        float x = p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y);
        xl = std::min(xl, x);
        xr = std::max(xr, x);
      }
    }
    if (xl > xr) continue;
    int x0 = std::max(0, static_cast<int>(std::ceil(xl - 0.5f)));
    // x1 is exclusive. A span from 2.3 to 5.5 fills pixels 2 to 4; pixel 5, centred exactly on the
    // edge, is left to a neighbour starting there, so a shared edge is not blended twice.
    int x1 = std::min(t.width, static_cast<int>(std::ceil(xr - 0.5f)));
    if (x0 >= x1) continue;
    // The pitch counts 32-bit pixels, not bytes.
    uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.pitch;
    if (opaque) {
      std::fill(row + x0, row + x1, packed);
      continue;
    }
    for (int x = x0; x < x1; ++x) {
      uint32_t d = row[x];
      uint32_t dr = (d >> t.rShift) & 0xff, dg = (d >> t.gShift) & 0xff, db = (d >> t.bShift) & 0xff;
      row[x] = t.Pack(static_cast<uint8_t>(Div255(sr + dr * ia)), static_cast<uint8_t>(Div255(sg + dg * ia)),
                      static_cast<uint8_t>(Div255(sb + db * ia)));
    }
  }
}

// Fills a convex polygon with anti-aliased edges: four sub-scanlines per
// row give each edge pixel its covered fraction (exact across the row), and
// the fully covered middle of the row is a plain fill.
void FillConvex(const PixelTarget& t, const SDL_FPoint* pts, int n, SDL_Color c) {
  constexpr int kSub = 4;
  struct Edge {
    float y0, y1, x0, dxdy;
  };
  Edge edges[64];
  int ne = 0;
  float minY = pts[0].y, maxY = pts[0].y;
  for (int i = 0, j = n - 1; i < n && ne < 64; j = i++) {
    const SDL_FPoint &p = pts[j], &q = pts[i];
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
    if (p.y == q.y) continue;  // horizontal edges never cross a sub-row
    // Edges are stored top to bottom, so the test further down is simply y0 <= yc < y1.
    const SDL_FPoint& top = p.y < q.y ? p : q;
    const SDL_FPoint& bot = p.y < q.y ? q : p;
    edges[ne++] = {top.y, bot.y, top.x, (bot.x - top.x) / (bot.y - top.y)};
  }
  int y0 = std::max(0, static_cast<int>(std::floor(minY)));
  int y1 = std::min(t.height - 1, static_cast<int>(std::ceil(maxY)));
  if (y0 > y1 || ne == 0) return;
  const uint32_t packed = t.Pack(c.r, c.g, c.b);
  for (int y = y0; y <= y1; ++y) {
    float xl[kSub], xr[kSub];
    float lo = 1e30f, hi = -1e30f, innerL = -1e30f, innerR = 1e30f;
    int rows = 0;
    for (int k = 0; k < kSub; ++k) {
      // Sub-rows are sampled at 0.125, 0.375, 0.625 and 0.875 of the pixel's height.
      float yc = static_cast<float>(y) + (static_cast<float>(k) + 0.5f) / kSub;
      float l = 1e30f, r = -1e30f;
      for (int e = 0; e < ne; ++e) {
        const Edge& ed = edges[e];
        if (yc < ed.y0 || yc >= ed.y1) continue;
        float x = ed.x0 + (yc - ed.y0) * ed.dxdy;
        l = std::min(l, x);
        r = std::max(r, x);
      }
      xl[k] = l;
      xr[k] = r;
      if (l <= r) {
        ++rows;
        lo = std::min(lo, l);
        hi = std::max(hi, r);
      }
      innerL = std::max(innerL, l);
      innerR = std::min(innerR, r);
    }
    if (rows == 0) continue;
    uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.pitch;
    // Pixels fully inside on every sub-row: [ceil(innerL), floor(innerR)).
    int fullL = rows == kSub ? static_cast<int>(std::ceil(innerL)) : 0;
    int fullR = rows == kSub ? static_cast<int>(std::floor(innerR)) : 0;
    // With no fully covered middle, as in a thin sliver, the plain fill becomes empty and the
    // second edge call handles the whole row.
    if (fullL >= fullR) fullL = fullR = static_cast<int>(std::floor(lo));
    int px0 = std::max(0, static_cast<int>(std::floor(lo)));
    int px1 = std::min(t.width, static_cast<int>(std::ceil(hi)));
    if (px0 >= px1) continue;
    // The order px0 <= fl <= fr <= px1 splits the row into three parts without overlap. An overlap
    // would blend translucent pixels twice.
    int fl = std::clamp(fullL, px0, px1), fr = std::clamp(fullR, fl, px1);
    // Edge pixels: average the horizontal coverage of each sub-row.
    auto edge = [&](int from, int to) {
      for (int x = from; x < to; ++x) {
        float cov = 0;
        float fx = static_cast<float>(x);
        for (int k = 0; k < kSub; ++k)
          if (xl[k] <= xr[k]) cov += std::clamp(std::min(xr[k], fx + 1) - std::max(xl[k], fx), 0.0f, 1.0f);
        // `cov` runs from 0 to 4. Sub-rows covering 1, 1, 0.5 and 0 with an alpha of 200 give 2.5
        // * 50 = 125.
        uint32_t a = static_cast<uint32_t>(cov * (static_cast<float>(c.a) / kSub) + 0.5f);
        if (a >= 255)
          row[x] = packed;
        else if (a > 0)
          row[x] = Blend(t, row[x], c, a);
      }
    };
    edge(px0, fl);
    if (c.a == 255) {
      std::fill(row + fl, row + fr, packed);
    } else {
      for (int x = fl; x < fr; ++x) row[x] = Blend(t, row[x], c, c.a);
    }
    edge(fr, px1);
  }
}

// Copies the image pixel for pixel, without scaling, and skips what falls outside the target. The
// tint multiplies colour and alpha; since the image holds straight alpha, the colour is weighted
// by alpha only in the final mix.
void BlitSprite(const PixelTarget& t, const SpriteImage& img, int dx, int dy, SDL_Color tint) {
  for (int y = 0; y < img.height; ++y) {
    int ty = dy + y;
    if (ty < 0 || ty >= t.height) continue;
    uint32_t* row = t.pixels + static_cast<ptrdiff_t>(ty) * t.pitch;
    const uint8_t* src = img.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(img.width) * 4;
    for (int x = 0; x < img.width; ++x) {
      int tx = dx + x;
      if (tx < 0 || tx >= t.width) continue;
      const uint8_t* s = src + x * 4;
      uint32_t a = s[3] * tint.a / 255;
      if (a == 0) continue;
      uint32_t ia = 255 - a;
      uint32_t d = row[tx];
      uint32_t dr = (d >> t.rShift) & 0xff, dg = (d >> t.gShift) & 0xff, db = (d >> t.bShift) & 0xff;
      uint32_t r = s[0] * tint.r / 255, g = s[1] * tint.g / 255, b = s[2] * tint.b / 255;
      row[tx] = t.Pack(static_cast<uint8_t>((r * a + dr * ia) / 255), static_cast<uint8_t>((g * a + dg * ia) / 255),
                       static_cast<uint8_t>((b * a + db * ia) / 255));
    }
  }
}

}  // namespace

void WorldPass::DrawWithSpans(DrawContext& ctx, const PixelTarget& t, bool antiAlias) {
  for (int i : order_) {
    const Face& f = faces_[static_cast<size_t>(i)];
    if (f.sprite >= 0) {
      const SpriteItem& s = sprites_[static_cast<size_t>(f.sprite)];
      // Rounds to whole pixels, at least 1, since the blit cannot scale. Sprites over 1024 pixels
      // on a side are not drawn on this path.
      int w = std::max(1, static_cast<int>(std::lround(s.rect.w)));
      int h = std::max(1, static_cast<int>(std::lround(s.rect.h)));
      if (w > 1024 || h > 1024) continue;
      const SpriteImage& img = ctx.SpritePixels(s.sprite, w, h);
      BlitSprite(t, img, static_cast<int>(std::lround(s.rect.x)), static_cast<int>(std::lround(s.rect.y)), s.color);
      continue;
    }
    // Pattern pieces take the quick fill even with anti-aliasing on; faces and shadows take it
    // only when it is off.
    if (f.sub > 0 || !antiAlias)
      FillConvexFast(t, &points_[static_cast<size_t>(f.first)], f.count, f.color);
    else
      FillConvex(t, &points_[static_cast<size_t>(f.first)], f.count, f.color);
  }
}

}  // namespace engine
