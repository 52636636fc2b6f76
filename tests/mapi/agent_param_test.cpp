/*
 * Pins the binary parameter file through which a connector hands its settings to an agent program.
 * A CxAgentParamParser is filled directly, or by a connector through BuildParams, then saved to a
 * temporary folder and compared with bytes built by hand. The layout is a 32-bit count, then per
 * entry a 32-bit key, a 32-bit type and the value, low byte first. Reading, damaged input and file
 * permissions are covered against the same layout, so writer, reader and these bytes must change
 * together.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/mapi/CxMAPIComm.h"
#include "platform/win/files.h"
#include "platform/win/ownerfile.h"
#include "tests/mapi/MapiTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

using namespace qb::agent;
using qb::test::Bytes;

// Gives back the bytes on disk, so that a comparison covers the layout and not the parser's own
// view. Each call replaces param.dat in the folder. ASSERT cannot be used in a function that
// returns a value, so after a failure the caller still gets a string, possibly empty.
std::string Saved(CxAgentParamParser& params, const qb::test::TempDir& dir) {
    std::string path = dir.File("param.dat");
    EXPECT_TRUE(params.SaveToFile(path.c_str()));
    std::string bytes;
    EXPECT_TRUE(qb::fs::ReadWholeFile(path, &bytes));
    return bytes;
}

TEST(AgentParams, GoldenEntriesOfTheExamples) {
    qb::test::TempDir dir;
    CxAgentParamParser one;
    ASSERT_TRUE(one.SetText(1005, "1"));
    // Count 1, key 0x03ED = 1005, type 8 (VT_BSTR), length 1, then 31 for '1'. No terminator is
    // stored; the length alone ends the text.
    EXPECT_EQ(Saved(one, dir), Bytes().I32(1).Hex("ED 03 00 00 08 00 00 00 01 00 00 00 31").str());
    CxAgentParamParser empty;
    ASSERT_TRUE(empty.SetText(1001, ""));
    EXPECT_EQ(Saved(empty, dir), Bytes().I32(1).Hex("E9 03 00 00 08 00 00 00 00 00 00 00").str());
    CxAgentParamParser none;
    EXPECT_EQ(Saved(none, dir), Bytes().I32(0).str());
}

TEST(AgentParams, EveryTypeIsWrittenInItsForm) {
    qb::test::TempDir dir;
    CxAgentParamParser params;
    int32_t i = -2;
    double d = 1.5;
    // 7 is neither 0 nor 1 and so shows where a boolean is normalised: held as 7, written as the
    // 32-bit value 1.
    uint8_t flag = 7;
    ASSERT_TRUE(params.SetParam(1000, kTypeInt, &i));
    ASSERT_TRUE(params.SetParam(1001, kTypeDouble, &d));
    ASSERT_TRUE(params.SetParam(1002, kTypeBool, &flag));
    ASSERT_TRUE(params.SetParam(1003, kTypeText, "\xE4x"));  // ANSI a-umlaut stays one byte
    EXPECT_EQ(params.FindParam(1002)->value.boolVal, 7);   // held as the caller's byte
    // The value's width follows from its type: 4 bytes for 3 and 11, 8 for 5, a length plus bytes
    // for 8. No entry states its total size, so a reader cannot step over a type it does not know.
    EXPECT_EQ(Saved(params, dir), Bytes()
                                       .I32(4)
                                       .I32(1000).I32(3).I32(-2)
                                       .I32(1001).I32(5).F64(1.5)
                                       .I32(1002).I32(11).I32(1)
                                       .I32(1003).I32(8).Text("\xE4x")
                                       .str());
}

TEST(AgentParams, SettingAKeyAgainReplacesInPlaceOrIsRefused) {
    qb::test::TempDir dir;
    CxAgentParamParser params;
    ASSERT_TRUE(params.SetText(1001, "a"));
    ASSERT_TRUE(params.SetText(1002, "b"));
    ASSERT_TRUE(params.SetText(1001, "c"));  // same type: replaced, keeps its place
    int32_t number = 5;
    // A refused call leaves the stored entry alone: the text stays "c" and the count stays 2.
    EXPECT_FALSE(params.SetParam(1001, kTypeInt, &number));  // another type: refused
    EXPECT_FALSE(params.SetParam(1003, kTypeText, nullptr));
    EXPECT_FALSE(params.SetParam(1003, 2 /* VT_I2 */, &number));
    EXPECT_EQ(params.GetCount(), 2u);
    EXPECT_EQ(params.GetText(1001), "c");
    EXPECT_EQ(params.FindParam(1003), nullptr);
    EXPECT_EQ(Saved(params, dir), Bytes().I32(2).I32(1001).I32(8).Text("c").I32(1002).I32(8).Text("b").str());
}

TEST(AgentParams, LongTextsAreCutTo1023) {
    qb::test::TempDir dir;
    CxAgentParamParser params;
    std::string longText(1500, 'x');
    ASSERT_TRUE(params.SetText(1000, longText.c_str()));
    // The cut is made when the text is set, so the held string and the length in the file both say
    // 1023.
    EXPECT_EQ(SysStringLen(params.FindParam(1000)->value.bstrVal), 1023u);
    EXPECT_EQ(params.FindParam(1000)->value.vt, VT_BSTR);
    EXPECT_EQ(Saved(params, dir), Bytes().I32(1).I32(1000).I32(8).Text(std::string(1023, 'x')).str());
}

TEST(AgentParams, TheFileIsOwnerOnlyAndReadsBack) {
    qb::test::TempDir dir;
    std::string path = dir.File("p.dat");
    ASSERT_TRUE(qb::fs::WriteFileAtomic(path, "stale"));
    CxAgentParamParser params(path.c_str());
    int32_t i = 42;
    double d = -0.25;
    uint8_t flag = 1;
    params.SetText(1002, "secret");
    params.SetParam(1000, kTypeInt, &i);
    params.SetParam(1001, kTypeDouble, &d);
    params.SetParam(1003, kTypeBool, &flag);
    ASSERT_TRUE(params.SaveToFile());
    EXPECT_EQ(qb::fs::FileMode(path), 0600);

    CxAgentParamParser read;
    ASSERT_TRUE(read.LoadFromFile(path.c_str()));
    ASSERT_EQ(read.GetCount(), 4u);
    // Entries keep the order in which they were set: 1002 came first, ahead of the lower keys.
    EXPECT_EQ(read.GetAt(0)->nKey, 1002);
    EXPECT_EQ(read.GetText(1002), "secret");
    EXPECT_EQ(read.FindParam(1000)->value.lVal, 42);
    EXPECT_EQ(read.FindParam(1001)->value.dblVal, -0.25);
    EXPECT_EQ(read.FindParam(1003)->value.boolVal, 1);
    EXPECT_FALSE(params.SaveToFile(dir.File("missing/sub/p.dat").c_str()));
}

// The values may hold passwords: the file is written through the descriptor
// it was made with, and whatever was at its name before (a link someone
// planted, the world-readable file of an earlier run) is replaced, never
// written into.
TEST(AgentParams, WhatWasAtTheFileIsReplacedNeverWrittenThrough) {
    qb::test::TempDir dir;
    const std::string path = dir.File("param.dat");
    const std::string victim = dir.File("victim.dat");
    ASSERT_TRUE(qb::fs::WriteFileAtomic(victim, "precious"));
    ASSERT_EQ(::chmod(victim.c_str(), 0644), 0);
    // A plain open for writing would follow this link and overwrite victim.dat.
    ASSERT_EQ(::symlink(victim.c_str(), path.c_str()), 0);

    CxAgentParamParser params(path.c_str());
    params.SetText(1002, "secret");
    ASSERT_TRUE(params.SaveToFile());
    std::string bytes;
    ASSERT_TRUE(qb::fs::ReadWholeFile(victim, &bytes));
    EXPECT_EQ(bytes, "precious");
    EXPECT_EQ(qb::fs::FileMode(victim), 0644);
    struct stat st{};
    // lstat looks at the name itself; stat would follow a surviving link and report a regular file
    // all the same.
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(qb::fs::FileMode(path), 0600);
    CxAgentParamParser read;
    ASSERT_TRUE(read.LoadFromFile(path.c_str()));
    EXPECT_EQ(read.GetText(1002), "secret");

    // A second run over the file of the first, left readable to all.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    params.SetText(1002, "other");
    ASSERT_TRUE(params.SaveToFile());
    EXPECT_EQ(qb::fs::FileMode(path), 0600);
    // The parser still holds "secret" from the first load, so this also shows that a load replaces
    // earlier entries.
    ASSERT_TRUE(read.LoadFromFile(path.c_str()));
    EXPECT_EQ(read.GetText(1002), "other");
    // No temporary file is left behind.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
        const std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "param.dat" || name == "victim.dat") << name;
    }
}

TEST(AgentParams, DamagedFilesAreRejected) {
    qb::test::TempDir dir;
    // Each case breaks one rule of the layout. Counts and lengths are held against the bytes
    // really present: 0x7FFFFFFF entries with one in the file, or a length of 100 with three bytes
    // left, both fail. The last case gives key 1000 first as an integer and then as text, the same
    // conflict that SetParam refuses.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"count cut short", Bytes().Hex("01 00").str()},
        {"huge count", Bytes().I32(0x7FFFFFFF).I32(1000).I32(8).I32(0).str()},
        {"negative count", Bytes().I32(-1).str()},
        {"entry cut short", Bytes().I32(2).I32(1000).I32(8).Text("a").I32(1001).str()},
        {"text longer than the file", Bytes().I32(1).I32(1000).I32(8).I32(100).Raw("abc").str()},
        {"negative text length", Bytes().I32(1).I32(1000).I32(8).I32(-5).str()},
        {"unknown type", Bytes().I32(1).I32(1000).I32(9).I32(0).str()},
        {"one key with two types", Bytes().I32(2).I32(1000).I32(3).I32(1).I32(1000).I32(8).Text("x").str()},
    };
    for (const auto& c : cases) {
        std::string path = dir.File("bad.dat");
        ASSERT_TRUE(qb::fs::WriteFileAtomic(path, c.bytes));
        CxAgentParamParser params;
        // An entry set beforehand makes the count of 0 meaningful: a failed load keeps neither old
        // entries nor those read before the damage, such as the whole first entry of "entry cut
        // short".
        params.SetText(1, "left over");
        EXPECT_FALSE(params.LoadFromFile(path.c_str())) << c.what;
        EXPECT_EQ(params.GetCount(), 0u) << c.what;
    }
    CxAgentParamParser params;
    EXPECT_FALSE(params.LoadFromFile(dir.File("none.dat").c_str()));
    // A text beyond 1023 bytes in a file is kept to 1023.
    std::string path = dir.File("long.dat");
    ASSERT_TRUE(qb::fs::WriteFileAtomic(path, Bytes().I32(1).I32(7).I32(8).Text(std::string(2000, 'y')).str()));
    ASSERT_TRUE(params.LoadFromFile(path.c_str()));
    EXPECT_EQ(params.GetText(7), std::string(1023, 'y'));
}

TEST(MapiParams, ContactsLoadParameterFileByteForByte) {
    qb::test::TempDir dir;
    qb::test::ProbeConnector addr(kMAPIAddrNames);
    addr.SetTempFilePath(dir.Folder().c_str());
    addr.SetDebugPath(dir.Folder().c_str());
    addr.SetOperation(1);
    CxMAPIParamParser params;
    addr.BuildParams(params);
    const std::string folder = dir.Folder();
    // 0B is 11 entries, keys 0x03E9 to 0x03F3, so 1001 to 1011 in order. All are texts, even
    // numbers such as the debug level "3". The folder goes through Text(), which writes the length
    // itself, as that length is not fixed here.
    std::string expected = Bytes()
                               .Hex("0B 00 00 00")
                               .Hex("E9 03 00 00 08 00 00 00").I32(0)
                               .Hex("EA 03 00 00 08 00 00 00").I32(0)
                               .Hex("EB 03 00 00 08 00 00 00").I32(12).Raw("MAPIAddr.dat")
                               .Hex("EC 03 00 00 08 00 00 00").Text(folder)
                               .Hex("ED 03 00 00 08 00 00 00").I32(1).Raw("1")
                               .Hex("EE 03 00 00 08 00 00 00").I32(15).Raw("MAPIAddrErr.dat")
                               .Hex("EF 03 00 00 08 00 00 00").I32(18).Raw("MAPIAddrStatus.dat")
                               .Hex("F0 03 00 00 08 00 00 00").Text(folder)
                               .Hex("F1 03 00 00 08 00 00 00").I32(12).Raw("appdebug.log")
                               .Hex("F2 03 00 00 08 00 00 00").I32(1).Raw("3")
                               .Hex("F3 03 00 00 08 00 00 00").I32(1).Raw("0")
                               .str();
    EXPECT_EQ(Saved(params, dir), expected);

    // A submit run differs only in key 1005.
    addr.SetOperation(2);
    // Debug mode turns the last entry, key 1011, from "0" to "1".
    addr.EnableDebug(true);
    CxMAPIParamParser submit;
    addr.BuildParams(submit);
    std::string bytes = Saved(submit, dir);
    std::string expectedSubmit = expected;
    // The pattern is the 12 bytes of key, type and length, so op + 12 is the value itself.
    // Patching in place works because both new values are one character long, like the old ones.
    size_t op = expectedSubmit.find(Bytes().Hex("ED 03 00 00 08 00 00 00 01 00 00 00").str());
    ASSERT_NE(op, std::string::npos);
    expectedSubmit[op + 12] = '2';
    expectedSubmit.back() = '1';
    EXPECT_EQ(bytes, expectedSubmit);
}

TEST(MapiParams, NamesPerDataType) {
    const struct {
        const tagCxMAPINames& names;
        const char* kind;
    } cases[] = {{kMAPIAddrNames, "Addr"}, {kMAPIDateNames, "Date"}, {kMAPITaskNames, "Task"}, {kMAPINoteNames, "Note"}};
    for (const auto& c : cases) {
        std::string k = c.kind;
        // The state before any run is checked too: level 3 and appdebug.log are the defaults that
        // show up under keys 1010 and 1009 of the parameter file.
        qb::test::ProbeConnector conn(c.names);
        EXPECT_EQ(std::string(conn.GetFileName()), "MAPI" + k + ".dat");
        EXPECT_EQ(std::string(conn.GetErrorFile()), "MAPI" + k + "Err.dat");
        EXPECT_EQ(std::string(conn.GetStatusFile()), "MAPI" + k + "Status.dat");
        EXPECT_EQ(std::string(conn.GetParamFile()), "MAPI" + k + "Param.dat");
        EXPECT_EQ(std::string(c.names.pszProgram), "Torvane.Mapi" + k + "Agent.exe");
        EXPECT_TRUE(conn.IsDirty());
        EXPECT_FALSE(conn.HasError());
        EXPECT_EQ(conn.GetDebugLevel(), 3);
        EXPECT_STREQ(conn.GetDebugFile(), "appdebug.log");
    }
}

}  // namespace
