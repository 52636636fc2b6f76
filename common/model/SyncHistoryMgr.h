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
    // folder). False when the file cannot be opened. Reading stops at the
    // end of the file, whatever count it states; a record cut short after
    // its description is kept with the fields it has.
    bool LoadFromFile(const char* path);
    // Writes every record (null path: as for loading) to a temporary file in
    // the same folder and renames it over the old file. False, with the old
    // file left as it was, when any step fails.
    bool SaveToFile(const char* path);
    // The path of the last load or save.
    const char* GetFilePath() const { return m_szFilePath; }

    // The default file name in the data folder.
    static constexpr const char* kFileName = "synchis.dat";

private:
    bool ResolvePath(const char* path);
    enum ReadResult { kReadNothing, kReadPart, kReadWhole };
    ReadResult LoadRecFromFile_(tagSyncHistoryRec* rec);

    char m_szFilePath[MAX_PATH];
    CxList* m_pList;
    CxFile* m_pFile;
};
