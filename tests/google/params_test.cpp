// The Google parameter files: keys, order and values of each data type.
#include <gtest/gtest.h>

#include <string>

#include "common/google/CxGContact.h"
#include "common/google/CxGNote.h"
#include "common/google/CxGTask.h"
#include "platform/win/files.h"
#include "tests/google/GoogleTestSupport.h"
#include "tests/support/AgentChecks.h"
#include "tests/support/TempDir.h"

namespace {

using qb::test::Bytes;
using qb::test::GoogleProbe;

std::string ParamFile(GoogleProbe& conn, const qb::test::TempDir& dir) {
    return qb::test::ParamFileBytes<CxGAppParamParser>(conn, dir);
}

// The count that opens the file is not written here, so a caller must append it with I32 before
// its first entry.
Bytes& Entry(Bytes& b, int32_t key, const std::string& text) { return qb::test::TextEntry(b, key, text); }

TEST(GoogleParams, ContactsLoadFileByteForByte) {
    qb::test::TempDir dir;
    GoogleProbe conn(kGAddrNames);
    conn.SetUserName("alex@example.com");
    conn.SetPassword("s3cret");
    conn.SetTempFilePath("/data/torvane/Quellbright_GG_PD/");
    conn.SetDebugPath("/data/torvane/Quellbright_GG_PD/");
    conn.SetOperation(1);
    Bytes golden;
    // The file opens with the entry count, and it has to match the twelve Entry calls below.
    golden.I32(12);
    Entry(golden, 1000, "alex@example.com");
    Entry(golden, 1001, "s3cret");
    Entry(golden, 1002, "GAddr.dat");
    Entry(golden, 1003, "/data/torvane/Quellbright_GG_PD/");
    // Key 1005 goes out before 1004. The order is part of the compared bytes, so sorting the keys
    // would break the match.
    Entry(golden, 1005, "1");
    // An empty value still takes up an entry and is included in the count of twelve.
    Entry(golden, 1004, "");
    Entry(golden, 1009, "GAddrErr.dat");
    Entry(golden, 1010, "GAddrStatus.dat");
    Entry(golden, 1013, "/data/torvane/Quellbright_GG_PD/");
    Entry(golden, 1014, "appdebug.log");
    // No debug level or debug switch is set in this test, so "3" and "0" are what an untouched
    // connector sends under 1015 and 1016.
    Entry(golden, 1015, "3");
    Entry(golden, 1016, "0");
    EXPECT_EQ(ParamFile(conn, dir), golden.str());
    // The first entry in raw bytes: key 1000 (E8 03), type 8, length 16.
    EXPECT_EQ(ParamFile(conn, dir).substr(0, 16),
              Bytes().Hex("0C 00 00 00 E8 03 00 00 08 00 00 00 10 00 00 00").str());
}

TEST(GoogleParams, TasksLoadFileByteForByte) {
    qb::test::TempDir dir;
    GoogleProbe conn(kGTaskNames);
    conn.SetUserName("alex@example.com");
    conn.SetPassword("s3cret");
    conn.SetTempFilePath("/w/");
    conn.SetDebugPath("/w/log/");
    // Level 2 and the enabled switch differ from the untouched "3" and "0", which shows that the
    // setters reach entries 1015 and 1016.
    conn.SetDebugLevel(2);
    conn.EnableDebug(true);
    conn.SetOperation(1);
    Bytes golden;
    // Two entries fewer than for contacts: 1009 and 1010, which carry the error and status file
    // names there, are left out for tasks.
    golden.I32(10);
    Entry(golden, 1000, "alex@example.com");
    Entry(golden, 1001, "s3cret");
    Entry(golden, 1002, "GTask.dat");
    Entry(golden, 1003, "/w/");
    Entry(golden, 1005, "1");
    Entry(golden, 1004, "");
    Entry(golden, 1013, "/w/log/");
    Entry(golden, 1014, "appdebug.log");
    Entry(golden, 1015, "2");
    Entry(golden, 1016, "1");
    EXPECT_EQ(ParamFile(conn, dir), golden.str());
}

TEST(GoogleParams, KeyOrderOfEveryDataType) {
    struct Case {
        const tagCxGAppNames& names;
        // Expected keys in file order; the size doubles as the expected entry count, for example
        // 15 for kGDateNames.
        std::vector<int32_t> keys;
        // Serves as the expected text of key 1002 and as the label that tells which data type
        // failed.
        const char* data;
    } cases[] = {
        {kGAddrNames, {1000, 1001, 1002, 1003, 1005, 1004, 1009, 1010, 1013, 1014, 1015, 1016}, "GAddr.dat"},
        {kGDateNames, {1000, 1001, 1002, 1003, 1005, 1004, 1006, 1007, 1008, 1009, 1010, 1013, 1014, 1015, 1016},
         "GDate.dat"},
        {kGTaskNames, {1000, 1001, 1002, 1003, 1005, 1004, 1013, 1014, 1015, 1016}, "GTask.dat"},
        {kGNoteNames, {1000, 1001, 1002, 1003, 1005, 1004, 1013, 1014, 1015, 1016}, "GNote.dat"},
    };
    for (const Case& c : cases) {
        GoogleProbe conn(c.names);
        // The byte-for-byte tests use operation 1; a 2 here shows that key 1005 follows the
        // setter.
        conn.SetOperation(2);
        CxGAppParamParser params;
        conn.BuildParams(params);
        // Has to be an ASSERT: with more entries than expected, the loop below would read past the
        // end of c.keys. A failure also ends the test for the remaining data types.
        ASSERT_EQ(params.GetCount(), c.keys.size()) << c.data;
        for (uint32_t i = 0; i < params.GetCount(); ++i) {
            EXPECT_EQ(params.GetAt(i)->nKey, c.keys[i]) << c.data << " entry " << i;
            // Numbers such as the operation and the debug level are sent as text too, so they
            // share type 8 with the names.
            EXPECT_EQ(params.GetAt(i)->nType, 8) << c.data;
        }
        EXPECT_EQ(params.GetText(1002), c.data);
        EXPECT_EQ(params.GetText(1005), "2");
    }
}

TEST(GoogleParams, AccountTexts) {
    GoogleProbe conn(kGAddrNames);
    CxGAppParamParser params;
    // Built before any setter runs, so this covers the account texts of a fresh connector.
    conn.BuildParams(params);
    ASSERT_NE(params.FindParam(1000), nullptr);  // empty account texts are sent, not left out
    EXPECT_EQ(params.GetText(1000), "");
    EXPECT_EQ(params.GetText(1001), "");
    // 300 characters are cut to 255. The temporary string is gone after this statement, so the
    // connector must hold its own copy by the time BuildParams runs.
    conn.SetPassword(std::string(300, 'p').c_str());
    conn.SetUserName(std::string(300, 'u').c_str());
    // A new parser for each build keeps entries of an earlier build from answering the lookups.
    CxGAppParamParser longer;
    conn.BuildParams(longer);
    EXPECT_EQ(longer.GetText(1001), std::string(255, 'p'));
    EXPECT_EQ(longer.GetText(1000), std::string(255, 'u'));
    // Null clears the password, whereas SetErrorFile(nullptr) leaves its name as it was.
    conn.SetPassword(nullptr);
    CxGAppParamParser cleared;
    conn.BuildParams(cleared);
    EXPECT_EQ(cleared.GetText(1001), "");
}

TEST(GoogleParams, FileNamesOfTheDataTypes) {
    CxGAddrUtil addr;
    EXPECT_STREQ(addr.GetFileName(), "GAddr.dat");
    EXPECT_STREQ(addr.GetParamFile(), "GAddrParam.dat");
    EXPECT_STREQ(addr.GetErrorFile(), "GAddrErr.dat");
    EXPECT_STREQ(addr.GetStatusFile(), "GAddrStatus.dat");
    EXPECT_STREQ(addr.GetNames().pszRunStateFile, "GAddrData.ini");
    EXPECT_STREQ(addr.GetNames().pszProgram, "Torvane.GoogleAddrAgent.exe");
    CxGTaskUtil task;
    EXPECT_STREQ(task.GetFileName(), "GTask.dat");
    EXPECT_STREQ(task.GetParamFile(), "GTaskParam.dat");
    // Tasks report an empty status file name but a null run-state name, so code that reads
    // pszRunStateFile must check for null first.
    EXPECT_STREQ(task.GetStatusFile(), "");
    EXPECT_EQ(task.GetNames().pszRunStateFile, nullptr);
    EXPECT_STREQ(task.GetNames().pszProgram, "Torvane.GoogleTaskAgent.exe");
    CxGNoteUtil note;
    EXPECT_STREQ(note.GetFileName(), "GNote.dat");
    EXPECT_STREQ(note.GetNames().pszProgram, "Torvane.GoogleNoteAgent.exe");
    // The runner waits half an hour and gives a late agent three seconds.
    EXPECT_EQ(CxGAddrUtil::GetRunner().GetTimeout(), 1800000u);
    // Both times are in milliseconds: 30 * 60 * 1000 = 1800000 and 3 * 1000 = 3000.
    EXPECT_EQ(CxGAddrUtil::GetRunner().GetStopWait(), 3000u);
    // A null error or status file name leaves the name; an empty one empties it.
    addr.SetErrorFile(nullptr);
    EXPECT_STREQ(addr.GetErrorFile(), "GAddrErr.dat");
    addr.SetStatusFile("");
    EXPECT_STREQ(addr.GetStatusFile(), "");
}

TEST(GoogleParams, ADestroyedContactsConnectorAsksARunningAgentToStop) {
    qb::test::ExpectDestroyedConnectorsAskRunningAgentsToStop({"GAddrData.ini"}, [](const qb::test::TempDir& dir) {
        {
            // The inner scope matters: the connector is destroyed at its closing brace, while the
            // temporary folder still exists.
            CxGAddrUtil conn;
            // The folder must be set before destruction, because the destructor's stop request
            // goes to the run-state file there.
            conn.SetTempFilePath(dir.Folder().c_str());
        }
        // The tasks connector has no run-state file and writes none.
        {
            CxGTaskUtil tasks;
            tasks.SetTempFilePath(dir.Folder().c_str());
        }
        // Checked only after the tasks connector is gone, since a file written by its destructor
        // would not exist any earlier.
        EXPECT_FALSE(qb::fs::FileExists(dir.File("GTaskData.ini")));
    });
}

}  // namespace
