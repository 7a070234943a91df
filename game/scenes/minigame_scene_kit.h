#pragma once
// What the mini-game scenes share: the opening (sounds, haptics, music and
// the perspective main camera) and the counters of their top bars. Their
// worlds are built with engine/scene_kit.h.
#include <array>
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/scene_kit.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"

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

// A dark pill named `name` with an icon ("<name>Icon") and a label
// ("<name>Text") for a top bar's count.
struct CounterPill {
  engine::GameObject* pill;
  engine::GameObject* icon;
  engine::Text* label;
};
CounterPill BuildCounterPill(engine::GameObject* parent, const std::string& name, const engine::RectDef& rect,
                             const std::string& icon);

// The figure the burger counter's and the exchange office's customers share:
// legs, a body named `bodyName` in tint 1, a head in tint 2, `headwear`
// (named `headwearName`) in tint 3, and two eyes. The tints tell the looks
// apart.
std::array<engine::kit::Part, 6> CustomerFigure(const char* bodyName, const char* headwearName,
                                                const engine::kit::ShapeDef& headwear);

}  // namespace minigame_kit
