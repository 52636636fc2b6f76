// Canonical old-generation files (as this system writes them: every text
// field's word 1, the integer type codes of the field tables, category file
// names made from the names, dirty words 0), built with the test-only byte
// builder, and a few helpers for the Palm tests.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>

#include "common/misc/CxDebugUtil.h"
#include "platform/win/files.h"
#include "tests/palm/PalmBytes.h"
#include "tests/support/TempDir.h"

namespace palmtest {

// Appends whole patterns until the size is reached, then cuts the surplus: 11 characters for size
// 300 grow to 308 and are cut to 300. The pattern must not be empty unless size is 0, or the loop
// would not end.
inline std::string Repeated(std::string_view pattern, size_t size) {
    std::string s;
    while (s.size() < size) s.append(pattern);
    s.resize(size);
    return s;
}

inline OldFile CanonicalAddr(const std::string& path) {
    OldFile f;
    f.tag = kAddrTag;
    f.fileName = path;
    f.header = "Birthday\nSpouse\nWeb\nPager 2\n";
    f.nextID = 130;
    // Each entry is index, id, dirty word, name and file name. Rows refer to the id, not the
    // index: category 5 below is "Business" in slot 1. The third name shows characters that the
    // file name replaces by underscores.
    f.categories = {{1, 5, 0, "Business", "Business"}, {2, 6, 0, "Personal", "Personal"}, {3, 7, 0, "A/B.C", "A_B_C"}};
    f.schema = AddrSchema();
    AddrRow a;
    a.id = 101;
    a.last = "Smith";
    a.first = "John";
    a.title = "CEO";
    a.company = "Acme Inc.";
    // Phones 1 and 3 stay empty, so a reader that skips empty strings would shift the later
    // numbers.
    a.phones[0] = "555-1234";
    a.phones[2] = "555-9999";
    a.phones[4] = "john@example.com";
    a.address = "1 Main St\r\nSuite 5";
    a.city = "Springfield";
    a.state = "IL";
    a.zip = "62701";
    a.country = "USA";
    // 300 bytes are past the one-byte length, so the note is stored with the prefix FF 2C 01.
    a.note = Repeated("Note line. ", 300);
    a.category = 5;
    a.custom[0] = "a";
    a.custom[2] = "c";
    a.field29 = 7;
    AddrRow b;
    b.id = 102;
    b.status = 0x02;
    b.position = 1;
    // A hex escape takes in every hex digit after it. The letters l and r are none, so each escape
    // here stays the single byte FC.
    b.last = "M\xFCller";
    b.first = "J\xFCrgen";
    // Labels that differ from their own index show whether label and phone stay paired. The fifth
    // keeps its default 4.
    b.labels[0] = 7;
    b.labels[1] = 1;
    b.labels[2] = 5;
    b.labels[3] = 6;
    b.phones[0] = "0171 123";
    b.isPrivate = 1;
    b.category = 6;
    // Everything but id, status and position keeps its default, which covers a row of empty
    // strings.
    AddrRow c;
    c.id = 103;
    c.status = 0x04;
    c.position = 2;
    f.rows = {AddrFields(a), AddrFields(b), AddrFields(c)};
    return f;
}

// Nine appointments: one without repetition, one without times, and seven with different rule
// classes. Each rule is given by position in the order of the Repeat members.
inline OldFile CanonicalDate(const std::string& path) {
    OldFile f;
    f.tag = kDateTag;
    f.fileName = path;
    f.header = "datebook header";
    f.categories = {{1, 1, 0, "Work", "Work"}};
    f.schema = DateSchema();

    DateRow weekly;
    weekly.id = 1;
    weekly.start = 1078646700;  // 2004-03-07 09:05 in Berlin
    // 7200 seconds after the start, a two-hour appointment.
    weekly.end = 1078653900;
    weekly.description = "Team meeting";
    weekly.category = 1;
    weekly.alarm = 1;
    weekly.advance = 15;
    // Type 2, interval 1, one tail value and the mask byte 0x22, the only mask in this file. The
    // object takes 40 bytes: 8 up to the marker, 11 for schema and name, 16 for the four integers,
    // 4 for the tail and 1 for the mask.
    weekly.repeat = RepeatBytes({{}, 0xFFFF, "CWeekly", 1, 2, 1, 0x749DCEFF, 0, {1}, 0x22});

    DateRow single;
    single.id = 2;
    single.start = 1078700000;
    single.end = 1078703600;
    single.description = "Dentist";
    single.note = "Bring the card";
    single.isPrivate = 1;

    DateRow monthly;
    monthly.id = 3;
    monthly.start = 1079000000;
    monthly.end = 1079000000;
    monthly.description = "Rent";
    monthly.untimed = 1;
    // The omitted last member leaves dayMask at -1, so the object ends after the tail value 15.
    monthly.repeat = RepeatBytes({{}, 0xFFFF, "CDateOfMonth", 1, 4, 1, 0x749DCEFF, 0, {15}});

    DateRow daily;
    daily.id = 4;
    daily.start = 1079100000;
    daily.end = 1079103600;
    daily.description = "Walk";
    // The two exceptions are the start plus one and two days of 86400 seconds: 1079100000 + 86400
    // = 1079186400. This is also the one rule here with a different end date.
    daily.repeat = RepeatBytes({{1079186400, 1079272800}, 0xFFFF, "CDayName", 1, 1, 2, 1080000000, 0, {3}});

    DateRow untimedRow;
    untimedRow.id = 5;
    // Both times are stored as FF FF FF FF, the case of an entry without a time.
    untimedRow.start = -1;
    untimedRow.end = -1;
    untimedRow.description = "No time";

    DateRow monthlyByDay;
    monthlyByDay.id = 6;
    monthlyByDay.start = 1079200000;
    monthlyByDay.end = 1079203600;
    monthlyByDay.description = "Club";
    monthlyByDay.repeat = RepeatBytes({{}, 0xFFFF, "CDayOfMonth", 1, 3, 1, 0x749DCEFF, 1, {2, 3}});

    DateRow yearly;
    yearly.id = 7;
    yearly.start = 1079300000;
    yearly.end = 1079300000;
    yearly.description = "Birthday";
    yearly.untimed = 1;
    yearly.repeat = RepeatBytes({{}, 0xFFFF, "CDateOfYear", 1, 5, 1, 0x749DCEFF, 0, {15, 2}});

    DateRow yearlyByDay;
    yearlyByDay.id = 8;
    yearlyByDay.start = 1079400000;
    yearlyByDay.end = 1079400000;
    yearlyByDay.description = "Festival";
    // With an empty tail the object ends right after its four integers.
    yearlyByDay.repeat = RepeatBytes({{}, 0xFFFF, "CDayOfYear", 1, 6, 1, 0x749DCEFF, 0, {}});

    DateRow unknown;
    unknown.id = 9;
    unknown.start = 1079500000;
    unknown.end = 1079503600;
    unknown.description = "Unknown rule";
    // The class name and type 7 occur in no other row, but the layout is complete, so the row
    // tests an unknown rule and not damaged data.
    unknown.repeat = RepeatBytes({{}, 0xFFFF, "CFoo", 1, 7, 1, 0x749DCEFF, 0, {}});

    // The list order is the row order in the file and follows the ids 1 to 9.
    for (const DateRow* r :
         {&weekly, &single, &monthly, &daily, &untimedRow, &monthlyByDay, &yearly, &yearlyByDay, &unknown})
        f.rows.push_back(DateFields(*r));
    return f;
}

// The header is left empty, so it is stored as a single zero length byte.
inline OldFile CanonicalMemo(const std::string& path) {
    OldFile f;
    f.tag = kMemoTag;
    f.fileName = path;
    f.categories = {{1, 3, 0, "Ideas", "Ideas"}};
    f.schema = MemoSchema();
    MemoRow a{11, 0, 0, "Shopping\r\nMilk\r\nBread", 0, 3};
    MemoRow deleted{12, 0x04, 1, "Deleted memo", 0, 0};
    MemoRow archived{13, 0x80, 2, "Archived memo", 1, 0};
    // 625 copies of the 16-character pattern give exactly 10000 bytes, stored with the prefix FF
    // 10 27.
    MemoRow changed{14, 0x02, 3, Repeated("Long memo text. ", 10000), 0, 3};
    f.rows = {MemoFields(a), MemoFields(deleted), MemoFields(archived), MemoFields(changed)};
    return f;
}

inline OldFile CanonicalTodo(const std::string& path) {
    OldFile f;
    f.tag = kTodoTag;
    f.fileName = path;
    f.header = "todo header";
    // The slots 1 and 4 leave a gap, and the ids 2 and 9 differ from them, so mixing up index and
    // id shows.
    f.categories = {{1, 2, 0, "Home", "Home"}, {4, 9, 0, "Garden", "Garden"}};
    f.schema = TodoSchema();
    TodoRow a{21, 0, 0, "Pay bills", 1078700000, 0, 1, 0, 2, "Before Friday"};
    // A due value of 0 and an empty note, next to rows that have both.
    TodoRow b{22, 0, 1, "Mow the lawn", 0, 1, 3, 1, 9, ""};
    TodoRow c{23, 0x80, 2, "Old task", 1000000000, 1, 5, 0, 0, "archived"};
    f.rows = {TodoFields(a), TodoFields(b), TodoFields(c)};
    return f;
}

inline bool WriteFile(const std::string& path, const std::string& bytes) {
    // A new file rather than a truncated one: the file system flushes files
    // that are truncated and written again, which makes loops of writes slow.
    std::remove(path.c_str());
    // Binary mode keeps line feeds and other bytes as they are; text mode on Windows would expand
    // each LF to CR LF. If the open fails, the write does nothing and the function returns false.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Callers get only the text, with no separate sign of a failed read.
inline std::string ReadFile(const std::string& path) {
    std::string s;
    qb::fs::ReadWholeFile(path, &s);
    return s;
}

// Sends the debug log to a temporary folder at full level for one test.
class LogCapture {
public:
    // The old path, level and switch are saved before any of them changes, because the log object
    // is shared and the destructor has to put them back.
    LogCapture() {
        CxDebugUtil& log = GetDebugUtil();
        m_oldPath = log.GetDebugPath();
        m_oldLevel = log.GetDebugLevel();
        m_oldEnabled = log.IsEnabled();
        log.SetDebugPath(m_dir.Folder().c_str());
        log.SetDebugLevel(3);
        log.EnableDebug(true);
    }
    // Runs before the members are destroyed, so the log already points away from the temporary
    // folder when that folder object goes.
    ~LogCapture() {
        CxDebugUtil& log = GetDebugUtil();
        log.SetDebugPath(m_oldPath.c_str());
        log.SetDebugLevel(m_oldLevel);
        log.EnableDebug(m_oldEnabled);
    }
    // Reads the file again on each call, so a test sees what has been logged up to that moment.
    std::string Text() const { return ReadFile(m_dir.File("appdebug.log")); }
    bool Contains(const std::string& text) const { return Text().find(text) != std::string::npos; }

private:
    qb::test::TempDir m_dir;
    std::string m_oldPath;
    int m_oldLevel;
    bool m_oldEnabled;
};

}  // namespace palmtest
