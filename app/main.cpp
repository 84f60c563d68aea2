/*
 * Hands the arguments to RunCommandLine, whose result becomes the exit code.
 */
#include "app/CommandLine.h"

int main(int argc, char** argv) { return dw::RunCommandLine(argc, argv); }
