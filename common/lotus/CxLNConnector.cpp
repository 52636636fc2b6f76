/*
 * Gives the Notes connectors their common table-driven parts: log lines, emptying records, reading
 * note items into records, the fixed items of mail database entries and a lookup of field
 * descriptions. In a read, LNScanItems passes a ScanState through LnItemScan to OnItem, which
 * decodes an item, finds its row and rule and writes at the rule's offset in the record. Records
 * are handled as raw bytes, so the offsets and sizes in the tables must match the record type
 * exactly. Items that a note lacks leave their fields as they were, so a reused record needs
 * LNEmptyFields first.
 */
#include "common/lotus/CxLNConnector.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/lotus/db/CxLNDatabase.h"
#include "common/misc/CxDebugUtil.h"

void LNConnectorLog(const char* source, const tagLNConnTexts& t, AgentLogEvent event, const char* text, int32_t n) {
    const char* pattern = nullptr;
    // Progress lines keep level 2; the failure events lower it to 0.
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
    // Reached with null for an event without a case, and also when the data type's own table has
    // no text for it, which silences that line.
    if (!pattern) return;
    CxDebugUtil& log = GetDebugUtil();
    // Asked before formatting, so that an unwanted line costs no string work.
    if (!log.Wants(level)) return;
    // FileCount is the one event that puts n into its pattern; the others pass the text, with null
    // taken as empty.
    std::string line = event == AgentLogEvent::FileCount ? LNFormat(pattern, {static_cast<int>(n)})
                                                         : LNFormat(pattern, {text ? text : ""});
    log.WriteLogLine(level, source, 0, line.c_str());
}

void LNEmptyFields(const qb::agent::Layout& layout, void* rec) {
    auto* base = static_cast<unsigned char*>(rec);
    for (uint32_t f = 0; f < layout.count; ++f) {
        const qb::agent::FieldDef& d = layout.fields[f];
        for (uint32_t e = 0; e < d.count; ++e) {
            // Elements of an array field lie one capacity apart: offset 100, capacity 8 and count
            // 3 give 100, 108 and 116.
            unsigned char* at = base + d.offset + e * d.capacity;
            if (d.type == qb::agent::FieldType::Text) {
                // Ends the text without clearing the bytes behind it, so old content remains there
                // and readers must stop at the terminator.
                at[0] = 0;
            } else {
                std::memset(at, 0, d.capacity);
            }
        }
    }
}

namespace {

// Lives on the stack of LNScanItems and is valid during that one scan. The cursor is carried from
// item to item for LNFindItemRow.
struct ScanState {
    const tagLNItemTable* table;
    unsigned char* rec;
    NOTEHANDLE note;
    int cursor;
    bool response;
};

// Returns 0 on all paths, for skipped and undecodable items too, so that one odd item does not
// turn into an error status.
STATUS OnItem(WORD, WORD, char* name, WORD nameLength, void* value, DWORD valueLength, void* arg) {
    auto* scan = static_cast<ScanState*>(arg);
    if (!scan || !name || nameLength == 0) return 0;
    LNItemValue v;
    if (!LNDecodeItemValue(value, valueLength, &v)) return 0;
    // The name comes with a length, so it is copied to get the terminator that the lookups below
    // need.
    std::string itemName(name, nameLength);
    const tagLNItemTable& t = *scan->table;
    int row = LNFindItemRow(t.rows, t.rowCount, itemName.c_str(), &scan->cursor);
    if (row < 0) return 0;
    const int id = t.rows[row].nFieldId;
    // The field id doubles as the index into the rules, so it is checked before use.
    if (id < 0 || id >= t.ruleCount) return 0;
    const tagLNItemRule& rule = t.rules[id];
    unsigned char* field = scan->rec + rule.offset;
    switch (rule.kind) {
    case LNItemKind::Text:
        // An empty text item leaves the field untouched.
        if (v.wType == LNTYPE_TEXT && v.nLength > 0) LNItemValueText(v, reinterpret_cast<char*>(field), rule.size);
        break;
    case LNItemKind::Body:
        if (v.wType == LNTYPE_TEXT || v.wType == LNTYPE_COMPOSITE)
            ReadBodyText(scan->note, itemName.c_str(), reinterpret_cast<char*>(field), rule.size);
        break;
    case LNItemKind::Time: {
        double date = 0;
        // Copied bytewise because a field's offset need not be aligned for a double; a failed
        // conversion leaves the field alone.
        if (LNItemValueTime(v, &date)) std::memcpy(field, &date, sizeof date);
        break;
    }
    case LNItemKind::Integer: {
        double number = 0;
        int32_t n = 0;
        if (v.wType == LNTYPE_TEXT) {
            char text[32];
            LNItemValueText(v, text, sizeof text);
            // Text is parsed as a number, so both "12" and 12.0 store 12. A number loses its
            // fraction, 3.9 giving 3. The range test is needed because converting a double beyond
            // int32_t is undefined; 3000000000 or a NaN leaves the field as it was.
            n = CxIniUtil::StrToLong(text);
        } else if (LNItemValueNumber(v, &number) && number >= -2147483648.0 && number <= 2147483647.0) {
            n = static_cast<int32_t>(number);
        } else {
            break;
        }
        std::memcpy(field, &n, sizeof n);
        break;
    }
    case LNItemKind::Private:
        // The item says public and the field says private, so the value is inverted: "1" stores 0,
        // while "0" or an empty text stores 1. LNSetMailEntryItems writes the same inversion.
        if (v.wType == LNTYPE_TEXT) *field = v.nLength > 0 && v.pData[0] == '1' ? 0 : 1;
        break;
    case LNItemKind::Response:
        scan->response = true;
        break;
    case LNItemKind::Ignore:
        break;
    }
    return 0;
}

}  // namespace

STATUS LNScanItems(NOTEHANDLE note, const tagLNItemTable& table, void* rec, bool* response) {
    ScanState scan{&table, static_cast<unsigned char*>(rec), note, 0, false};
    STATUS status = LnItemScan(note, OnItem, &scan);
    // Set even when the scan returns an error, in which case it covers just the items seen until
    // then.
    if (response) *response = scan.response;
    return status;
}

void LNSetMailEntryItems(NOTEHANDLE note, const tagLNMailForm& form, bool isPrivate) {
    auto text = [&](const char* item, const char* value) {
        // The length excludes the terminator and must fit a WORD, so values may have up to 65535
        // bytes.
        NSFItemSetText(note, item, value, static_cast<WORD>(std::strlen(value)));
    };
    auto number = [&](const char* item, double value) { NSFItemSetNumber(note, item, &value); };
    text("Form", form.form);
    text(form.typeItem, form.typeValue);
    number("$Alarm", 1);
    text("$AlarmDescription", "Ring Me");
    number("$AlarmOffset", -5);
    text("ORGTABLE", form.orgTable);
    text("$PublicAccess", isPrivate ? "0" : "1");
    text("From", "From");
    text("SendTo", "");
    number("_ViewIcon", 160);
}

LNFieldRows::LNFieldRows(std::initializer_list<tagLNFieldName> named, uint32_t count) : m_rows(count) {
    int32_t id = 0;
    for (const tagLNFieldName& n : named) {
        // Surplus names are ignored: five names with a count of 3 fill ids 0 to 2. With fewer
        // names than rows, the remaining rows keep their initial values.
        if (static_cast<uint32_t>(id) >= count) break;
        tagLNRecField& row = m_rows[static_cast<size_t>(id)];
        row.nID = id;
        std::snprintf(row.szName, sizeof row.szName, "%s", n.name);
        row.nType = n.type;
        row.nSize = n.size;
        ++id;
    }
}

const tagLNRecField* LNFieldRows::At(uint32_t position) const {
    // Positions start at 1, so position 1 is m_rows[0]. Zero is refused first, since subtracting 1
    // from it would wrap around.
    return position >= 1 && position < Count() ? &m_rows[position - 1] : nullptr;
}

bool LNFieldRows::Copy(uint32_t position, tagLNRecField* out) const {
    const tagLNRecField* row = At(position);
    // On false, out is left unchanged.
    if (!row || !out) return false;
    *out = *row;
    return true;
}

const char* LNFieldRows::Name(uint32_t position) const {
    const tagLNRecField* row = At(position);
    // Never null, so callers can print it directly; a found name points into the row and lives as
    // long as this object's rows.
    return row ? row->szName : "";
}
