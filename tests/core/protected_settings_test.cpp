// The settings rows beyond plain values: switch-gated rows, protected
// secrets, numbered families and a write order of their own; and the
// per-user protection the secrets are sealed with.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "common/forms/core/Settings.h"
#include "common/misc/Base64.h"
#include "common/misc/CxDebugUtil.h"
#include "common/misc/CxIniUtil.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"
#include "platform/win/userprotect.h"
#include "tests/support/TempDir.h"

namespace {

// The rows reach these members by offset, so this must stay a plain struct: offsetof needs a
// standard layout and Load clears it with memset. SaveEmail and SavePassword are the switches for
// the text that follows each.
struct Account {
    uint8_t SaveEmail;
    char Email[64];
    uint8_t SavePassword;
    char Password[64];
    int32_t CustomID[9];
    char Label[9][32];
    int32_t Mode;
};

// Row order is the order keys are written in when no other is asked for. GGEmail stands before its
// switch SaveEmail, so a load cannot simply go down the rows: the switch would still be zero from
// the memset when the e-mail row is reached.
qb::core::SettingTable MakeTable() {
    using R = Account;
    qb::core::SettingTable t;
    t.Add({
        QB_SETTING_INT(R, Mode, "Mode", 1),
        QB_GATED(QB_SETTING_TEXT(R, Email, "GGEmail", ""), R, SaveEmail),
        QB_SETTING_BOOL(R, SaveEmail, "SaveEmail", 1),
        QB_SETTING_BOOL(R, SavePassword, "SavePassword", 0),
        QB_GATED(QB_SETTING_SECRET(R, Password, "GGPassword"), R, SavePassword),
    });
    // Keys count from 1 and array elements from 0: CustomID5 is CustomID[4], 16 bytes after the
    // start of the array.
    t.Family("CustomID", 9, qb::core::SettingType::Int, offsetof(R, CustomID), sizeof(int32_t), sizeof(int32_t));
    t.Family("CustomLabel", 9, qb::core::SettingType::Text, offsetof(R, Label), 32, 32, 0, "Custom ");
    return t;
}

// A key file and an INI file of their own for each test.
class ProtectedSettings : public ::testing::Test {
protected:
    void SetUp() override { UseKey("user.key"); }
    void TearDown() override { unsetenv("QB_USER_KEY_FILE"); }
    void UseKey(const std::string& name) { setenv("QB_USER_KEY_FILE", dir.File(name).c_str(), 1); }
    void WriteIni(const std::string& lines) { qb::fs::WriteFileAtomic(dir.File("torvane.ini"), "[Prog]\r\n" + lines); }
    std::string Ini() {
        std::string text;
        qb::fs::ReadWholeFile(dir.File("torvane.ini"), &text);
        return text;
    }
    std::string Value(const char* key) {
        char buf[4096] = "";
        ini().GetString("Prog", key, buf, sizeof buf, "<missing>");
        return buf;
    }
    // Made on first use. A test that resets m_ini gets a new object here and so reads what is in
    // the file, not anything the old object may hold.
    CxIniUtil& ini() {
        if (!m_ini) m_ini = std::make_unique<CxIniUtil>(nullptr, dir.Folder().c_str(), "torvane.ini");
        return *m_ini;
    }
    Account Load() {
        Account a;
        // Clearing the record first makes a member whose row is switched off come out as empty
        // text instead of leftover stack bytes.
        std::memset(&a, 0, sizeof a);
        qb::core::LoadSettings(ini(), "Prog", &a, table.Rows());
        return a;
    }
    void Save(const Account& a, std::span<const char* const> order = {}) {
        qb::core::SaveSettings(ini(), "Prog", &a, table.Rows(), order);
    }

    // Declared before m_ini, so it is destroyed after it and the folder outlives the INI object.
    qb::test::TempDir dir;
    qb::core::SettingTable table = MakeTable();
    std::unique_ptr<CxIniUtil> m_ini;
};

TEST_F(ProtectedSettings, SwitchGatedRowsAreReadAndWrittenOnlyWhileTheSwitchIsOn) {
    struct Case {
        const char* name;
        const char* file;        // SaveEmail value in the file
        bool switchOffInMemory;  // the user switches it off before the save
        const char* read;        // the e-mail read
        const char* written;     // the e-mail written back
    };
    const Case cases[] = {
        {"on", "1", false, "ann@example.com", "ann@example.com"},
        {"off", "0", false, "", ""},
        {"off after on", "1", true, "ann@example.com", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_ini.reset();
        WriteIni(std::string("SaveEmail=") + c.file + "\r\nGGEmail=ann@example.com\r\n");
        Account a = Load();
        EXPECT_STREQ(a.Email, c.read);
        if (c.switchOffInMemory) a.SaveEmail = 0;
        Save(a);
        // The switched-off cases expect an empty value, not "<missing>": the key is still written.
        // In "off after on" the address is still in a.Email, so it is the gate in the save that
        // blanks it.
        EXPECT_EQ(Value("GGEmail"), c.written);
    }
}

TEST_F(ProtectedSettings, SecretRoundTripIsStoredSealedNeverInClear) {
    Account a = Load();
    // The switch defaults to 0, and with it off the password would be saved as empty text.
    a.SavePassword = 1;
    qb::CopyText(a.Password, "s3cret pass");
    Save(a);
    const std::string stored = Value("GGPassword");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(Ini().find("s3cret"), std::string::npos);
    std::string bytes;
    ASSERT_TRUE(Base64DecodeText(stored, &bytes));
    EXPECT_TRUE(qb::protect::HasProtectedMark(bytes));
    // Base64 would hide the password from the search of the file text above, so the decoded bytes
    // are searched too.
    EXPECT_EQ(bytes.find("s3cret"), std::string::npos);
    m_ini.reset();
    EXPECT_STREQ(Load().Password, "s3cret pass");
    // Sealed twice, the stored texts differ (a fresh nonce each time).
    Save(a);
    EXPECT_NE(Value("GGPassword"), stored);
}

// Decoded text without the protected mark is taken as the password itself. The next save writes
// the sealed form, so an old file is converted by one load and one save.
TEST_F(ProtectedSettings, OlderBase64FormIsReadAndWrittenBackSealed) {
    WriteIni("SavePassword=1\r\nGGPassword=" + Base64EncodeText("hunter2") + "\r\n");
    Account a = Load();
    EXPECT_STREQ(a.Password, "hunter2");
    Save(a);
    std::string bytes;
    ASSERT_TRUE(Base64DecodeText(Value("GGPassword"), &bytes));
    EXPECT_TRUE(qb::protect::HasProtectedMark(bytes));
    m_ini.reset();
    EXPECT_STREQ(Load().Password, "hunter2");
}

TEST_F(ProtectedSettings, AValueThatDoesNotOpenGivesAnEmptySecret) {
    Account a = Load();
    a.SavePassword = 1;
    qb::CopyText(a.Password, "topsecret");
    Save(a);
    const std::string sealed = Value("GGPassword");
    std::string bytes;
    ASSERT_TRUE(Base64DecodeText(sealed, &bytes));
    std::string flipped = bytes;
    // One changed bit is enough: the sealed bytes must be refused as a whole, not opened to a
    // slightly different password.
    flipped.back() = static_cast<char>(flipped.back() ^ 1);
    std::string otherVersion = bytes;
    otherVersion[4] = 2;
    struct Case {
        const char* name;
        std::string stored;
        bool otherKey;
    };
    // The altered and shortened values must not be taken for the older unsealed form, which would
    // hand out their raw bytes as a password. The three bytes of the last case do decode, but are
    // refused because they are no text.
    const Case cases[] = {
        {"another user's key", sealed, true},
        {"damaged text", Base64EncodeText(flipped), false},
        {"unknown version", Base64EncodeText(otherVersion), false},
        {"sealed form cut short", Base64EncodeText(bytes.substr(0, 20)), false},
        {"not Base64 at all", "***", false},
        {"Base64 of bytes that are no text", Base64EncodeText(std::string("\x01\x02\x03", 3)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseKey(c.otherKey ? "other.key" : "user.key");
        if (c.otherKey) {
            // Another user: a key of its own.
            std::string ignored;
            // Sealing anything creates other.key. Without it the load would fail for want of a
            // key, not because the key is the wrong one.
            ASSERT_TRUE(qb::protect::ProtectForUser("x", &ignored));
        }
        m_ini.reset();
        WriteIni("SavePassword=1\r\nGGPassword=" + c.stored + "\r\n");
        EXPECT_STREQ(Load().Password, "");
    }
}

TEST_F(ProtectedSettings, NumberedFamiliesAndAWriteOrderOfTheirOwn) {
    Account a = Load();
    EXPECT_STREQ(a.Label[0], "Custom 1");
    EXPECT_STREQ(a.Label[8], "Custom 9");
    a.CustomID[4] = 42;
    qb::CopyText(a.Label[2], "Spouse");
    const char* const order[] = {"SavePassword", "SaveEmail", "CustomID9"};
    Save(a, order);
    const std::string text = Ini();
    // These 52 characters are 8 for the section line, 16, 13 and 13 for the three ordered keys,
    // then the "Mo" of Mode, which shows that the remaining rows start again at the top of the
    // table.
    EXPECT_EQ(text.substr(0, 52), "[Prog]\r\nSavePassword=0\r\nSaveEmail=1\r\nCustomID9=0\r\nMo");
    // The two switches are missing between these keys because the order already wrote them;
    // GGPassword is empty because its switch is 0.
    EXPECT_NE(text.find("Mode=1\r\nGGEmail=\r\nGGPassword=\r\nCustomID1=0\r\n"), std::string::npos);
    EXPECT_NE(text.find("CustomID5=42\r\n"), std::string::npos);
    EXPECT_NE(text.find("CustomLabel3=Spouse\r\n"), std::string::npos);
    EXPECT_EQ(text.find("CustomID9=0\r\nCustomLabel1"), std::string::npos);  // written once, first
    m_ini.reset();
    Account b = Load();
    EXPECT_EQ(b.CustomID[4], 42);
    EXPECT_STREQ(b.Label[2], "Spouse");
}

// The protection itself.
class UserProtect : public ::testing::Test {
protected:
    // The keys folder does not exist yet, so sealing has to create it along with the file.
    void SetUp() override { setenv("QB_USER_KEY_FILE", dir.File("keys/user.key").c_str(), 1); }
    void TearDown() override { unsetenv("QB_USER_KEY_FILE"); }
    qb::test::TempDir dir;
};

TEST_F(UserProtect, RoundTripAndTheKeyFileIsTheOwnersOnly) {
    std::string sealed, plain;
    ASSERT_TRUE(qb::protect::ProtectForUser("pa55word", &sealed));
    EXPECT_EQ(qb::protect::UserKeyFile(), dir.File("keys/user.key"));
    struct stat st{};
    ASSERT_EQ(stat(dir.File("keys/user.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    ASSERT_EQ(stat(dir.File("keys").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_TRUE(qb::protect::UnprotectForUser(sealed, &plain));
    EXPECT_EQ(plain, "pa55word");
    // The key is made once and kept.
    std::string key1, key2, again;
    qb::fs::ReadWholeFile(dir.File("keys/user.key"), &key1);
    // Empty text is sealed and opened like other text. This second call must use the key already
    // there: a new one would make everything sealed earlier unreadable.
    ASSERT_TRUE(qb::protect::ProtectForUser("", &again));
    qb::fs::ReadWholeFile(dir.File("keys/user.key"), &key2);
    EXPECT_EQ(key1, key2);
    ASSERT_TRUE(qb::protect::UnprotectForUser(again, &plain));
    EXPECT_EQ(plain, "");
}

TEST_F(UserProtect, AnotherKeyFileGivesNothingAndAFileThatIsNoKeyIsLeftAlone) {
    // plain starts with a known text because a failed opening must leave the output as it was.
    std::string sealed, plain = "unchanged";
    ASSERT_TRUE(qb::protect::ProtectForUser("pa55word", &sealed));
    setenv("QB_USER_KEY_FILE", dir.File("other.key").c_str(), 1);
    EXPECT_FALSE(qb::protect::UnprotectForUser(sealed, &plain));  // no key there yet: none is made
    EXPECT_FALSE(qb::fs::FileExists(dir.File("other.key")));
    std::string other;
    ASSERT_TRUE(qb::protect::ProtectForUser("x", &other));
    // This time other.key exists, made by the call above, so the refusal comes from a wrong key
    // and not from a missing one.
    EXPECT_FALSE(qb::protect::UnprotectForUser(sealed, &plain));
    EXPECT_EQ(plain, "unchanged");
    // A key file that holds no key: sealing fails, the file stays as it was.
    qb::fs::WriteFileAtomic(dir.File("broken.key"), "not a key");
    setenv("QB_USER_KEY_FILE", dir.File("broken.key").c_str(), 1);
    EXPECT_FALSE(qb::protect::ProtectForUser("x", &other));
    std::string text;
    qb::fs::ReadWholeFile(dir.File("broken.key"), &text);
    EXPECT_EQ(text, "not a key");
}

TEST_F(UserProtect, TheSecretNeverReachesTheLog) {
    CxDebugUtil& log = GetDebugUtil();
    log.SetDebugPath(dir.Folder().c_str());
    log.EnableDebug(true);
    log.SetDebugLevel(3);
    using R = Account;
    qb::core::SettingDef rows[] = {
        QB_SETTING_BOOL(R, SavePassword, "SavePassword", 1),
        QB_GATED(QB_SETTING_SECRET(R, Password, "GGPassword"), R, SavePassword),
    };
    CxIniUtil ini(nullptr, dir.Folder().c_str(), "torvane.ini");
    Account a{};
    a.SavePassword = 1;
    qb::CopyText(a.Password, "Xylophone77");
    qb::core::SaveSettings(ini, "Prog", &a, rows);
    qb::core::LoadSettings(ini, "Prog", &a, rows);
    // With another key the value does not open: said in the log, not shown.
    setenv("QB_USER_KEY_FILE", dir.File("other/user.key").c_str(), 1);
    qb::core::LoadSettings(ini, "Prog", &a, rows);
    EXPECT_STREQ(a.Password, "");
    // A key file that holds no key: sealing fails, said in the log.
    qb::fs::CreateDirectories(dir.File("other"));
    qb::fs::WriteFileAtomic(dir.File("other/user.key"), "no key");
    // The failed load above emptied the password, so it is filled again; with an empty one the
    // search of the log below would prove nothing about this save.
    qb::CopyText(a.Password, "Xylophone77");
    qb::core::SaveSettings(ini, "Prog", &a, rows);
    log.EnableDebug(false);
    std::string text;
    ASSERT_TRUE(qb::fs::ReadWholeFile(dir.File("appdebug.log"), &text));
    EXPECT_NE(text.find("could not be unprotected"), std::string::npos);
    EXPECT_NE(text.find("could not be protected"), std::string::npos);
    EXPECT_EQ(text.find("Xylophone77"), std::string::npos);
    // The Base64 text is just another spelling of the password, so it must be absent as well.
    EXPECT_EQ(text.find(Base64EncodeText("Xylophone77")), std::string::npos);
}

}  // namespace
