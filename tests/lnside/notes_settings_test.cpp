// The Lotus Notes rows of a program's settings: the keys in the order they
// are read, with and without the notebook, their defaults, and a round trip
// in which the user name and the password are kept only while their
// switches say so, the password never in the clear.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/forms/core/SettingRows.h"
#include "common/misc/CxIniUtil.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/TempDir.h"

namespace {

// Checks the Lotus Notes setting rows by running a small record through an ini file in a temporary
// folder. Table builds the row list, Load fills a record from the file through it, and Save writes
// one back. Keys exposes the row order and File the raw text on disk. Load and Save share the one
// CxIniUtil that Ini holds, so a test that must read back from disk drops it between the two.
struct NotesRecord {
    int32_t Before;
    QB_NOTES_SETTINGS;
    int32_t After;
};

// Before and After stand around the Notes rows, so a key list shows where those rows begin and
// end. Their defaults, 7 and 8, are not zero and so cannot be mistaken for the zeroed record that
// Load starts from.
qb::core::SettingTable Table(bool notebook) {
    using R = NotesRecord;
    qb::core::SettingTable t;
    t.Add(QB_SETTING_INT(R, Before, "Before", 7));
    qb::core::AddNotesRows<R>(t, notebook);
    t.Add(QB_SETTING_INT(R, After, "After", 8));
    return t;
}

std::vector<std::string> Keys(const qb::core::SettingTable& t) {
    std::vector<std::string> keys;
    for (const auto& row : t.Rows()) keys.push_back(row.key);
    return keys;
}

class NotesSettings : public ::testing::Test {
protected:
    // The record is zeroed first because a field without a row is not filled by the load. With the
    // notebook row left out, LNNoteName therefore reads as an empty string and not as stack
    // garbage.
    NotesRecord Load(const qb::core::SettingTable& t) {
        NotesRecord r;
        std::memset(&r, 0, sizeof r);
        qb::core::LoadSettings(Ini(), "Prog", &r, t.Rows());
        return r;
    }
    void Save(const qb::core::SettingTable& t, const NotesRecord& r) {
        qb::core::SaveSettings(Ini(), "Prog", &r, t.Rows());
    }
    // Reads the file itself and not through CxIniUtil, so a test sees the stored form of a value,
    // such as whether the password stands there as typed.
    std::string File() {
        std::string text;
        qb::fs::ReadWholeFile(dir.File("torvane.ini"), &text);
        return text;
    }
    // Created on first use, which lets a test put its own file in place before anything opens it.
    // The reference is good only until m_ini is reset.
    CxIniUtil& Ini() {
        if (!m_ini) m_ini = std::make_unique<CxIniUtil>(nullptr, dir.Folder().c_str(), "torvane.ini");
        return *m_ini;
    }

    // Declared first because the key path and the ini path are built from it. Members are
    // destroyed in reverse order, so the ini object and the environment override go before the
    // folder does.
    qb::test::TempDir dir;
    qb::test::ScopedEnv key{"QB_USER_KEY_FILE", dir.File("user.key")};
    std::unique_ptr<CxIniUtil> m_ini;
};

TEST_F(NotesSettings, TheKeysInTheOrderTheyAreReadWithAndWithoutTheNotebook) {
    const std::vector<std::string> withNotes = {"Before",         "LNAppName",      "LNServerName", "LNUserName",
                                                "LNSaveUser",     "LNSavePassword", "LNNeedPassword",
                                                "LNAddrName",     "LNDateName",     "LNNoteName",   "LNPassword",
                                                "LNIDFile",       "After"};
    EXPECT_EQ(Keys(Table(true)), withNotes);
    std::vector<std::string> without = withNotes;
    // Derived from the full list, so the two tables may differ by this one key and the order of
    // the others must stay the same.
    std::erase(without, "LNNoteName");
    EXPECT_EQ(Keys(Table(false)), without);
}

TEST_F(NotesSettings, AFreshFileGivesTheDefaults) {
    NotesRecord r = Load(Table(true));
    EXPECT_EQ(r.Before, 7);
    EXPECT_EQ(r.After, 8);
    // The one Notes default that differs from the zeroed record, so it proves that the default was
    // applied.
    EXPECT_EQ(r.LNSaveUser, 1);
    EXPECT_EQ(r.LNSavePassword, 0);
    EXPECT_EQ(r.LNNeedPassword, 0);
    for (const char* text : {r.LNAppName, r.LNServerName, r.LNUserName, r.LNAddrName, r.LNDateName, r.LNNoteName,
                             r.LNPassword, r.LNIDFile})
        EXPECT_STREQ(text, "");
}

TEST_F(NotesSettings, RoundTripKeepsUserAndProtectedPasswordOnlyWhileAsked) {
    struct Case {
        const char* name;
        uint8_t saveUser, savePassword;
        bool notebook;
    };
    const Case cases[] = {
        {"both kept", 1, 1, true},
        {"neither kept", 0, 0, true},
        {"without notebook", 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old object goes before its file, so each case begins with a new object and no file,
        // and Load returns the defaults.
        m_ini.reset();
        qb::fs::RemoveFile(dir.File("torvane.ini"));
        const qb::core::SettingTable t = Table(c.notebook);
        NotesRecord r = Load(t);
        qb::CopyText(r.LNAppName, "/opt/notes/Notes.exe");
        qb::CopyText(r.LNServerName, "Srv/Org");
        qb::CopyText(r.LNUserName, "John Doe/Acme");
        qb::CopyText(r.LNAddrName, "names.nsf");
        qb::CopyText(r.LNDateName, "mail/jdoe.nsf");
        qb::CopyText(r.LNNoteName, "notebook.nsf");
        qb::CopyText(r.LNPassword, "Sup3rSecret");
        qb::CopyText(r.LNIDFile, "/opt/notes/Data/jdoe.id");
        r.LNNeedPassword = 1;
        r.LNSaveUser = c.saveUser;
        r.LNSavePassword = c.savePassword;
        Save(t, r);
        EXPECT_EQ(File().find("Sup3rSecret"), std::string::npos) << File();

        // Forces the next Load to build a new object, so the values compared below come from the
        // file and not from memory.
        m_ini.reset();
        NotesRecord back = Load(t);
        EXPECT_STREQ(back.LNAppName, "/opt/notes/Notes.exe");
        EXPECT_STREQ(back.LNServerName, "Srv/Org");
        EXPECT_STREQ(back.LNUserName, c.saveUser ? "John Doe/Acme" : "");
        EXPECT_STREQ(back.LNPassword, c.savePassword ? "Sup3rSecret" : "");
        EXPECT_STREQ(back.LNAddrName, "names.nsf");
        EXPECT_STREQ(back.LNDateName, "mail/jdoe.nsf");
        EXPECT_STREQ(back.LNNoteName, c.notebook ? "notebook.nsf" : "");
        EXPECT_STREQ(back.LNIDFile, "/opt/notes/Data/jdoe.id");
        // This switch does not depend on LNSavePassword: it comes back as 1 even in the case where
        // the password itself is dropped.
        EXPECT_EQ(back.LNNeedPassword, 1);
        EXPECT_EQ(File().find("LNNoteName") != std::string::npos, c.notebook);
    }
}

TEST_F(NotesSettings, TheUserNameIsAlwaysReadAndWrittenEmptyWhileNotKept) {
    // A file whose user name stands beside LNSaveUser=0 (set by hand): the
    // name is read and used for the run; the next save writes it empty and
    // keeps the switch.
    qb::fs::WriteFileAtomic(dir.File("torvane.ini"), "[Prog]\r\nLNUserName=Jane Roe/Acme\r\nLNSaveUser=0\r\n");
    const qb::core::SettingTable t = Table(true);
    NotesRecord r = Load(t);
    EXPECT_STREQ(r.LNUserName, "Jane Roe/Acme");
    EXPECT_EQ(r.LNSaveUser, 0);
    Save(t, r);
    EXPECT_NE(File().find("LNUserName=\r\n"), std::string::npos) << File();
    EXPECT_NE(File().find("LNSaveUser=0\r\n"), std::string::npos) << File();
    // Only the file loses the name. The record in memory keeps it, so a program can go on using it
    // after a save.
    EXPECT_STREQ(r.LNUserName, "Jane Roe/Acme");
}

TEST_F(NotesSettings, LongTextsAreCutToTheirSlots) {
    const std::string server(100, 's'), path(300, 'p');
    qb::fs::WriteFileAtomic(dir.File("torvane.ini"), "[Prog]\r\nLNServerName=" + server + "\r\nLNDateName=" + path +
                                                         "\r\n");
    NotesRecord r = Load(Table(true));
    // Of 100 characters 63 remain, which with the terminating null take 64 bytes; the path below
    // keeps 255 of 300, or 256 bytes with its null.
    EXPECT_EQ(std::string(r.LNServerName), server.substr(0, 63));
    EXPECT_EQ(std::string(r.LNDateName), path.substr(0, 255));
}

}  // namespace
