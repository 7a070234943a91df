/*
 * Keeps each ticket as four indices, s1 to s3 and s4Company, from which the pictures and labels
 * are drawn. CreateReal draws the booking's indices at random; Create copies them from
 * TicketManager's RealTicket, and for a wrong ticket ApplyFault then changes indices, labels or
 * both. City labels are written apart from the pictures, so a name can disagree with the picture
 * beside it. ShowPictures comes last, because index changes become visible only there. The booking
 * must be drawn before a customer's ticket is created from it.
 */
#include "game/minigames/ticket_ticket_controller.h"

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "engine/ui/text.h"
#include "game/minigames/ticket_manager.h"
#include "game/minigames/ticket_tutorial_controller.h"

namespace {
struct CityNames {
  const char* name;
  const char* startMisprint;
  const char* finishMisprint;
};
// The row number is the city index used by s1 and s2. Each misprint is the name of another city in
// the table, and a row's two misprints differ. A row left out would hold null names, from which no
// std::string can be made.
constexpr CityNames kCities[TicketTicketController::kCityCount] = {
    {"PARIS", "BEIJING", "KIEV"},    {"BEIJING", "PARIS", "PISA"},    {"KIEV", "PISA", "PARIS"},
    {"PISA", "KIEV", "BEIJING"},     {"RIO", "ATHENA", "WASHINGTON"}, {"WASHINGTON", "RIO", "ATHENA"},
    {"ATHENA", "WASHINGTON", "RIO"},
};
constexpr int32_t kDefaultVehicles = 3;

bool InTable(int32_t i) { return i >= 0 && i < TicketTicketController::kCityCount; }

// An index that matches no picture hides them all; Blank passes -1 for that.
void ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& pictures, int32_t index) {
  for (size_t i = 0; i < pictures.size(); ++i)
    if (engine::GameObject* o = pictures[i].Get()) o->SetActive(static_cast<int32_t>(i) == index);
}
}  // namespace

std::string TicketTicketController::CityName(int32_t i) { return InTable(i) ? kCities[i].name : ""; }
std::string TicketTicketController::StartMisprint(int32_t i) { return InTable(i) ? kCities[i].startMisprint : ""; }
std::string TicketTicketController::FinishMisprint(int32_t i) { return InTable(i) ? kCities[i].finishMisprint : ""; }

// Points the references at the clone's own labels and pictures, so that writing to this ticket
// does not change the one it was cloned from. A new list of references has to be added here too.
void TicketTicketController::OnCloned(const engine::CloneMap& map) {
  for (auto& t : texts) t = engine::Ref<engine::Text>(map.MapAs(t.Get()));
  for (auto* list :
       {&startCountries, &finishCountries, &vehicles, &companyLogos, &rightMiniCompanyLogos, &verdictMarks})
    for (auto& o : *list) o = engine::Ref<engine::GameObject>(map.Map(o.Get()));
}

int32_t TicketTicketController::CityCount(const std::vector<engine::Ref<engine::GameObject>>& pictures) const {
  // Without pictures the names table is the list of cities.
  return pictures.empty() ? kCityCount : static_cast<int32_t>(pictures.size());
}

int32_t TicketTicketController::VehicleCount() const {
  return vehicles.empty() ? kDefaultVehicles : static_cast<int32_t>(vehicles.size());
}

// Draws until the result differs from current: with count 3 and current 1 it gives 0 or 2. Fewer
// than two choices must return early, since the loop could then run forever.
int32_t TicketTicketController::OtherIndex(int32_t current, int32_t count) const {
  if (count < 2) {
    engine::Log::Warning("ticket: only ", count, " choice(s); the ticket keeps index ", current);
    return current;
  }
  int32_t pick = current;
  while (pick == current) pick = engine::Random::Range(0, count);
  return pick;
}

void TicketTicketController::WriteLabel(size_t index, const std::string& value) {
  // A ticket with fewer labels, or with an empty slot, skips those it lacks.
  if (index < texts.size())
    if (engine::Text* t = texts[index].Get()) t->text = value;
}

void TicketTicketController::WriteStart(const std::string& name) {
  startLabel = name;
  WriteLabel(0, name);
  WriteLabel(5, name);
}

void TicketTicketController::WriteFinish(const std::string& name) {
  finishLabel = name;
  WriteLabel(1, name);
  WriteLabel(6, name);
}

// Leaves the start and finish labels alone, so a misprint written by ApplyFault survives. The
// company label does follow its index and becomes empty when companyNames has no entry for it.
void TicketTicketController::ShowPictures() {
  ShowOnly(startCountries, s1);
  ShowOnly(finishCountries, s2);
  ShowOnly(vehicles, s3);
  ShowOnly(companyLogos, s4Company);
  ShowOnly(rightMiniCompanyLogos, s4Company);
  companyLabel = s4Company >= 0 && static_cast<size_t>(s4Company) < companyNames.size()
                     ? companyNames[static_cast<size_t>(s4Company)]
                     : "";
  WriteLabel(2, companyLabel);
  WriteLabel(7, companyLabel);
}

void TicketTicketController::SetHighlight(bool on) {
  if (engine::Animator* a = gameObject()->GetComponent<engine::Animator>()) a->SetBool("a", on);
}

void TicketTicketController::CreateReal() {
  // The highlight is left as it is only while the lesson is still due and has not taken its first
  // step.
  if (TicketTutorialController::counter > 0 || !TicketTutorialController::CheckShowTutorial()) SetHighlight(false);
  s1 = engine::Random::Range(0, CityCount(startCountries));
  s2 = engine::Random::Range(0, CityCount(finishCountries));
  s3 = engine::Random::Range(0, VehicleCount());
  // The upper bound is exclusive, so a booking gets company 0 to 4 and never 5; ApplyFault needs 5
  // to stay free.
  s4Company = engine::Random::Range(0, 5);
  // A booking never starts and ends in the same city.
  if (CityCount(finishCountries) < 2)
    engine::Log::Warning("ticket: one finish city only; the booking may loop");
  else
    while (s2 == s1) s2 = engine::Random::Range(0, CityCount(finishCountries));
  // The names are written only now, because s2 may have been drawn again above.
  WriteStart(CityName(s1));
  WriteFinish(CityName(s2));
  ShowPictures();
  transform().localScale = engine::Vec3::Zero();
  engine::Tween::Scale(transform(), 1.0f, kGrowSeconds);
}

void TicketTicketController::Create() {
  TicketManager* desk = TicketManager::instance.Get();
  TicketTicketController* booking = desk ? desk->RealTicket() : nullptr;
  if (!booking) {
    engine::Log::Warning("ticket: no booking on the desk; the ticket stays as it is");
    return;
  }
  // About half the tickets are right until totalCorrectCount is reached; after that each one gets
  // a fault. With a limit of 3, the fourth ticket is wrong whatever the draw gives.
  const bool right =
      engine::Random::Range(0, 2) == 0 && TicketManager::currentCorrectCount < TicketManager::totalCorrectCount;
  // The full copy comes first, because ApplyFault changes only some of the values and leaves the
  // rest as booked.
  s1 = booking->s1;
  s2 = booking->s2;
  s3 = booking->s3;
  s4Company = booking->s4Company;
  WriteStart(CityName(s1));
  WriteFinish(CityName(s2));
  if (right) {
    ++TicketManager::currentCorrectCount;
    isTrue = true;
    ThatTicketIsWrong = false;
  } else {
    isTrue = false;
    ThatTicketIsWrong = true;
    // Gives 0 to 13, so the default case is not reached from here.
    ApplyFault(engine::Random::Range(0, kFaultKinds), *booking);
  }
  ShowPictures();
}

// Expects s4Company to equal the booking's on entry, or otherCompany would change nothing. Kinds 0
// and 13, 1 and 12, and 10 and 11 share a case, which doubles their chance to 2 in 14. A new start
// is compared only with the booked start, so it may match the finish.
void TicketTicketController::ApplyFault(int32_t k, const TicketTicketController& booking) {
  auto otherStart = [&] { s1 = OtherIndex(booking.s1, CityCount(startCountries)); };
  auto otherFinish = [&] { s2 = OtherIndex(booking.s2, CityCount(finishCountries)); };
  auto otherVehicle = [&] { s3 = OtherIndex(booking.s3, VehicleCount()); };
  auto otherCompany = [&] {
    // The faulty companies are the last two; a booking of company 4 gets 5.
    while (s4Company == booking.s4Company) s4Company = engine::Random::Range(4, 6);
  };
  switch (k) {
    case 0:
    case 13:
      otherStart();
      WriteStart(CityName(s1));
      break;
    case 1:
    case 12:
      otherFinish();
      WriteFinish(CityName(s2));
      break;
    case 2:
      // Only the index changes here; the picture follows in ShowPictures, which the caller has to
      // run.
      otherVehicle();
      break;
    case 3:
      otherCompany();
      break;
    case 4:
      // s1 keeps its value, so the picture stays right and only the name is wrong.
      WriteStart(StartMisprint(s1));
      break;
    case 5:
      WriteFinish(FinishMisprint(s2));
      break;
    case 6:
      // The labels are not rewritten, so they still show the booked names beside other pictures.
      otherStart();
      otherFinish();
      break;
    case 7:
      otherStart();
      otherFinish();
      otherVehicle();
      break;
    case 8:
      otherStart();
      otherFinish();
      otherVehicle();
      WriteStart(StartMisprint(s1));
      WriteFinish(FinishMisprint(s2));
      break;
    case 9:
      otherStart();
      otherFinish();
      // The misprint belongs to the new city and can match the booked name. If PARIS (0) is booked
      // and s1 becomes 1, StartMisprint(1) gives PARIS, and only the picture tells the start
      // apart.
      WriteStart(StartMisprint(s1));
      WriteFinish(FinishMisprint(s2));
      break;
    case 10:
    case 11:
      otherStart();
      otherCompany();
      WriteFinish(FinishMisprint(s2));
      break;
    default:
      engine::Log::Warning("ticket: unknown fault kind ", k, "; the ticket is left as booked");
      break;
  }
}

void TicketTicketController::ShowMark(bool accepted) {
  // Switches off every other mark as well, so an earlier verdict does not stay visible.
  for (size_t i = 0; i < verdictMarks.size(); ++i)
    if (engine::GameObject* o = verdictMarks[i].Get()) o->SetActive(i == (accepted ? 0u : 1u));
}

// Changes only what is displayed: the indices and the stored label strings keep the last ticket's
// values until Create fills them again.
void TicketTicketController::Blank() {
  for (auto* list : {&startCountries, &finishCountries, &vehicles, &companyLogos, &rightMiniCompanyLogos})
    ShowOnly(*list, -1);
  for (size_t i = 0; i < texts.size(); ++i) WriteLabel(i, "-");
}
