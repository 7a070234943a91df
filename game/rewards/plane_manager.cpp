/*
 * Blocks the plane button for kClickCooldown after a claim, and keeps the finished tutorial in the
 * preference store so the arrow stays hidden on later starts.
 */
#include "game/rewards/plane_manager.h"

#include "engine/prefs.h"
#include "engine/ui/button.h"

bool PlaneManager::TutorialDone() { return engine::PlayerPrefs::GetInt(kTutorialKey, 0) == 1; }

void PlaneManager::Awake() {
  if (instance) return;
  instance = this;
  isInstance_ = true;
}

void PlaneManager::OnDestroy() {
  if (isInstance_) instance.Clear();
  isInstance_ = false;
}

void PlaneManager::Start() {
  if (!TutorialDone()) return;
  if (engine::GameObject* arrow = TutorialArrow.Get()) arrow->SetActive(false);
}

void PlaneManager::startClickCooldown() {
  if (engine::Button* b = PlaneButton.Get()) b->interactable = false;
  // Cancels a pending EnableButton from an earlier press, which would otherwise end the new
  // cooldown too soon.
  CancelInvoke("EnableButton");
  Invoke("EnableButton", kClickCooldown, [this] { EnableButton(); });
}

void PlaneManager::EnableButton() {
  if (engine::Button* b = PlaneButton.Get()) b->interactable = true;
}

void PlaneManager::TutorialCompleted() {
  engine::PlayerPrefs::SetInt(kTutorialKey, 1);
  if (engine::GameObject* arrow = TutorialArrow.Get()) arrow->SetActive(false);
}
