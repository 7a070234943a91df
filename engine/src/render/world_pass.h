#pragma once
// Draws the 3-D world as flat-shaded polygons: every active ShapeRenderer is
// turned into faces in view space, back faces are dropped, the rest are
// sorted far to near (painter's order) and sent to SDL as one triangle batch
// between sprites. Scratch buffers are kept, so steady frames do not allocate.
#include <SDL.h>

#include <string_view>
#include <vector>

#include "engine/render/view_camera.h"

namespace engine {

class DrawContext;
struct PixelTarget;
class ShapeRenderer;
class SpriteRenderer;
struct RenderStats;

class WorldPass {
 public:
  void Draw(DrawContext& ctx, const ViewCamera& cam, RenderStats& stats, bool antiAlias = true);

 private:
  struct Face {
    float depth;
    int order;
    int parent;        // index of the face a pattern is painted on (itself otherwise)
    int sub;           // 0 the face, 1.. its pattern pieces
    int first, count;  // into points_
    SDL_Color color;
    int sprite = -1;  // index into sprites_ for billboards
  };
  struct SpriteItem {
    std::string_view sprite;  // names outlive the frame (component fields or literals)
    SDL_FRect rect;
    SDL_Color color;
  };
  struct Projector;

  void AddShape(const ShapeRenderer& s, const Projector& p);
  void AddShadow(const ShapeRenderer& s, Vec3 centre, Quat rot, Vec3 size, const Projector& p);
  void AddPolygon(const Vec3* world, int n, Vec3 normal, Color base, const ShapeRenderer& s, int role,
                  const Projector& p);
  void AddPattern(const Vec3* quad, const ShapeRenderer& s, int role, int parent, const Projector& p, float depth,
                  float shade);
  void AddSprite(const SpriteRenderer& s, const Projector& p);
  void AddBurst(const class ParticleEffect& fx, const Projector& p);
  void AddBillboard(std::string_view sprite, Vec3 centre, float worldH, float aspect, Color col, int order, bool onTop,
                    const Projector& p);
  void DrawWithGeometry(DrawContext& ctx);
  void DrawWithSpans(DrawContext& ctx, const PixelTarget& t, bool antiAlias);

  std::vector<Face> faces_;
  std::vector<SDL_FPoint> points_;
  std::vector<SpriteItem> sprites_;
  std::vector<int> order_;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
  std::vector<Vec3> meshVerts_;
  std::vector<Vec3> worldVerts_;
  std::vector<int> meshFaces_;  // per face: role, count, then indices
};

}  // namespace engine
