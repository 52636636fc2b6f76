// The program-wide list of Palm Desktop users, read through the Palm Desktop
// user functions at start-up.
#pragma once

#include <cstdint>

class CxList;

struct tagPmUserInfo {
    uint32_t nUserID;
    char szUserName[64];
    char szUserDir[256];
};

// The list of tagPmUserInfo entries; null until LoadPalmUsers ran.
CxList* GetPalmUserList();

// Rebuilds the list. A negative user count (-100 when the user library is not
// loaded) shows "Can not find any Palm users in your desktop environment."
// and gives false; zero users show it too and give true and an empty list.
// The message names the Palm Desktop folder searched and where it came from.
bool LoadPalmUsers();
// Whether the list holds at least one user.
bool HavePalmUsers();
// Frees every entry and the list; always true.
bool FreePalmUsers();
// What a program with a Palm Desktop side does when its main window is made:
// loads the Palm Desktop libraries, then the user list.
void PreparePalmDesktop();
// FreePalmUsers, then unloads the Palm Desktop libraries.
void FreePalmUtilities();
