/*
 * Polls the icon and the panel every frame to switch a pointer on and off, and remembers in the
 * preferences that it is done.
 */
#include "game/minigames/mini_game_tutorial.h"

#include "engine/prefs.h"

void MiniGameTutorial::Awake() {
  if (engine::PlayerPrefs::GetInt("miniGameTutorial", 0) == 1) {
    tutorial = false;
    if (engine::GameObject* f = finger.Get()) f->SetActive(false);
  }
}

void MiniGameTutorial::Update() {
  engine::GameObject* f = finger.Get();
  const engine::GameObject* i = icon.Get();
  if (tutorial && i && i->activeInHierarchy()) {
    if (f) f->SetActive(true);
    tutorial = false;
  }
  // Comes after the icon test, so with both active the finger ends the frame hidden.
  const engine::GameObject* p = panel.Get();
  if (p && p->activeInHierarchy()) {
    engine::PlayerPrefs::SetInt("miniGameTutorial", 1);
    if (f) f->SetActive(false);
  }
}
