// The booking and the customers' tickets: a booking never loops, each fault
// kind changes what it should and nothing else, and a visit holds no more
// right tickets than its quota.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "game/minigames/ticket_manager.h"
#include "game/minigames/ticket_ticket_controller.h"
#include "support/test_world.h"

namespace {

using TicketTest = depot::testing::TestWorld;

// Hands back the component, not the object; a test that needs the object goes through
// gameObject().
TicketTicketController* NewTicket(const char* name) {
  return engine::GameObject::Create(name)->AddComponent<TicketTicketController>();
}

// CreateReal runs again and again on one component, so the labels must be rewritten from the new
// cities each time. Were the five companies drawn evenly, 300 rounds would miss one of them with a
// chance of about 4e-29, so the exact set comparison does not fail by bad luck.
TEST_F(TicketTest, ABookingNeverStartsAndEndsInTheSameCity) {
  TicketTicketController* booking = NewTicket("Booking");
  std::set<int> companies;
  for (int i = 0; i < 300; ++i) {
    booking->CreateReal();
    ASSERT_NE(booking->s1, booking->s2);
    ASSERT_EQ(booking->startLabel, TicketTicketController::CityName(booking->s1));
    ASSERT_EQ(booking->finishLabel, TicketTicketController::CityName(booking->s2));
    companies.insert(booking->s4Company);
  }
  // Companies 5 is kept for faulty tickets.
  EXPECT_EQ(companies, (std::set<int>{0, 1, 2, 3, 4}));
}

// What each fault kind changes. Labels: B the booking's name, N the true name
// of the ticket's (new) city, M the misprint of the ticket's city.
struct FaultCase {
  int k;
  // Each flag says whether that field must differ from the booking's. False is checked as strictly
  // as true: the field must then be unchanged.
  bool start, finish, vehicle, company;
  char startLabel, finishLabel;
};

TEST_F(TicketTest, EachFaultKindChangesWhatItShould) {
  // Kind 10, for example, moves the start city but leaves the booking's name on the start label,
  // while the finish city stays 4 and its label must read FinishMisprint(4). So a label and its
  // city can go wrong independently.
  const FaultCase cases[] = {
      {0, true, false, false, false, 'N', 'B'},  {13, true, false, false, false, 'N', 'B'},
      {1, false, true, false, false, 'B', 'N'},  {12, false, true, false, false, 'B', 'N'},
      {2, false, false, true, false, 'B', 'B'},  {3, false, false, false, true, 'B', 'B'},
      {4, false, false, false, false, 'M', 'B'}, {5, false, false, false, false, 'B', 'M'},
      {6, true, true, false, false, 'B', 'B'},   {7, true, true, true, false, 'B', 'B'},
      {8, true, true, true, false, 'M', 'M'},    {9, true, true, false, false, 'M', 'M'},
      {10, true, false, false, true, 'B', 'M'},  {11, true, false, false, true, 'B', 'M'},
  };
  TicketTicketController* booking = NewTicket("Booking");
  // CreateReal is not called here, so the booking's own labels are not filled in; the expected
  // names are worked out from these numbers.
  booking->s1 = 0;
  booking->s2 = 4;
  booking->s3 = 1;
  // A company fault must give 4 or 5 and must differ from the booking. From company 0 both are
  // possible; from company 4 only 5 is left.
  for (int company : {0, 4}) {
    booking->s4Company = company;
    for (const FaultCase& c : cases) {
      SCOPED_TRACE("kind " + std::to_string(c.k) + " company " + std::to_string(company));
      TicketTicketController* t = NewTicket("Ticket");
      // The ticket begins as an exact copy of the booking, so every difference found below was
      // made by ApplyFault.
      t->s1 = booking->s1;
      t->s2 = booking->s2;
      t->s3 = booking->s3;
      t->s4Company = booking->s4Company;
      t->startLabel = TicketTicketController::CityName(booking->s1);
      t->finishLabel = TicketTicketController::CityName(booking->s2);
      t->ApplyFault(c.k, *booking);
      EXPECT_EQ(t->s1 != booking->s1, c.start);
      EXPECT_EQ(t->s2 != booking->s2, c.finish);
      EXPECT_EQ(t->s3 != booking->s3, c.vehicle);
      EXPECT_EQ(t->s4Company != booking->s4Company, c.company);
      if (c.company) {
        EXPECT_TRUE(t->s4Company == 4 || t->s4Company == 5);
      }
      // Rule B looks only at the booking's city and N only at the ticket's. The start flag matters
      // for M alone, because the two ends have separate misprints.
      auto expected = [&](char rule, int bookingCity, int ticketCity, bool start) {
        if (rule == 'B') return TicketTicketController::CityName(bookingCity);
        if (rule == 'N') return TicketTicketController::CityName(ticketCity);
        return start ? TicketTicketController::StartMisprint(ticketCity)
                     : TicketTicketController::FinishMisprint(ticketCity);
      };
      // The ticket's city is read after the fault: kind 8 expects the misprint of the new city,
      // kind 4 that of the unchanged one.
      EXPECT_EQ(t->startLabel, expected(c.startLabel, booking->s1, t->s1, true));
      EXPECT_EQ(t->finishLabel, expected(c.finishLabel, booking->s2, t->s2, false));
    }
  }
}

TEST_F(TicketTest, AnotherStartCityMayBeTheBookingsFinish) {
  TicketTicketController* booking = NewTicket("Booking");
  booking->s1 = 2;
  booking->s2 = 5;
  bool sawFinish = false;
  // The new city is a random pick, so many tickets are tried and the loop ends at the first one
  // that starts in city 5.
  for (int i = 0; i < 200 && !sawFinish; ++i) {
    TicketTicketController* t = NewTicket("Ticket");
    t->s1 = booking->s1;
    t->ApplyFault(0, *booking);
    sawFinish = t->s1 == booking->s2;
  }
  EXPECT_TRUE(sawFinish);
}

TEST_F(TicketTest, AVisitHoldsNoMoreRightTicketsThanItsQuota) {
  for (uint64_t s : {1u, 2u, 3u, 4u, 5u}) {
    // Seeding comes before the desk is added, so that whatever is drawn from there on repeats from
    // run to run.
    engine::Random::InitState(s);
    engine::GameObject* deskObject = engine::GameObject::Create("Desk");
    auto* desk = deskObject->AddComponent<TicketManager>();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("totalTicketCount"), 12);
    EXPECT_GE(TicketManager::totalCorrectCount, 4);
    EXPECT_LE(TicketManager::totalCorrectCount, 7);
    TicketTicketController* booking = NewTicket("Booking");
    booking->CreateReal();
    // The booking must be complete and attached to the desk before any ticket calls Create, since
    // right tickets are compared with it.
    desk->realTicket = booking->gameObject();
    int right = 0;
    // Sixty tickets are five times the stored count of 12. The count of right ones is then
    // compared for equality, so the quota must be reached as well as not exceeded.
    for (int i = 0; i < 60; ++i) {
      TicketTicketController* t = NewTicket("Ticket");
      t->Create();
      EXPECT_NE(t->isTrue, t->ThatTicketIsWrong);
      if (t->isTrue) {
        ++right;
        EXPECT_EQ(t->s1, booking->s1);
        EXPECT_EQ(t->s2, booking->s2);
        EXPECT_EQ(t->startLabel, booking->startLabel);
        EXPECT_EQ(t->finishLabel, booking->finishLabel);
      }
    }
    EXPECT_EQ(right, TicketManager::totalCorrectCount);
    // The quota is static and thus shared by all desks, so each desk is destroyed and a frame run
    // before the next seed makes another.
    engine::Destroy(deskObject);
    Frames(1);
  }
}

// There is no desk in this world either, so Create has to cope with both missing and only log.
TEST_F(TicketTest, ATicketWithoutABookingIsLeftAlone) {
  TicketTicketController* t = NewTicket("Ticket");
  t->Create();
  EXPECT_TRUE(Logged("no booking"));
}

}  // namespace
