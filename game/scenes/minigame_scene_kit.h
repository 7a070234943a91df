#pragma once
// The opening the mini-game scenes share: sounds, haptics, music and the
// perspective main camera. Their worlds are built with engine/scene_kit.h.
#include "engine/game_object.h"
#include "engine/math.h"

namespace minigame_kit {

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

}  // namespace minigame_kit
