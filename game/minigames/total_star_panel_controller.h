#pragma once
// The visit's star counter. Stars earned by a right answer wait in
// currentLevelSecretStarAmount until the flying stars vanish; DOUpdate then
// adds them to "TicketStarAmount" and shows the stored total.
#include <cstdint>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/instance.h"

namespace engine {
class Text;
}

class TotalStarPanelController : public engine::Component {
 public:
  static inline engine::Instance<TotalStarPanelController> instance;
  static inline int32_t currentLevelSecretStarAmount = 0;

  engine::Ref<engine::Text> text;

  static int32_t GetSetTotalSavedStarAmount();
  static void GetSetTotalSavedStarAmount(int32_t value);

  void Awake() override;
  void OnDestroy() override;
  void DOUpdate();
};
