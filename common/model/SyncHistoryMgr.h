// SyncHistoryMgr: the history of synchronisation runs, kept in memory oldest
// first and stored as "synchis.dat" in the program's data folder.
//
// "synchis.dat" (integers 32-bit little-endian, doubles 8-byte IEEE, strings
// an int32 byte count followed by the bytes without terminator):
//   count                               int32
//   per record, oldest first:
//     description                       string (at most 255 bytes)
//     start, end                        double, double (OLE dates)
//     records changed                   int32
//     reserved                          10 x int32
//     reserved texts                    10 x string (at most 1 byte each)
// A record with empty texts takes 104 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/win/wintypes.h"

class CxFile;
class CxList;

struct tagSyncHistoryRec {
    char szDescription[256];
    double dtStart;
    double dtEnd;
    int32_t nRecords;       // records the run changed
    int32_t nReserved[10];  // carried unchanged, zero in records the program makes
    char szReserved[10][2];
};
static_assert(std::is_trivially_copyable_v<tagSyncHistoryRec>);

class SyncHistoryMgr {
public:
    SyncHistoryMgr();
    virtual ~SyncHistoryMgr();
    SyncHistoryMgr(const SyncHistoryMgr&) = delete;
    SyncHistoryMgr& operator=(const SyncHistoryMgr&) = delete;

    // Appends a copy and returns it; null for a null record.
    tagSyncHistoryRec* AddRec(const tagSyncHistoryRec* rec);
    // Removes and frees a listed record; nothing for null or a stranger.
    void DelRec(tagSyncHistoryRec* rec);
    void ClearAll();
    // Newest first: GetLastRec, then GetPrevRec until null.
    tagSyncHistoryRec* GetLastRec();
    tagSyncHistoryRec* GetPrevRec();
    int GetCount() const;

    // Appends the records of the file (null: "synchis.dat" in the data
    // folder). False when there is no such file, or when it does not load
    // whole. A file loads whole when it holds exactly the records its count
    // states, each complete with texts its fields can hold (and no NUL
    // inside them), and nothing after them (an empty file is an empty
    // history).
    //
    // A history that cannot be read, or does not load whole, is never
    // written over: it is renamed to "<name>.damaged-<yyyymmdd-hhmmss>" and
    // a new history starts (nothing of it is appended); the load notice
    // says so. When it cannot be renamed, saves to it are refused.
    bool LoadFromFile(const char* path);
    // Writes every record (null path: as for loading) to a temporary file in
    // the same folder and renames it over the old file; the file is left
    // owner-only (0600). False, with the old
    // file left as it was, when any step fails or the file is a history that
    // could not be read and is still in place.
    bool SaveToFile(const char* path);
    // Why the last save failed, for the user: the file and the reason
    // (empty after a save that worked).
    const std::string& SaveError() const { return m_saveError; }
    // The path of the last load or save.
    const char* GetFilePath() const { return m_szFilePath; }
    // The text for the user about the last load's damaged or unreadable
    // history (true once per such load; empty and false otherwise).
    bool TakeLoadNotice(std::string* text);

    // The default file name in the data folder.
    static constexpr const char* kFileName = "synchis.dat";

private:
    bool ResolvePath(const char* path);
    // Reads one whole record; false when the file ends inside it or a text
    // is longer than its field holds.
    bool LoadRecFromFile_(tagSyncHistoryRec* rec);
    // Renames the damaged history at path aside and sets the notice.
    void SetAside_(const std::string& path, const std::string& reason);

    char m_szFilePath[MAX_PATH];
    CxList* m_pList;
    CxFile* m_pFile;
    std::string m_notice;
    std::string m_saveError;
    std::string m_blockedPath;  // a history that could not be read nor set aside
};
