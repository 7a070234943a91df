/*
 * Takes a button set to three taps through the hidden panel, the tap that shows it, a close, and
 * taps on a panel that has been destroyed.
 */
#include "game/core/cheat_button.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "support/test_world.h"

namespace {

using CheatButtonTest = depot::testing::TestWorld;

TEST_F(CheatButtonTest, ShowsThePanelEveryConfiguredNumberOfTaps) {
  engine::GameObject* panel = engine::GameObject::Create("CheatPanel");
  panel->SetActive(false);
  auto* button = engine::GameObject::Create("CheatButton")->AddComponent<CheatButton>();
  button->m_clickCount = 3;
  button->m_cheatPanel = panel;

  button->OnClick();
  button->OnClick();
  EXPECT_FALSE(panel->activeSelf());
  button->OnClick();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(button->taps(), 0);

  button->Close();
  EXPECT_FALSE(panel->activeSelf());
  button->OnClick();
  EXPECT_FALSE(panel->activeSelf());

  // A panel that is gone is skipped.
  engine::Destroy(panel);
  Frames(1);
  button->OnClick();
  // Counting the tap made after the close, this is the third, so it reaches the step that would
  // show the panel.
  button->OnClick();
  button->Close();
}

}  // namespace
