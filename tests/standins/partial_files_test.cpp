// Every reader of a record file, the connectors' and the agents', takes a
// file whole or not at all: its records must end exactly where it ends. A
// count set lower or higher, a text length set shorter and a byte after the
// records each fail the read, and nothing of the file is kept.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/ACT/CxACTAddr.h"
#include "common/ACT/CxACTDate.h"
#include "common/ACT/CxACTNote.h"
#include "common/ACT/CxACTTask.h"
#include "common/ACT/records/CxACTRecords.h"
#include "common/google/CxGCal.h"
#include "common/google/CxGContact.h"
#include "common/google/CxGNote.h"
#include "common/google/CxGTask.h"
#include "common/google/records/CxGRecords.h"
#include "common/lotus/CxLNAddr.h"
#include "common/lotus/CxLNDate.h"
#include "common/lotus/CxLNNote.h"
#include "common/lotus/CxLNTask.h"
#include "common/mapi/CxMAPIAddr.h"
#include "common/mapi/CxMAPIDate.h"
#include "common/mapi/CxMAPINote.h"
#include "common/mapi/CxMAPITask.h"
#include "common/mapi/records/CxMAPIRecords.h"
#include "platform/win/files.h"
#include "standins/agentkit/AgentFiles.h"
#include "standins/agentkit/AgentSession.h"
#include "tests/support/TempDir.h"

namespace {

// A record file of a layout, from the layout's rows: every integer and flag 1,
// every double 2.5, every text "abc".
struct RecordFile {
    // The whole file: the record count, then the fields of each record one after another, with no
    // padding between them.
    std::string bytes;
    // Zero stands for "none yet". It can't be a real position, because the first four bytes hold
    // the count.
    size_t firstText = 0;  // where the first record's first text length lies

    // Writes an integer or flag as 4 bytes, a double as 8 and a text as a 4-byte length plus its 3
    // letters, so 7.
    RecordFile(const qb::agent::Layout& layout, int32_t count) {
        Int(count);
        for (int32_t r = 0; r < count; ++r) {
            for (uint32_t f = 0; f < layout.count; ++f) {
                const qb::agent::FieldDef& d = layout.fields[f];
                // A row of the layout can stand for several values of one type in a row, and each
                // takes its own place in the file.
                for (uint32_t e = 0; e < d.count; ++e) {
                    switch (d.type) {
                    case qb::agent::FieldType::Int:
                    case qb::agent::FieldType::Flag:
                        Int(1);
                        break;
                    case qb::agent::FieldType::Double: {
                        const double v = 2.5;
                        // Copied as the double lies in memory, so its byte order is the machine's,
                        // while Int fixes the order itself.
                        bytes.append(reinterpret_cast<const char*>(&v), 8);
                        break;
                    }
                    case qb::agent::FieldType::Text:
                        if (!firstText) firstText = bytes.size();
                        // The length counts the three letters only; no terminator follows them.
                        Int(3);
                        bytes += "abc";
                        break;
                    }
                }
            }
        }
    }
    // Writes the low byte first: 3 becomes 03 00 00 00. The cast to unsigned keeps the shift well
    // defined for negative values.
    void Int(int32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
    }
};

// One way to spoil a file. make returns a changed copy and leaves the intact file alone, so one
// RecordFile serves all the damages.
struct Damage {
    const char* name;
    std::function<std::string(const RecordFile&)> make;
};

// The count changes replace only the lowest byte, which is enough for a file of two records: 02 00
// 00 00 becomes 01, with a whole record left over, or 03, with one missing.
std::vector<Damage> Damages() {
    return {{"count lowered", [](const RecordFile& f) { return std::string(1, '\x01') + f.bytes.substr(1); }},
            {"count raised", [](const RecordFile& f) { return std::string(1, '\x03') + f.bytes.substr(1); }},
            {"a text length shortened",
             [](const RecordFile& f) {
                 std::string b = f.bytes;
                 // Changes the low byte of the length from 3 to 2. The reader then takes "ab", and
                 // the "c" becomes the first byte of the next value, so what follows is read one
                 // byte too early.
                 b[f.firstText] = '\x02';
                 return b;
             }},
            {"a byte after the records", [](const RecordFile& f) { return f.bytes + "x"; }},
            {"cut in its last record", [](const RecordFile& f) { return f.bytes.substr(0, f.bytes.size() - 1); }}};
}

// One reader: whether it takes the file at path, and how many records it then
// holds.
struct Reader {
    const char* name;
    // Only a reference is held, so the layout must outlive the reader.
    const qb::agent::Layout& layout;
    // Takes the bare file name and the folder apart, because the connectors are given the folder
    // as a setting while the agents' reader wants the full path.
    std::function<bool(const qb::test::TempDir& dir, const std::string& file, uint32_t* count)> read;
};

// Works for a connector class with a static RecLayout and the three calls used below; the calendar
// list has other calls and gets its own entry in the table.
template <class Conn>
Reader ConnectorReader(const char* name) {
    return {name, Conn::RecLayout(), [](const qb::test::TempDir& dir, const std::string& file, uint32_t* count) {
                // A new connector for each read, so records from an earlier file can't show up in
                // the count.
                Conn conn;
                conn.SetTempFilePath(dir.Folder().c_str());
                bool ok = conn.LoadFromFile(file.c_str());
                *count = conn.GetRecCount();
                return ok;
            }};
}

// The lambda is called long after this function has returned. It refers to the layout itself and
// so needs one that lives as long as the reader.
Reader AgentReader(const char* name, const qb::agent::Layout& layout) {
    return {name, layout, [&layout](const qb::test::TempDir& dir, const std::string& file, uint32_t* count) {
                qb::standin::AgentSession session;
                session.Setup(dir.Folder(), "", "", dir.Folder(), "appdebug.log", 0, false);
                std::vector<qb::standin::RecordBuffer> records;
                bool ok = qb::standin::ReadDataFile(session, dir.File(file), layout, &records);
                *count = static_cast<uint32_t>(records.size());
                return ok;
            }};
}

// Each reader first takes the intact file and then meets each damage in turn, in a folder of its
// own.
TEST(PartialRecordFiles, EveryReaderTakesAFileWholeOrNotAtAll) {
    const std::vector<Reader> readers = {
        ConnectorReader<CxMAPIAddrUtil>("MAPI contacts"),
        ConnectorReader<CxMAPIDateUtil>("MAPI calendar"),
        ConnectorReader<CxMAPITaskUtil>("MAPI tasks"),
        ConnectorReader<CxMAPINoteUtil>("MAPI notes"),
        ConnectorReader<CxGAddrUtil>("Google contacts"),
        ConnectorReader<CxGDateUtil>("Google calendar"),
        ConnectorReader<CxGTaskUtil>("Google tasks"),
        ConnectorReader<CxGNoteUtil>("Google notes"),
        {"Google calendar list", qb::google::CalLayout(),
         [](const qb::test::TempDir& dir, const std::string& file, uint32_t* count) {
             // The calendar connector reads a second kind of file, the list of calendars, through
             // its own load and count calls.
             CxGDateUtil conn;
             conn.SetTempFilePath(dir.Folder().c_str());
             bool ok = conn.LoadCalendarsFromFile(file.c_str());
             *count = conn.GetCalendarCount();
             return ok;
         }},
        ConnectorReader<CxACTAddrUtil>("ACT! contacts"),
        ConnectorReader<CxACTDateUtil>("ACT! calendar"),
        ConnectorReader<CxACTTaskUtil>("ACT! tasks"),
        ConnectorReader<CxACTNoteUtil>("ACT! notes"),
        ConnectorReader<CxLNAddrUtil>("Notes contacts"),
        ConnectorReader<CxLNDateUtil>("Notes calendar"),
        ConnectorReader<CxLNTaskUtil>("Notes tasks"),
        ConnectorReader<CxLNNoteUtil>("Notes notebook"),
        AgentReader("MAPI agent contacts", qb::mapi::AddrLayout()),
        AgentReader("MAPI agent calendar", qb::mapi::DateLayout()),
        AgentReader("MAPI agent tasks", qb::mapi::TaskLayout()),
        AgentReader("MAPI agent notes", qb::mapi::NoteLayout()),
        AgentReader("Google agent contacts", qb::google::AddrLayout()),
        AgentReader("Google agent calendar", qb::google::DateLayout()),
        AgentReader("Google agent tasks", qb::google::TaskLayout()),
        AgentReader("Google agent notes", qb::google::NoteLayout()),
        AgentReader("ACT! agent contacts", qb::act::AddrLayout()),
        AgentReader("ACT! agent calendar", qb::act::DateLayout()),
        AgentReader("ACT! agent tasks", qb::act::TaskLayout()),
        AgentReader("ACT! agent notes", qb::act::NoteLayout()),
    };
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name);
        qb::test::TempDir dir;
        // Two records, so that the count can be lowered and still leave one to read.
        const RecordFile good(reader.layout, 2);
        // Without a text in the layout, the shortened length would be written over the record
        // count at position 0.
        ASSERT_NE(good.firstText, 0u);
        ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File("good.dat"), good.bytes));
        uint32_t count = 0;
        // Shows that the builder and the reader agree on the format; otherwise the refusals below
        // could come from a badly built file.
        EXPECT_TRUE(reader.read(dir, "good.dat", &count));
        EXPECT_EQ(count, 2u);
        for (const Damage& damage : Damages()) {
            SCOPED_TRACE(damage.name);
            ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File("damaged.dat"), damage.make(good)));
            // A value no read here can give, so the zero below proves that the reader set the
            // count and holds no records.
            count = 99;
            EXPECT_FALSE(reader.read(dir, "damaged.dat", &count));
            EXPECT_EQ(count, 0u);
        }
    }
}

}  // namespace
