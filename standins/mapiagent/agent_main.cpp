// One MAPI agent program; QB_MAPI_AGENT_KIND picks its data type at build time.
#include "standins/mapiagent/MapiAgent.h"

int main(int argc, char** argv) {
    return qb::standin::RunMapiAgent(static_cast<qb::standin::MapiKind>(QB_MAPI_AGENT_KIND), argc, argv);
}
