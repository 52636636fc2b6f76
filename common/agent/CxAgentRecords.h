// The record layout engine of the agent exchange: how the native records of
// the agent-based connectors (MAPI, Google, ACT!, Lotus Notes) are laid out in
// their data files, read and written.
//
// A data file is an int32 record count n (little-endian) followed by n records,
// each a fixed sequence of fields; no header, magic or terminator. A field is
//   Int     int32, 4 bytes;
//   Double  an 8-byte IEEE double (OLE dates);
//   Text    int32 byte length, then that many ANSI bytes, no NUL;
//   Flag    int32 0 or 1 in the file, one byte in the record (read from the
//           low byte of the int32).
// An array field is its elements one after the other, every element written
// whether used or not.
//
// Each record is described by a layout: one row per field in file order with
// the field's slot in the record, its capacity (text: bytes including the
// NUL), its element count, the PIM property the field carries, and whether
// the connector converts it to and from the common record (the other fields
// belong to the agent: the connector only carries them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

class CxFile;

namespace qb::agent {

enum class FieldType : uint8_t { Int, Double, Text, Flag };

struct FieldDef {
    int32_t nPos;          // position in the file, from 1
    FieldType type;
    uint32_t offset;       // of the slot in the record
    uint32_t capacity;     // of one element: text bytes including the NUL, else the value's size
    const char* property;  // the PIM property carried ("" for the record header)
    bool converted;        // the connector fills it from the common record
    uint32_t count;        // elements (1 for a plain field)
};

struct Layout {
    const char* name;      // "Contacts", "Calendar", "Tasks", "Notes"
    const FieldDef* fields;
    uint32_t count;
    uint32_t recordSize;   // sizeof the record
    uint32_t minBytes;     // bytes of a record whose texts are all empty
};

// The field type of a member's element type.
template <class M>
constexpr FieldType TypeOf() {
    if constexpr (std::is_same_v<M, int32_t>) {
        return FieldType::Int;
    } else if constexpr (std::is_same_v<M, double>) {
        return FieldType::Double;
    } else if constexpr (std::is_same_v<M, uint8_t>) {
        return FieldType::Flag;
    } else {
        static_assert(std::is_array_v<M> && std::is_same_v<std::remove_extent_t<M>, char>, "unknown field type");
        return FieldType::Text;
    }
}

// Bytes a record of these fields takes when its texts are empty.
template <size_t N>
constexpr uint32_t MinBytes(const FieldDef (&fields)[N]) {
    uint32_t total = 0;
    for (const FieldDef& f : fields) total += (f.type == FieldType::Double ? 8u : 4u) * f.count;
    return total;
}

// Whether the rows are numbered 1, 2, 3, ... in order.
template <size_t N>
constexpr bool InFileOrder(const FieldDef (&fields)[N]) {
    for (size_t i = 0; i < N; ++i) {
        if (fields[i].nPos != static_cast<int32_t>(i + 1)) return false;
    }
    return true;
}

// The layout of a record type from its rows (which must be numbered in file
// order).
template <size_t N>
constexpr Layout LayoutOf(const char* name, const FieldDef (&fields)[N], size_t recordSize) {
    return Layout{name, fields, static_cast<uint32_t>(N), static_cast<uint32_t>(recordSize), MinBytes(fields)};
}

// The row of a position (1-based), or null.
const FieldDef* FieldAt(const Layout& layout, int32_t pos);
// The row of a property, or null.
const FieldDef* FieldOf(const Layout& layout, const char* property);

// Record fields from bytes in memory, read by the rules of CxFile: integers
// 32-bit little-endian, doubles 8 bytes, a text a length and its bytes; a
// read past the end fails and stores nothing.
class ByteCursor {
public:
    ByteCursor(const unsigned char* data, size_t size) : m_p(data), m_end(data + size) {}
    bool ReadInt(int32_t* value) {
        if (!value || Remaining() < 4) return false;
        *value = static_cast<int32_t>(static_cast<uint32_t>(m_p[0]) | (static_cast<uint32_t>(m_p[1]) << 8) |
                                      (static_cast<uint32_t>(m_p[2]) << 16) | (static_cast<uint32_t>(m_p[3]) << 24));
        m_p += 4;
        return true;
    }
    bool ReadDouble(double* value);
    // As CxFile::ReadString: the first capacity - 1 bytes of a text with a
    // NUL, the rest skipped; a length of 0 or less stores nothing.
    bool ReadString(char* buffer, uint32_t capacity, int32_t* length);
    uint64_t Remaining() const { return static_cast<uint64_t>(m_end - m_p); }

private:
    const unsigned char* m_p;
    const unsigned char* m_end;
};

// Reads the record count: false when it cannot be read, is negative, or is
// more than the rest of the file can hold.
bool ReadRecordCount(CxFile& file, const Layout& layout, int32_t* count);
bool ReadRecordCount(ByteCursor& bytes, const Layout& layout, int32_t* count);
// Reads one record into rec (which the caller has zeroed). A text longer
// than its slot keeps its first capacity - 1 bytes. False when a field is
// cut short by the end of the file or a length is negative.
bool ReadRecord(CxFile& file, const Layout& layout, void* rec);
bool ReadRecord(ByteCursor& bytes, const Layout& layout, void* rec);
// Appends one record's bytes to out.
void AppendRecord(std::string& out, const Layout& layout, const void* rec);
// Writes one record (with one write); false when the write fails.
bool WriteRecord(CxFile& file, const Layout& layout, const void* rec);
// Appends the int32 record count to out.
void AppendCount(std::string& out, int32_t count);

}  // namespace qb::agent

// One row of a layout table: the member's type, slot and capacity come from
// the record itself.
#define QB_AGENT_FIELD(pos, Rec, member, property, converted)                                                  \
    ::qb::agent::FieldDef {                                                                                    \
        pos, ::qb::agent::TypeOf<std::remove_cv_t<decltype(Rec::member)>>(),                                  \
            static_cast<uint32_t>(offsetof(Rec, member)), static_cast<uint32_t>(sizeof(Rec::member)), property, \
            converted, 1u                                                                                      \
    }

// One row for an array member (int32_t[5], char[5][64], double[5]).
#define QB_AGENT_ARRAY(pos, Rec, member, property, converted)                                                  \
    ::qb::agent::FieldDef {                                                                                    \
        pos, ::qb::agent::TypeOf<std::remove_cv_t<std::remove_extent_t<decltype(Rec::member)>>>(),            \
            static_cast<uint32_t>(offsetof(Rec, member)),                                                      \
            static_cast<uint32_t>(sizeof(std::remove_extent_t<decltype(Rec::member)>)), property, converted,   \
            static_cast<uint32_t>(std::extent_v<decltype(Rec::member)>)                                        \
    }
