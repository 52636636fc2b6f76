// What the Google connectors (contacts, calendar, tasks, notes) share over the
// agent connector of the exchange core
// (common/agent/CxAgentConnector.h): the Google base and runner, the Google
// record header, the submit rule and the log lines.
//
// Header: a record the program adds is queued with state 2 and action 1,
// one it changes with state 2 and action 2; once the agent has applied a
// submit without an error, the queued records are marked as loaded (state 1,
// action 0), so a second submit sends nothing new.
//
// A submit whose agent could not be started, did not finish or reported an
// error keeps the records queued and the connector dirty, and returns false.
#pragma once

#include <cstdint>

#include "common/agent/CxAgentConnector.h"
#include "common/google/CxGCommon.h"
#include "common/google/records/CxGRecords.h"
#include "common/misc/CxDebugUtil.h"
#include "common/model/CommRecords.h"

// A log line of a Google data type: Traits::Names() names the source file.
#define GAPP_LOG_OF(Traits, level, ...)                                                                              \
    do {                                                                                                             \
        CxDebugUtil& gLog_ = GetDebugUtil();                                                                         \
        if (gLog_.Wants(level)) gLog_.WriteLog((level), Traits::Names().pszLogSource, __LINE__, __VA_ARGS__);       \
    } while (0)

using CxGHeader = CxAgentStateHeader<GAPP_STATE_LOADED, GAPP_STATE_CHANGED, GAPP_ACTION_NONE, GAPP_ACTION_ADD,
                                     GAPP_ACTION_UPDATE, false>;

// Derived gives Names(), kNoun ("Contact") and kNouns ("Contacts") for the
// log lines, and kLogs (whether its steps are logged; failures always are).
template <class Derived>
struct CxGTraitsBase {
    using Base = CxGAppBaseUtil;
    using Runner = CxGAppDataReader;
    using Header = CxGHeader;
    static constexpr bool kSubmitFailsOnAgentError = true;
    // The manager's copy of an added record is a Google record.
    static constexpr int32_t kSource = kSourceGoogle;
    static void Log(AgentLogEvent event, const char* text, int32_t n);
};
