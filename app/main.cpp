/*
 * Hands the arguments to Main and returns its exit code.
 */
#include "app/app.h"

int main(int argc, char** argv) { return depot::app::Main(argc, argv); }
