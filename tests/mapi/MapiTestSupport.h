// Helpers of the MAPI tests: the byte builder and scoped environment variable
// of the exchange tests, and a base connector that exposes one agent run.
#pragma once

#include <cstdint>

#include "common/mapi/CxMAPIComm.h"
#include "tests/support/ExchangeBytes.h"

namespace qb::test {

// A MAPI base connector that runs its agent on request.
class ProbeConnector : public CxMAPIBaseUtil {
public:
    explicit ProbeConnector(const tagCxMAPINames& names) : CxMAPIBaseUtil(names) {}
    void SetOperation(int32_t op) { m_nOperation = op; }
    AgentRunResult RunAgent(CxMAPIDataReader& runner, int32_t op) {
        m_nOperation = op;
        return InvokeAgent_(runner);
    }
    void UpdateErrorInfo() { _UpdateErrorInfo(); }
    void ForceStop(const char* runState) { ForceStop_(runState); }
};

}  // namespace qb::test
