#pragma once
// The phase of one exchange at the currency desk, in the order it runs.
#include <cstdint>

enum class GameStatus : int32_t {
  CustomerComing = 0,    // a customer is coming (also once the pay-back is handed over)
  HandingOverNotes = 1,  // the customer hands over its notes
  NotesOnTable = 2,      // the notes lie on the table; into the machine with them
  PayFromDrawer = 3,     // counted; pay from the drawer
  PayBackOntoTable = 4,  // the pay-back pile is complete; onto the table with it
};
