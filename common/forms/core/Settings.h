// A table-driven settings engine. Each program keeps its settings in one
// plain record and describes it with a table of rows (INI key, type, member,
// capacity, default); the table's order is the order in which the keys are
// read, and, unless the program gives a write order of its own, the order in
// which they are written. Run-time-only members simply have no row.
//
// Besides plain values a row may be
//   - gated by a switch (a Bool member of the same record): it is read only
//     while the switch is on (else the member is cleared), and written as an
//     empty value while the switch is off, so switching it off removes the
//     value from the file at the next save; a row gated for writing only is
//     read whatever the switch says;
//   - a protected secret (a password): the member holds the plain text; the
//     file holds it sealed for the current user (platform per-user
//     protection) as Base64 text. A stored value that does not open gives an
//     empty secret, so the program asks again; a value without the sealed
//     form's mark that decodes to printable text is the older stored form
//     (plain Base64) and is read as such, to be written back sealed.
// Numbered key families ("OLCustomID1" .. "OLCustomID9") are built with
// SettingTable::Family; keys written in another order than they are read
// with SettingTable::WriteTogether.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

class CxIniUtil;

namespace qb::core {

enum class SettingType : uint8_t {
    Bool,    // one byte holding 0 or 1; read as an integer (non-zero is true), written "0" or "1"
    Int,     // int32, decimal text
    Text,    // NUL-terminated ANSI array; read up to capacity - 1 characters
    Secret,  // NUL-terminated ANSI array holding the plain secret; stored protected (above)
};

constexpr size_t kNoGate = static_cast<size_t>(-1);

struct SettingDef {
    const char* key;
    SettingType type;
    size_t offset;        // of the member inside the record
    size_t capacity;      // Text, Secret: the array's size including the NUL
    int32_t defaultInt;   // Bool and Int
    const char* defaultText;  // Text
    size_t gate = kNoGate;    // offset of the Bool switch that gates the row
    bool gateReads = true;    // the switch gates the reading too
};

// The row, read and written only while the Bool member at switchOffset is on.
inline SettingDef Gated(SettingDef row, size_t switchOffset) {
    row.gate = switchOffset;
    return row;
}

// The row, always read, but written empty while the Bool member at
// switchOffset is off.
inline SettingDef WriteGated(SettingDef row, size_t switchOffset) {
    row.gate = switchOffset;
    row.gateReads = false;
    return row;
}

// Reads every row's key from the section into the record (defaults for
// missing keys): first the rows whose reading is not gated in table order,
// then the gated rows, each only while its switch is on (else its member is
// cleared). The record
// is not cleared first: callers zero it when the run-time members must start
// at 0.
void LoadSettings(CxIniUtil& ini, const char* section, void* record, std::span<const SettingDef> table);
// Writes every row's key: first those named in writeOrder, in that order,
// then the others in table order (all of them, in table order, when
// writeOrder is empty). A gated row whose switch is off is written empty.
void SaveSettings(CxIniUtil& ini, const char* section, const void* record, std::span<const SettingDef> table,
                  std::span<const char* const> writeOrder = {});
// Sets every row's member to its default.
void DefaultSettings(void* record, std::span<const SettingDef> table);

// The stored text of a secret (Base64 of its sealed form); empty for an
// empty secret or when it cannot be sealed.
std::string EncodeSecret(const std::string& plain);
// The plain secret of a stored text (either form), cut to capacity - 1;
// empty when it does not decode.
std::string DecodeSecret(const std::string& stored, size_t capacity);

// A table that owns the keys of its numbered families.
class SettingTable {
public:
    SettingTable& Add(const SettingDef& row);
    SettingTable& Add(std::initializer_list<SettingDef> rows);
    // count rows "<prefix>1" .. "<prefix><count>" over an array member:
    // element i at offset + i * stride. Text rows default to
    // "<textPrefix><i + 1>" when textPrefix is given, else "".
    SettingTable& Family(const char* prefix, int count, SettingType type, size_t offset, size_t stride,
                         size_t capacity, int32_t defaultInt = 0, const char* textPrefix = nullptr);
    // These keys are written one after the other in the order given, where
    // the first of them (in table order) stands; the other keys keep their
    // table order. Keys not in the table are ignored.
    SettingTable& WriteTogether(std::initializer_list<const char*> keys);
    std::span<const SettingDef> Rows() const { return m_rows; }
    // Every key in the order the keys are written.
    std::vector<const char*> WriteOrder() const;

private:
    std::deque<std::string> m_texts;  // stable storage of the family keys and defaults
    std::vector<SettingDef> m_rows;
    std::vector<std::vector<std::string>> m_together;
};

}  // namespace qb::core

// Row builders: QB_SETTING_BOOL(tagAppSettings, ShowWizard, "ShowWizard", 1).
#define QB_SETTING_BOOL(Rec, member, key, def) \
    ::qb::core::SettingDef{key, ::qb::core::SettingType::Bool, offsetof(Rec, member), sizeof(Rec::member), def, nullptr}
#define QB_SETTING_INT(Rec, member, key, def) \
    ::qb::core::SettingDef{key, ::qb::core::SettingType::Int, offsetof(Rec, member), sizeof(Rec::member), def, nullptr}
#define QB_SETTING_TEXT(Rec, member, key, def) \
    ::qb::core::SettingDef{key, ::qb::core::SettingType::Text, offsetof(Rec, member), sizeof(Rec::member), 0, def}
#define QB_SETTING_SECRET(Rec, member, key) \
    ::qb::core::SettingDef{key, ::qb::core::SettingType::Secret, offsetof(Rec, member), sizeof(Rec::member), 0, ""}
// The row gated by a Bool member of the record:
// QB_GATED(QB_SETTING_TEXT(R, GGEmail, "GGEmail", ""), R, SaveEmail).
#define QB_GATED(row, Rec, switchMember) ::qb::core::Gated(row, offsetof(Rec, switchMember))
// The row always read, written empty while the switch is off:
// QB_WRITE_GATED(QB_SETTING_TEXT(R, LNUserName, "LNUserName", ""), R, LNSaveUser).
#define QB_WRITE_GATED(row, Rec, switchMember) ::qb::core::WriteGated(row, offsetof(Rec, switchMember))
