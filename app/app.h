/*
 * Declares the program's entry, which returns the process exit code.
 */
#pragma once
namespace depot::app {
int Main(int argc, char** argv);
}
