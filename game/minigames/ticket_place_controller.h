#pragma once
// The line of customers at the ticket desk. When the desk opens up to nine
// customers file in through the entrance, each created as the one before it
// reaches the middle point; when the customer at the desk has left, the line
// moves up one place and a new customer joins at the back until the visit's
// count ("totalTicketCount") exists. The visit ends when nobody is left.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/instance.h"

class LeftPanelController;
class TicketCharacter;

class TicketPlaceController : public engine::Component {
 public:
  static inline engine::Instance<TicketPlaceController> instance;
  static inline int32_t currentCharacter = 0;

  static constexpr float kJoinSeconds = 1.25f;
  static constexpr float kToMidSeconds = 0.45f;
  static constexpr float kTurnSeconds = 0.9f;
  static constexpr float kStepSeconds = 0.05f;
  static constexpr float kMoveUpSeconds = 1.0f;
  static constexpr float kFirstCountdownDelay = 1.5f;

  engine::Ref<engine::GameObject> characterTemplate;
  std::vector<engine::Ref<engine::GameObject>> outSidesL;
  engine::Ref<engine::GameObject> outMid;
  std::vector<engine::Ref<engine::GameObject>> inSides;  // 0 the desk, 8 the back
  engine::Ref<LeftPanelController> leftPanel;
  std::vector<engine::Ref<engine::GameObject>> Characters;
  int32_t characterCalled = 0;
  int32_t charactersCreated = 0;
  int32_t charactersAtMidpoint = 0;

  // The customer at the desk, if any.
  static TicketCharacter* CurrentCharacter();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  engine::GameObject* CreateCharacter(engine::GameObject* from, engine::GameObject* to, float duration);
  void CallNewCharacter();
  bool NeedsNewCharacter() const;
  void WalkEnded(engine::GameObject* customer);

 private:
  void WalkFromMidToPlace(engine::Ref<engine::GameObject> customer, engine::Ref<engine::GameObject> target,
                          float duration);
  void CallNewCharacter2();
  void StopWalkingBehind();
  void ShowRounds(int32_t left);
  TicketCharacter* CharacterAt(size_t index) const;
};
