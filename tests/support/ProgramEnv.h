// What a sync program run in-process by a test finds around it: its own data
// folder, a registry store with or without the .NET Framework 2.0 key, a user
// key for the protected settings, a documents folder, captured message boxes
// and shell opens, and its settings file ("torvane.ini" of its section).
#pragma once

#include <QTest>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/forms/core/AppGlobals.h"
#include "common/misc/Base64.h"
#include "common/misc/CxIniUtil.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/QtApp.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiHooks.h"

namespace qb::test {

// The key the .NET Framework 2.0 leaves in the registry.
inline const char kDotNetKey[] =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\.NETFramework\\policy\\v2.0]\r\n50727=50727-50727\r\n";

// What a program asks when that key is missing.
inline const char kDotNetQuestion[] =
    "Quellbright requires the Microsoft .NET Framework 2.0 but cannot find it and may not work properly. Are you "
    "sure to continue?";

// How many forms of that name were shown while run ran (the hook answers
// none of them).
inline int FormsShown(const char* name, const std::function<void()>& run) {
    int shown = 0;
    ModalAnswer answer([&](qb::ui::Form& form) {
        if (form.objectName() == name) ++shown;
    });
    run();
    return shown;
}

// Answers every dialog shown while run runs with its "Cancel" button; how
// many there were.
inline int CancelEveryDialog(const std::function<void()>& run) {
    int shown = 0;
    ModalAnswer answer([&](qb::ui::Form& form) {
        ++shown;
        QTest::mouseClick(form.findChild<QWidget*>("btnCancel"), Qt::LeftButton);
    });
    run();
    return shown;
}

class ProgramEnv {
public:
    explicit ProgramEnv(std::string section) : m_section(std::move(section)) {
        EnsureQtApp();
        Registry(true);
        qb::shell::SetOpenHook([this](const std::string& target) {
            opened.push_back(target);
            return true;
        });
    }
    ~ProgramEnv() { qb::shell::SetOpenHook({}); }
    ProgramEnv(const ProgramEnv&) = delete;
    ProgramEnv& operator=(const ProgramEnv&) = delete;

    // The registry store holds the .NET Framework 2.0 key, or nothing.
    void Registry(bool dotNet) { qb::fs::WriteFileAtomic(dir.File("registry.ini"), dotNet ? kDotNetKey : ""); }
    std::string IniPath() const { return dir.File("torvane/" + m_section + "/torvane.ini"); }
    // The settings file with the program's section holding these lines.
    void WriteSettings(const std::string& lines) const {
        qb::fs::CreateDirectories(dir.File("torvane/" + m_section));
        qb::fs::WriteFileAtomic(IniPath(), "[" + m_section + "]\r\n" + lines);
    }
    std::string ReadSettings() const {
        std::string text;
        qb::fs::ReadWholeFile(IniPath(), &text);
        return text;
    }

    TempDir dir;
    ScopedEnv dataFolder{"QB_COMMON_APPDATA", dir.Path()};
    ScopedEnv registry{"QB_REGISTRY_FILE", dir.File("registry.ini")};
    ScopedEnv userKey{"QB_USER_KEY_FILE", dir.File("keys/user.key")};
    ScopedEnv documents{"QB_DOCUMENTS", dir.File("documents")};
    ScopedEnv localAppData{"QB_LOCAL_APPDATA", dir.File("local")};
    MessageRecorder messages;
    std::vector<std::string> opened;  // what the program opened through the shell

    // Without the .NET Framework key the program asks whether to go on, after
    // the message boxes it shows before (earlier: their answers): Cancel ends
    // it before its window runs, with nothing written into its settings and
    // the download page opened; OK goes on to the wizard (the wizard and any
    // other dialog are counted, not answered). run runs the program once and
    // says whether its window ran.
    void ExpectTheDotNetQuestionDecides(const std::function<bool()>& run, const std::vector<int>& earlier = {}) {
        Registry(false);
        for (const int choice : {qb::ui::IDCANCEL, qb::ui::IDOK}) {
            SCOPED_TRACE(choice);
            const bool goesOn = choice == qb::ui::IDOK;
            messages.messages.clear();
            messages.answers.assign(earlier.begin(), earlier.end());
            messages.answers.push_back(choice);
            opened.clear();
            int dialogs = 0;
            ModalAnswer answer([&](qb::ui::Form&) { ++dialogs; });
            EXPECT_EQ(run(), goesOn);
            ASSERT_GT(messages.messages.size(), earlier.size());
            EXPECT_EQ(messages.messages[earlier.size()].caption, "Confirm");
            EXPECT_EQ(messages.messages[earlier.size()].text, kDotNetQuestion);
            EXPECT_EQ(qb::fs::FileExists(IniPath()), goesOn);
            EXPECT_EQ(dialogs, goesOn ? 1 : 0);
            EXPECT_EQ(opened, goesOn ? std::vector<std::string>{} : std::vector<std::string>{QB_DOTNET_PAGE_URL});
        }
        Registry(true);
    }

    // A first start: the wizard is the only dialog and comes before any load
    // (loads counts them), the window runs (run runs the program once and
    // says whether its window ran), and the settings written at its end are
    // the defaults of the golden file (a path below the source folder), as
    // expected makes them (null: as they stand).
    void ExpectTheWizardFirstAndEveryDefaultWritten(const std::function<bool()>& run,
                                                   const std::function<size_t()>& loads, const std::string& golden,
                                                   const std::function<std::string(std::string)>& expected = {}) {
        std::vector<std::string> modals;
        int loadsAtWizard = -1;
        {
            ModalAnswer answer([&](qb::ui::Form& form) {
                modals.push_back(form.objectName().toStdString());
                if (form.objectName() == "fmWizard") loadsAtWizard = static_cast<int>(loads());
            });
            EXPECT_TRUE(run());
        }
        ASSERT_EQ(modals.size(), 1u);
        EXPECT_EQ(modals[0], "fmWizard");
        EXPECT_EQ(loadsAtWizard, 0);
        std::string defaults;
        ASSERT_TRUE(qb::fs::ReadWholeFile(std::string(std::getenv("QB_TEST_SOURCE_DIR")) + "/" + golden, &defaults));
        EXPECT_EQ(ReadSettings(), expected ? expected(defaults) : defaults);
    }

private:
    std::string m_section;
};

// A program's settings file alone: the program-wide globals of its profile
// on "torvane.ini" of a temporary folder, with a user key of its own.
class SettingsFileEnv {
public:
    explicit SettingsFileEnv(const qb::core::AppProfile& profile) : m_section(profile.section) {
        qb::core::InitAppGlobals(profile);
        qb::core::AppIni()->SetIniFile(dir.File("torvane.ini").c_str());
    }
    ~SettingsFileEnv() { qb::core::FreeAppGlobals(); }
    SettingsFileEnv(const SettingsFileEnv&) = delete;
    SettingsFileEnv& operator=(const SettingsFileEnv&) = delete;

    std::string Ini() const {
        std::string text;
        qb::fs::ReadWholeFile(dir.File("torvane.ini"), &text);
        return text;
    }
    // The file with the program's section holding these lines.
    void WriteIni(const std::string& lines) const {
        qb::fs::WriteFileAtomic(dir.File("torvane.ini"), "[" + m_section + "]\r\n" + lines);
    }
    // The value of a key of the section as the file holds it ("<missing>").
    std::string Stored(const char* key) const {
        char value[4096] = "";
        qb::core::AppIni()->GetString(m_section.c_str(), key, value, sizeof value, "<missing>");
        return value;
    }

    TempDir dir;
    ScopedEnv userKey{"QB_USER_KEY_FILE", dir.File("keys/user.key")};

private:
    std::string m_section;
};

// A secret as the settings file keeps it: the stored value (Base64 text) is
// neither the secret nor its plain Base64 form, nor does it decode to bytes
// holding the secret, and the file holds the secret nowhere.
inline void ExpectStoredProtected(const std::string& file, const std::string& stored, const std::string& secret) {
    EXPECT_EQ(file.find(secret), std::string::npos);
    EXPECT_EQ(file.find(Base64EncodeText(secret)), std::string::npos);
    std::string bytes;
    ASSERT_TRUE(Base64DecodeText(stored, &bytes)) << stored;
    EXPECT_EQ(bytes.find(secret), std::string::npos);
    EXPECT_NE(stored, Base64EncodeText(secret));
}

}  // namespace qb::test
