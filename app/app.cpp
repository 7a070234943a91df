#include "app/app.h"
namespace depot::app {
int Main(int, char**) { return 0; }
}
