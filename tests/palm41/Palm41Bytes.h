// Test-only byte builder for Palm Desktop 4.1.x .dat files, written from the
// documented layout (magic, version tag, reserved blocks, description,
// contact labels, categories, schema, rows of typed fields). It shares no
// code with the stores under test; the Palm strings, typed fields and repeat
// objects come from the builder of the old generation's tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/palm/PalmFixtures.h"

namespace palm41 {

using palmtest::Bytes;
using palmtest::Category;
using palmtest::Int;
using palmtest::Repeat;
using palmtest::RepeatBytes;
using palmtest::Str;

// Written after the magic to tell the four kinds of store apart. ExFileBytes also compares against
// kAddrTag to decide whether the contact labels are written.
constexpr uint32_t kAddrTag = 0x41420200;
constexpr uint32_t kDateTag = 0x44420200;
constexpr uint32_t kMemoTag = 0x4D500200;
constexpr uint32_t kTodoTag = 0x54440200;

// A blob field: type, length; lengths 1 to 3 carry two values, a size and
// that many bytes; from 4 on, length bytes follow.
inline std::string Blob(uint32_t type, uint32_t length = 0, uint32_t v1 = 0, uint32_t v2 = 0,
                        const std::string& data = {}) {
    // Blob(64) gives just eight bytes, type and length 0. For lengths 1 to 3 the size is taken
    // from data, but from 4 on length is written as given, so the caller must pass the real number
    // of bytes.
    Bytes b;
    b.U32(type).U32(length);
    if (length == 0) return b.str();
    if (length < 4) b.U32(v1).U32(v2).U32(static_cast<uint32_t>(data.size()));
    return b.Raw(data).str();
}
// A blob of the long form: its bytes follow the length directly.
inline std::string LongBlob(uint32_t type, const std::string& data) {
    // The data must have at least 4 bytes: a length of 1 to 3 would announce the other form, with
    // its two values and size.
    return Bytes().U32(type).U32(static_cast<uint32_t>(data.size())).Raw(data).str();
}
inline std::string QWord(double v, uint32_t tag = 68) {
    // The double is copied bit for bit, in the byte order of the machine running the test.
    std::string raw(8, '\0');
    std::memcpy(raw.data(), &v, 8);
    return Bytes().U32(tag).Raw(raw).str();
}

// Describes the columns of a row. The three positions are zero-based indexes into the row and
// match where HeaderFields puts id, status and placement. fieldsPerRow is stored apart from types,
// so the two must be kept in step by hand.
struct ExSchema {
    uint32_t resourceID;
    uint32_t fieldsPerRow;
    uint32_t idPos = 0;
    uint32_t statusPos = 2;
    uint32_t placementPos = 4;
    std::vector<uint16_t> types;
};

// Common start of all four schemas: 13 types for the fields that HeaderFields produces, in the
// same order.
inline std::vector<uint16_t> HeaderTypes() { return {1, 1, 1, 1, 1, 1, 6, 64, 65, 66, 67, 5, 5}; }

inline ExSchema AddrSchema() {
    // The numbers at the right are field positions. They continue from the 13 header types (0 to
    // 12) and end at 72, which gives the 73 fields per row returned below. AddrFields must push
    // its values in this same order.
    std::vector<uint16_t> t = HeaderTypes();
    auto add = [&t](std::initializer_list<uint16_t> more) { t.insert(t.end(), more); };
    add({5, 5, 5, 5, 1});                    // 13 .. 17
    add({5, 5, 5, 5, 5, 5, 5, 5});           // 18 .. 25
    add({1, 1, 1, 1, 1, 1, 1});              // 26 .. 32
    add({5, 5, 5, 5, 5, 5, 5, 5, 5});        // 33 .. 41
    // Three addresses of six fields each, a label and five texts: 42 to 47, 48 to 53 and 54 to 59.
    for (int i = 0; i < 3; ++i) add({1, 5, 5, 5, 5, 5});  // 42 .. 59
    add({5, 5, 1, 1, 5, 68, 6, 1, 1, 5, 5, 5, 5});  // 60 .. 72
    return {74, 73, 0, 2, 4, t};
}
inline ExSchema DateSchema() {
    std::vector<uint16_t> t = HeaderTypes();
    // 13 header types and these 14 make 27. Type 8 at position 22 is the repeat object.
    t.insert(t.end(), {3, 3, 5, 1, 5, 6, 6, 1, 1, 8, 5, 1, 5, 5});
    return {54, 27, 0, 2, 4, t};
}
inline ExSchema MemoSchema() {
    std::vector<uint16_t> t = HeaderTypes();
    t.push_back(5);
    return {64, 14, 0, 2, 4, t};
}
inline ExSchema TodoSchema() {
    std::vector<uint16_t> t = HeaderTypes();
    // 13 header types and these 12 make 25, with the repeat object last, at position 24.
    t.insert(t.end(), {5, 3, 6, 1, 5, 6, 3, 6, 3, 1, 3, 8});
    return {44, 25, 0, 2, 4, t};
}

// A 4.1.x file. Rows hold the encoded fields of each record.
struct ExFile {
    std::string prefix = std::string("\xBE\xBA\xFE\xCA\x0F", 5);
    std::string magic = "PalmSG Database00RV";
    uint32_t tag = 0;
    std::string reserved1 = std::string(24, '\0');
    // Switch this off to write reserved1 exactly as given.
    bool rowCountInReserved1 = true;  // bytes 12 and 13 from the rows
    std::string fileName;
    std::string reserved2;
    std::vector<std::pair<std::string, uint32_t>> labels;  // contacts: nine
    std::string reserved3;                                  // contacts: 42 bytes
    uint32_t nextID = 128;
    std::vector<Category> categories;
    // resourceID and fieldsPerRow have no initial value of their own, so assign one of the schemas
    // above before building the file.
    ExSchema schema;
    std::vector<std::vector<std::string>> rows;
    // Being 64 bits wide, it can use -1 for "not set" and still carry any unsigned 32-bit total,
    // for instance a wrong one.
    int64_t totalOverride = -1;  // the total field count to write instead
};

inline std::string ExFileBytes(const ExFile& f) {
    Bytes b;
    b.Raw(f.prefix).Raw(f.magic).U32(f.tag);
    std::string r1 = f.reserved1;
    if (f.rowCountInReserved1 && r1.size() == 24) {
        // The row count is split into a low byte and a high byte raised by 16: 3 rows give 3 and
        // 16, 300 rows give 44 and 17. A block of any size but 24 is left alone.
        r1[12] = static_cast<char>(f.rows.size() % 256);
        r1[13] = static_cast<char>(f.rows.size() / 256 + 16);
    }
    b.Raw(r1).PStr(f.fileName).Raw(f.reserved2);
    // Labels and the third reserved block exist only in contact files; for other tags both members
    // are ignored even if filled.
    if (f.tag == kAddrTag) {
        for (const auto& [text, word] : f.labels) b.PStr(text).U32(word);
        b.Raw(f.reserved3);
    }
    b.U32(f.nextID).U32(static_cast<uint32_t>(f.categories.size()));
    for (const Category& c : f.categories) b.U32(c.index).U32(c.id).U32(c.dirty).PStr(c.name).PStr(c.fileName);
    b.U32(f.schema.resourceID).U32(f.schema.fieldsPerRow).U32(f.schema.idPos).U32(f.schema.statusPos);
    // The number of types and each type take 16 bits, unlike the 32-bit values around them.
    b.U32(f.schema.placementPos).U16(static_cast<uint16_t>(f.schema.types.size()));
    for (uint16_t t : f.schema.types) b.U16(t);
    // The total counts fields, not rows: two contact rows of 73 fields give 146.
    size_t total = 0;
    for (const auto& row : f.rows) total += row.size();
    b.U32(f.totalOverride >= 0 ? static_cast<uint32_t>(f.totalOverride) : static_cast<uint32_t>(total));
    // Rows follow one another with no separator or length, so a row with a missing or extra field
    // shifts all that come after it.
    for (const auto& row : f.rows)
        for (const std::string& field : row) b.Raw(field);
    return b.str();
}

// Bytes 0, 1, 2, ... of a reserved block.
inline std::string Pattern(size_t size, uint8_t start) {
    std::string s(size, '\0');
    // Values rise by 7 and wrap at 256: a start of 10 gives 10, 17, 24, and index 36 gives 262,
    // stored as 6. A misplaced or shifted block therefore shows up in a comparison.
    for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>(start + i * 7);
    return s;
}

// The 13 fields every row starts with.
struct RowHeader {
    int32_t id = 0;
    int32_t serial = 0;
    int32_t status = 0;
    int32_t fieldIndex = 0;
    int32_t placement = 0x7FFFFFFF;
    int32_t category = 0;
    int32_t isPrivate = 0;
    // Held already encoded, unlike the plain texts below, so a test can put in either blob form.
    // The defaults are empty blobs of eight bytes.
    std::string blobs[4] = {Blob(64), Blob(65), Blob(66), Blob(67)};
    std::string field11, field12;
};

// Encodes the header in file order. The order is fixed by the schemas: id at 0, status at 2,
// placement at 4, the blobs at 7 to 10 and the two texts at 11 and 12.
inline std::vector<std::string> HeaderFields(const RowHeader& h) {
    return {Int(h.id),      Int(h.serial),    Int(h.status), Int(h.fieldIndex), Int(h.placement),
            Int(h.category), Int(h.isPrivate), h.blobs[0],    h.blobs[1],        h.blobs[2],
            h.blobs[3],      Str(h.field11),   Str(h.field12)};
}

struct AddrAddress {
    int32_t label = 0;
    std::string street, city, state, zip, country;
};

struct AddrRow {
    RowHeader h;
    std::string first, last, title, company;
    int32_t field17 = 0;
    std::string note;
    std::string phones[7];
    int32_t phoneLabels[7] = {0, 1, 2, 3, 4, 5, 6};
    std::string custom[9];
    // Each address starts with its own label, 0 to 2, and empty texts, so an untouched row still
    // yields all 18 address fields.
    AddrAddress addresses[3] = {{0, "", "", "", "", ""}, {1, "", "", "", "", ""}, {2, "", "", "", "", ""}};
    std::string im[2];
    int32_t imLabels[2] = {0, 0};
    std::string homePage;
    double birthday = 0;
    int32_t field66 = 0, field67 = 0, field68 = 0;
    std::string field69, field70, field71, field72;
};

// Adds 60 fields to the 13 of the header. Empty values are encoded too, never left out, because a
// field is known only by its position.
inline std::vector<std::string> AddrFields(const AddrRow& r) {
    std::vector<std::string> f = HeaderFields(r.h);
    for (const std::string* s : {&r.first, &r.last, &r.title, &r.company}) f.push_back(Str(*s));
    f.push_back(Int(r.field17));
    f.push_back(Str(r.note));
    for (const std::string& p : r.phones) f.push_back(Str(p));
    for (int32_t l : r.phoneLabels) f.push_back(Int(l));
    for (const std::string& c : r.custom) f.push_back(Str(c));
    for (const AddrAddress& a : r.addresses) {
        f.push_back(Int(a.label));
        for (const std::string* s : {&a.street, &a.city, &a.state, &a.zip, &a.country}) f.push_back(Str(*s));
    }
    for (const std::string& s : r.im) f.push_back(Str(s));
    for (int32_t l : r.imLabels) f.push_back(Int(l));
    f.push_back(Str(r.homePage));
    f.push_back(QWord(r.birthday));
    // The second argument replaces the default field type; it has to agree with the 6 at this
    // position in AddrSchema.
    f.push_back(Int(r.field66, 6));
    f.push_back(Int(r.field67));
    f.push_back(Int(r.field68));
    for (const std::string* s : {&r.field69, &r.field70, &r.field71, &r.field72}) f.push_back(Str(*s));
    return f;
}

struct DateRow {
    RowHeader h;
    int32_t start = 0, end = 0;
    std::string description;
    int32_t field16 = 0;
    std::string note;
    int32_t untimed = 0, alarm = 0, advance = 0, unit = 0;
    // Already encoded, so DateFields inserts it as it is. Assign the result of RepeatBytes to give
    // the event a rule.
    std::string repeat = palmtest::NoRepeatBytes();
    std::string location;
    int32_t field24 = 0;
    std::string field25, field26;
};

inline std::vector<std::string> DateFields(const DateRow& r) {
    std::vector<std::string> f = HeaderFields(r.h);
    // Start and end carry field type 3 and the two flags type 6, as listed in DateSchema; a change
    // here needs the same change there.
    std::vector<std::string> rest = {Int(r.start, 3),    Int(r.end, 3),   Str(r.description), Int(r.field16),
                                     Str(r.note),        Int(r.untimed, 6), Int(r.alarm, 6),  Int(r.advance),
                                     Int(r.unit),        r.repeat,        Str(r.location),    Int(r.field24),
                                     Str(r.field25),     Str(r.field26)};
    f.insert(f.end(), rest.begin(), rest.end());
    return f;
}

struct MemoRow {
    RowHeader h;
    std::string text;
};

// The text is the single field after the header, at position 13.
inline std::vector<std::string> MemoFields(const MemoRow& r) {
    std::vector<std::string> f = HeaderFields(r.h);
    f.push_back(Str(r.text));
    return f;
}

struct TodoRow {
    RowHeader h;
    std::string description;
    int32_t due = 0, completed = 0, priority = 1;
    std::string note;
    int32_t field18 = 0, field19 = 0, alarm = 0, field21 = 0, field22 = 0, field23 = 0;
    std::string repeat = palmtest::NoRepeatBytes();
};

inline std::vector<std::string> TodoFields(const TodoRow& r) {
    std::vector<std::string> f = HeaderFields(r.h);
    std::vector<std::string> rest = {Str(r.description), Int(r.due, 3),     Int(r.completed, 6), Int(r.priority),
                                     Str(r.note),        Int(r.field18, 6), Int(r.field19, 3),   Int(r.alarm, 6),
                                     Int(r.field21, 3),  Int(r.field22),    Int(r.field23, 3),   r.repeat};
    f.insert(f.end(), rest.begin(), rest.end());
    return f;
}

}  // namespace palm41
