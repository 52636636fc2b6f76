#include "common/forms/PalmUsers.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/misc/CxList.h"
#include "common/palm/PalmComm.h"
#include "platform/ui/Prompts.h"

namespace {
CxList* g_users = nullptr;
}

CxList* GetPalmUserList() { return g_users; }

bool HavePalmUsers() { return g_users && g_users->GetCount() > 0; }

bool FreePalmUsers() {
    if (g_users) {
        g_users->RemoveAll(true);
        delete g_users;
        g_users = nullptr;
    }
    return true;
}

bool LoadPalmUsers() {
    FreePalmUsers();
    g_users = new CxList;
    int16_t count = CallUmGetUserCount();
    for (int i = 0; i < count; ++i) {
        auto* entry = static_cast<tagPmUserInfo*>(std::calloc(1, sizeof(tagPmUserInfo)));
        if (!entry) break;
        CallUmGetUserID(static_cast<uint16_t>(i), &entry->nUserID);
        uint16_t size = sizeof entry->szUserName;
        CallUmGetUserName(entry->nUserID, entry->szUserName, &size);
        entry->szUserName[sizeof entry->szUserName - 1] = '\0';
        size = sizeof entry->szUserDir;
        CallUmGetUserDirectory(entry->nUserID, entry->szUserDir, &size);
        entry->szUserDir[sizeof entry->szUserDir - 1] = '\0';
        g_users->Add(entry);
    }
    if (count <= 0) {
        // Which folder was searched, and why that one, is what the user needs
        // to put it right.
        const std::string text = "Can not find any Palm users in your desktop environment.\r\n\r\n" +
                                 DescribePalmDesktopFolder();
        qb::ui::MessageBox(nullptr, text.c_str(), "Error", qb::ui::MB_OK | qb::ui::MB_ICONERROR);
    }
    return count >= 0;
}

void PreparePalmDesktop() {
    // The libraries load from the Palm Desktop folder by explicit path, so
    // the process's current folder is left alone.
    LoadPalmDesktopLibs(PALM_LIB_ALL);
    LoadPalmUsers();
}

void FreePalmUtilities() {
    FreePalmUsers();
    FreePalmDesktopLibs(15);
}
