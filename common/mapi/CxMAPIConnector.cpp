/*
 * Turns the events of the shared agent connector into log lines for the MAPI data types, and
 * instantiates that connector for contacts, dates, tasks and notes. The wording, class name and
 * log switches come from each type's traits, so one Log body serves all four. Failures are written
 * at level 0, traces and run steps at level 2.
 */
#include "common/mapi/CxMAPIConnector.h"

#include "common/agent/CxAgentConnectorImpl.h"
#include "common/misc/CxDebugUtil.h"
#include "common/model/CommAddrMgr.h"
#include "common/model/CommDateMgr.h"
#include "common/model/CommNoteMgr.h"
#include "common/model/CommTaskMgr.h"

// Log lines name the data type's source (common/mapi/CxMAPIAddr and its
// siblings), not this shared file.
#define MAPI_LOG(level, ...)                                                                                       \
    do {                                                                                                           \
        CxDebugUtil& mapiLog_ = GetDebugUtil();                                                                    \
        if (mapiLog_.Wants(level)) mapiLog_.WriteLog((level), Derived::Names().pszLogSource, __LINE__, __VA_ARGS__); \
    } while (0)

// The meaning of text depends on the event: the failure and damage lines append it as detail, the
// traces take it as a function name, and the start of a run as the parameter file. The number
// argument is ignored.
template <class Derived>
void CxMAPITraitsBase<Derived>::Log(AgentLogEvent event, const char* text, int32_t) {
    // Null becomes an empty string because the value goes to strcmp and to %s below.
    const char* t = text ? text : "";
    switch (event) {
    case AgentLogEvent::LoadOpenFailed:
        MAPI_LOG(0, "%s%s", Derived::kLoadFail, t);
        break;
    case AgentLogEvent::Damaged:
        // Damage gives two lines, first the cause and then the same load failure line that a file
        // that cannot be opened gets.
        MAPI_LOG(0, "The %s data file %s is damaged: it ends early or its count or a length exceeds it.",
                 Derived::kNoun, t);
        MAPI_LOG(0, "%s%s", Derived::kLoadFail, t);
        break;
    case AgentLogEvent::SaveOpenFailed:
    case AgentLogEvent::SaveFailed:
        MAPI_LOG(0, "%s%s", Derived::kSaveFail, t);
        break;
    case AgentLogEvent::SubmitSaveFailed:
        MAPI_LOG(0, "Can not save information to temperary file.");
        break;
    case AgentLogEvent::InvalidRead:
        if (Derived::kLogsInvalid) MAPI_LOG(0, "%s::LoadRecFromFile_ - Invalid Parameters.", Derived::kClass);
        break;
    case AgentLogEvent::InvalidWrite:
        if (Derived::kLogsInvalid) MAPI_LOG(0, "%s::SaveRecToFile_ - Invalid Parameters.", Derived::kClass);
        break;
    case AgentLogEvent::TraceIn:
    case AgentLogEvent::TraceOut: {
        // Only these two functions can be silenced by the traits. With kTracesRead false,
        // LoadRecFromFile_ leaves neither a call-in nor a call-out line, while any other name is
        // still traced.
        bool read = std::strcmp(t, "LoadRecFromFile_") == 0;
        bool invoke = std::strcmp(t, "InvokeHelper_") == 0;
        if ((read && !Derived::kTracesRead) || (invoke && !Derived::kTracesInvoke)) break;
        if (event == AgentLogEvent::TraceIn) {
            MAPI_LOG(2, "[Function Call-in] ==> %s::%s", Derived::kClass, t);
        } else {
            MAPI_LOG(2, "[Function Call-out] <== %s::%s", Derived::kClass, t);
        }
        break;
    }
    case AgentLogEvent::InvokeStart:
        if (Derived::kLogsInvokeSteps) {
            MAPI_LOG(2, "Parameters are written into file: %s", t);
            MAPI_LOG(2, "Start running the helper utility.");
        }
        break;
    default:
        break;  // the MAPI connectors log no more
    }
}

// The body of Log is defined in this source file alone, so a further data type needs its own line
// here to link.
template struct CxMAPITraitsBase<CxMAPIAddrTraits>;
template struct CxMAPITraitsBase<CxMAPIDateTraits>;
template struct CxMAPITraitsBase<CxMAPITaskTraits>;
template struct CxMAPITraitsBase<CxMAPINoteTraits>;

// The connector's member bodies come from CxAgentConnectorImpl.h, included above. Instantiating
// them here lets other sources use the connectors without that header.
template class CxAgentConnector<CxMAPIAddrTraits>;
template class CxAgentConnector<CxMAPIDateTraits>;
template class CxAgentConnector<CxMAPITaskTraits>;
template class CxAgentConnector<CxMAPINoteTraits>;
