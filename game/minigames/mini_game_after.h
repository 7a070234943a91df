#pragma once
// The result panel of a finished mini-game, in the city. It sits on the
// dialog panel of state After_Mg and pays the visit's stars as coins: profit
// per second x stars x 8, or that times the entry's multiplier (x3, x4 or x6)
// for watching a rewarded advertisement. The advertisement pays in place of
// the plain reward, not on top of it, and only that path counts towards the
// player level.
//
// Enabling reads the stars and the source; the first frame after shows the
// amounts and clears "TicketStarAmount" and "miniGameEnded"; disabling
// clears "MiniGameSource".
#include <cstdint>
#include <functional>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Text;
}

class MiniGameAfter : public engine::Component {
 public:
  static constexpr int kCoinsPlain = 15;
  static constexpr int kCoinsWithAd = 30;

  engine::Ref<engine::Text> Description;
  engine::Ref<engine::Text> DescriptionCount;
  engine::Ref<engine::Text> ButtonText;
  engine::Ref<engine::Text> MultiText;

  double count = 0;
  int32_t multi = 1;
  int32_t MiniGameSource = 0;
  // Runs after either payout; the scene binds closing the panel to it.
  std::function<void()> onPaid;

  // The advertisement multiplier of an entry's source number.
  static int32_t MultiplierFor(int32_t source);

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  void Show_AD();
  void CompleteMethod(bool completed);
  void Close();

 private:
  void ShowStars();

  bool shown_ = false;
  int32_t stars_ = 0;
};
