#include "common/lotus/CxLNConnector.h"

#include <cstring>
#include <string>

#include "common/lotus/db/CxLNDatabase.h"
#include "common/misc/CxDebugUtil.h"

void LNConnectorLog(const char* source, const tagLNConnTexts& t, AgentLogEvent event, const char* text, int32_t n) {
    const char* pattern = nullptr;
    int level = 2;
    switch (event) {
    case AgentLogEvent::LoadStart: pattern = t.pszLoadStart; break;
    case AgentLogEvent::LoadDone: pattern = t.pszLoadDone; break;
    case AgentLogEvent::LoadFailed: pattern = t.pszLoadFailed, level = 0; break;
    case AgentLogEvent::FileLoadStart: pattern = t.pszFileLoadStart; break;
    case AgentLogEvent::FileCount: pattern = t.pszFileCount; break;
    case AgentLogEvent::FileLoaded: pattern = t.pszFileLoaded; break;
    case AgentLogEvent::FileSaveStart: pattern = t.pszFileSaveStart; break;
    case AgentLogEvent::FileSaved: pattern = t.pszFileSaved; break;
    case AgentLogEvent::SubmitStart: pattern = t.pszSubmitStart; break;
    case AgentLogEvent::SubmitSaveFailed: pattern = t.pszSubmitSaveFailed, level = 0; break;
    case AgentLogEvent::LoadOpenFailed: pattern = t.pszLoadOpenFailed, level = 0; break;
    case AgentLogEvent::SaveOpenFailed: pattern = t.pszSaveOpenFailed, level = 0; break;
    case AgentLogEvent::SaveFailed: pattern = "Failed to write file: %s", level = 0; break;
    case AgentLogEvent::Damaged:
        pattern = "The data file %s is damaged: it ends early or its count or a length exceeds it.", level = 0;
        break;
    case AgentLogEvent::InvalidRead:
    case AgentLogEvent::InvalidWrite:
        pattern = "Invalid record or data file.", level = 0;
        break;
    default:
        break;
    }
    if (!pattern) return;
    CxDebugUtil& log = GetDebugUtil();
    if (!log.Wants(level)) return;
    std::string line = event == AgentLogEvent::FileCount ? LNFormat(pattern, {static_cast<int>(n)})
                                                         : LNFormat(pattern, {text ? text : ""});
    log.WriteLogLine(level, source, 0, line.c_str());
}

void LNEmptyFields(const qb::agent::Layout& layout, void* rec) {
    auto* base = static_cast<unsigned char*>(rec);
    for (uint32_t f = 0; f < layout.count; ++f) {
        const qb::agent::FieldDef& d = layout.fields[f];
        for (uint32_t e = 0; e < d.count; ++e) {
            unsigned char* at = base + d.offset + e * d.capacity;
            if (d.type == qb::agent::FieldType::Text) {
                at[0] = 0;
            } else {
                std::memset(at, 0, d.capacity);
            }
        }
    }
}
