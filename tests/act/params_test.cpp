// The ACT! parameter files: keys, order and values of each data type, the
// exchange file names, the runner's times and the stop request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ACT/CxACTAddr.h"
#include "common/ACT/CxACTDate.h"
#include "common/ACT/CxACTNote.h"
#include "common/ACT/CxACTTask.h"
#include "platform/win/files.h"
#include "tests/support/AgentChecks.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/TempDir.h"

namespace {

using qb::test::Bytes;

// A connector whose operation a test sets.
template <class Conn>
class Probe : public Conn {
public:
    // The base depends on the template parameter, so the inherited member has to be named through
    // this->; a plain m_nOperation would not be looked up there.
    void SetOperation(int32_t op) { this->m_nOperation = op; }
};

template <class Conn>
std::string ParamFile(const Conn& conn, const qb::test::TempDir& dir) {
    return qb::test::ParamFileBytes<CxACTParamParser>(conn, dir);
}

// Appends one expected entry to the golden bytes. The helper supplies the type and the length, so
// a test names just the key and the text.
Bytes& Entry(Bytes& b, int32_t key, const std::string& text) { return qb::test::TextEntry(b, key, text); }

// Builds the whole expected file by hand and compares it with what the connector writes, so a
// changed key, order, default or length shows up as a byte difference.
TEST(ACTParams, ContactsLoadFileByteForByte) {
    qb::test::TempDir dir;
    Probe<CxACTAddrUtil> conn;
    conn.SetDatabaseName("/home/alex/Documents/ACT/ACT for Windows/Databases/Quellbright.pad");
    conn.SetUserName("Alex Morgan");
    conn.SetPassword("s3cret");
    conn.SetTempFilePath("/data/torvane/Quellbright_OL_ACT/");
    conn.SetOperation(1);
    Bytes golden;
    // The count stands in front of the entries and has to match the number of Entry calls below.
    // Contacts have no opportunity switches, so keys 1008 and 1009 are absent and 12 remain.
    golden.I32(12);
    Entry(golden, 1000, "/home/alex/Documents/ACT/ACT for Windows/Databases/Quellbright.pad");
    Entry(golden, 1001, "Alex Morgan");
    Entry(golden, 1002, "s3cret");
    Entry(golden, 1003, "ACTAddr.dat");
    Entry(golden, 1004, "/data/torvane/Quellbright_OL_ACT/");
    Entry(golden, 1005, "1");
    Entry(golden, 1006, "ACTAddrErr.dat");
    Entry(golden, 1007, "ACTAddrStatus.dat");
    Entry(golden, 1012, "");  // no log folder set
    Entry(golden, 1013, "appdebug.log");
    // Debug level and debug switch were not set above, so these two entries hold the defaults:
    // level 3 and off.
    Entry(golden, 1014, "3");
    Entry(golden, 1015, "0");
    // Integers are stored low byte first: 12 entries give 0C 00 00 00. The length 0x42 is 66,
    // exactly the characters of the database path, with no terminator counted.
    EXPECT_EQ(ParamFile(conn, dir), golden.str());
    // The first entry in raw bytes: key 1000 (E8 03), type 8, length 66.
    EXPECT_EQ(ParamFile(conn, dir).substr(0, 16),
              Bytes().Hex("0C 00 00 00 E8 03 00 00 08 00 00 00 42 00 00 00").str());
}

TEST(ACTParams, TasksLoadWithOpportunitiesByteForByte) {
    qb::test::TempDir dir;
    Probe<CxACTTaskUtil> conn;
    conn.SetDatabaseName("C:\\ACT\\Demo.pad");
    conn.SetUserName("Alex Morgan");
    conn.SetPassword("s3cret");
    conn.SetTempFilePath("/w/");
    conn.SetDebugPath("/w/log/");
    conn.SetDebugLevel(2);
    conn.EnableDebug(true);
    conn.EnableOpportunities(true);
    conn.EnableOppNotes(true);
    conn.SetOperation(1);
    Bytes golden;
    // The 12 entries that contacts send plus the two switches 1008 and 1009, which sit between the
    // status file and the log folder.
    golden.I32(14);
    Entry(golden, 1000, "C:\\ACT\\Demo.pad");
    Entry(golden, 1001, "Alex Morgan");
    Entry(golden, 1002, "s3cret");
    Entry(golden, 1003, "ACTTask.dat");
    Entry(golden, 1004, "/w/");
    Entry(golden, 1005, "1");
    Entry(golden, 1006, "ACTTaskErr.dat");
    Entry(golden, 1007, "ACTTaskStatus.dat");
    Entry(golden, 1008, "1");
    Entry(golden, 1009, "1");
    Entry(golden, 1012, "/w/log/");
    Entry(golden, 1013, "appdebug.log");
    Entry(golden, 1014, "2");
    Entry(golden, 1015, "1");
    EXPECT_EQ(ParamFile(conn, dir), golden.str());
}

// A reader that walks the entries in sequence depends on their order, so position is checked as
// well as presence. Only the task list holds 1008 and 1009, and it holds them even while both
// switches are off.
TEST(ACTParams, KeyOrderOfEveryDataTypeAndTheOpportunitySwitches) {
    const std::vector<int32_t> plain = {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1012, 1013, 1014, 1015};
    const std::vector<int32_t> tasks = {1000, 1001, 1002, 1003, 1004, 1005, 1006,
                                        1007, 1008, 1009, 1012, 1013, 1014, 1015};
    struct Case {
        // BuildParams is called through the common base, yet the task connector must still add its
        // two extra keys.
        const CxACTBaseUtil* conn;
        std::vector<int32_t> keys;
        const char* data;
    };
    Probe<CxACTAddrUtil> addr;
    Probe<CxACTDateUtil> date;
    Probe<CxACTTaskUtil> task;
    Probe<CxACTNoteUtil> note;
    addr.SetOperation(2);
    date.SetOperation(2);
    task.SetOperation(2);
    note.SetOperation(2);
    const Case cases[] = {
        {&addr, plain, "ACTAddr.dat"}, {&date, plain, "ACTDate.dat"}, {&task, tasks, "ACTTask.dat"}, {&note, plain, "ACTNote.dat"}};
    for (const Case& c : cases) {
        CxACTParamParser params;
        c.conn->BuildParams(params);
        // This has to stop the test on a mismatch: the loop runs to the parser's count and indexes
        // c.keys with it, so a longer list would read past the vector.
        ASSERT_EQ(params.GetCount(), c.keys.size()) << c.data;
        for (uint32_t i = 0; i < params.GetCount(); ++i) {
            EXPECT_EQ(params.GetAt(i)->nKey, c.keys[i]) << c.data << " entry " << i;
            // Numbers travel as text too. The operation 2, for example, is stored as the string
            // "2" under the same type 8 as a path.
            EXPECT_EQ(params.GetAt(i)->nType, 8) << c.data;
        }
        EXPECT_EQ(params.GetText(1003), c.data);
        EXPECT_EQ(params.GetText(1005), "2");
    }
    // Both switches start off; each travels on its own.
    struct Switch {
        // The case with both switches on is left to the byte comparison of the tasks load above.
        bool opportunities, notes;
        const char* k1008;
        const char* k1009;
    } switches[] = {{false, false, "0", "0"}, {true, false, "1", "0"}, {false, true, "0", "1"}};
    for (const Switch& s : switches) {
        // A new connector in each round, so the defaults can be checked again and no switch
        // carries over from the round before.
        Probe<CxACTTaskUtil> t;
        EXPECT_FALSE(t.OpportunitiesEnabled());
        EXPECT_FALSE(t.OppNotesEnabled());
        t.EnableOpportunities(s.opportunities);
        t.EnableOppNotes(s.notes);
        CxACTParamParser params;
        t.BuildParams(params);
        EXPECT_EQ(params.GetText(1008), s.k1008);
        EXPECT_EQ(params.GetText(1009), s.k1009);
    }
}

// Follows the three account texts through their states: never set, too long, then cleared again.
TEST(ACTParams, AccountTexts) {
    Probe<CxACTNoteUtil> conn;
    CxACTParamParser params;
    conn.BuildParams(params);
    for (int32_t key : {1000, 1001, 1002}) {
        ASSERT_NE(params.FindParam(key), nullptr) << key;  // empty texts are sent, not left out
        EXPECT_EQ(params.GetText(key), "") << key;
    }
    // Each setter keeps at most 255 characters, so 300 are cut without an error. The password is
    // checked through entry 1002 of the built parameters instead of a getter.
    conn.SetDatabaseName(std::string(300, 'd').c_str());
    conn.SetUserName(std::string(300, 'u').c_str());
    conn.SetPassword(std::string(300, 'p').c_str());
    EXPECT_EQ(std::string(conn.GetDatabaseName()), std::string(255, 'd'));
    EXPECT_EQ(std::string(conn.GetUserName()), std::string(255, 'u'));
    // A separate parser for each build, so an entry left from an earlier one cannot satisfy the
    // check.
    CxACTParamParser longer;
    conn.BuildParams(longer);
    EXPECT_EQ(longer.GetText(1002), std::string(255, 'p'));
    // Null clears the password just as an empty string clears the user name. Both held 255
    // characters before, so the empty results prove that the old text is gone.
    conn.SetPassword(nullptr);
    conn.SetUserName("");
    CxACTParamParser cleared;
    conn.BuildParams(cleared);
    EXPECT_EQ(cleared.GetText(1001), "");
    EXPECT_EQ(cleared.GetText(1002), "");
}

TEST(ACTParams, FileNamesAndTimesOfTheDataTypes) {
    struct Case {
        // The cases refer to the connectors and do not own them, so the connectors are declared
        // first and outlive the array.
        const CxACTBaseUtil& conn;
        const char* kind;
    };
    CxACTAddrUtil addr;
    CxACTDateUtil date;
    CxACTTaskUtil task;
    CxACTNoteUtil note;
    const Case cases[] = {{addr, "Addr"}, {date, "Date"}, {task, "Task"}, {note, "Note"}};
    for (const Case& c : cases) {
        const std::string k = c.kind;
        EXPECT_EQ(c.conn.GetFileName(), "ACT" + k + ".dat");
        EXPECT_EQ(c.conn.GetParamFile(), "ACT" + k + "Param.dat");
        EXPECT_EQ(c.conn.GetErrorFile(), "ACT" + k + "Err.dat");
        EXPECT_EQ(c.conn.GetStatusFile(), "ACT" + k + "Status.dat");
        EXPECT_EQ(std::string(c.conn.GetNames().pszRunStateFile), "ACT" + k + ".ini");
        // The program name spells "Act" in mixed case, unlike the files: Addr gives ACTAddr.dat
        // but Torvane.ActAddrAgent.exe.
        EXPECT_EQ(std::string(c.conn.GetNames().pszProgram), "Torvane.Act" + k + "Agent.exe");
        EXPECT_STREQ(c.conn.GetDebugFile(), "appdebug.log");
        EXPECT_EQ(c.conn.GetDebugLevel(), 3);
        EXPECT_FALSE(c.conn.IsDebugEnabled());
        EXPECT_TRUE(c.conn.IsDirty());  // the first submit always runs the agent
        // The work folder is the program's own folder until the program
        // names its data folder.
        EXPECT_NE(std::string(c.conn.GetTempFilePath()), "");
    }
    // The runners wait half an hour and give a late agent three seconds.
    EXPECT_EQ(CxACTAddrUtil::GetRunner().GetTimeout(), 1800000u);
    // Times are in milliseconds: 1800000 is 30 * 60 * 1000.
    EXPECT_EQ(CxACTAddrUtil::GetRunner().GetStopWait(), 3000u);
    EXPECT_EQ(CxACTNoteUtil::GetRunner().GetTimeout(), 1800000u);
    // Contacts and appointments must not share a runner. The casts to void* let the two addresses
    // be compared even if the runner types differ.
    EXPECT_NE(static_cast<void*>(&CxACTAddrUtil::GetRunner()), static_cast<void*>(&CxACTDateUtil::GetRunner()));
}

TEST(ACTParams, ADestroyedConnectorAsksARunningAgentToStop) {
    // The connectors live inside the lambda, so they are destroyed when it returns. The helper
    // gets the run state file name of each one.
    qb::test::ExpectDestroyedConnectorsAskRunningAgentsToStop(
        {"ACTAddr.ini", "ACTDate.ini", "ACTTask.ini", "ACTNote.ini"}, [](const qb::test::TempDir& dir) {
            CxACTAddrUtil addr;
            CxACTDateUtil date;
            CxACTTaskUtil task;
            CxACTNoteUtil note;
            // The list type is spelled out because four different pointer types in braces have no
            // common type to deduce. Each connector must be pointed at the helper's folder before
            // it goes out of scope.
            for (CxAgentBaseUtil* conn : std::initializer_list<CxAgentBaseUtil*>{&addr, &date, &task, &note})
                conn->SetTempFilePath(dir.Folder().c_str());
        });
}

}  // namespace
