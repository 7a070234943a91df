#include "game/presentation/look_at.h"

#include <cstddef>

#include "engine/bit_cast.h"
#include "engine/camera.h"

void LookAt::Update() {
  const engine::Transform* t = nullptr;
  if (engine::GameObject* o = target.Get())
    t = &o->transform();
  else if (engine::Camera* cam = engine::Camera::main())
    t = &cam->transform();
  if (!t) return;
  engine::Transform& self = transform();
  const engine::Quat turn = t->rotation();
  const engine::Vec3 at = self.position();
  // The rotation follows from the target's turn, this object's place and
  // the turn of its parent (it is set through it) alone: while none of them
  // moved and nothing else turned the object, it would come out as it is.
  const engine::Quat parentTurn = self.parent() ? self.parent()->rotation() : engine::Quat::Identity();
  const float inputs[kKeyLength] = {turn.x,
                                    turn.y,
                                    turn.z,
                                    turn.w,
                                    at.x,
                                    at.y,
                                    at.z,
                                    parentTurn.x,
                                    parentTurn.y,
                                    parentTurn.z,
                                    parentTurn.w,
                                    self.localRotation.x,
                                    self.localRotation.y,
                                    self.localRotation.z,
                                    self.localRotation.w};
  Key key;
  for (size_t i = 0; i < kKeyLength; ++i) key.bits[i] = engine::BitCast<uint32_t>(inputs[i]);
  if (hasLooked_ && key == looked_) return;
  self.LookAt(at + turn * engine::Vec3::Forward(), turn * engine::Vec3::Up());
  const engine::Quat now = self.localRotation;
  const float turned[] = {now.x, now.y, now.z, now.w};
  for (size_t i = 0; i < 4; ++i) key.bits[kKeyLength - 4 + i] = engine::BitCast<uint32_t>(turned[i]);
  looked_ = key;
  hasLooked_ = true;
}
