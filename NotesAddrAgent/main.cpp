// The Notes agents: one connector of the Notes access library reads the
// parameter file named by the only argument and runs; always 0.
// QB_NOTES_AGENT_KIND picks the data type: 0 contacts, 1 calendar, 2 tasks,
// 3 notebook.
#include "common/lotus/CxLNAddr.h"
#include "common/lotus/CxLNDate.h"
#include "common/lotus/CxLNNote.h"
#include "common/lotus/CxLNTask.h"

int main(int argc, char** argv) {
#if QB_NOTES_AGENT_KIND == 1
    return RunNotesAgent<CxLNDateUtil>(argc, argv);
#elif QB_NOTES_AGENT_KIND == 2
    return RunNotesAgent<CxLNTaskUtil>(argc, argv);
#elif QB_NOTES_AGENT_KIND == 3
    return RunNotesAgent<CxLNNoteUtil>(argc, argv);
#else
    return RunNotesAgent<CxLNAddrUtil>(argc, argv);
#endif
}
