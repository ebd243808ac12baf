/*
 * Process entry: hands argc and argv to runVelmora and returns its exit code.
 */
#include "startup/dravo.h"

int main(int argc, char** argv) { return runVelmora(argc, argv); }
