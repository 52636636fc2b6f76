/*
 * Turns the events of the agent connector into log lines for the four Google data types. One
 * template body serves them all: Derived supplies the nouns, the source name and the kLogs switch,
 * while the event picks the wording and the level. Lines about files that cannot be opened,
 * written or read whole are dealt with first, before kLogs is looked at.
 */
#include "common/google/CxGConnector.h"

#include "common/google/CxGCal.h"
#include "common/google/CxGContact.h"
#include "common/google/CxGNote.h"
#include "common/google/CxGTask.h"
#include "common/misc/CxDebugUtil.h"
#include "common/model/CommRecords.h"

// Log lines name the data type's source (common/google/CxGContact and its
// siblings), not this shared file.
#define GAPP_LOG(level, ...) GAPP_LOG_OF(Derived, level, __VA_ARGS__)

template <class Derived>
void CxGTraitsBase<Derived>::Log(AgentLogEvent event, const char* text, int32_t n) {
    // A null text becomes an empty one, because a %s must not be given a null pointer.
    const char* t = text ? text : "";
    // Failures are always logged.
    switch (event) {
    case AgentLogEvent::LoadOpenFailed:
    case AgentLogEvent::SaveOpenFailed:
        GAPP_LOG(0, "Failed to open file: %s", t);
        return;
    case AgentLogEvent::SaveFailed:
        GAPP_LOG(0, "Failed to write file: %s", t);
        return;
    case AgentLogEvent::Damaged:
        GAPP_LOG(0, "The Google %s data file %s is damaged: it ends early or its count or a length exceeds it.",
                 Derived::kNouns, t);
        return;
    default:
        break;
    }
    // This test has to stay below the first switch, whose events return before it and so ignore
    // kLogs.
    if (!Derived::kLogs) return;
    switch (event) {
    case AgentLogEvent::LoadStart:
        GAPP_LOG(2, "Start loading Google %s.", Derived::kNouns);
        break;
    case AgentLogEvent::LoadDone:
        GAPP_LOG(2, "Load Google %s successfully.", Derived::kNouns);
        break;
    case AgentLogEvent::LoadFailed:
        GAPP_LOG(0, "Error loading Google %s.", Derived::kNouns);
        break;
    case AgentLogEvent::FileLoadStart:
        GAPP_LOG(2, "Start loading Google %s from temperary file: %s", Derived::kNouns, t);
        break;
    case AgentLogEvent::FileCount:
        // Here n is the record count; with 12 contacts the line reads "There are 12 Contact
        // records in total."
        GAPP_LOG(2, "There are %d %s records in total.", n, Derived::kNoun);
        break;
    case AgentLogEvent::FileLoaded:
        GAPP_LOG(2, "Load Google %s information from file successfully.", Derived::kNouns);
        break;
    case AgentLogEvent::FileSaveStart:
        GAPP_LOG(2, "Start saving Google %s information to file: %s", Derived::kNouns, t);
        break;
    case AgentLogEvent::FileSaved:
        GAPP_LOG(2, "Save Google %s information to file successfully.", Derived::kNouns);
        break;
    case AgentLogEvent::SubmitSaveFailed:
        GAPP_LOG(0, "Failed to save %s record information to temperary file.", Derived::kNouns);
        break;
    default:
        break;
    }
}

// Log is defined in this source file, so each data type needs its instantiation here to link.
template struct CxGTraitsBase<CxGAddrTraits>;
template struct CxGTraitsBase<CxGDateTraits>;
template struct CxGTraitsBase<CxGTaskTraits>;
template struct CxGTraitsBase<CxGNoteTraits>;
