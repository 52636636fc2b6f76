/*
 * Finds the Palm Desktop folder and version, and binds the exports of four Palm Desktop libraries
 * at run time. Each library has one global LibGroup holding its module and a table of procedure
 * pointers parallel to its name list; loading fills the table and freeing nulls it. The folder
 * comes from the settings file first and then from the registry, and loading any library depends
 * on that search succeeding. The CallUm functions go through the UserData.dll table, so that
 * library must be loaded before they or GetPalmUserDataPath can give a result.
 */
#include "common/palm/PalmComm.h"

#include <cstdio>
#include <iterator>
#include <cstring>
#include <string>

#include "common/misc/WinUtil.h"
#include "platform/win/files.h"
#include "platform/win/profile.h"
#include "platform/win/registry.h"
#include "platform/win/strutil.h"

namespace {

// Position matters in these lists: names[i] is bound into procs[i] of the same group.
const char* const kCondMgrProcs[] = {
    "CmGetLibVersion", "CmConvertCreatorIDToString", "CmConvertStringToCreatorID", "CmGetConduitCount",
    "CmGetCreatorIDList", "CmGetConduitCreatorID", "CmGetConduitByCreator", "CmGetConduitByIndex",
    "CmGetDiscoveryInfoByIndex", "CmGetSystemConduitCount", "CmGetSystemCreatorIDList",
    "CmGetSystemConduitCreatorID", "CmGetSystemConduitByCreator", "CmGetSystemConduitByIndex",
    "CmGetSystemDiscoveryInfoByIndex", "CmInstallConduit", "CmInstallCreator", "CmInstallConduitByStruct",
    "CmInstallSystemCreator", "CmInstallSystemConduitByStruct", "CmRemoveConduitByIndex",
    "CmRemoveConduitByCreatorID", "CmRemoveSystemConduitByIndex", "CmRemoveSystemConduitByCreatorID",
    "CmSetCreatorPriority", "CmGetCreatorPriority", "CmSetCreatorName", "CmGetCreatorName",
    "CmSetCreatorDirectory", "CmGetCreatorDirectory", "CmSetCreatorRemote", "CmGetCreatorRemote",
    "CmSetCreatorUser", "CmGetCreatorUser", "CmSetCreatorTitle", "CmGetCreatorTitle", "CmSetCreatorInfo",
    "CmGetCreatorInfo", "CmSetCreatorFile", "CmGetCreatorFile", "CmSetSystemCreatorPriority",
    "CmGetSystemCreatorPriority", "CmSetSystemCreatorName", "CmGetSystemCreatorName",
    "CmSetSystemCreatorDirectory", "CmGetSystemCreatorDirectory", "CmSetSystemCreatorRemote",
    "CmGetSystemCreatorRemote", "CmSetSystemCreatorTitle", "CmGetSystemCreatorTitle", "CmSetSystemCreatorFile",
    "CmGetSystemCreatorFile", "CmGetCreatorType", "CmSetCreatorIntegrate", "CmGetCreatorIntegrate",
    "CmSetCreatorModule", "CmGetCreatorModule", "CmSetCreatorArgument", "CmGetCreatorArgument", "CmSetComPort",
    "CmGetComPort", "CmSetBackupConduit", "CmGetBackupConduit", "CmSetNotifierDll", "CmGetNotifierDll",
    "CmSetPCIdentifier", "CmGetPCIdentifier", "CmGetCorePath", "CmSetCorePath", "CmGetHotSyncExecPath",
    "CmSetHotSyncExecPath", "CmSetCreatorValueDword", "CmGetCreatorValueDword", "CmSetCreatorValueString",
    "CmGetCreatorValueString", "CmRestoreHotSyncSettings", "FmGetCurrentUserConduitFolder",
    "FmGetCurrentUserDisabledConduitFolder", "FmGetSystemConduitFolder", "FmGetSystemDisabledConduitFolder",
    "FmGetCurrentUserConduitCount", "FmGetCurrentUserConduitByIndex", "FmDisableCurrentUserConduitByIndex",
    "FmDisableCurrentUserConduitByPath", "FmEnableCurrentUserConduitByPath", "FmGetSystemConduitCount",
    "FmGetSystemConduitByIndex", "FmDisableSystemConduitByIndex", "FmDisableSystemConduitByPath",
    "FmEnableSystemConduitByPath",
};

// Some entries are also reached by fixed index through the kUm constants below, so inserting or
// moving a name here means changing those constants too.
const char* const kUserDataProcs[] = {
    "UmGetLibVersion", "UmGetUserCount", "UmGetUserID", "UmGetUserName", "UmGetUserDirectory",
    "UmGetUserPassword", "UmIsUserInstalled", "UmIsUserProfile", "UmSetUserName", "UmSetUserDirectory",
    "UmSetUserInstall", "UmSetUserPermSyncPreferences", "UmSetUserTempSyncPreferences",
    "UmGetUserPermSyncPreferences", "UmGetUserTempSyncPreferences", "UmRemoveUserTempSyncPreferences",
    "UmDeleteUserPermSyncPreferences", "UmDeleteUserTempSyncPreferences", "UmAddUser", "UmDeleteUser",
    "UmGetRootDirectory", "UmIsInstallMaskSet", "UmClearInstallMask", "UmSetInstallMask", "UmGetString",
    "UmSetString", "UmGetInteger", "UmSetInteger", "UmDeleteKey", "UmGetIDFromPath", "UmGetIDFromName",
    "UmSlotGetExpMgrVersion", "UmSlotGetSlotCount", "UmSlotGetInfo", "UmSlotGetMediaType",
    "UmSlotGetDisplayName", "UmSlotGetInstallDirectory",
};

const char* const kHSAPIProcs[] = {
    "HsGetApiVersion", "HsGetSyncStatus",  "HsCheckApiStatus", "HsDisplayCustomDlg",
    "HsDisplayLog",    "HsDisplayFileLink", "HsResetComm",     "HsSetCommStatus",
    "HsGetCommStatus", "HsSetAppStatus",   "HsRefreshConduitInfo",
};

const char* const kInstaideProcs[] = {
    "PlmGetLibVesion", "PltGetUserCount", "PltGetUser", "PltInstallFile", "PltGetFileCount", "PltGetFileName",
    "PltGetFileInfo", "PltRemoveInstallFile", "PltGetPath", "PltSetPath", "PltGetInstallFileFilter",
    "PltGetFileTypesCount", "PltGetFileTypeExtension", "PltGetInstallConduitCount", "PltGetInstallConduitInfo",
    "PltIsInstallMaskSet", "PltResetInstallMask", "PltGetInstallCreatorInfo", "PltSetInstallRegistry",
    "PltGetRegistryPath", "PltGetUserDirectory", "PltIsUserProfile", "PlmGetUserNameFromID",
    "PlmGetUserIDFromName", "PltInstallFileToDest", "PltGetInstallFileFilterForUser", "PlmSlotGetFileCount",
    "PlmSlotGetFileInfo", "PlmSlotInstallFile", "PlmSlotRemoveInstallFile", "PlmSlotMoveInstallFile",
    "PlmMoveInstallFileToSlot", "PlmMoveInstallFileToHandheld",
};

// The same numbers are written by hand in the LibGroup initializers, and 90, the longest list, is
// also the size of procs. A list that changes length stops the build here instead of leaving names
// unbound or running past the table.
static_assert(std::size(kCondMgrProcs) == 90);
static_assert(std::size(kUserDataProcs) == 37);
static_assert(std::size(kHSAPIProcs) == 11);
static_assert(std::size(kInstaideProcs) == 33);

// One library group: the module and a table of bound exports.
struct LibGroup {
    const char* fileName;
    const char* const* names;
    uint32_t count;
    qb::palm::PalmModule module;
    qb::palm::PalmProc procs[90];
};

LibGroup g_condMgr{"condmgr.dll", kCondMgrProcs, 90, nullptr, {}};
LibGroup g_userData{"UserData.dll", kUserDataProcs, 37, nullptr, {}};
LibGroup g_hsapi{"HSAPI.DLL", kHSAPIProcs, 11, nullptr, {}};
LibGroup g_instaide{"instaide.dll", kInstaideProcs, 33, nullptr, {}};

// Indices of the called UserData.dll exports in its list.
constexpr uint32_t kUmGetUserCount = 1;
constexpr uint32_t kUmGetUserID = 2;
constexpr uint32_t kUmGetUserName = 3;
constexpr uint32_t kUmGetUserDirectory = 4;
constexpr uint32_t kUmGetRootDirectory = 20;

// Takes exactly one flag, not a mask; a value that equals none of the four gives null.
LibGroup* GroupOf(uint8_t flag) {
    switch (flag) {
        case PALM_LIB_CONDMGR: return &g_condMgr;
        case PALM_LIB_USERDATA: return &g_userData;
        case PALM_LIB_HSAPI: return &g_hsapi;
        case PALM_LIB_INSTAIDE: return &g_instaide;
        default: return nullptr;
    }
}

// Works on a group that was never loaded as well. The pointers are cleared along with the module
// because they would otherwise point into unloaded code, and the CallUm functions rely on null to
// report PALM_ERR_NOT_BOUND.
void FreeGroup(LibGroup& g) {
    if (g.module) qb::palm::FreeLibrary(g.module);
    g.module = nullptr;
    for (auto& p : g.procs) p = nullptr;
}

// Results are stored without a check, so a load succeeds even if single exports are not found;
// whoever uses a pointer has to test it.
void BindProcs(LibGroup& g) {
    for (uint32_t i = 0; i < g.count; ++i) g.procs[i] = qb::palm::GetProcAddress(g.module, g.names[i]);
}

bool LoadGroup(LibGroup& g, const char* folder) {
    // An earlier load is dropped first, so calling again replaces the module, and a failure below
    // leaves the group empty rather than on its old library.
    FreeGroup(g);
    char desktop[MAX_PATH] = "";
    // This search must succeed even when the caller names a folder, although its result is used
    // only when folder is null or empty.
    if (GetPalmDesktopPath(desktop, sizeof desktop) != 0) return false;
    std::string base = (folder && *folder) ? folder : desktop;
    std::string path = qb::fs::Join(base, g.fileName);
    g.module = qb::palm::LoadLibrary(path.c_str());
    if (!g.module) return false;
    BindProcs(g);
    return true;
}

// The cast is unchecked: Proc has to be the signature of the export at that index in
// kUserDataProcs. The result is null while the library is not loaded.
template <typename Proc>
Proc UserDataProc(uint32_t index) {
    return reinterpret_cast<Proc>(g_userData.procs[index]);
}

bool g_overrideSet = false;
std::string g_overrideFile;

// An override that was set wins even when it is empty, and an empty name makes the search skip the
// settings file. Without one, the file next to the program is used; its name is appended directly,
// so the module folder has to end with a separator.
std::string OverrideFile() {
    if (g_overrideSet) return g_overrideFile;
    char folder[MAX_PATH] = "";
    GetModuleFolder(nullptr, folder);
    return std::string(folder) + "torvane.ini";
}

const char kCoreKeyUser[] = "Software\\U.S. Robotics\\Pilot Desktop\\Core";
const char kCoreKeyMachine[] = "Software\\PalmSource\\Desktop\\Core";

}  // namespace

// Null returns to the default settings file, while "" turns the settings file off and leaves only
// the registry.
void SetPalmPathOverrideFile(const char* iniPath) {
    g_overrideSet = iniPath != nullptr;
    g_overrideFile = iniPath ? iniPath : "";
}

namespace {

// Where the folder of GetPalmDesktopPath came from.
struct FolderSource {
    std::string text;  // "[Path] PDPath of ...", "DesktopPath of HKEY_..."
};

// Returns 0 with the folder in buffer, or an error code with buffer empty. The order is the
// settings file, then DesktopPath, then the folder part of HotSyncPath. A folder that is found but
// does not fit ends the search with PALM_ERR_TOO_LONG instead of trying the next place. source may
// be null.
int32_t FindPalmDesktopPath(char* buffer, uint32_t size, FolderSource* source) {
    if (!buffer || size == 0) return PALM_ERR_NOT_BOUND;
    buffer[0] = '\0';

    // The override of the program's settings file wins over the registry.
    std::string ini = OverrideFile();
    if (!ini.empty()) {
        // Read into a buffer much larger than a usual path so that an entry too long for the
        // caller is noticed and reported rather than cut to a wrong folder.
        char value[4096] = "";
        GetPrivateProfileStringA("Path", "PDPath", "", value, sizeof value, ini.c_str());
        size_t len = std::strlen(value);
        if (len > 0) {
            // The source is recorded before the length test because DescribePalmDesktopFolder
            // names it in its "too long" message as well.
            if (source) source->text = "[Path] PDPath of \"" + ini + "\"";
            if (len >= size) return PALM_ERR_TOO_LONG;
            std::memcpy(buffer, value, len + 1);
            return 0;
        }
    }

    // Only the key that opens is asked; the machine key only when the user
    // key cannot be opened.
    HKEY key = nullptr;
    std::string keyName = std::string("HKEY_CURRENT_USER\\") + kCoreKeyUser;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kCoreKeyUser, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        keyName = std::string("HKEY_LOCAL_MACHINE\\") + kCoreKeyMachine;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kCoreKeyMachine, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return PALM_ERR_NO_FOLDER;
    }
    if (source) source->text = "DesktopPath of " + keyName + " in " + qb::registry::DescribeStore();

    DWORD type = 0;
    // On input this is the room in buffer, and the query replaces it with the size of the data;
    // that is why it is set again before the second query.
    DWORD dataSize = size;
    LONG rc = RegQueryValueExA(key, "DesktopPath", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &dataSize);
    if (rc == ERROR_MORE_DATA) {
        buffer[0] = '\0';
        RegCloseKey(key);
        return PALM_ERR_TOO_LONG;
    }
    if (rc == ERROR_SUCCESS && type == REG_SZ && buffer[0] != '\0') {
        // Registry strings need not be stored with a terminator, so the last byte is forced to
        // NUL. A value that fills the buffer without one loses its last character.
        buffer[size - 1] = '\0';
        RegCloseKey(key);
        return 0;
    }
    // A missing or empty value, or one of another type, may have left bytes in buffer; they are
    // cleared so that a later failure does not return them.
    buffer[0] = '\0';

    // Otherwise the folder of the HotSync program.
    char hotSync[4096] = "";
    // One byte is held back so that a value stored without a terminator still ends in a NUL.
    dataSize = sizeof hotSync - 1;
    rc = RegQueryValueExA(key, "HotSyncPath", nullptr, &type, reinterpret_cast<BYTE*>(hotSync), &dataSize);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_SZ) return PALM_ERR_NO_FOLDER;
    if (source) source->text = "the folder of HotSyncPath of " + keyName + " in " + qb::registry::DescribeStore();
    hotSync[sizeof hotSync - 1] = '\0';
    std::string path = hotSync;
    size_t cut = path.find_last_of("/\\");
    // The separator is kept: "C:\Palm\hotsync.exe" gives "C:\Palm\". A name without a separator
    // gives an empty folder, which only a drive prefix can rescue below.
    std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    if (folder.empty()) {
        // A bare drive ("C:hotsync.exe") keeps its drive.
        if (path.size() >= 2 && path[1] == ':') folder = path.substr(0, 2);
        else return PALM_ERR_NO_FOLDER;
    }
    if (folder.size() >= size) return PALM_ERR_TOO_LONG;
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
    return 0;
}

}  // namespace

int32_t GetPalmDesktopPath(char* buffer, uint32_t size) { return FindPalmDesktopPath(buffer, size, nullptr); }

// Runs the search afresh, so the text describes the settings as they are now, not as they were
// when an earlier load failed.
std::string DescribePalmDesktopFolder() {
    char folder[MAX_PATH] = "";
    FolderSource source;
    switch (FindPalmDesktopPath(folder, sizeof folder, &source)) {
    case 0:
        return "The Palm Desktop folder searched was \"" + std::string(folder) + "\" (from " + source.text + ").";
    case PALM_ERR_TOO_LONG:
        return "The Palm Desktop folder named by " + source.text + " is too long.";
    default: {
        std::string ini = OverrideFile();
        std::string text = "No Palm Desktop folder is set: ";
        // The settings file is mentioned only if it was consulted; an override of "" leaves this
        // part out.
        if (!ini.empty()) text += "[Path] PDPath of \"" + ini + "\" is empty, and ";
        if (qb::registry::HasStore())
            text += "Palm Desktop's registry key in " + qb::registry::DescribeStore() + " names none.";
        else
            text += "there is " + qb::registry::DescribeStore() + ".";
        return text;
    }
    }
}

// Gives -1 when no folder is found. Otherwise the number is built from the file version of
// palm.exe, or taken from the fallback for the folder when that version cannot be read.
int32_t GetPalmDesktopVersion() {
    char folder[MAX_PATH] = "";
    if (GetPalmDesktopPath(folder, sizeof folder) != 0) return -1;
    // The file version stand-in reads "<file>.version"; the name may differ in case.
    std::string exe = qb::fs::Join(folder, "palm.exe");
    std::string versionFile = qb::fs::ResolveNoCase(exe + ".version");
    // 8 is the length of ".version"; cutting it off the resolved name gives the program path in
    // the spelling found on disk, so "Palm.exe.version" yields "Palm.exe".
    if (qb::fs::FileExists(versionFile)) exe = versionFile.substr(0, versionFile.size() - 8);
    int major = 0, minor = 0, build = 0, revision = 0;
    // Two decimal digits each are set aside for minor and build, so 4.1.4 becomes 40104 and 6.2.2
    // becomes 60202. The revision is read but does not count, and the order of versions holds as
    // long as minor and build stay below 100.
    if (GetFileVersion(exe.c_str(), &major, &minor, &build, &revision))
        return major * 10000 + minor * 100 + build;
    return qb::palm::FallbackDesktopVersion(folder);
}

bool LoadCondMgrDll(const char* folder) { return LoadGroup(g_condMgr, folder); }
bool LoadUserDataDll(const char* folder) { return LoadGroup(g_userData, folder); }
bool LoadHSAPIDll(const char* folder) { return LoadGroup(g_hsapi, folder); }
bool LoadInstaideDll(const char* folder) { return LoadGroup(g_instaide, folder); }
void FreeCondMgrDll() { FreeGroup(g_condMgr); }
void FreeUserDataDll() { FreeGroup(g_userData); }
void FreeHSAPIDll() { FreeGroup(g_hsapi); }
void FreeInstaideDll() { FreeGroup(g_instaide); }

// Stops at the first library that fails and leaves those loaded before it in place. The caller can
// pass the same flags to FreePalmDesktopLibs afterwards, since freeing an unloaded group does no
// harm.
bool LoadPalmDesktopLibs(uint8_t flags) {
    if ((flags & PALM_LIB_CONDMGR) && !LoadCondMgrDll()) return false;
    if ((flags & PALM_LIB_USERDATA) && !LoadUserDataDll()) return false;
    if ((flags & PALM_LIB_HSAPI) && !LoadHSAPIDll()) return false;
    if ((flags & PALM_LIB_INSTAIDE) && !LoadInstaideDll()) return false;
    return true;
}

// Releases in the reverse of the loading order. There is no use count: one call unloads a library
// however often it was loaded.
void FreePalmDesktopLibs(uint8_t flags) {
    if (flags & PALM_LIB_INSTAIDE) FreeInstaideDll();
    if (flags & PALM_LIB_HSAPI) FreeHSAPIDll();
    if (flags & PALM_LIB_USERDATA) FreeUserDataDll();
    if (flags & PALM_LIB_CONDMGR) FreeCondMgrDll();
}

qb::palm::PalmModule GetPalmLibModule(uint8_t flag) {
    LibGroup* g = GroupOf(flag);
    return g ? g->module : nullptr;
}

// The name is compared with case and must be in the group's list. Null can mean an unknown flag, a
// name not listed, or an export that is not bound at the moment.
qb::palm::PalmProc GetPalmLibProc(uint8_t flag, const char* name) {
    LibGroup* g = GroupOf(flag);
    if (!g || !name) return nullptr;
    for (uint32_t i = 0; i < g->count; ++i)
        if (std::strcmp(g->names[i], name) == 0) return g->procs[i];
    return nullptr;
}

// The length of the name list, whether or not the library is loaded or its exports were found.
uint32_t GetPalmLibProcCount(uint8_t flag) {
    LibGroup* g = GroupOf(flag);
    return g ? g->count : 0;
}

// The error code is narrowed to the 16-bit return type here, so compare the result with
// PALM_ERR_NOT_BOUND narrowed in the same way.
int16_t CallUmGetUserCount() {
    auto fn = UserDataProc<qb::palm::UmGetUserCountProc>(kUmGetUserCount);
    return fn ? fn() : static_cast<int16_t>(PALM_ERR_NOT_BOUND);
}

int32_t CallUmGetUserID(uint16_t index, uint32_t* entry) {
    auto fn = UserDataProc<qb::palm::UmGetUserIDProc>(kUmGetUserID);
    return fn ? fn(index, entry) : PALM_ERR_NOT_BOUND;
}

int32_t CallUmGetUserName(uint32_t userID, char* buffer, uint16_t* size) {
    auto fn = UserDataProc<qb::palm::UmGetUserNameProc>(kUmGetUserName);
    return fn ? fn(userID, buffer, size) : PALM_ERR_NOT_BOUND;
}

int32_t CallUmGetUserDirectory(uint32_t userID, char* buffer, uint16_t* size) {
    auto fn = UserDataProc<qb::palm::UmGetUserDirectoryProc>(kUmGetUserDirectory);
    return fn ? fn(userID, buffer, size) : PALM_ERR_NOT_BOUND;
}

int32_t CallUmGetRootDirectory(char* buffer, uint16_t* size) {
    auto fn = UserDataProc<qb::palm::UmGetRootDirectoryProc>(kUmGetRootDirectory);
    return fn ? fn(buffer, size) : PALM_ERR_NOT_BOUND;
}

// Writes the user's folder with a closing slash, or leaves out empty and returns false.
// UserData.dll must be loaded first.
bool GetPalmUserDataPath(int32_t userID, char* out, uint16_t size) {
    if (!out || size == 0) return false;
    out[0] = '\0';
    // Tested before the call because the wrapper's PALM_ERR_NOT_BOUND is not 0, and the check
    // below takes only 0 as failure.
    if (!g_userData.procs[kUmGetRootDirectory]) return false;
    char root[262] = "";
    uint16_t len = sizeof root;
    if (CallUmGetRootDirectory(root, &len) == 0) return false;
    root[sizeof root - 1] = '\0';
    // The second call gets the whole buffer again, whatever the first left in len.
    char folder[260] = "";
    len = sizeof folder;
    // The return value is not looked at; a folder that is still empty afterwards is what counts as
    // failure.
    CallUmGetUserDirectory(static_cast<uint32_t>(userID), folder, &len);
    folder[sizeof folder - 1] = '\0';
    if (folder[0] == '\0') return false;
    // No separator is put between the parts, so root has to bring its own: "/palm/" and "User1"
    // give "/palm/User1/", 12 characters that need a size of at least 13. A result that does not
    // fit is dropped whole, since a shortened path could name another folder.
    int n = std::snprintf(out, size, "%s%s/", root, folder);
    if (n < 0 || n >= size) {
        out[0] = '\0';
        return false;
    }
    return true;
}
