#pragma once
// The scene kit: what every scene builder uses to put a world together.
// Objects, objects carrying one shape, extra shapes on an object, and props
// written as tables of parts fed to one builder:
//
//   constexpr kit::Part kLamp[] = {
//       {.name = "Post", .shape = {.kind = Kind::Cylinder, .position = {0, 1.5f, 0}, .size = {0.2f, 3, 0.2f}}},
//       {.name = "Light", .shape = {.kind = Kind::Sphere, .position = {0, 3.1f, 0}}, .tint = 1},
//   };
//   kit::BuildParts(street, kLamp, {.offset = {4, 0, 9}, .tints = {city.accent}});
//
// The UI half of the kit (canvases, panels, labels, buttons, bars) is
// engine/ui/ui_builder.h, included here so one header serves a builder.
#include <initializer_list>
#include <span>
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/ui_builder.h"

namespace engine::kit {

// One shape; the defaults are the renderer's own.
struct ShapeDef {
  ShapeRenderer::Kind kind = ShapeRenderer::Kind::Box;
  Vec3 position;  // of the shape's own object (Shape) or its offset on the object (AddShape)
  Vec3 size = Vec3::One();
  Color color = Color::White();
  Vec3 rotation;  // Euler angles in degrees, for a shape with its own object
  ShapeRenderer::Pattern pattern = ShapeRenderer::Pattern::None;
  Color patternColor = Color::Rgb(0x2c3e50, 0.55f);
  float patternDensity = 1;
  int sortingOrder = 0;
  bool shadow = false;
  bool unlit = false;
  int segments = 12;
};

// An empty object under `parent` (none: a root) at a local position.
GameObject* Empty(GameObject* parent, const std::string& name, Vec3 position = {}, bool active = true);
// A child object named `name` carrying one shape; returns the shape (its
// object is `->gameObject()`).
ShapeRenderer* Shape(GameObject* parent, const std::string& name, const ShapeDef& def);
// An extra shape on an existing object, `def.position` its offset.
ShapeRenderer* AddShape(GameObject* object, const ShapeDef& def);
// `c` with r, g and b multiplied by `factor`, each at most 1.
Color Shade(Color c, float factor);

// A row of a prop's table: a shape on its own child object, or with
// `onParent` a shape of the parent itself (its position an offset, its name
// unused), for a prop that moves as one body. `tint` takes the colour from
// the builder's tint list instead (1 is the first), `patternTint` the
// pattern's; either is then shaded by its factor. A row with a `count`
// stands that many times, each `step` on from the last.
struct Part {
  const char* name = "";
  ShapeDef shape;
  int tint = 0;
  float shade = 1;
  int patternTint = 0;
  float patternShade = 1;
  int count = 1;
  Vec3 step;
  bool onParent = false;
};

struct PartsDef {
  Vec3 offset;                         // added to every row's position
  std::initializer_list<Color> tints;  // what the rows' tints refer to
};

// Builds every row of `parts` under `parent`, in order. A tint outside the
// list is a mistake in the table (asserted); it draws the row's own colour.
void BuildParts(GameObject* parent, std::span<const Part> parts, const PartsDef& def = {});

}  // namespace engine::kit
