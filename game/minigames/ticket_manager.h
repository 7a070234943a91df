#pragma once
// The ticket desk of one visit: the booking every customer's ticket is
// checked against, the stamp, where a ticket lies on the desk and where it is
// held up to the player, and the exits of accepted and rejected customers.
// It sets up the visit's quota of right tickets and runs the time-out of the
// customer at the desk: 15 s after the countdown ran out the customer decides
// wrongly on the player's behalf.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/instance.h"

class TicketTicketController;

class TicketManager : public engine::Component {
 public:
  static inline engine::Instance<TicketManager> instance;

  static constexpr float kRoundSeconds = 14.0f;
  static constexpr int32_t kCustomersPerVisit = 12;
  static constexpr float kTimeOutGrace = 15.0f;

  static inline int32_t totalCorrectCount = 0;
  static inline int32_t currentCorrectCount = 0;
  static inline std::vector<int32_t> CharacterSkinsUsedIndexes;

  engine::Ref<engine::GameObject> realTicket;
  engine::Ref<engine::GameObject> ticketTemplate;
  engine::Ref<engine::GameObject> stamp;  // carries a TicketStamp
  engine::Ref<engine::GameObject> tableTicketTransform;
  engine::Ref<engine::GameObject> screenTicketTransform;
  engine::Ref<engine::GameObject> leftExit;
  engine::Ref<engine::GameObject> rightExit;

  // Customers per visit ("totalTicketCount", 14 when it was never written).
  static int32_t GetTotalTicketCount();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  TicketTicketController* RealTicket() const;
  void GameEnded();
  void SceneLoader();
  void TimeOut();
};
