#include "game/minigames/burger_car_controller.h"

#include "game/minigames/burger_manager.h"

// The counter changes the pass time every 10 s; a pass picks it up when it starts.
void BurgerCarController::Start() {
  speed = BurgerManager::carTiming;
  TrafficLoop::Start();
}

void BurgerCarController::Update() { speed = BurgerManager::carTiming; }
