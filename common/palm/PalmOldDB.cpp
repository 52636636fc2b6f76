#include "common/palm/PalmOldDB.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

#include "common/misc/CxDebugUtil.h"
#include "common/palm/PalmComm.h"
#include "common/palm/PalmRepeat.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"

namespace {

// Records are pooled in blocks of whole 2 MB units, which the kernel may back
// with large pages.
constexpr size_t kBlockBytes = 2u << 20;

// Bytes every typed field takes at least (type code and a 32-bit value).
constexpr uint64_t kMinFieldBytes = 8;
// Bytes every category entry takes at least.
constexpr uint64_t kMinCategoryBytes = 14;

}  // namespace

PmDataMgr::PmDataMgr(uint32_t recordSize)
    : m_Recs(new CxList()), m_nRecordSize(recordSize), m_nPerBlock(0), m_nBlockBytes(0), m_nUsed(0), m_nHighWater(0) {
    size_t per = kBlockBytes / (recordSize ? recordSize : 1);
    m_nPerBlock = static_cast<uint32_t>(per ? per : 1);
    size_t bytes = static_cast<size_t>(m_nPerBlock) * m_nRecordSize;
    m_nBlockBytes = (bytes + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
}

PmDataMgr::~PmDataMgr() {
    Clear();
    delete m_Recs;
    for (void* b : m_blocks) ::munmap(b, m_nBlockBytes);
}

void PmDataMgr::Clear() {
    m_Recs->RemoveAll(false);
    m_kept.clear();
    m_nUsed = 0;
}

void* PmDataMgr::AddNew() {
    uint32_t block = m_nUsed / m_nPerBlock;
    if (block >= m_blocks.size()) {
        // Fresh anonymous memory reads as zero and is only backed when touched.
        void* mem = ::mmap(nullptr, m_nBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mem == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
        ::madvise(mem, m_nBlockBytes, MADV_HUGEPAGE);
#endif
        m_blocks.push_back(mem);
    }
    char* record = static_cast<char*>(m_blocks[block]) + static_cast<size_t>(m_nUsed % m_nPerBlock) * m_nRecordSize;
    // Slots used before hold an earlier record.
    if (m_nUsed < m_nHighWater) std::memset(record, 0, m_nRecordSize);
    ++m_nUsed;
    if (m_nUsed > m_nHighWater) m_nHighWater = m_nUsed;
    m_Recs->Add(record);
    return record;
}

bool PmDataMgr::Add(const void* record) {
    if (!record) return false;
    void* copy = AddNew();
    if (!copy) return false;
    std::memcpy(copy, record, m_nRecordSize);
    return true;
}

void PmDataMgr::Keep(const void* record, KeptField field) { m_kept[record].push_back(std::move(field)); }

const std::vector<PmDataMgr::KeptField>* PmDataMgr::FindKept(const void* record) const {
    if (m_kept.empty()) return nullptr;
    auto it = m_kept.find(record);
    return it == m_kept.end() ? nullptr : &it->second;
}

PmOldDBUtil::PmOldDBUtil(const PmOldFormat& format, PmDataMgr* records)
    : m_format(format),
      m_bLoaded(false),
      m_bLoadFailed(false),
      m_bLogSteps(false),
      m_dwTag(format.tag),
      m_szHeaderText{},
      m_pRecords(records),
      m_pFieldMap{} {
    ResetSchema_();
}

PmOldDBUtil::~PmOldDBUtil() { delete m_pRecords; }

void PmOldDBUtil::ResetSchema_() {
    m_dwResourceID = m_format.resourceID;
    m_dwFieldsPerRow = m_format.fieldsPerRow;
    m_dwRecordIDPos = 0;
    m_dwStatusPos = 1;
    m_dwPlacementPos = 2;
    m_wFieldCount = static_cast<uint16_t>(m_format.fieldsPerRow);
    std::memset(m_wFieldTypes, 0, sizeof m_wFieldTypes);
    std::memcpy(m_wFieldTypes, m_format.fieldTypes, m_format.fieldsPerRow * sizeof(uint16_t));
}

void PmOldDBUtil::SetHeaderText(const std::string& text) {
    m_strHeaderText = text;
    UpdateHeaderView_();
}

void PmOldDBUtil::UpdateHeaderView_() {
    qb::CopyText(m_szHeaderText, m_format.headerCapacity, std::string_view(m_strHeaderText));
}

const PmOldField* PmOldDBUtil::FieldAt(uint32_t position) const {
    return position < m_format.fieldsPerRow ? &m_format.fields[position] : nullptr;
}

bool PmOldDBUtil::UserFile_(int32_t userID, const char* folder, const char* file, std::string* path) {
    char userPath[260] = "";
    if (!GetPalmUserDataPath(userID, userPath, sizeof userPath)) return false;
    *path = std::string(userPath) + folder + "/" + file;
    return true;
}

bool PmOldDBUtil::LoadFile_(const char* path) {
    m_bLoaded = false;
    m_bLoadFailed = true;
    m_pRecords->Clear();
    bool ok = false;
    do {
        if (!Open(path, PM_OPEN_READWRITE)) {
            if (m_bLogSteps) QB_LOG(0, "Failed to open Palm Desktop address book file: %s", path ? path : "");
            break;
        }
        if (!CheckVersion()) {
            if (m_bLogSteps) QB_LOG(0, "Failed to check Palm Desktop address book file version.");
            break;
        }
        char stored[260] = "";
        uint32_t capacity = m_format.fileNameCapacity <= sizeof stored ? m_format.fileNameCapacity : sizeof stored;
        if (!ReadPalmStringCut(stored, capacity)) {
            if (m_bLogSteps) QB_LOG(0, "Failed to read Palm Desktop address book database file name.");
            break;
        }
        if (m_bLogSteps) QB_LOG(2, "Read Palm Desktop address book database file name: %s", stored);
        if (!LoadHeaderText()) {
            if (m_bLogSteps) QB_LOG(0, "Failed to load custom labels information.");
            break;
        }
        if (!LoadCategories()) {
            if (m_bLogSteps) QB_LOG(0, "Failed to load category information.");
            break;
        }
        if (!LoadSchema()) {
            if (m_bLogSteps) QB_LOG(0, "Failed to load database schema information.");
            break;
        }
        if (!LoadRecords()) {
            if (m_bLogSteps) QB_LOG(0, "Failed to load Palm Desktop address book records.");
            break;
        }
        ok = true;
    } while (false);
    Close();
    if (!ok) {
        // Nothing of a failed load is offered or saved.
        m_pRecords->Clear();
        return false;
    }
    m_bLoadFailed = false;
    m_bLoaded = true;
    if (m_bLogSteps) QB_LOG(2, "Palm Desktop address book was loaded successfully.");
    return true;
}

bool PmOldDBUtil::CheckVersion() {
    uint32_t tag = 0;
    return ReadDWord(&tag) && tag == m_dwTag;
}

bool PmOldDBUtil::LoadHeaderText() {
    if (!ReadPalmText(&m_strHeaderText)) return false;
    UpdateHeaderView_();
    return true;
}

bool PmOldDBUtil::LoadCategories() {
    if (m_bLogSteps) QB_LOG(2, "Start reading Palm Desktop address book category information.");
    auto* mgr = new PmCategoryMgr();
    SetCategoryMgr(mgr);
    uint32_t nextID = 0;
    uint32_t count = 0;
    if (!ReadDWord(&nextID)) {
        if (m_bLogSteps) QB_LOG(0, "Failed to read the next feed ID of the categories.");
        return false;
    }
    mgr->SetNextFeedID(static_cast<int32_t>(nextID));
    if (!ReadDWord(&count)) {
        if (m_bLogSteps) QB_LOG(0, "Failed to read categories count.");
        return false;
    }
    if (count * kMinCategoryBytes > Remaining()) {
        QB_LOG(0, "The category count (%u) is larger than the file can hold.", count);
        return false;
    }
    PmCategory unfiled;
    unfiled.SetIndex(0);
    unfiled.SetID(0);
    unfiled.SetName("Unfiled");
    mgr->Add(&unfiled);
    for (uint32_t i = 0; i < count; ++i) {
        PmCategory c;
        uint32_t index = 0, id = 0, dirty = 0;
        if (!ReadDWord(&index)) {
            if (m_bLogSteps) QB_LOG(0, "Failed to read category index.");
            return false;
        }
        if (!ReadDWord(&id)) {
            if (m_bLogSteps) QB_LOG(0, "Failed to read category ID.");
            return false;
        }
        if (!ReadDWord(&dirty)) {
            if (m_bLogSteps) QB_LOG(0, "Failed to read category dirty field.");
            return false;
        }
        c.SetIndex(static_cast<int32_t>(index));
        c.SetID(static_cast<int32_t>(id));
        c.SetDirty(dirty != 0);
        char text[256];
        uint32_t capacity = sizeof text;
        if (!ReadPalmString(text, &capacity)) {
            if (m_bLogSteps) QB_LOG(0, "Failed to read the name of the category.");
            return false;
        }
        c.SetName(text);
        capacity = sizeof text;
        if (!ReadPalmString(text, &capacity)) {
            if (m_bLogSteps) QB_LOG(0, "Failed to read category file name.");
            return false;
        }
        c.SetFileName(text);
        if (!mgr->Add(&c)) {
            if (m_bLogSteps) QB_LOG(0, "Failed to add category information.");
            return false;
        }
    }
    mgr->SetModified(false);
    if (m_bLogSteps) QB_LOG(2, "Palm Desktop address book category information was loaded successfully.");
    return true;
}

bool PmOldDBUtil::LoadSchema() {
    if (m_bLogSteps) QB_LOG(2, "Start loading Palm Desktop address book database schema information.");
    struct Step {
        uint32_t* target;
        const char* message;
    } steps[] = {
        {&m_dwResourceID, "Failed to read schema resource ID."},
        {&m_dwFieldsPerRow, "Failed to read fields per row."},
        {&m_dwRecordIDPos, "Failed to read resource ID field position."},
        {&m_dwStatusPos, "Failed to read status field position."},
        {&m_dwPlacementPos, "Failed to read placement field position."},
    };
    for (const Step& s : steps) {
        if (!ReadDWord(s.target)) {
            if (m_bLogSteps) QB_LOG(0, "%s", s.message);
            return false;
        }
    }
    if (!ReadWord(&m_wFieldCount)) {
        if (m_bLogSteps) QB_LOG(0, "Failed to read field count.");
        return false;
    }
    // The reader knows the positions of its own map only, and its type
    // table has room for as many types.
    if (m_dwFieldsPerRow == 0 || m_dwFieldsPerRow > m_format.fieldsPerRow ||
        m_wFieldCount > m_format.fieldsPerRow) {
        QB_LOG(0, "Unsupported database schema: %u fields per row, %u field types (at most %u).", m_dwFieldsPerRow,
               static_cast<unsigned>(m_wFieldCount), m_format.fieldsPerRow);
        return false;
    }
    for (uint16_t i = 0; i < m_wFieldCount; ++i) {
        if (!ReadWord(&m_wFieldTypes[i])) {
            if (m_bLogSteps) QB_LOG(0, "Failed to read field type information. Field index=%d", i);
            return false;
        }
    }
    if (m_bLogSteps) QB_LOG(2, "Palm Desktop address book database schema information is loaded successfully.");
    return true;
}

bool PmOldDBUtil::LoadRepeat(void*, bool*) { return false; }
bool PmOldDBUtil::SaveRepeat(const void*) { return false; }
std::string PmOldDBUtil::RepeatState(const void*) const { return {}; }

bool PmOldDBUtil::LoadRecords() {
    if (m_bLogSteps) QB_LOG(2, "Start loading Palm Desktop address book records.");
    m_pRecords->Clear();
    uint32_t total = 0;
    if (!ReadDWord(&total)) {
        if (m_bLogSteps) QB_LOG(0, "Failed to read field count information.");
        return false;
    }
    uint32_t count = total / m_dwFieldsPerRow;
    if (m_bLogSteps) QB_LOG(2, "Based on calculation, there are %d records in total.", static_cast<int>(count));
    if (static_cast<uint64_t>(count) * m_dwFieldsPerRow * kMinFieldBytes > Remaining()) {
        QB_LOG(0, "The record count (%u) is larger than the file can hold.", count);
        return false;
    }
    ResolveFieldMap_();
    for (uint32_t i = 0; i < count; ++i) {
        char* rec = static_cast<char*>(m_pRecords->AddNew());
        if (!rec) return false;
        for (uint32_t pos = 0; pos < m_dwFieldsPerRow; ++pos) {
            const PmOldField* f = m_pFieldMap[pos];
            uint32_t start = Tell();
            bool ok = false;
            bool whole = true;
            switch (f->kind) {
                case PM_OLD_INT:
                case PM_OLD_BOOL:
                case PM_OLD_DATE:
                    ok = ReadIntField(reinterpret_cast<int32_t*>(rec + f->offset));
                    break;
                case PM_OLD_CATEGORY:
                    ok = ReadIntField(reinterpret_cast<int32_t*>(rec + f->offset));
                    if (ok) {
                        int32_t id;
                        std::memcpy(&id, rec + f->offset, 4);
                        GetCategoryText(id, rec + m_format.categoryNameOffset);
                    }
                    break;
                case PM_OLD_TEXT: {
                    uint32_t full = 0;
                    char* text = rec + f->offset;
                    ok = ReadStringField(text, f->width, nullptr, &full);
                    whole = full < f->width;
                    // A text with a NUL inside ends at it; its bytes are kept.
                    uint32_t held = full < f->width ? full : f->width - 1;
                    if (ok && held > 0) {
                        if (const void* nul = std::memchr(text, 0, held)) {
                            size_t at = static_cast<const char*>(nul) - text;
                            std::memset(text + at, 0, held - at);
                            whole = false;
                        }
                    }
                    break;
                }
                case PM_OLD_REPEAT:
                    ok = LoadRepeat(rec, &whole);
                    break;
            }
            if (!ok) {
                if (f->optional) continue;
                if (m_bLogSteps) QB_LOG(0, "Failed to read record information. Field ID=%d", static_cast<int>(pos));
                return false;
            }
            if (!whole) {
                PmDataMgr::KeptField kept;
                kept.position = pos;
                kept.bytes = std::string(Bytes(start, Tell()));
                if (f->kind == PM_OLD_TEXT) kept.asLoaded = rec + f->offset;
                else kept.asLoaded = RepeatState(rec);
                m_pRecords->Keep(rec, std::move(kept));
            }
        }
    }
    if (m_bLogSteps)
        QB_LOG(2, "Palm Desktop address book database is loaded successfully. %d record(s) are loaded in total.",
               static_cast<int>(m_pRecords->GetCount()));
    return true;
}

bool PmOldDBUtil::Save() { return SaveAs(m_szFileName); }

bool PmOldDBUtil::SaveAs(const char* path) {
    if (m_bLogSteps) QB_LOG(2, "Save Palm Desktop address book database as file: %s", path ? path : "");
    if (m_bLoadFailed) {
        QB_LOG(0, "The data of a failed load is not saved: %s", path ? path : "");
        return false;
    }
    const char* failure = nullptr;
    do {
        if (!OpenToRewrite(path)) {
            failure = "Failed to open Palm Desktop address book database file.";
            break;
        }
        if (!WriteDWord(m_dwTag)) {
            failure = "Failed to write database version information.";
            break;
        }
        if (!WritePalmString(m_szFileName)) {
            failure = "Failed to write database file name.";
            break;
        }
        if (!WritePalmString(std::string_view(m_strHeaderText))) {
            failure = "Failed to write custom labels.";
            break;
        }
        if (!SaveCategories()) {
            failure = "Failed to save categories information.";
            break;
        }
        if (!SaveSchema()) {
            failure = "Failed to save database schema information.";
            break;
        }
        if (!SaveRecords()) {
            failure = "Failed to save address book records information.";
            break;
        }
        if (!SetEndOfFile() || !Flush()) {
            QB_LOG(0, "Failed to write the file: %s", m_szFileName);
            Close();
            return false;
        }
    } while (false);
    Close();
    if (failure) {
        if (m_bLogSteps) QB_LOG(0, "%s", failure);
        return false;
    }
    if (m_bLogSteps) QB_LOG(2, "Palm Desktop address book database saved successfully.");
    return true;
}

bool PmOldDBUtil::SaveCategories() {
    if (m_bLogSteps) QB_LOG(2, "Start saving Palm Desktop address book category information.");
    PmCategoryMgr* mgr = m_pCatMgr;
    if (!WriteDWord(static_cast<uint32_t>(mgr ? mgr->GetNextFeedID() : 128))) return false;
    // Every category but Unfiled is an entry.
    uint32_t entries = 0;
    if (mgr) {
        for (uint16_t i = 0; i < PmCategoryMgr::kMaxCategories; ++i)
            if (PmCategory* c = mgr->GetAt(i); c && c->GetID() != 0) ++entries;
    }
    if (!WriteDWord(entries)) return false;
    for (uint16_t i = 0; mgr && i < PmCategoryMgr::kMaxCategories; ++i) {
        PmCategory* c = mgr->GetAt(i);
        if (!c) {
            if (m_bLogSteps) QB_LOG(2, "Category not found by index, skip this one.");
            continue;
        }
        if (c->GetID() == 0) {
            if (m_bLogSteps) QB_LOG(2, "Skip the \"unfiled\" category.");
            continue;
        }
        if (!WriteDWord(i)) {
            if (m_bLogSteps) QB_LOG(0, "Failed to write category index.");
            return false;
        }
        if (!WriteDWord(static_cast<uint32_t>(c->GetID()))) {
            if (m_bLogSteps) QB_LOG(0, "Failed to write category ID.");
            return false;
        }
        if (!WriteDWord(0)) {
            if (m_bLogSteps) QB_LOG(0, "Failed to write category dirty field.");
            return false;
        }
        char text[256];
        int32_t capacity = sizeof text;
        if (!c->GetNameText(text, &capacity)) text[0] = '\0';
        if (!WritePalmString(text)) {
            if (m_bLogSteps) QB_LOG(0, "Failed to write category name (%s)", c->GetName());
            return false;
        }
        capacity = sizeof text;
        if (!c->GetFileNameText(text, &capacity)) text[0] = '\0';
        if (!WritePalmString(text)) {
            if (m_bLogSteps) QB_LOG(0, "Failed to write category file name (%s)", c->GetFileName());
            return false;
        }
    }
    if (m_bLogSteps) QB_LOG(2, "Palm Desktop address book category information is saved successfully.");
    return true;
}

bool PmOldDBUtil::SaveSchema() {
    if (m_bLogSteps) QB_LOG(2, "Start saving Palm Desktop address book database schema.");
    if (!WriteDWord(m_dwResourceID)) {
        if (m_bLogSteps) QB_LOG(2, "Failed to write resource ID.");
        return false;
    }
    struct Step {
        uint32_t value;
        const char* message;
    } steps[] = {
        {m_dwFieldsPerRow, "Failed to write fields per row."},
        {m_dwRecordIDPos, "Failed to write resource ID field position."},
        {m_dwStatusPos, "Failed to write status field position."},
        {m_dwPlacementPos, "Failed to write placement field position."},
    };
    for (const Step& s : steps) {
        if (!WriteDWord(s.value)) {
            if (m_bLogSteps) QB_LOG(0, "%s", s.message);
            return false;
        }
    }
    if (!WriteWord(m_wFieldCount)) {
        if (m_bLogSteps) QB_LOG(0, "Failed to write field count.");
        return false;
    }
    for (uint16_t i = 0; i < m_wFieldCount && i < m_format.fieldsPerRow; ++i) {
        if (!WriteWord(m_wFieldTypes[i])) {
            if (m_bLogSteps) QB_LOG(0, "Failed to write field type. Field index=%d", i);
            return false;
        }
    }
    if (m_bLogSteps) QB_LOG(2, "Palm Desktop address book database schema is saved successfully.");
    return true;
}

bool PmOldDBUtil::SaveRecords() {
    if (m_bLogSteps) QB_LOG(2, "Start saving Palm Desktop address book records.");
    uint32_t count = m_pRecords->GetCount();
    if (m_bLogSteps) QB_LOG(2, "There are %d address book in total", static_cast<int>(count));
    uint64_t total = static_cast<uint64_t>(count) * m_dwFieldsPerRow;
    if (total > UINT32_MAX || !WriteDWord(static_cast<uint32_t>(total))) {
        if (m_bLogSteps) QB_LOG(0, "Failed to write total fields count.");
        return false;
    }
    ResolveFieldMap_();
    for (void* rec = m_pRecords->GetFirst(); rec; rec = m_pRecords->GetNext()) {
        if (!SaveRecord(rec)) {
            if (m_bLogSteps) QB_LOG(0, "Failed to save address book record.");
            return false;
        }
    }
    if (m_bLogSteps) QB_LOG(2, "Palm Desktop address book records are saved successfully.");
    return true;
}

void PmOldDBUtil::ResolveFieldMap_() {
    for (uint32_t pos = 0; pos < m_format.fieldsPerRow; ++pos) m_pFieldMap[pos] = FieldAt(pos);
}

bool PmOldDBUtil::SaveRecord(const void* record) {
    const char* rec = static_cast<const char*>(record);
    const std::vector<PmDataMgr::KeptField>* kept = m_pRecords->FindKept(record);
    for (uint32_t pos = 0; pos < m_dwFieldsPerRow; ++pos) {
        const PmOldField* f = m_pFieldMap[pos];
        if (kept) {
            const PmDataMgr::KeptField* k = nullptr;
            for (const auto& candidate : *kept)
                if (candidate.position == pos) k = &candidate;
            if (k) {
                bool unchanged = f->kind == PM_OLD_TEXT
                                     ? std::string_view(rec + f->offset, strnlen(rec + f->offset, f->width)) == k->asLoaded
                                     : RepeatState(record) == k->asLoaded;
                if (unchanged) {
                    if (!Write(k->bytes.data(), static_cast<uint32_t>(k->bytes.size()))) return false;
                    continue;
                }
            }
        }
        // Each field goes out in one or two writes: its head, then a text.
        uint8_t head[12];
        uint32_t headSize = 8;
        bool ok = false;
        switch (f->kind) {
            case PM_OLD_INT:
            case PM_OLD_CATEGORY:
            case PM_OLD_BOOL:
            case PM_OLD_DATE: {
                uint32_t tag = f->kind == PM_OLD_BOOL ? PM_FIELD_BOOL : f->kind == PM_OLD_DATE ? PM_FIELD_DATE : PM_FIELD_INT;
                std::memcpy(head, &tag, 4);
                std::memcpy(head + 4, rec + f->offset, 4);
                ok = Write(head, headSize);
                break;
            }
            case PM_OLD_TEXT: {
                const char* text = rec + f->offset;
                size_t len = strnlen(text, f->width);
                uint32_t tag = PM_FIELD_STRING, word = 1;
                std::memcpy(head, &tag, 4);
                std::memcpy(head + 4, &word, 4);
                if (len < 0xFF) {
                    head[8] = static_cast<uint8_t>(len);
                    headSize = 9;
                } else {
                    head[8] = 0xFF;
                    head[9] = static_cast<uint8_t>(len & 0xFF);
                    head[10] = static_cast<uint8_t>(len >> 8);
                    headSize = 11;
                }
                ok = len < 0x10000 && Write(head, headSize) && (len == 0 || Write(text, static_cast<uint32_t>(len)));
                break;
            }
            case PM_OLD_REPEAT: ok = SaveRepeat(record); break;
        }
        if (!ok && !f->optional) {
            if (m_bLogSteps) QB_LOG(0, "Failed to save record field (%d).", static_cast<int>(pos));
            return false;
        }
    }
    return true;
}
