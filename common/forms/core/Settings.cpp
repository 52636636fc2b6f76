/*
 * Moves values between an INI section and a settings record that is addressed as raw bytes through
 * the offsets in its table. Loading sends each row through ReadRow or ClearRow and saving through
 * WriteRow; secrets pass DecodeSecret on the way in and EncodeSecret on the way out. Gate switches
 * are looked up in the record itself, so loading has to fill the switches before the rows that
 * depend on them. SettingTable builds the rows, and its WriteOrder gives the key list that
 * SaveSettings accepts. The record pointer carries no type, so the table must describe the very
 * struct that is passed.
 */
#include "common/forms/core/Settings.h"

#include <cstring>

#include "common/misc/Base64.h"
#include "common/misc/CxDebugUtil.h"
#include "common/misc/CxIniUtil.h"
#include "platform/win/strutil.h"
#include "platform/win/userprotect.h"

namespace qb::core {
namespace {

// Longer than any stored form of a secret of a settings record.
constexpr int kReadSize = 4096;

unsigned char* At(void* record, size_t offset) { return static_cast<unsigned char*>(record) + offset; }
const unsigned char* At(const void* record, size_t offset) {
    return static_cast<const unsigned char*>(record) + offset;
}

// A row without a gate counts as on. The switch is read as one byte, and a non-zero value opens
// the gate.
bool GateOn(const void* record, const SettingDef& d) { return d.gate == kNoGate || *At(record, d.gate) != 0; }

// The text of an array member that may be full to its last byte.
std::string MemberText(const unsigned char* p, size_t capacity) {
    return std::string(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), capacity));
}

// Reading the bytes as unsigned lets characters from 0x80 up pass, as ANSI text needs; as negative
// signed values they would fail the 0x20 test. Empty input is refused.
bool Printable(const std::string& bytes) {
    for (unsigned char c : bytes)
        if (c < 0x20 || c == 0x7F) return false;
    return !bytes.empty();
}

void ReadRow(CxIniUtil& ini, const char* section, void* record, const SettingDef& d) {
    unsigned char* p = At(record, d.offset);
    switch (d.type) {
        case SettingType::Bool:
            *p = ini.GetInt(section, d.key, d.defaultInt) != 0 ? 1 : 0;
            break;
        case SettingType::Int: {
            int32_t v = ini.GetInt(section, d.key, d.defaultInt);
            // Copied bytewise because the member is known only as an address inside the record;
            // this makes no demand on its alignment.
            std::memcpy(p, &v, sizeof v);
            break;
        }
        case SettingType::Text:
            if (d.capacity > 0) {
                p[0] = '\0';
                ini.GetString(section, d.key, reinterpret_cast<char*>(p), static_cast<int>(d.capacity),
                              d.defaultText ? d.defaultText : "");
            }
            break;
        case SettingType::Secret:
            if (d.capacity > 0) {
                // The stored form is longer than the plain secret, so it gets a buffer of its own
                // and only the decoded text, cut to the capacity, reaches the member.
                char stored[kReadSize] = "";
                ini.GetString(section, d.key, stored, sizeof stored, "");
                qb::CopyText(reinterpret_cast<char*>(p), d.capacity, DecodeSecret(stored, d.capacity).c_str());
                std::memset(stored, 0, sizeof stored);
            }
            break;
    }
}

void ClearRow(void* record, const SettingDef& d) {
    if (d.type == SettingType::Text || d.type == SettingType::Secret) {
        if (d.capacity > 0) std::memset(At(record, d.offset), 0, d.capacity);
    } else {
        std::memset(At(record, d.offset), 0, d.type == SettingType::Bool ? 1 : sizeof(int32_t));
    }
}

void WriteRow(CxIniUtil& ini, const char* section, const void* record, const SettingDef& d) {
    const unsigned char* p = At(record, d.offset);
    // gateReads is not looked at, so a row gated for writing only is blanked here as well.
    if (!GateOn(record, d)) {
        ini.WriteString(section, d.key, "");
        return;
    }
    switch (d.type) {
        case SettingType::Bool:
            ini.WriteBool(section, d.key, *p != 0);
            break;
        case SettingType::Int: {
            int32_t v;
            std::memcpy(&v, p, sizeof v);
            ini.WriteInt(section, d.key, v);
            break;
        }
        case SettingType::Text:
            ini.WriteString(section, d.key, MemberText(p, d.capacity).c_str());
            break;
        case SettingType::Secret:
            ini.WriteString(section, d.key, EncodeSecret(MemberText(p, d.capacity)).c_str());
            break;
    }
}

}  // namespace

// An empty secret is stored as empty text without being sealed. When sealing fails the result is
// empty too, never the plain text, and WriteRow then writes the key empty.
std::string EncodeSecret(const std::string& plain) {
    if (plain.empty()) return {};
    std::string sealed;
    if (!qb::protect::ProtectForUser(plain, &sealed)) {
        QB_LOG(0, "A password could not be protected for this user (key file %s); it is not stored.",
               qb::protect::UserKeyFile().c_str());
        return {};
    }
    return Base64EncodeText(sealed);
}

std::string DecodeSecret(const std::string& stored, size_t capacity) {
    std::string bytes, plain;
    // Capacity 0 has to be turned away here, because capacity - 1 further down would wrap round to
    // a huge size.
    if (capacity == 0 || stored.empty() || !Base64DecodeText(stored, &bytes)) return {};
    // The mark is tested first, so bytes that carry it are not taken for the older form when
    // unsealing fails.
    if (qb::protect::HasProtectedMark(bytes)) {
        if (!qb::protect::UnprotectForUser(bytes, &plain)) {
            QB_LOG(0, "A stored password could not be unprotected for this user; it is asked for again.");
            return {};
        }
    } else if (Printable(bytes)) {
        plain = std::move(bytes);  // the older stored form: plain Base64
    } else {
        return {};
    }
    // Leaves room for the NUL: a capacity of 16 keeps at most 15 characters.
    if (plain.size() > capacity - 1) plain.resize(capacity - 1);
    return plain;
}

// Two walks let a gated row stand before its switch in the table. A switch that is itself gated
// for reading is filled only in the second walk, so it must come before the rows it gates.
void LoadSettings(CxIniUtil& ini, const char* section, void* record, std::span<const SettingDef> table) {
    auto readsGated = [](const SettingDef& d) { return d.gate != kNoGate && d.gateReads; };
    for (const SettingDef& d : table)
        if (!readsGated(d)) ReadRow(ini, section, record, d);
    for (const SettingDef& d : table) {
        if (!readsGated(d)) continue;
        if (GateOn(record, d)) ReadRow(ini, section, record, d);
        else ClearRow(record, d);
    }
}

void SaveSettings(CxIniUtil& ini, const char* section, const void* record, std::span<const SettingDef> table,
                  std::span<const char* const> writeOrder) {
    // Flags are kept per row, so each row is written exactly once. With rows A, B, C and the write
    // order C, A the file gets C, A, B; a key that matches no unwritten row is passed over.
    std::vector<bool> written(table.size(), false);
    for (const char* key : writeOrder) {
        for (size_t i = 0; i < table.size(); ++i) {
            if (written[i] || std::strcmp(table[i].key, key) != 0) continue;
            WriteRow(ini, section, record, table[i]);
            written[i] = true;
            break;
        }
    }
    for (size_t i = 0; i < table.size(); ++i)
        if (!written[i]) WriteRow(ini, section, record, table[i]);
}

// Gates play no part here: a gated member gets its default even if its switch defaults to off.
void DefaultSettings(void* record, std::span<const SettingDef> table) {
    for (const SettingDef& d : table) {
        unsigned char* p = At(record, d.offset);
        switch (d.type) {
            case SettingType::Bool:
                *p = d.defaultInt != 0 ? 1 : 0;
                break;
            case SettingType::Int:
                std::memcpy(p, &d.defaultInt, sizeof d.defaultInt);
                break;
            case SettingType::Text:
            case SettingType::Secret:
                qb::CopyText(reinterpret_cast<char*>(p), d.capacity, d.defaultText);
                break;
        }
    }
}

SettingTable& SettingTable::WriteTogether(std::initializer_list<const char*> keys) {
    std::vector<std::string>& group = m_together.emplace_back();
    for (const char* key : keys) group.emplace_back(key);
    return *this;
}

// Walks the rows and lets the first member of a group pull in the rest. Rows A, B, C, D with the
// group C, A give C, A, B, D: A brings C ahead of itself, and C is skipped when its own turn
// comes. The pointers returned are those of the rows, so they live no longer than the rows' key
// texts.
std::vector<const char*> SettingTable::WriteOrder() const {
    std::vector<const char*> order;
    std::vector<bool> placed(m_rows.size(), false);
    auto rowOf = [this](const std::string& key) -> int {
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (key == m_rows[i].key) return static_cast<int>(i);
        return -1;
    };
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (placed[i]) continue;
        // The first key of a group in table order brings its whole group.
        const std::vector<std::string>* group = nullptr;
        // The search does not stop at a match, so a key named in several groups follows the group
        // added last.
        for (const std::vector<std::string>& g : m_together)
            for (const std::string& key : g)
                if (key == m_rows[i].key) group = &g;
        if (!group) {
            placed[i] = true;
            order.push_back(m_rows[i].key);
            continue;
        }
        for (const std::string& key : *group) {
            const int row = rowOf(key);
            if (row < 0 || placed[row]) continue;
            placed[row] = true;
            order.push_back(m_rows[row].key);
        }
    }
    return order;
}

// The row is copied but its key and default text are held as pointers, so those strings must
// outlive the table. Adding rows can also move the storage behind a span obtained earlier from
// Rows.
SettingTable& SettingTable::Add(const SettingDef& row) {
    m_rows.push_back(row);
    return *this;
}

SettingTable& SettingTable::Add(std::initializer_list<SettingDef> rows) {
    for (const SettingDef& r : rows) m_rows.push_back(r);
    return *this;
}

SettingTable& SettingTable::Family(const char* prefix, int count, SettingType type, size_t offset, size_t stride,
                                   size_t capacity, int32_t defaultInt, const char* textPrefix) {
    for (int i = 0; i < count; ++i) {
        const std::string number = std::to_string(i + 1);
        // A deque does not move its elements when it grows at the end, so the c_str pointers put
        // into earlier rows stay valid. With offset 100 and stride 32, i = 2 gives the key
        // "<prefix>3" at offset 164.
        const char* key = m_texts.emplace_back(std::string(prefix) + number).c_str();
        const char* text = "";
        if (textPrefix) text = m_texts.emplace_back(std::string(textPrefix) + number).c_str();
        m_rows.push_back({key, type, offset + static_cast<size_t>(i) * stride, capacity, defaultInt, text});
    }
    return *this;
}

}  // namespace qb::core
