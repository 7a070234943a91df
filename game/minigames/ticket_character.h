#pragma once
// A customer of the ticket desk. It files into its place in line; at the
// desk it hands over its ticket, which is laid on the desk and then held up to
// the player. A swipe to the right accepts it, to the left rejects it (or the
// time-out decides wrongly); the ticket is stamped, handed back, and the
// customer walks off happy or sad to its exit, where it stays.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class Animator;
}
class TicketTicketController;

class TicketCharacter : public engine::Component {
 public:
  static constexpr float kMinSwipePixels = 100.0f;

  engine::Ref<engine::GameObject> handTransform;
  engine::Ref<engine::GameObject> ticket;
  std::vector<engine::Ref<engine::GameObject>> skins;
  bool canSwipe = false;
  engine::Vec2 input;
  engine::Vec2 output;
  bool ticketAccepted = false;
  bool swiped = false;
  int32_t doStampCount = 0;
  int32_t returnTicketStep = 0;
  bool answerCorrect = false;

  // Queue fields.
  int32_t queueOrder = 0;
  int32_t currentTransformIndex = 0;
  int32_t skinIndex = -1;

  void Start() override;
  void Update() override;
  void OnCloned(const engine::CloneMap& map) override;

  void WalkEnded();
  void FailureTime();
  // A release dx = press.x - release.x screen pixels after the press; returns
  // whether it was taken as a decision.
  bool Swipe(float dx);

  engine::Animator* Anim() const;
  TicketTicketController* Ticket() const;

 private:
  void PutTicketOnTable();
  void TicketToScreen();
  void TicketOnTheScreen();
  void MoveTicketToDesk();
  void DoStamp();
  void ReturnTicket();
  void TicketToHand();
  void ChooseLook();

  bool pressed_ = false;
};
