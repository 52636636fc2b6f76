// What the set-up dialog tests share: a data folder of their own, the
// program's profile, a host that counts the calls the dialogs make, captured
// shell opens, and Palm Desktop and Outlook installations made on demand.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/forms/PalmUsers.h"
#include "common/forms/core/AppGlobals.h"
#include "common/forms/core/AppHost.h"
#include "common/misc/AppData.h"
#include "common/misc/CxDebugUtil.h"
#include "common/palm/PalmComm.h"
#include "platform/ui/Controls.h"
#include "platform/win/files.h"
#include "platform/win/registry.h"
#include "platform/win/shell.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/QtApp.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiHooks.h"

namespace setuptest {

class CountingHost : public qb::core::AppHost {
public:
    void ShowDebugOptions() override { ++debugOptions; }
    void ApplyFieldMapping() override { ++fieldMappings; }
    void ApplyCustomLabels() override { ++customLabels; }
    void PostCloseRequest() override { ++closeRequests; }
    int debugOptions = 0;
    int fieldMappings = 0;
    int customLabels = 0;
    int closeRequests = 0;
};

inline const char* const kHomePage = "https://www.quellbright.example/";
inline const char* const kSupport = "support@quellbright.example";

class SetupDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        qb::test::EnsureQtApp();
        const char* old = std::getenv("QB_COMMON_APPDATA");
        m_hadAppData = old != nullptr;
        if (old) m_oldAppData = old;
        setenv("QB_COMMON_APPDATA", m_dir.File("appdata").c_str(), 1);
        qb::core::AppProfile profile;
        profile.section = "Quellbright_OL_PD";
        profile.title = "Quellbright for Outlook and Palm Desktop";
        profile.homePage = kHomePage;
        profile.supportMail = kSupport;
        profile.sideName[0] = "Palm Desktop";
        profile.sideName[1] = "Outlook";
        qb::core::InitAppGlobals(profile);
        qb::core::SetAppHost(&host);
        qb::shell::SetOpenHook([this](const std::string& target) {
            opened.push_back(target);
            return true;
        });
        SetPalmPathOverrideFile(m_dir.File("torvane.ini").c_str());
        qb::registry::SetTestStore({});
        m_logEnabled = GetDebugUtil().IsEnabled();
        m_logLevel = GetDebugUtil().GetDebugLevel();
    }
    void TearDown() override {
        FreePalmUsers();
        FreePalmDesktopLibs(PALM_LIB_ALL);
        SetPalmPathOverrideFile(nullptr);
        qb::registry::ClearTestStore();
        qb::shell::SetOpenHook({});
        qb::core::SetAppHost(nullptr);
        qb::core::FreeAppGlobals();
        SetAppSection(nullptr);
        GetDebugUtil().EnableDebug(m_logEnabled);
        GetDebugUtil().SetDebugLevel(m_logLevel);
        if (m_hadAppData) setenv("QB_COMMON_APPDATA", m_oldAppData.c_str(), 1);
        else unsetenv("QB_COMMON_APPDATA");
    }

    // The program's data folder (made by the lookup).
    std::string DataFolder() {
        char dir[MAX_PATH] = "";
        EXPECT_TRUE(GetAppDataDir(dir, sizeof dir));
        return dir;
    }

    // A Palm Desktop folder registered for the user, with "palm.exe" of the
    // version (none when empty) and one user folder per name; users.ini gives
    // the ids when ids are given.
    std::string MakePalmDesktop(const std::string& version, const std::vector<std::string>& users,
                                const std::vector<uint32_t>& ids = {}) {
        std::string desktop = m_dir.File("Palm");
        qb::fs::CreateDirectories(desktop);
        if (!version.empty()) qb::fs::WriteFileAtomic(desktop + "/palm.exe.version", version);
        std::string ini;
        for (size_t i = 0; i < users.size(); ++i) {
            std::string folder = desktop + "/" + users[i] + "/address";
            qb::fs::CreateDirectories(folder);
            qb::fs::WriteFileAtomic(folder + "/address.dat", "x");
            if (i < ids.size()) ini += "[" + users[i] + "]\nName=" + users[i] + "\nID=" + std::to_string(ids[i]) + "\n";
        }
        if (!ini.empty()) qb::fs::WriteFileAtomic(desktop + "/users.ini", ini);
        m_store["HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop\\Core"] = {{"DesktopPath", desktop}};
        qb::registry::SetTestStore(m_store);
        return desktop;
    }
    // Loads the program's Palm user list from the registered Palm Desktop.
    void LoadUsers() {
        ASSERT_TRUE(LoadUserDataDll());
        ASSERT_TRUE(LoadPalmUsers());
    }
    // An Outlook program file of the version in the App Paths entry.
    void MakeOutlook(const std::string& version) {
        std::string folder = m_dir.File("Office");
        qb::fs::CreateDirectories(folder);
        qb::fs::WriteFileAtomic(folder + "/OUTLOOK.EXE.version", version);
        m_store["HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\OUTLOOK.EXE"] = {
            {"Path", folder}};
        qb::registry::SetTestStore(m_store);
    }

    // Lotus Notes registered with its program folder (Notes.exe of the
    // version, none when empty) and its data folder (with notebook.nsf when
    // asked); the program folder.
    std::string MakeNotes(const std::string& version, bool notebook = true) {
        std::string folder = m_dir.File("Lotus/Notes");
        qb::fs::CreateDirectories(folder + "/Data");
        if (!version.empty()) qb::fs::WriteFileAtomic(folder + "/Notes.exe.version", version);
        if (notebook) qb::fs::WriteFileAtomic(folder + "/Data/notebook.nsf", "");
        m_store["HKEY_LOCAL_MACHINE\\SOFTWARE\\Lotus\\Notes"] = {{"Path", folder}};
        m_store["HKEY_CURRENT_USER\\SOFTWARE\\Lotus\\Notes\\Installer"] = {{"DATADIR", folder + "/Data"}};
        qb::registry::SetTestStore(m_store);
        return folder;
    }
    // ACT! registered with ActSage.exe of the version; the program file.
    std::string MakeACT(const std::string& version) {
        std::string folder = m_dir.File("ACT");
        qb::fs::CreateDirectories(folder);
        qb::fs::WriteFileAtomic(folder + "/ActSage.exe.version", version);
        m_store["HKEY_LOCAL_MACHINE\\SOFTWARE\\ACT\\Install"] = {{"InstallPath", folder}, {"AppName", "ActSage.exe"}};
        qb::registry::SetTestStore(m_store);
        return folder + "/ActSage.exe";
    }

    template <class W>
    static W* Find(QWidget& form, const char* name) {
        W* w = form.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // A click where a check box or radio button reacts (its indicator).
    static void ClickBox(QAbstractButton* box) {
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    static void Click(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
    }

    CountingHost host;
    std::vector<std::string> opened;
    qb::test::TempDir m_dir;
    // The user's local application data folder (a Notes address book lies
    // below it).
    qb::test::ScopedEnv m_localAppData{"QB_LOCAL_APPDATA", m_dir.File("Local")};

private:
    qb::registry::Store m_store;
    std::string m_oldAppData;
    bool m_hadAppData = false;
    bool m_logEnabled = false;
    int m_logLevel = 3;
};

}  // namespace setuptest
