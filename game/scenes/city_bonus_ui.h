#pragma once
// The bonuses of a city scene: the gift bus, the airdrop plane, time travel
// and the VIP reward.
//
// BuildBonusPanels puts their parts on the main screen: the gift-bus
// count-down panels ("GiftBoostPanel0" ... "GiftBoostPanel2"), the plane
// button ("PlaneButton") with its "TutorialArrow", the time-travel and VIP
// buttons, the VIP panel ("VIPPanel", over the dialogs), and the contents of
// the dialog panels the main screen made ("GiftBus_Speed", "GiftBus_Ticket",
// "GiftBus_Capacity", "TimeTravelPanel", and the airdrop and welcome-back
// panels' components). `canvasRoot` is the main screen's canvas; the dialog
// panels are found by name.
//
// AddBonusSystems creates the components that run them (GiftBusController,
// PlaneManager, SubscriptionUI) wired to those parts by name, and the gift
// bus and the airdrop plane in the world. Call it after BuildBonusPanels;
// whatever is missing is skipped with a warning.
#include "engine/game_object.h"

void BuildBonusPanels(engine::GameObject* canvasRoot);
void AddBonusSystems(int cityIndex);
