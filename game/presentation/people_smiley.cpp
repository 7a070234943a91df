/*
 * Copies a randomly drawn template under the given parent; ShowMood feeds ShowSmiley, treating
 * every mood other than Happy as angry.
 */
#include "game/presentation/people_smiley.h"

#include "engine/engine.h"
#include "engine/random.h"

engine::GameObject* PeopleSmiley::ShowSmiley(SmileyKind kind, engine::Transform* parent, engine::Vec3 offset) {
  const auto& templates = kind == SmileyKind::Happy ? happy : angry;
  // Leaves before the draw, since an empty list has no valid index.
  if (templates.empty()) return nullptr;
  const engine::GameObject* original =
      templates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(templates.size())))].Get();
  if (!original) return nullptr;
  engine::GameObject* copy = engine::Instantiate(original, parent);
  // Being a local position, the offset is measured in the parent's space.
  copy->transform().localPosition = offset;
  copy->SetActive(true);
  return copy;
}

void PeopleSmiley::ShowMood(Mood mood, engine::Transform* parent, engine::Vec3 offset) {
  ShowSmiley(mood == Mood::Happy ? SmileyKind::Happy : SmileyKind::Angry, parent, offset);
}
