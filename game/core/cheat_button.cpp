/*
 * Counts taps to reveal a panel; hiding it leaves the running tap count untouched.
 */
#include "game/core/cheat_button.h"

void CheatButton::OnClick() {
  ++taps_;
  if (taps_ < m_clickCount) return;
  taps_ = 0;
  if (engine::GameObject* panel = m_cheatPanel.Get()) panel->SetActive(true);
}

void CheatButton::Close() {
  if (engine::GameObject* panel = m_cheatPanel.Get()) panel->SetActive(false);
}
