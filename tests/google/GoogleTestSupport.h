// Helpers of the Google tests: base connectors that expose one agent run and
// the parameter list of an operation.
#pragma once

#include <cstdint>

#include "common/google/CxGCommon.h"
#include "tests/support/ExchangeBytes.h"

namespace qb::test {

class GoogleProbe : public CxGAppBaseUtil {
public:
    explicit GoogleProbe(const tagCxGAppNames& names) : CxGAppBaseUtil(names) {}
    void SetOperation(int32_t op) { m_nOperation = op; }
    AgentRunResult RunAgent(CxGAppDataReader& runner, int32_t op) {
        m_nOperation = op;
        return InvokeAgent_(runner);
    }
};

}  // namespace qb::test
