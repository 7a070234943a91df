#pragma once
// The desk's tuning, set in the scene: durations in seconds.
#include <string>

#include "engine/component.h"
#include "engine/instance.h"

class ExchangeEasyController : public engine::Component {
 public:
  static inline engine::Instance<ExchangeEasyController> instance;

  float Money_GoMachine_1_Speed = 0.5f;
  float Money_Machine_2_Speed = 0.4f;
  float Money_Machine_3_Speed = 0.4f;
  float Drawer_OpenCloseTime = 0.4f;
  float Drawer_Money_1_Speed = 0.25f;
  float Drawer_Money_2_Speed = 0.25f;
  float Drawer_Money_3_Speed = 0.5f;
  std::string Start_MachineText = "0";
  float Character_WaitTimeBeforeWalk = 0.5f;
  float Character_WalkSpeed = 1.2f;
  float Character_WaitTimeBeforeExtendMoney = 0.4f;
  std::string Notes = "Comment Here.";

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance.Clear();
  }
  // The live values, or the defaults when the scene has none.
  static const ExchangeEasyController& Get();
};
