#include "common/model/SyncHistoryMgr.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/misc/AppData.h"
#include "common/misc/CxFile.h"
#include "common/misc/CxList.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"

namespace {

// Little-endian image of one history file, built in memory and written in
// one go by the atomic file writer.
class ImageWriter {
public:
    void Int(int32_t v) {
        uint32_t u = static_cast<uint32_t>(v);
        for (int k = 0; k < 4; ++k) m_bytes.push_back(static_cast<char>(u >> (8 * k)));
    }
    void Double(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int k = 0; k < 8; ++k) m_bytes.push_back(static_cast<char>(bits >> (8 * k)));
    }
    void String(std::string_view s) {
        Int(static_cast<int32_t>(s.size()));
        m_bytes.append(s);
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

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
    ClearAll();
    delete m_pList;
    delete m_pFile;
}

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
    if (rec && m_pList->Remove(rec, false)) std::free(rec);
}

void SyncHistoryMgr::ClearAll() { m_pList->RemoveAll(true); }

tagSyncHistoryRec* SyncHistoryMgr::GetLastRec() { return static_cast<tagSyncHistoryRec*>(m_pList->GetLast()); }

tagSyncHistoryRec* SyncHistoryMgr::GetPrevRec() { return static_cast<tagSyncHistoryRec*>(m_pList->GetPrev()); }

int SyncHistoryMgr::GetCount() const { return static_cast<int>(m_pList->GetCount()); }

bool SyncHistoryMgr::ResolvePath(const char* path) {
    if (path) {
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

SyncHistoryMgr::ReadResult SyncHistoryMgr::LoadRecFromFile_(tagSyncHistoryRec* rec) {
    // Stops at the first field that runs past the end of the file; the
    // fields not read stay zero.
    if (!m_pFile->ReadString(rec->szDescription, sizeof rec->szDescription)) return kReadNothing;
    if (!m_pFile->ReadDouble(&rec->dtStart) || !m_pFile->ReadDouble(&rec->dtEnd) || !m_pFile->ReadInt(&rec->nRecords))
        return kReadPart;
    for (int32_t& v : rec->nReserved)
        if (!m_pFile->ReadInt(&v)) return kReadPart;
    for (auto& text : rec->szReserved)
        if (!m_pFile->ReadString(text, sizeof text)) return kReadPart;
    return kReadWhole;
}

bool SyncHistoryMgr::LoadFromFile(const char* path) {
    if (!ResolvePath(path)) return false;
    if (!m_pFile->Open(qb::fs::ResolveNoCase(m_szFilePath).c_str(), "rb")) return false;
    int32_t count = 0;
    if (!m_pFile->ReadInt(&count)) count = 0;
    // Whatever count the file states, reading ends with the file: a record
    // cut short after its description is kept with what it has, and nothing
    // is made up after it.
    for (int32_t i = 0; i < count && !m_pFile->IsEOF(); ++i) {
        tagSyncHistoryRec rec;
        std::memset(&rec, 0, sizeof rec);
        ReadResult got = LoadRecFromFile_(&rec);
        if (got != kReadNothing) AddRec(&rec);
        if (got != kReadWhole) break;
    }
    m_pFile->Close();
    return true;
}

bool SyncHistoryMgr::SaveToFile(const char* path) {
    if (!ResolvePath(path)) return false;
    ImageWriter image;
    image.Int(static_cast<int32_t>(m_pList->GetCount()));
    for (void* p = m_pList->GetFirst(); p; p = m_pList->GetNext())
        SaveRecToImage(*static_cast<const tagSyncHistoryRec*>(p), &image);
    return qb::fs::WriteFileAtomic(qb::fs::ResolveNoCase(m_szFilePath), image.Bytes());
}
