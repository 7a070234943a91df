// The hall's entrance and the swipe follower of the ticket desk.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "game/minigames/ticket_door.h"
#include "game/minigames/ticket_flick.h"
#include "support/test_world.h"

namespace {

using TicketDoorTest = depot::testing::TestWorld;

TEST_F(TicketDoorTest, TheDoorOpensOnceInASecondAndNeverCloses) {
  engine::GameObject* door = engine::GameObject::Create("Door");
  engine::GameObject* left = engine::GameObject::Create("Left", &door->transform());
  engine::GameObject* right = engine::GameObject::Create("Right", &door->transform());
  door->SetActive(false);
  auto* d = door->AddComponent<TicketDoor>();
  d->left = left;
  d->right = right;
  d->leftPositions = {{0, 0, -1}, {0, 0, -3}};
  d->rightPositions = {{0, 0, 1}, {0, 0, 3}};
  door->SetActive(true);  // Awake: opens
  EXPECT_TRUE(d->isOpened);
  EXPECT_TRUE(d->currentlyAnimating);
  Seconds(0.5);
  EXPECT_GT(left->transform().localPosition.z, -3.0f);
  Seconds(0.6);
  EXPECT_FALSE(d->currentlyAnimating);
  EXPECT_NEAR(left->transform().localPosition.z, -3.0f, 1e-4f);
  EXPECT_NEAR(right->transform().localPosition.z, 3.0f, 1e-4f);
  d->Open();  // a walker in the trigger: nothing more happens
  EXPECT_FALSE(d->currentlyAnimating);
}

TEST_F(TicketDoorTest, TheFollowerTakesFlicksOfMoreThanSeventyPixels) {
  engine::GameObject* ticket = engine::GameObject::Create("Ticket");
  ticket->transform().SetPosition({0, 1, 5});
  auto* f = engine::GameObject::Create("Follower")->AddComponent<TicketFlick>();
  f->targetTicket = ticket;
  f->MoveSpeed = 3.0f;   // clamped to 1: straight to the side
  f->MoveSpeed2 = 0.5f;  // then half way back over the start, up towards 2.5
  f->Step(true, 70);
  EXPECT_FALSE(f->left || f->right);
  EXPECT_EQ(ticket->transform().position().x, 0.0f);
  f->Step(true, 71);
  EXPECT_TRUE(f->right);
  EXPECT_NEAR(ticket->transform().position().x, 2.0f, 1e-5f);
  EXPECT_NEAR(ticket->transform().position().y, 1.75f, 1e-5f);
  EXPECT_NEAR(ticket->transform().position().z, 5.0f, 1e-5f);
  // Without a finger it keeps going the way it was flicked.
  f->Step(false, 0);
  EXPECT_NEAR(ticket->transform().position().x, 3.0f, 1e-5f);
  f->Step(true, -90);
  EXPECT_TRUE(f->left);
  EXPECT_FALSE(f->right);
  EXPECT_NEAR(ticket->transform().position().x, -0.5f, 1e-5f);
}

}  // namespace
