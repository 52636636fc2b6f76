// Palm Desktop installation: its folder, its version, its four libraries and
// the data folders of its users.
//
// The Palm Desktop folder comes from the [Path] PDPath key of "torvane.ini"
// in the program's own folder, else from Palm Desktop's core registry keys.
// The libraries are loaded by name from that folder through the Palm library
// loader (platform/palm) and their exports bound by name; the user functions
// of UserData.dll are reached only through the CallUm* wrappers, which return
// -100 while the function is not bound.
//
// Paths use '/': a user's data folder is the root folder, the user's folder
// name and '/', and the stores append "address/address.dat" and the like.
#pragma once

#include <cstdint>
#include <string>

#include "platform/palm/userdata.h"

// Library groups, as flags for LoadPalmDesktopLibs / FreePalmDesktopLibs.
constexpr uint8_t PALM_LIB_CONDMGR = 0x01;   // condmgr.dll
constexpr uint8_t PALM_LIB_USERDATA = 0x02;  // UserData.dll
constexpr uint8_t PALM_LIB_HSAPI = 0x04;     // HSAPI.DLL
constexpr uint8_t PALM_LIB_INSTAIDE = 0x08;  // instaide.dll
constexpr uint8_t PALM_LIB_ALL = 0x0F;

// Result of the wrappers and of GetPalmDesktopPath for bad arguments or an
// unbound function.
constexpr int32_t PALM_ERR_NOT_BOUND = -100;
constexpr int32_t PALM_ERR_NO_FOLDER = -101;
constexpr int32_t PALM_ERR_TOO_LONG = -102;

// 0 with the Palm Desktop folder in buffer; -100 for a null buffer or size 0;
// -101 when neither the override nor a registry key gives a folder; -102 when
// the folder does not fit in size bytes (with its NUL).
int32_t GetPalmDesktopPath(char* buffer, uint32_t size);

// For the user: the Palm Desktop folder GetPalmDesktopPath gives and where it
// comes from ([Path] PDPath of "torvane.ini" beside the program, or a value
// of Palm Desktop's registry key), or that none is set and where it was
// looked for. One sentence.
std::string DescribePalmDesktopFolder();

// major * 10000 + minor * 100 + build of "palm.exe" in the Palm Desktop
// folder; without a version there, the installation's recorded or detected
// version (platform/palm); -1 when the folder cannot be found or no version
// can be had. Compare the result as unsigned: -1 counts as the highest.
int32_t GetPalmDesktopVersion();

// Loads the selected groups in the order 1, 2, 4, 8; false at the first that
// fails. FreePalmDesktopLibs frees the selected groups (harmless for groups
// not loaded).
bool LoadPalmDesktopLibs(uint8_t flags);
void FreePalmDesktopLibs(uint8_t flags);

// One group each: frees the group, needs the Palm Desktop folder, loads the
// library from folder (when given and not empty) or from the Palm Desktop
// folder and binds every export of the group's list by name.
bool LoadCondMgrDll(const char* folder = nullptr);
bool LoadUserDataDll(const char* folder = nullptr);
bool LoadHSAPIDll(const char* folder = nullptr);
bool LoadInstaideDll(const char* folder = nullptr);
void FreeCondMgrDll();
void FreeUserDataDll();
void FreeHSAPIDll();
void FreeInstaideDll();

// The module of a group (one flag), null when it is not loaded.
qb::palm::PalmModule GetPalmLibModule(uint8_t flag);
// A bound export of a group (one flag) by name; null when not bound or not
// in the group's list.
qb::palm::PalmProc GetPalmLibProc(uint8_t flag, const char* name);
// The number of exports in a group's list (90, 37, 11, 33).
uint32_t GetPalmLibProcCount(uint8_t flag);

// The UserData.dll user functions; each returns -100 when not bound.
int16_t CallUmGetUserCount();
int32_t CallUmGetUserID(uint16_t index, uint32_t* entry);
int32_t CallUmGetUserName(uint32_t userID, char* buffer, uint16_t* size);
int32_t CallUmGetUserDirectory(uint32_t userID, char* buffer, uint16_t* size);
int32_t CallUmGetRootDirectory(char* buffer, uint16_t* size);

// The data folder of a user: root folder + folder name + '/'. False for a
// null out, when the root folder cannot be had, when the user has no folder
// name, or when the path does not fit in size bytes (out is then empty).
// Callers pass a buffer of 260 characters.
bool GetPalmUserDataPath(int32_t userID, char* out, uint16_t size);

// The settings file consulted for the [Path] PDPath override: null restores
// the default ("torvane.ini" in the program's own folder); an empty text
// turns the override off. For tests and developer tools.
void SetPalmPathOverrideFile(const char* iniPath);
