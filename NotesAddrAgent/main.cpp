// Torvane.NotesAddrAgent: one contacts connector of the Notes access library
// reads the parameter file named by the only argument and runs; always 0.
#include "common/lotus/CxLNAddr.h"

int main(int argc, char** argv) { return RunNotesAgent<CxLNAddrUtil>(argc, argv); }
