// Canonical 4.1.x files (as this system writes them: the type codes of the
// field tables, every text field's word 1, category file names made from the
// names, dirty words 0, the row count in reserved block 1), built with the
// test-only byte builder.
#pragma once

#include <string>

#include "tests/palm41/Palm41Bytes.h"

namespace palm41 {

using palmtest::Repeated;

// Each builder returns an ExFile, an in-memory picture of one store, for a path the caller picks,
// and ExFileBytes turns that picture into the bytes a test writes to disk. The path is part of the
// content, so a loaded and saved file compares equal only with a picture built for the same path.
// Rows mix full, sparse and odd values, and the tests look them up by position and exact value.
// Reordering rows or changing a category ID here therefore changes what those tests must expect.
inline ExFile CanonicalAddr(const std::string& path) {
    ExFile f;
    f.tag = kAddrTag;
    f.fileName = path;
    // The reserved blocks start from different values, so blocks swapped with each other would not
    // compare equal. A start of 0x33, for example, gives 33 3a 41 as the first bytes.
    f.reserved1 = Pattern(24, 0x10);
    f.reserved2 = Pattern(11, 0x30);
    // Nine labels, each a text with a 32-bit word. The word 0xFFFFFFFF has to come back as the
    // signed value -1, and empty texts among the filled ones show that positions are kept.
    f.labels = {{"Birthday", 0}, {"Spouse", 7},           {"", 0},         {"Web", 0xFFFFFFFFu}, {"Pager 2", 1},
                {"", 0},         {"Custom 7", 0x12345678}, {"Hobby", 0},     {"Last label", 3}};
    f.reserved3 = Pattern(42, 0x50);
    f.nextID = 130;
    // Slot, ID, dirty word, name and file name. Rows refer to the ID, not the slot: category 5 is
    // "Business" although it sits in slot 1. "A/B.C" shows that both the slash and the dot become
    // underscores in the file name.
    f.categories = {{1, 5, 0, "Business", "Business"}, {2, 6, 0, "Personal", "Personal"}, {3, 7, 0, "A/B.C", "A_B_C"}};
    f.schema = AddrSchema();

    AddrRow a;
    a.h.id = 9001;
    a.h.serial = 4096;
    a.h.fieldIndex = 0;
    a.h.placement = 5;
    a.h.category = 5;
    a.h.field11 = "f11";
    a.first = "John";
    a.last = "Smith";
    a.title = "CEO";
    a.company = "Acme Inc.";
    a.field17 = 17;
    // 300 characters do not fit the single length byte that texts shorter than 255 use, so this
    // row also covers the longer length form.
    a.note = Repeated("Note line. ", 300);
    a.phones[0] = "555-1234";
    a.phones[2] = "555-9999";
    a.phones[6] = "john@example.com";
    a.phoneLabels[6] = 4;
    a.custom[0] = "a";
    a.custom[8] = "nine";
    a.addresses[0] = {0, "1 Main St\r\nSuite 5", "Springfield", "IL", "62701", "USA"};
    a.addresses[1] = {1, "2 Home Rd", "Shelbyville", "", "", ""};
    a.im[0] = "jsmith";
    a.imLabels[0] = 3;
    a.homePage = "http://example.com/";
    a.birthday = 129080608.0 + 12000.0;
    a.field66 = 1;
    a.field67 = 67;
    a.field68 = -68;
    a.field69 = "69";
    a.field72 = "72";

    AddrRow b;
    b.h.id = 9002;
    b.h.serial = 4097;
    b.h.status = 0x02;
    // The index of the row's first field in the whole file: row number times 73 fields, so 0, 73
    // and 146 for the three rows.
    b.h.fieldIndex = 73;
    b.h.category = 6;
    b.h.isPrivate = 1;
    // The short blob form: type, length, two values, then a separately counted data block. Length
    // 2 and data size 3 differ on purpose, so a reader that mixes them up is caught.
    b.h.blobs[0] = Blob(64, 2, 11, 22, "xyz");
    // The long form, where the length is the data size. The explicit 16 is needed because the
    // literal contains zero bytes, which would end it after 8.
    b.h.blobs[1] = LongBlob(65, std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    b.h.blobs[2] = Blob(66, 1, 5, 6, "");
    b.h.blobs[3] = Blob(67, 3, 0xFFFFFFFFu, 0, std::string(300, '\x7F'));
    // 0xFC is a single byte in the Latin-1 code page and not valid UTF-8, so the names must pass
    // through unconverted.
    b.first = "J\xFCrgen";
    b.last = "M\xFCller";
    b.phoneLabels[0] = 7;
    b.phones[0] = "0171 123";
    b.birthday = -1.5;

    AddrRow c;  // mostly empty
    c.h.id = 9003;
    c.h.status = 0x04;
    c.h.fieldIndex = 146;
    c.h.field12 = "f12";
    f.rows = {AddrFields(a), AddrFields(b), AddrFields(c)};
    return f;
}

inline ExFile CanonicalDate(const std::string& path) {
    ExFile f;
    f.tag = kDateTag;
    f.fileName = path;
    f.reserved1 = Pattern(24, 0x20);
    f.reserved2 = Pattern(43, 0x40);
    f.categories = {{1, 1, 0, "Work", "Work"}};
    f.schema = DateSchema();

    auto event = [](int32_t id, int32_t start, const char* text, std::string repeat) {
        DateRow r;
        r.h.id = id;
        r.h.serial = 4096 + id;
        // IDs start at 1 and follow the row order, so ID 3 is row 2 and starts at field 54 of the
        // file.
        r.h.fieldIndex = 27 * (id - 1);
        r.start = start;
        r.end = start + 3600;
        r.description = text;
        r.repeat = std::move(repeat);
        return r;
    };
    DateRow weekly = event(1, 1078646700, "Team meeting", RepeatBytes({{}, 0xFFFF, "CWeekly", 1, 2, 1, 0x749DCEFF, 0, {1}, 0x22}));
    weekly.h.category = 1;
    weekly.alarm = 1;
    weekly.advance = 15;
    weekly.unit = 1;
    weekly.location = "Room 4";
    DateRow single = event(2, 1078700000, "Dentist", palmtest::NoRepeatBytes());
    single.note = "Bring the card";
    single.h.isPrivate = 1;
    single.field16 = 16;
    single.field24 = 24;
    single.field25 = "25";
    single.field26 = "26";
    DateRow monthly = event(3, 1079000000, "Rent", RepeatBytes({{}, 0xFFFF, "CDateOfMonth", 1, 4, 1, 0x749DCEFF, 0, {15}}));
    monthly.untimed = 1;
    // The two exception dates lie one and two days of 86400 seconds after the start 1079100000.
    DateRow daily = event(4, 1079100000, "Walk",
                          RepeatBytes({{1079186400, 1079272800}, 0xFFFF, "CDayName", 1, 1, 2, 1080000000, 0, {3}}));
    DateRow byDay = event(5, 1079200000, "Club", RepeatBytes({{}, 0xFFFF, "CDayOfMonth", 1, 3, 1, 0x749DCEFF, 1, {2, 3}}));
    DateRow yearly = event(6, 1079300000, "Birthday", RepeatBytes({{}, 0xFFFF, "CDateOfYear", 1, 5, 1, 0x749DCEFF, 0, {15, 2}}));
    DateRow yearlyByDay = event(7, 1079400000, "Festival", RepeatBytes({{}, 0xFFFF, "CDayOfYear", 1, 6, 1, 0x749DCEFF, 0, {}}));
    // A class name and a type outside the known rules; the row must still load and be written back
    // unchanged.
    DateRow unknown = event(8, 1079500000, "Unknown rule", RepeatBytes({{}, 0xFFFF, "CFoo", 1, 7, 1, 0x749DCEFF, 0, {}}));
    // Exception dates without any rule are a separate case: they must survive although nothing
    // repeats.
    DateRow exceptionsOnly = event(9, 1079600000, "Cancelled twice", palmtest::NoRepeatBytes({1079686400, 1079772800}));
    exceptionsOnly.h.blobs[0] = Blob(64, 1, 1, 2, "abc");
    // This list fixes the row order, which must match the IDs because the field index is worked
    // out from them.
    for (const DateRow* r : {&weekly, &single, &monthly, &daily, &byDay, &yearly, &yearlyByDay, &unknown, &exceptionsOnly})
        f.rows.push_back(DateFields(*r));
    return f;
}

inline ExFile CanonicalMemo(const std::string& path) {
    ExFile f;
    f.tag = kMemoTag;
    f.fileName = path;
    f.reserved1 = Pattern(24, 0x33);
    f.reserved2 = Pattern(43, 0x66);
    f.nextID = 200;
    // Slot 15 is the last one that loads; slot 16 is refused.
    f.categories = {{1, 3, 0, "Ideas", "Ideas"}, {15, 9, 0, "Last slot", "Last slot"}};
    f.schema = MemoSchema();
    MemoRow a;
    a.h.id = 11;
    a.h.category = 3;
    a.text = "Shopping\r\nMilk\r\nBread";
    MemoRow empty;
    empty.h.id = 12;
    empty.h.serial = 4097;
    empty.h.fieldIndex = 14;
    MemoRow longer;
    longer.h.id = 13;
    longer.h.status = 0x02;
    longer.h.isPrivate = 1;
    longer.h.category = 9;
    longer.text = Repeated("Long memo text. ", 8000);
    f.rows = {MemoFields(a), MemoFields(empty), MemoFields(longer)};
    return f;
}

inline ExFile CanonicalTodo(const std::string& path) {
    ExFile f;
    f.tag = kTodoTag;
    f.fileName = path;
    f.reserved1 = Pattern(24, 0x44);
    f.reserved2 = Pattern(43, 0x77);
    f.categories = {{1, 2, 0, "Home", "Home"}, {4, 9, 0, "Garden", "Garden"}};
    f.schema = TodoSchema();
    TodoRow a;
    a.h.id = 21;
    a.h.category = 2;
    a.description = "Pay bills";
    a.due = 1078700000;
    a.note = "Before Friday";
    a.field18 = 1;
    a.field19 = 1078000000;
    a.alarm = 1;
    a.field21 = 1078100000;
    a.field22 = 22;
    a.field23 = 1078200000;
    a.repeat = RepeatBytes({{}, 0xFFFF, "CDateOfMonth", 1, 4, 1, 0x749DCEFF, 0, {15}});
    TodoRow b;
    b.h.id = 22;
    b.h.category = 9;
    b.description = "Mow the lawn";
    b.completed = 1;
    b.priority = 3;
    b.field21 = -1;
    b.field22 = 7;
    TodoRow c;
    c.h.id = 23;
    c.description = "Water plants";
    c.priority = 5;
    // An exception date, an interval of 2 and a day mask with bits 0 and 6 set, all in one rule.
    c.repeat = RepeatBytes({{1079686400}, 0xFFFF, "CWeekly", 1, 2, 2, 0, 1, {1}, 0x41});
    f.rows = {TodoFields(a), TodoFields(b), TodoFields(c)};
    return f;
}

}  // namespace palm41
