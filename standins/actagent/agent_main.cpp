// One ACT! agent program; QB_ACT_AGENT_KIND picks its data type at build
// time.
#include "standins/actagent/ActAgent.h"

int main(int argc, char** argv) {
    return qb::standin::RunActAgent(static_cast<qb::standin::ActKind>(QB_ACT_AGENT_KIND), argc, argv);
}
