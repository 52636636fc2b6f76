// Test-only byte builder for Palm Desktop .dat files, written from the
// documented layout (little-endian integers, Palm strings, typed fields, the
// old-generation container and the repeat object). It shares no code with
// the readers and writers under test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace palmtest {

// Builds a byte string by appending: each writer returns the builder, so a whole record can be one
// chained expression ending in str(). Wider integers are split into U8 calls, which keeps the
// output little-endian on any host. The row and file functions below turn plain structs into
// encoded fields and join those into a complete file image.
class Bytes {
public:
    Bytes& U8(uint8_t v) {
        m_b.push_back(static_cast<char>(v));
        return *this;
    }
    // Low byte first: U16(0x1234) appends 34 12.
    Bytes& U16(uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
    Bytes& U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    // Negative values keep their two's complement bits, so -2 becomes FE FF FF FF.
    Bytes& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    Bytes& Raw(std::string_view s) {
        m_b.append(s);
        return *this;
    }
    // Length byte below 255, else FF and a 16-bit length; then the bytes.
    Bytes& PStr(std::string_view s) {
        // 254 bytes still take the one-byte prefix FE, while 255 bytes take FF FF 00. The text
        // must not exceed 65535 bytes, the most the 16-bit length can hold.
        if (s.size() < 255) U8(static_cast<uint8_t>(s.size()));
        else U8(0xFF).U16(static_cast<uint16_t>(s.size()));
        return Raw(s);
    }
    // Eight bytes: the tag, then the value. Dates pass tag 3 and flags tag 6 with the same layout.
    Bytes& IntField(int32_t v, uint32_t tag = 1) { return U32(tag).I32(v); }
    // Tag 5, an extra word, then a Palm string: "abc" gives 05 00 00 00, 01 00 00 00, 03 and the
    // three letters, 12 bytes in all.
    Bytes& StrField(std::string_view s, uint32_t word = 1) { return U32(5).U32(word).PStr(s); }
    const std::string& str() const { return m_b; }
    size_t size() const { return m_b.size(); }

private:
    std::string m_b;
};

// A repeat object.
struct Repeat {
    std::vector<uint32_t> exceptions;
    // A value other than 0 and 0xFFFF writes the rule body without schema and class name.
    uint16_t marker = 0xFFFF;  // 0: no repetition
    std::string className;     // with marker 0xFFFF
    uint16_t schema = 1;
    int32_t type = 0;
    int32_t interval = 1;
    int32_t endDate = 0;
    int32_t firstDayOfWeek = 0;
    std::vector<uint32_t> tail;  // the per-type values as uint32 ...
    // An int, so that -1 can mean that no byte is written while a mask of 0 still is.
    int dayMask = -1;            // ... and for weekly rules the mask byte
};

// Declared ahead because NoRepeatBytes calls it before its definition.
inline std::string RepeatBytes(const Repeat& r);

// An object without repetition, with exception dates.
inline std::string NoRepeatBytes(std::vector<uint32_t> exceptions = {}) {
    Repeat r;
    r.exceptions = std::move(exceptions);
    r.marker = 0;
    // Without exceptions this gives 8 bytes: the word 8, a zero count and a zero marker.
    return RepeatBytes(r);
}

inline std::string RepeatBytes(const Repeat& r) {
    Bytes b;
    // The leading 8 is the type code that DateSchema lists for its last field. The exception count
    // is only 16 bits wide.
    b.U32(8).U16(static_cast<uint16_t>(r.exceptions.size()));
    for (uint32_t d : r.exceptions) b.U32(d);
    b.U16(r.marker);
    // The exceptions precede the marker, so an object without repetition still carries them and
    // ends here.
    if (r.marker == 0) return b.str();
    // The class name has a plain 16-bit length, not a Palm string prefix: "CWeekly" starts with 07
    // 00.
    if (r.marker == 0xFFFF) b.U16(r.schema).U16(static_cast<uint16_t>(r.className.size())).Raw(r.className);
    b.I32(r.type).I32(r.interval).I32(r.endDate).I32(r.firstDayOfWeek);
    // No count is written for these values, so a reader must know from the rule how many follow.
    for (uint32_t v : r.tail) b.U32(v);
    if (r.dayMask >= 0) b.U8(static_cast<uint8_t>(r.dayMask));
    return b.str();
}

struct Category {
    uint32_t index;
    uint32_t id;
    uint32_t dirty;
    std::string name;
    std::string fileName;
};

// The schema functions fill this by position, so a reordered member would silently change the
// files they describe.
struct Schema {
    uint32_t resourceID;
    // Written independently of types.size(), so a caller must keep the two in step to describe a
    // consistent file.
    uint32_t fieldsPerRow;
    // Zero-based positions within a row. The defaults fit the row functions below, which put id,
    // status and position first.
    uint32_t idPos = 0;
    uint32_t statusPos = 1;
    uint32_t placementPos = 2;
    std::vector<uint16_t> types;
};

// An old-generation file. Rows hold the encoded fields of each record.
struct OldFile {
    uint32_t tag = 0;
    std::string fileName;
    std::string header;
    uint32_t nextID = 128;
    std::vector<Category> categories;
    Schema schema;
    // Each string is one complete encoded field, tag included, so a test can put malformed bytes
    // or a wrong number of fields into a row.
    std::vector<std::vector<std::string>> rows;
    // 64 bits wide, so that a negative value can mean "count the fields" and every 32-bit count
    // can still be forced.
    int64_t totalOverride = -1;  // the total field count to write instead
};

inline std::string OldFileBytes(const OldFile& f) {
    Bytes b;
    b.U32(f.tag).PStr(f.fileName).PStr(f.header);
    b.U32(f.nextID).U32(static_cast<uint32_t>(f.categories.size()));
    for (const Category& c : f.categories) b.U32(c.index).U32(c.id).U32(c.dirty).PStr(c.name).PStr(c.fileName);
    b.U32(f.schema.resourceID).U32(f.schema.fieldsPerRow).U32(f.schema.idPos).U32(f.schema.statusPos);
    // The type count and the type codes are 16-bit, unlike the 32-bit words before them.
    b.U32(f.schema.placementPos).U16(static_cast<uint16_t>(f.schema.types.size()));
    for (uint16_t t : f.schema.types) b.U16(t);
    // The file stores the number of fields, not of rows: three contact rows of 30 fields give 90.
    size_t total = 0;
    for (const auto& row : f.rows) total += row.size();
    b.U32(f.totalOverride >= 0 ? static_cast<uint32_t>(f.totalOverride) : static_cast<uint32_t>(total));
    // Nothing separates the rows, so their boundaries follow only from fieldsPerRow.
    for (const auto& row : f.rows)
        for (const std::string& field : row) b.Raw(field);
    return b.str();
}

inline std::string Int(int32_t v, uint32_t tag = 1) { return Bytes().IntField(v, tag).str(); }
inline std::string Str(std::string_view s, uint32_t word = 1) { return Bytes().StrField(s, word).str(); }

// The codes follow the order of AddrFields: three integers, four strings, five integer and string
// pairs, six strings, the flag (6) at position 23, the category, four strings and a last integer.
inline Schema AddrSchema() {
    return {74, 30, 0, 1, 2, {1, 1, 1, 5, 5, 5, 5, 1, 5, 1, 5, 1, 5, 1, 5, 1, 5, 5, 5, 5, 5, 5, 5, 6, 1, 5, 5, 5, 5, 1}};
}
inline Schema DateSchema() { return {54, 15, 0, 1, 2, {1, 1, 1, 3, 1, 5, 1, 5, 6, 6, 1, 6, 1, 1, 8}}; }
inline Schema MemoSchema() { return {64, 6, 0, 1, 2, {1, 1, 1, 5, 6, 1}}; }
inline Schema TodoSchema() { return {44, 10, 0, 1, 2, {1, 1, 1, 5, 3, 6, 1, 6, 1, 5}}; }

constexpr uint32_t kAddrTag = 0x41420100;
constexpr uint32_t kDateTag = 0x44420100;
constexpr uint32_t kMemoTag = 0x4D500100;
constexpr uint32_t kTodoTag = 0x54440100;

// One contact row: 30 fields in position order.
struct AddrRow {
    int32_t id = 1;
    uint32_t status = 0;
    int32_t position = 0;
    std::string last, first, title, company;
    int32_t labels[5] = {0, 1, 2, 3, 4};
    std::string phones[5];
    std::string address, city, state, zip, country, note;
    int32_t isPrivate = 0;
    int32_t category = 0;
    std::string custom[4];
    int32_t field29 = 0;
};

// The push order is the file layout: 7 + 10 + 6 + 2 + 4 + 1 = 30 fields, as AddrSchema announces.
inline std::vector<std::string> AddrFields(const AddrRow& r) {
    std::vector<std::string> f = {Int(r.id), Int(static_cast<int32_t>(r.status)), Int(r.position), Str(r.last),
                                  Str(r.first), Str(r.title), Str(r.company)};
    // Labels and phones alternate: label i lands at position 7 + 2i and its phone at 8 + 2i.
    for (int i = 0; i < 5; ++i) {
        f.push_back(Int(r.labels[i]));
        f.push_back(Str(r.phones[i]));
    }
    for (const std::string* s : {&r.address, &r.city, &r.state, &r.zip, &r.country, &r.note}) f.push_back(Str(*s));
    f.push_back(Int(r.isPrivate, 6));
    f.push_back(Int(r.category));
    for (const std::string& c : r.custom) f.push_back(Str(c));
    f.push_back(Int(r.field29));
    return f;
}

struct DateRow {
    int32_t id = 1;
    uint32_t status = 0;
    int32_t position = 0;
    int32_t start = 0, end = 0;
    std::string description;
    int32_t field6 = 0;
    std::string note;
    int32_t untimed = 0, isPrivate = 0, category = 0, alarm = 0, advance = 0, unit = 0;
    // Already encoded bytes, added to the row unchanged. The default keeps the 15th field present
    // in rows that do not repeat.
    std::string repeat = NoRepeatBytes();
};

inline std::vector<std::string> DateFields(const DateRow& r) {
    return {Int(r.id),       Int(static_cast<int32_t>(r.status)),
            Int(r.position), Int(r.start, 3),
            Int(r.end, 3),   Str(r.description),
            Int(r.field6),   Str(r.note),
            Int(r.untimed, 6), Int(r.isPrivate, 6),
            Int(r.category), Int(r.alarm, 6),
            Int(r.advance),  Int(r.unit),
            r.repeat};
}

struct MemoRow {
    int32_t id = 1;
    uint32_t status = 0;
    int32_t position = 0;
    std::string text;
    int32_t isPrivate = 0;
    int32_t category = 0;
};

inline std::vector<std::string> MemoFields(const MemoRow& r) {
    return {Int(r.id), Int(static_cast<int32_t>(r.status)), Int(r.position), Str(r.text), Int(r.isPrivate, 6),
            Int(r.category)};
}

struct TodoRow {
    int32_t id = 1;
    uint32_t status = 0;
    int32_t position = 0;
    std::string description;
    int32_t due = 0, completed = 0, priority = 1, isPrivate = 0, category = 0;
    std::string note;
};

inline std::vector<std::string> TodoFields(const TodoRow& r) {
    return {Int(r.id),           Int(static_cast<int32_t>(r.status)), Int(r.position),  Str(r.description),
            Int(r.due, 3),       Int(r.completed, 6),                 Int(r.priority),  Int(r.isPrivate, 6),
            Int(r.category),     Str(r.note)};
}

}  // namespace palmtest
