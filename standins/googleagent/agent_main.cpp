// One Google agent program; QB_GOOGLE_AGENT_KIND picks its data type at build
// time.
#include "standins/googleagent/GoogleAgent.h"

int main(int argc, char** argv) {
    return qb::standin::RunGoogleAgent(static_cast<qb::standin::GoogleKind>(QB_GOOGLE_AGENT_KIND), argc, argv);
}
