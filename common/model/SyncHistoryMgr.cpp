/*
 * Keeps the synchronization history as a list of heap records and stores it in one little-endian
 * file. Loading reads into a temporary list and hands the records over only when the whole file
 * proves sound. A file that is damaged or unreadable is renamed, and when that fails its path is
 * blocked, so that SaveToFile will not overwrite it. Saving builds the complete image in memory
 * before anything is written. Messages for the user wait in m_notice after a load and in
 * m_saveError after a save.
 */
#include "common/model/SyncHistoryMgr.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "common/misc/AppData.h"
#include "common/misc/CxDebugUtil.h"
#include "common/misc/CxFile.h"
#include "common/misc/CxList.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"

namespace {

// Little-endian image of one history file, built in memory and written in
// one go by the atomic file writer.
class ImageWriter {
public:
    // Shifting gives the same bytes on any host: 258 becomes 02 01 00 00. The unsigned copy keeps
    // the bit pattern of negative values.
    void Int(int32_t v) {
        uint32_t u = static_cast<uint32_t>(v);
        for (int k = 0; k < 4; ++k) m_bytes.push_back(static_cast<char>(u >> (8 * k)));
    }
    void Double(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int k = 0; k < 8; ++k) m_bytes.push_back(static_cast<char>(bits >> (8 * k)));
    }
    // The byte count goes first and no NUL is written.
    void String(std::string_view s) {
        Int(static_cast<int32_t>(s.size()));
        m_bytes.append(s);
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// The order of the fields is the file format and must match LoadRecFromFile_. Capping each text at
// its size less one keeps the stored length below the capacity, which the loader insists on.
void SaveRecToImage(const tagSyncHistoryRec& rec, ImageWriter* out) {
    out->String(std::string_view(rec.szDescription, strnlen(rec.szDescription, sizeof rec.szDescription - 1)));
    out->Double(rec.dtStart);
    out->Double(rec.dtEnd);
    out->Int(rec.nRecords);
    for (int32_t v : rec.nReserved) out->Int(v);
    for (const auto& text : rec.szReserved) out->String(std::string_view(text, strnlen(text, sizeof text - 1)));
}

}  // namespace

SyncHistoryMgr::SyncHistoryMgr() : m_szFilePath{}, m_pList(new CxList), m_pFile(new CxFile) {}

SyncHistoryMgr::~SyncHistoryMgr() {
    // The records must be freed while the list still exists.
    ClearAll();
    delete m_pList;
    delete m_pFile;
}

// Lists a copy and returns it; the manager owns that copy, and the caller keeps its own record. It
// comes from malloc because records are released with free().
tagSyncHistoryRec* SyncHistoryMgr::AddRec(const tagSyncHistoryRec* rec) {
    if (!rec) return nullptr;
    auto* copy = static_cast<tagSyncHistoryRec*>(std::malloc(sizeof(tagSyncHistoryRec)));
    if (!copy) return nullptr;
    std::memcpy(copy, rec, sizeof *copy);
    if (!m_pList->Add(copy)) {
        std::free(copy);
        return nullptr;
    }
    return copy;
}

void SyncHistoryMgr::DelRec(tagSyncHistoryRec* rec) {
    // A pointer that is not in the list is left alone. The false argument leaves the freeing to
    // this line.
    if (rec && m_pList->Remove(rec, false)) std::free(rec);
}

void SyncHistoryMgr::ClearAll() { m_pList->RemoveAll(true); }

// Starts a backward walk that GetPrevRec continues; the position is held by the list.
tagSyncHistoryRec* SyncHistoryMgr::GetLastRec() { return static_cast<tagSyncHistoryRec*>(m_pList->GetLast()); }

tagSyncHistoryRec* SyncHistoryMgr::GetPrevRec() { return static_cast<tagSyncHistoryRec*>(m_pList->GetPrev()); }

int SyncHistoryMgr::GetCount() const { return static_cast<int>(m_pList->GetCount()); }

// Leaves the chosen path in m_szFilePath; on failure the earlier path stays. A null path selects
// the default file in the application data folder.
bool SyncHistoryMgr::ResolvePath(const char* path) {
    if (path) {
        // A path that is too long is refused, since a cut one would name a different file.
        if (!*path || std::strlen(path) >= sizeof m_szFilePath) return false;
        qb::CopyText(m_szFilePath, path);
        return true;
    }
    char folder[MAX_PATH];
    if (!GetAppDataDir(folder, sizeof folder)) return false;
    std::string full = std::string(folder) + kFileName;
    if (full.size() >= sizeof m_szFilePath) return false;
    qb::CopyText(m_szFilePath, full);
    return true;
}

// Stops at the first value that cannot be read and leaves the record half filled, so the caller
// must drop it on false.
bool SyncHistoryMgr::LoadRecFromFile_(tagSyncHistoryRec* rec) {
    auto text = [this](char* buffer, uint32_t capacity) {
        int32_t length = 0;
        // A text with a NUL inside would come back shorter.
        return m_pFile->ReadString(buffer, capacity, &length) && length >= 0 &&
               static_cast<uint32_t>(length) < capacity && std::strlen(buffer) == static_cast<size_t>(length);
    };
    if (!text(rec->szDescription, sizeof rec->szDescription)) return false;
    if (!m_pFile->ReadDouble(&rec->dtStart) || !m_pFile->ReadDouble(&rec->dtEnd) || !m_pFile->ReadInt(&rec->nRecords))
        return false;
    for (int32_t& v : rec->nReserved)
        if (!m_pFile->ReadInt(&v)) return false;
    for (auto& t : rec->szReserved)
        if (!text(t, sizeof t)) return false;
    return true;
}

void SyncHistoryMgr::SetAside_(const std::string& path, const std::string& reason) {
    time_t now = time(nullptr);
    tm t{};
    localtime_r(&now, &t);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    std::string aside = path + ".damaged-" + stamp;
    // Never replaces an existing file, so earlier files set aside survive.
    bool moved = qb::fs::RenameNoReplace(path, aside);
    // Names taken within the same second get the suffixes -2 to -99; an error other than EEXIST
    // ends the attempts.
    for (int n = 2; !moved && errno == EEXIST && n < 100; ++n) {
        aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
        moved = qb::fs::RenameNoReplace(path, aside);
    }
    if (moved) {
        QB_LOG(0, "The synchronization history %s %s; it was renamed to %s and a new history starts.", path.c_str(),
               reason.c_str(), aside.c_str());
        m_notice = "The synchronization history \"" + path + "\" " + reason + ". It was kept as \"" + aside +
                   "\", and a new history was started.";
        return;
    }
    // Copied at once, because logging and building strings may change errno.
    const std::string why = std::strerror(errno);
    QB_LOG(0, "The synchronization history %s %s and cannot be renamed (%s); it is not written.", path.c_str(),
           reason.c_str(), why.c_str());
    // SaveToFile refuses this path until a later load of it succeeds.
    m_blockedPath = path;
    m_notice = "The synchronization history \"" + path + "\" " + reason + ", and it could not be set aside (" +
               why + "). It is left as it is, and no history is kept until it can be read or is moved away.";
}

// Adds the loaded records to those already listed, without clearing first. False also covers a
// missing file, which leaves no notice.
bool SyncHistoryMgr::LoadFromFile(const char* path) {
    if (!ResolvePath(path)) return false;
    const std::string file = qb::fs::ResolveNoCase(m_szFilePath);
    if (!m_pFile->Open(file.c_str(), "rb")) {
        // Saved before lstat can overwrite it. Since lstat does not follow links, a symbolic link
        // or a folder is not renamed, just a regular file.
        const int error = errno;
        struct stat st{};
        // A missing history is a new one; one that is there but cannot be
        // read is kept.
        if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            SetAside_(file, std::string("cannot be read (") + std::strerror(error) + ")");
        return false;
    }
    bool whole = true;
    CxList read;
    // An empty file passes as a sound history without records.
    if (!m_pFile->IsEOF()) {
        int32_t count = 0;
        // Checks the count against the bytes left before any record is allocated: with 1040 bytes
        // remaining, a count above 10 is refused.
        whole = m_pFile->ReadInt(&count) && count >= 0 && static_cast<uint64_t>(count) <= m_pFile->Remaining() / 104;
        for (int32_t i = 0; whole && i < count; ++i) {
            tagSyncHistoryRec rec;
            // The record is later copied whole, so bytes behind the texts' NULs must be defined as
            // well.
            std::memset(&rec, 0, sizeof rec);
            whole = LoadRecFromFile_(&rec);
            if (!whole) break;
            auto* copy = static_cast<tagSyncHistoryRec*>(std::malloc(sizeof rec));
            // On failure this record is freed here, and those already in the temporary list are
            // freed below.
            if (!copy || !read.Add(copy)) {
                std::free(copy);
                whole = false;
                break;
            }
            std::memcpy(copy, &rec, sizeof rec);
        }
        // Bytes left over after the last record also count as damage.
        whole = whole && m_pFile->IsEOF();
    }
    // Closed before SetAside_ may rename the file.
    m_pFile->Close();
    if (!whole) {
        read.RemoveAll(true);
        SetAside_(file, "is damaged");
        return false;
    }
    for (void* p = read.GetFirst(); p; p = read.GetNext()) m_pList->Add(p);
    // Both lists now hold the same pointers, so the temporary one is emptied without freeing them.
    read.RemoveAll(false);
    if (m_blockedPath == file) m_blockedPath.clear();
    return true;
}

// Hands out a notice once; a null text discards it.
bool SyncHistoryMgr::TakeLoadNotice(std::string* text) {
    if (m_notice.empty()) return false;
    if (text) *text = m_notice;
    m_notice.clear();
    return true;
}

bool SyncHistoryMgr::SaveToFile(const char* path) {
    // An error from an earlier save must not outlive a later success.
    m_saveError.clear();
    if (!ResolvePath(path)) {
        m_saveError = "The synchronization history could not be saved: the program's data folder cannot be made.";
        return false;
    }
    const std::string file = qb::fs::ResolveNoCase(m_szFilePath);
    // Both sides are paths after ResolveNoCase, the form in which SetAside_ recorded the blocked
    // one.
    if (!m_blockedPath.empty() && file == m_blockedPath) {
        QB_LOG(0, "The synchronization history %s could not be read; it is not written over.", file.c_str());
        m_saveError = "The synchronization history \"" + file + "\" could not be read, so it is not written over.";
        return false;
    }
    ImageWriter image;
    // Must equal the number of records that follow, as the loader accepts neither missing nor
    // extra bytes.
    image.Int(static_cast<int32_t>(m_pList->GetCount()));
    for (void* p = m_pList->GetFirst(); p; p = m_pList->GetNext())
        SaveRecToImage(*static_cast<const tagSyncHistoryRec*>(p), &image);
    if (qb::fs::WriteOwnerOnlyFileAtomic(file, image.Bytes())) return true;
    // Taken before the message is built, which could change errno.
    const int err = errno;
    m_saveError = "The synchronization history could not be saved to \"" + file + "\": " + std::strerror(err) +
                  (err == EACCES || err == EROFS || err == EPERM ? " (the folder is not writable)." : ".");
    return false;
}
