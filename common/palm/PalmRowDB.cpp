/*
 * Loads and saves a table file as rows of typed fields, driven by a layout that gives the kind,
 * offset and width for each position. PmDataMgr hands out zeroed records of one size from mapped
 * blocks and holds the original bytes of fields that a record cannot represent. PmRowDBUtil works
 * along one running file position. The schema has to be loaded before the records, whose row
 * length it sets, and so do the categories, whose names are looked up while the records load.
 * Saving writes kept bytes while their member is unchanged, and the member's value otherwise.
 */
#include "common/palm/PalmRowDB.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

#include "common/misc/CxDebugUtil.h"
#include "common/palm/PalmComm.h"

namespace {

// Records are pooled in blocks of whole 2 MB units, which the kernel may back
// with large pages.
constexpr size_t kBlockBytes = 2u << 20;

// Bytes every typed field takes at least (type code and a 32-bit value).
constexpr uint64_t kMinFieldBytes = 8;
// Bytes every category entry takes at least.
constexpr uint64_t kMinCategoryBytes = 14;

}  // namespace

// Works out how many records fit a block and rounds the block up to whole units. Records of 1000
// bytes give 2097 per block of 2,097,152 bytes; a record of 3,000,000 bytes gets a block of its
// own, rounded up to 4,194,304.
PmDataMgr::PmDataMgr(uint32_t recordSize)
    : m_Recs(new CxList()), m_nRecordSize(recordSize), m_nPerBlock(0), m_nBlockBytes(0), m_nUsed(0), m_nHighWater(0) {
    size_t per = kBlockBytes / (recordSize ? recordSize : 1);
    m_nPerBlock = static_cast<uint32_t>(per ? per : 1);
    size_t bytes = static_cast<size_t>(m_nPerBlock) * m_nRecordSize;
    m_nBlockBytes = (bytes + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
}

// Clear runs first because it still needs the list. The records lie inside the blocks, so
// unmapping them comes last.
PmDataMgr::~PmDataMgr() {
    PmDataMgr::Clear();
    delete m_Recs;
    for (void* b : m_blocks) ::munmap(b, m_nBlockBytes);
}

// Leaves the blocks mapped and the high-water mark as it is, for reuse. The kept fields must go
// too: they are keyed by record address, and AddNew will give out the same addresses again.
void PmDataMgr::Clear() {
    m_Recs->RemoveAll(false);
    m_kept.clear();
    m_nUsed = 0;
}

// Returns a zeroed record owned by the manager, or null when no block can be mapped. Blocks are
// not moved or unmapped before the destructor, so the pointer stays valid until Clear.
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

// The copy is bytewise: the source must have the manager's full record size and members that can
// be copied that way. Kept fields of the source are not carried over to the copy.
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

// Takes ownership of records, which the destructor deletes. The capacity has to be limited before
// ResetSchema_, which copies that many types into a table of fixed size.
PmRowDBUtil::PmRowDBUtil(const PmRowLayout& layout, PmDataMgr* records)
    : m_layout(layout), m_bSchemaCountIsRow(false), m_pRecords(records), m_pFieldMap{} {
    if (m_layout.capacity > kMaxFields) m_layout.capacity = kMaxFields;
    ResetSchema_();
}

PmRowDBUtil::~PmRowDBUtil() { delete m_pRecords; }

// Puts back the layout's own schema, which SaveSchema writes unless LoadSchema has replaced it
// with the file's. Types past the capacity stay zero.
void PmRowDBUtil::ResetSchema_() {
    m_dwResourceID = m_layout.resourceID;
    m_dwFieldsPerRow = m_layout.capacity;
    m_dwRecordIDPos = m_layout.recordIDPos;
    m_dwStatusPos = m_layout.statusPos;
    m_dwPlacementPos = m_layout.placementPos;
    m_wFieldCount = static_cast<uint16_t>(m_layout.capacity);
    std::memset(m_wFieldTypes, 0, sizeof m_wFieldTypes);
    std::memcpy(m_wFieldTypes, m_layout.defaultTypes, m_layout.capacity * sizeof(uint16_t));
}

// No separator is put between the user path and the folder, so one of them has to bring it. On
// failure the path is left as it was.
bool PmRowDBUtil::UserFile_(int32_t userID, const char* folder, const char* file, std::string* path) {
    char userPath[260] = "";
    if (!GetPalmUserDataPath(userID, userPath, sizeof userPath)) {
        SetFailureWithoutFile("the Palm Desktop user's folder cannot be found");
        return false;
    }
    *path = std::string(userPath) + folder + "/" + file;
    return true;
}

const PmFieldDef* PmRowDBUtil::FieldAt(uint32_t position) const {
    return position < m_layout.capacity ? &m_layout.fields[position] : nullptr;
}

// The row loops use this table instead of asking FieldAt for each field, so it must be filled
// before SaveRecord or OptionalFieldsEnd_ runs.
void PmRowDBUtil::ResolveFieldMap_() {
    for (uint32_t pos = 0; pos < m_layout.capacity; ++pos) m_pFieldMap[pos] = FieldAt(pos);
}

void PmRowDBUtil::LogStep(PmStep, int32_t, int32_t, const char*) {}

// These defaults suit a table without a repeat column. A layout with a PM_KIND_REPEAT field needs
// real versions, because false here makes the field fail to load.
bool PmRowDBUtil::LoadRepeat(void*, bool*) { return false; }
bool PmRowDBUtil::SaveRepeat(const void*) { return false; }
std::string PmRowDBUtil::RepeatState(const void*) const { return {}; }

bool PmRowDBUtil::LoadCategories() {
    Log(PmStep::CategoriesStart);
    auto* mgr = new PmCategoryMgr();
    SetCategoryMgr(mgr);
    uint32_t nextID = 0;
    uint32_t count = 0;
    if (!ReadDWord(&nextID)) {
        Log(PmStep::NextIDFailed);
        return false;
    }
    mgr->SetNextFeedID(static_cast<int32_t>(nextID));
    if (!ReadDWord(&count)) {
        Log(PmStep::CategoryCountFailed);
        return false;
    }
    // An entry has three 32-bit values and two strings of at least one byte each, 14 bytes in all.
    // The constant is 64-bit, so the product cannot wrap for any count.
    if (count * kMinCategoryBytes > Remaining()) {
        QB_LOG(0, "The category count (%u) is larger than the file can hold.", count);
        return false;
    }
    // Unfiled is not among the file's entries, as SaveCategories leaves out ID 0, so it is added
    // here before them.
    PmCategory unfiled;
    unfiled.SetIndex(0);
    unfiled.SetID(0);
    unfiled.SetName("Unfiled");
    mgr->Add(&unfiled);
    for (uint32_t i = 0; i < count; ++i) {
        PmCategory c;
        uint32_t index = 0, id = 0, dirty = 0;
        if (!ReadDWord(&index)) {
            Log(PmStep::CategoryIndexFailed);
            return false;
        }
        if (!ReadDWord(&id)) {
            Log(PmStep::CategoryIDFailed);
            return false;
        }
        if (!ReadDWord(&dirty)) {
            Log(PmStep::CategoryDirtyFailed);
            return false;
        }
        c.SetIndex(static_cast<int32_t>(index));
        c.SetID(static_cast<int32_t>(id));
        c.SetDirty(dirty != 0);
        char text[256];
        uint32_t capacity = sizeof text;
        if (!ReadPalmString(text, &capacity)) {
            Log(PmStep::CategoryNameFailed);
            return false;
        }
        Log(PmStep::CategoryRead, 0, 0, text);
        c.SetName(text);
        // ReadPalmString receives the capacity by address and may change it, so it is set again
        // for each string.
        capacity = sizeof text;
        if (!ReadPalmString(text, &capacity)) {
            Log(PmStep::CategoryFileNameFailed);
            return false;
        }
        c.SetFileName(text);
        if (!mgr->Add(&c)) {
            Log(PmStep::CategoryAddFailed);
            return false;
        }
    }
    mgr->SetModified(false);
    Log(PmStep::CategoriesDone);
    return true;
}

bool PmRowDBUtil::SaveCategories() {
    Log(PmStep::CategoriesSaveStart);
    PmCategoryMgr* mgr = m_pCatMgr;
    if (!WriteDWord(static_cast<uint32_t>(mgr ? mgr->GetNextFeedID() : 128))) return false;
    // Every category but Unfiled is an entry.
    uint32_t entries = 0;
    // The count goes out before the entries, so this test must match the ones in the loop below.
    // With Unfiled in slot 0 and categories in slots 1 and 3 the count is 2, and the slot numbers
    // 1 and 3 are written as the indexes, which keeps the gap.
    if (mgr) {
        for (uint16_t i = 0; i < PmCategoryMgr::kMaxCategories; ++i)
            if (PmCategory* c = mgr->GetAt(i); c && c->GetID() != 0) ++entries;
    }
    if (!WriteDWord(entries)) return false;
    for (uint16_t i = 0; mgr && i < PmCategoryMgr::kMaxCategories; ++i) {
        PmCategory* c = mgr->GetAt(i);
        if (!c) {
            Log(PmStep::CategorySlotEmpty);
            continue;
        }
        if (c->GetID() == 0) {
            Log(PmStep::CategoryUnfiledSkipped);
            continue;
        }
        if (!WriteDWord(i)) {
            Log(PmStep::CategoryIndexWriteFailed);
            return false;
        }
        if (!WriteDWord(static_cast<uint32_t>(c->GetID()))) {
            Log(PmStep::CategoryIDWriteFailed);
            return false;
        }
        if (!WriteDWord(0)) {
            Log(PmStep::CategoryDirtyWriteFailed);
            return false;
        }
        char text[256];
        int32_t capacity = sizeof text;
        if (!c->GetNameText(text, &capacity)) text[0] = '\0';
        Log(PmStep::CategorySaving, 0, 0, text);
        if (!WritePalmString(text)) {
            Log(PmStep::CategoryNameWriteFailed, 0, 0, c->GetName());
            return false;
        }
        capacity = sizeof text;
        if (!c->GetFileNameText(text, &capacity)) text[0] = '\0';
        if (!WritePalmString(text)) {
            Log(PmStep::CategoryFileNameWriteFailed, 0, 0, c->GetFileName());
            return false;
        }
    }
    Log(PmStep::CategoriesSaved);
    return true;
}

// The values go straight into the members before they are checked, so after a false result the
// schema must not be used for LoadRecords or SaveSchema. ResetSchema_ restores the defaults.
bool PmRowDBUtil::LoadSchema() {
    Log(PmStep::SchemaStart);
    uint32_t* values[5] = {&m_dwResourceID, &m_dwFieldsPerRow, &m_dwRecordIDPos, &m_dwStatusPos, &m_dwPlacementPos};
    for (int32_t i = 0; i < 5; ++i) {
        if (!ReadDWord(values[i])) {
            Log(PmStep::SchemaValueFailed, i);
            return false;
        }
        Log(PmStep::SchemaValueRead, i, static_cast<int32_t>(*values[i]));
    }
    uint16_t count = 0;
    if (!ReadWord(&count)) {
        Log(PmStep::SchemaValueFailed, 5);
        return false;
    }
    Log(PmStep::SchemaValueRead, 5, count);
    // The reader knows the positions of its own map only, and its type
    // table has room for as many types.
    uint32_t capacity = m_layout.capacity;
    // A row length of zero is refused because LoadRecords divides by it. The number of types may
    // differ from the row length unless m_bSchemaCountIsRow is set.
    if (m_dwFieldsPerRow == 0 || m_dwFieldsPerRow > capacity || count > capacity ||
        (m_bSchemaCountIsRow && count != m_dwFieldsPerRow)) {
        QB_LOG(0, "Unsupported database schema: %u fields per row, %u field types (at most %u).", m_dwFieldsPerRow,
               static_cast<unsigned>(count), capacity);
        return false;
    }
    m_wFieldCount = count;
    for (uint16_t i = 0; i < m_wFieldCount; ++i) {
        if (!ReadWord(&m_wFieldTypes[i])) {
            Log(PmStep::SchemaTypeFailed, i);
            return false;
        }
        Log(PmStep::SchemaTypeRead, i, m_wFieldTypes[i]);
    }
    Log(PmStep::SchemaDone);
    return true;
}

bool PmRowDBUtil::SaveSchema() {
    Log(PmStep::SchemaSaveStart);
    const uint32_t values[5] = {m_dwResourceID, m_dwFieldsPerRow, m_dwRecordIDPos, m_dwStatusPos, m_dwPlacementPos};
    for (int32_t i = 0; i < 5; ++i) {
        if (!WriteDWord(values[i])) {
            Log(PmStep::SchemaValueWriteFailed, i);
            return false;
        }
    }
    if (!WriteWord(m_wFieldCount)) {
        Log(PmStep::SchemaValueWriteFailed, 5);
        return false;
    }
    for (uint16_t i = 0; i < m_wFieldCount && i < kMaxFields; ++i) {
        if (!WriteWord(m_wFieldTypes[i])) {
            Log(PmStep::SchemaTypeWriteFailed, i);
            return false;
        }
    }
    Log(PmStep::SchemaSaved);
    return true;
}

// Replaces all records. After a false result the manager still holds the rows read so far, the
// last one perhaps incomplete, so they must not be saved over the file.
bool PmRowDBUtil::LoadRecords() {
    Log(PmStep::RecordsStart);
    m_pRecords->Clear();
    uint32_t total = 0;
    if (!ReadDWord(&total)) {
        Log(PmStep::TotalFieldsFailed);
        return false;
    }
    Log(PmStep::TotalFieldsRead, static_cast<int32_t>(total));
    if (m_dwFieldsPerRow == 0) return false;
    // With 15 fields per row, a total of 45 means 3 rows, while 47 leaves a remainder of 2 and is
    // refused below.
    uint32_t count = total / m_dwFieldsPerRow;
    Log(PmStep::RecordCount, static_cast<int32_t>(count));
    // A damaged total would load part of the rows, and the next save would
    // drop the others: the total must be whole rows, and the rows must end
    // with the file.
    if (total % m_dwFieldsPerRow != 0) {
        QB_LOG(0, "The field total (%u) is not a whole number of rows of %u fields.", total, m_dwFieldsPerRow);
        return false;
    }
    if (static_cast<uint64_t>(count) * m_dwFieldsPerRow * kMinFieldBytes > Remaining()) {
        QB_LOG(0, "The record count (%u) is larger than the file can hold.", count);
        return false;
    }
    ResolveFieldMap_();
    for (uint32_t i = 0; i < count; ++i) {
        char* rec = static_cast<char*>(m_pRecords->AddNew());
        if (!rec) return false;
        for (uint32_t pos = 0; pos < m_dwFieldsPerRow; ++pos) {
            const PmFieldDef* f = m_pFieldMap[pos];
            if (!f) continue;
            const uint32_t start = Tell();
            if (ReadRowField(rec, pos, *f)) continue;
            if (f->optional) {
                // ReadRowField may have consumed part of the field, so the position goes back
                // before the next two tests look at the remaining bytes.
                Seek(start);
                if (OptionalFieldsEnd_(pos)) break;
                if (KeepOtherField_(rec, pos, start)) continue;
            }
            Log(PmStep::RecordFailed, static_cast<int32_t>(pos), static_cast<int32_t>(Tell()));
            return false;
        }
    }
    if (Remaining() != 0) {
        QB_LOG(0, "%llu bytes follow the last of %u rows; the file is damaged.",
               static_cast<unsigned long long>(Remaining()), count);
        return false;
    }
    Log(PmStep::RecordsDone, static_cast<int32_t>(m_pRecords->GetCount()));
    return true;
}

bool PmRowDBUtil::OptionalFieldsEnd_(uint32_t position) const {
    // The file may end where the optional fields that close a row begin.
    if (Remaining() != 0) return false;
    for (uint32_t pos = position; pos < m_dwFieldsPerRow; ++pos)
        if (m_pFieldMap[pos] && !m_pFieldMap[pos]->optional) return false;
    return true;
}

bool PmRowDBUtil::KeepOtherField_(char* rec, uint32_t position, uint32_t start) {
    // A whole field of another type at an optional position: its member
    // stays empty and its bytes are written back while it does.
    if (!SkipTypedField()) return false;
    const PmFieldDef* f = m_pFieldMap[position];
    PmDataMgr::KeptField kept;
    kept.position = position;
    kept.bytes = std::string(Bytes(start, Tell()));
    // Only text and repeat members have a loaded state to compare when saving. Fields of other
    // kinds are just stepped over here, and the save writes the member's own value.
    if (f->kind == PM_KIND_TEXT) kept.asLoaded = rec + f->offset;
    else if (f->kind == PM_KIND_REPEAT) kept.asLoaded = RepeatState(rec);
    else return true;
    m_pRecords->Keep(rec, std::move(kept));
    return true;
}

// Reads one field into its member. If the member cannot hold all of it, the field's bytes are kept
// together with the member's state after loading. The position is not restored on failure;
// LoadRecords does that for optional fields.
bool PmRowDBUtil::ReadRowField(char* rec, uint32_t pos, const PmFieldDef& f) {
    uint32_t start = Tell();
    bool ok = false;
    bool whole = true;
    switch (f.kind) {
        case PM_KIND_INT:
        case PM_KIND_BOOL:
        case PM_KIND_DATE:
            ok = ReadIntField(reinterpret_cast<int32_t*>(rec + f.offset));
            break;
        case PM_KIND_CATEGORY:
            ok = ReadIntField(reinterpret_cast<int32_t*>(rec + f.offset));
            if (ok) {
                int32_t id;
                std::memcpy(&id, rec + f.offset, 4);
                // The name is filled in from the ID, so the categories have to be loaded by now.
                // WriteRowField writes only the ID for this kind, as a plain integer field.
                GetCategoryText(id, rec + m_layout.categoryNameOffset);
            }
            break;
        case PM_KIND_TEXT: {
            uint32_t full = 0;
            char* text = rec + f.offset;
            ok = ReadStringField(text, f.width, nullptr, &full);
            // One byte of the width is for the terminator: with a width of 32, a text of 31 bytes
            // is whole, while one of 32 is cut to 31 and its bytes are kept.
            whole = full < f.width;
            // A text with a NUL inside ends at it; its bytes are kept.
            uint32_t held = full < f.width ? full : f.width - 1;
            if (ok && held > 0) {
                // If the five bytes are "ab", a NUL and "cd", the text ends after "ab" and the
                // last three bytes are zeroed, so that nothing stays behind its end.
                if (const void* nul = std::memchr(text, 0, held)) {
                    size_t at = static_cast<const char*>(nul) - text;
                    std::memset(text + at, 0, held - at);
                    whole = false;
                }
            }
            break;
        }
        case PM_KIND_REPEAT:
            ok = LoadRepeat(rec, &whole);
            break;
        case PM_KIND_BLOB:
            ok = ReadBlobField(reinterpret_cast<tagPmBlobField*>(rec + f.offset));
            break;
        case PM_KIND_QWORD:
            ok = ReadQWordField(rec + f.offset);
            break;
    }
    if (ok && !whole) {
        PmDataMgr::KeptField kept;
        kept.position = pos;
        kept.bytes = std::string(Bytes(start, Tell()));
        if (f.kind == PM_KIND_TEXT) kept.asLoaded = rec + f.offset;
        else kept.asLoaded = RepeatState(rec);
        m_pRecords->Keep(rec, std::move(kept));
    }
    return ok;
}

// The total and the rows go out one after the other, so a false result can leave an incomplete
// file that the caller must not put in place of a good one.
bool PmRowDBUtil::SaveRecords() {
    Log(PmStep::RecordsSaveStart);
    if (!m_pRecords) return false;
    uint32_t count = m_pRecords->GetCount();
    Log(PmStep::RecordsSaveCount, static_cast<int32_t>(count));
    // The product is formed in 64 bits: 300,000,000 records of 15 fields make 4,500,000,000, more
    // than the 32-bit total can hold.
    uint64_t total = static_cast<uint64_t>(count) * m_dwFieldsPerRow;
    if (total > UINT32_MAX || !WriteDWord(static_cast<uint32_t>(total))) {
        Log(PmStep::TotalFieldsWriteFailed);
        return false;
    }
    ResolveFieldMap_();
    for (void* rec = m_pRecords->GetFirst(); rec; rec = m_pRecords->GetNext()) {
        if (!SaveRecord(rec)) {
            Log(PmStep::RecordSaveFailed);
            return false;
        }
    }
    Log(PmStep::RecordsSaved);
    return true;
}

bool PmRowDBUtil::SaveRecord(const void* record) {
    const char* rec = static_cast<const char*>(record);
    const std::vector<PmDataMgr::KeptField>* kept = m_pRecords->FindKept(record);
    for (uint32_t pos = 0; pos < m_dwFieldsPerRow; ++pos) {
        const PmFieldDef* f = m_pFieldMap[pos];
        if (!f || WriteRowField(rec, pos, *f, kept) || f->optional) continue;
        Log(PmStep::FieldWriteFailed, static_cast<int32_t>(pos));
        return false;
    }
    return true;
}

bool PmRowDBUtil::WriteRowField(const char* rec, uint32_t pos, const PmFieldDef& f,
                                const std::vector<PmDataMgr::KeptField>* kept) {
    if (kept) {
        const PmDataMgr::KeptField* k = nullptr;
        for (const auto& candidate : *kept)
            if (candidate.position == pos) k = &candidate;
        if (k) {
            // A text is compared up to its first NUL or its full width, a repeat rule by all its
            // bytes. A long text that was cut on loading and not edited therefore goes out at its
            // full length again, while an edited one is written as it now stands.
            bool unchanged = f.kind == PM_KIND_TEXT
                                 ? std::string_view(rec + f.offset, strnlen(rec + f.offset, f.width)) == k->asLoaded
                                 : RepeatState(rec) == k->asLoaded;
            if (unchanged) return Write(k->bytes.data(), static_cast<uint32_t>(k->bytes.size()));
        }
    }
    // Each field goes out in one or two writes: its head, then a text.
    uint8_t head[12];
    switch (f.kind) {
        case PM_KIND_INT:
        case PM_KIND_CATEGORY:
        case PM_KIND_BOOL:
        case PM_KIND_DATE: {
            uint32_t tag = f.kind == PM_KIND_BOOL ? PM_FIELD_BOOL : f.kind == PM_KIND_DATE ? PM_FIELD_DATE : PM_FIELD_INT;
            std::memcpy(head, &tag, 4);
            std::memcpy(head + 4, rec + f.offset, 4);
            return Write(head, 8);
        }
        case PM_KIND_TEXT: {
            const char* text = rec + f.offset;
            // Most text fields of a row are empty.
            size_t len = text[0] ? strnlen(text, f.width) : 0;
            if (len >= 0x10000) return false;
            uint32_t tag = PM_FIELD_STRING, word = 1;
            std::memcpy(head, &tag, 4);
            std::memcpy(head + 4, &word, 4);
            uint32_t headSize = 9;
            // Lengths below 255 take a single byte. From 255 on, the mark 0xFF and two bytes
            // follow, low byte first: 300 (0x012C) goes out as FF 2C 01, which makes a head of 11
            // bytes.
            if (len < 0xFF) {
                head[8] = static_cast<uint8_t>(len);
            } else {
                head[8] = 0xFF;
                head[9] = static_cast<uint8_t>(len & 0xFF);
                head[10] = static_cast<uint8_t>(len >> 8);
                headSize = 11;
            }
            return Write(head, headSize) && (len == 0 || Write(text, static_cast<uint32_t>(len)));
        }
        case PM_KIND_REPEAT: return SaveRepeat(rec);
        case PM_KIND_BLOB: return WriteBlobField(reinterpret_cast<const tagPmBlobField*>(rec + f.offset));
        case PM_KIND_QWORD: return WriteQWordField(rec + f.offset);
    }
    return false;
}
