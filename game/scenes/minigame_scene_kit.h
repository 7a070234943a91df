#pragma once
// Small builders the mini-game scenes share: the scene's opening (sounds,
// haptics, music and the perspective main camera), a child object carrying
// one shape, and an empty object at a local position.
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/render/shape_renderer.h"

namespace minigame_kit {

struct ShapeDef {
  engine::ShapeRenderer::Kind kind = engine::ShapeRenderer::Kind::Box;
  engine::Vec3 position;
  engine::Vec3 size = engine::Vec3::One();
  engine::Color color = engine::Color::White();
  int sortingOrder = 0;
  bool shadow = false;
  bool unlit = false;
  int segments = 16;
};

struct CameraDef {
  float fieldOfView = 50;
  float nearClipPlane = 0.5f;
  engine::Color background = engine::Color::White();
  engine::Vec3 position;
  engine::Vec3 lookAt;
};

// Creates the sound, haptics and music managers and the "Main Camera";
// returns the camera's object.
engine::GameObject* OpenScene(const CameraDef& camera);

engine::ShapeRenderer* Shape(engine::GameObject* parent, const std::string& name, const ShapeDef& d);
engine::GameObject* Empty(const std::string& name, engine::GameObject* parent, engine::Vec3 position = {});

}  // namespace minigame_kit
