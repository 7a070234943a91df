#pragma once
// A travel ticket of the ticket desk. The booking shown on the screen and
// every customer's ticket are the same kind of object: CreateReal draws the
// booking once per visit, Create fills a customer's ticket from it, either as
// an exact copy or with one kind of fault (another city, a misprinted city
// name, another vehicle, another company).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Text;
}

class TicketTicketController : public engine::Component {
 public:
  static constexpr int kCityCount = 7;
  static constexpr int kFaultKinds = 14;
  static constexpr float kGrowSeconds = 3.0f;

  // Names by city index, and the misprint a start or finish label shows
  // instead; an index outside the table reads as "".
  static std::string CityName(int32_t index);
  static std::string StartMisprint(int32_t index);
  static std::string FinishMisprint(int32_t index);

  bool isRealTicket = false;
  int32_t s1 = 0;
  int32_t s2 = 1;
  int32_t s3 = 0;
  int32_t s4Company = 0;
  // 0 and 5: start city; 1 and 6: finish city; 2 and 7: company.
  std::vector<engine::Ref<engine::Text>> texts;
  std::vector<engine::Ref<engine::GameObject>> startCountries;
  std::vector<engine::Ref<engine::GameObject>> finishCountries;
  std::vector<engine::Ref<engine::GameObject>> vehicles;
  std::vector<engine::Ref<engine::GameObject>> companyLogos;
  std::vector<engine::Ref<engine::GameObject>> rightMiniCompanyLogos;
  std::vector<std::string> companyNames;
  std::vector<engine::Ref<engine::GameObject>> verdictMarks;  // 0 approval, 1 rejection
  bool ThatTicketIsWrong = false;
  bool isTrue = true;
  int32_t scale = 0;

  // What the labels read, kept even without label objects (tests, logs).
  std::string startLabel;
  std::string finishLabel;
  std::string companyLabel;

  void OnCloned(const engine::CloneMap& map) override;

  void CreateReal();
  void Create();
  // Applies fault kind k (0..13) to a ticket already copied from the booking.
  void ApplyFault(int32_t k, const TicketTicketController& booking);
  // Shows approval (accepted) or rejection on the ticket.
  void ShowMark(bool accepted);
  void SetHighlight(bool on);
  // Hides every picture and clears the labels: the card of a ticket that has
  // gone back to its customer reads blank until the next one comes.
  void Blank();

 private:
  int32_t CityCount(const std::vector<engine::Ref<engine::GameObject>>& pictures) const;
  int32_t VehicleCount() const;
  int32_t OtherIndex(int32_t current, int32_t count) const;
  void WriteStart(const std::string& name);
  void WriteFinish(const std::string& name);
  void ShowPictures();
  void WriteLabel(size_t index, const std::string& value);
};
