/*
 * Reads and writes one Palm Desktop data file whose type (contacts, memos and so on) is described
 * by a PmExFormat, keeping its rows in the record manager handed to the constructor. Load and
 * SaveAs each run a chain of steps over one open file: magic code, version, description, custom
 * labels, categories, schema, records. The steps work at the current file position, so both chains
 * must keep the same order. The reserved blocks read on the way are kept and written back by a
 * save. A load that fails leaves no records and blocks saving until a later Load succeeds or Init
 * is run.
 */
#include "common/palm/PalmExDB.h"

#include "common/misc/CxDebugUtil.h"
#include "common/misc/WinUtil.h"
#include "platform/palm/userdata.h"
#include "platform/win/strutil.h"

namespace {

// SaveMagicCode writes these bytes ahead of kMagic. Their number is also the offset at which
// CheckMagicCode starts the text it logs, so the two must change together.
const uint8_t kMagicPrefix[5] = {0xBE, 0xBA, 0xFE, 0xCA, 0x0F};
constexpr uint32_t kMagicSize = qb::palm::kPalm41MarkSize;

}  // namespace

// Init calls Clear on the record manager at once, so records must be a valid manager whose content
// is no longer needed.
PmExDBUtil::PmExDBUtil(const PmExFormat& format, PmDataMgr* records)
    : PmRowDBUtil({format.fields, format.fieldsPerRow, format.fieldTypes, format.resourceID, 0, 2, 4,
                   format.categoryNameOffset},
                  records),
      m_format(format),
      m_bLoaded(false),
      m_bLoadFailed(false),
      m_dwVersion(format.tag) {
    m_bSchemaCountIsRow = true;
    Init();
}

// Puts the store back to an empty, never loaded state. It also clears m_bLoadFailed, so after a
// failed load the store can be saved again, as a new and empty one.
void PmExDBUtil::Init() {
    m_dwVersion = m_format.tag;
    m_bLoaded = false;
    m_bLoadFailed = false;
    m_pRecords->Clear();
    SetCategoryMgr(nullptr);
    std::memset(m_byReserved1, 0, sizeof m_byReserved1);
    std::memset(m_byReserved2, 0, sizeof m_byReserved2);
    // The same value SaveVersion computes for zero rows (0 / 256 + 16). SaveVersion sets bytes 12
    // and 13 again from the real row count before they are written.
    m_byReserved1[13] = 16;
    if (m_format.kind == PM_EX_CONTACTS) m_byReserved1[12] = 1;
    ResetSchema_();
}

// When the user's file cannot be determined this returns before Load, so the records and load
// flags of an earlier load stay as they were.
bool PmExDBUtil::LoadByUser(int32_t userID) {
    QB_LOG(2, "Start loading Palm Desktop %s by user ID: %d", m_format.name, userID);
    std::string path;
    if (!UserFile_(userID, m_format.folder, m_format.file, &path)) {
        QB_LOG(0, "Failed to get user database path by user ID.");
        return false;
    }
    QB_LOG(2, "Get user file successfully, try loading file:%s", path.c_str());
    return Load(path.c_str());
}

// Replaces the current records with those of the file. The first step that fails ends the chain,
// and the steps behind it are not run.
bool PmExDBUtil::Load(const char* path) {
    const char* shown = path ? path : "";
    QB_LOG(2, "Loading Palm Desktop %s: %s", m_format.name, shown);
    m_bLoaded = false;
    // Set before anything is read and cleared only at the very end, so SaveAs refuses the data
    // whichever step fails, a failed open included.
    m_bLoadFailed = true;
    m_pRecords->Clear();
    bool ok = false;
    // Read-only files load: only a save needs to write.
    if (!Open(path, PM_OPEN_READ)) LogOpenFailure_(shown);
    else if (!CheckMagicCode()) QB_LOG(0, "Failed to check magic code.");
    else if (!CheckVersion()) QB_LOG(0, "Failed to check database version.");
    else if (!LoadDescription()) QB_LOG(0, "Failed to load database file descriptions.");
    else if (!LoadCustomLabels()) QB_LOG(0, "Failed to load custom labels information.");
    else if (!LoadCategories()) QB_LOG(0, "Failed to load category information.");
    else if (!LoadSchema()) QB_LOG(0, "Failed to load database schema information.");
    else if (!LoadRecords()) QB_LOG(0, "Failed to load %s records.", m_format.name);
    else ok = true;
    Close();
    if (!ok) {
        // Nothing of a failed load is offered or saved.
        m_pRecords->Clear();
        // A reason already set by the step that failed is more exact and is kept; the general one
        // only fills an empty text.
        if (GetLastErrorText().empty()) SetLastErrorText(PM_REASON_DAMAGED);
        if (m_format.kind == PM_EX_CONTACTS) QB_LOG(0, "Can not load Palm Desktop Contacts: %s", shown);
        else QB_LOG(0, "Load Palm Desktop %s failed: %s", m_format.name, shown);
        return false;
    }
    m_bLoadFailed = false;
    m_bLoaded = true;
    if (m_format.kind != PM_EX_MEMOS) QB_LOG(2, "Palm Desktop %s information is loaded successfully.", m_format.name);
    return true;
}

void PmExDBUtil::LogOpenFailure_(const char* path) {
    QB_LOG(0, "Failed to open file: %s", path);
    QB_LOG(0, "The file cannot be used: %s.", GetLastErrorText().c_str());
}

bool PmExDBUtil::CheckMagicCode() {
    QB_LOG(2, "Start checking Palm Desktop %s database magic code.", m_format.name);
    // One byte longer than what is read, and zeroed, so that the text logged on a mismatch is
    // terminated even after a short read.
    char magic[kMagicSize + 1] = {};
    uint32_t got = kMagicSize;
    if (!ReadAvailable(magic, &got)) got = 0;
    // Bytes 0 to 4 are not checked; the text runs to the end of the 24.
    if (!qb::palm::HasPalm41Mark(magic, got)) {
        QB_LOG(0, "Incorrect database magic code: %s", magic + 5);
        return false;
    }
    QB_LOG(2, "Check magic code successfully.");
    return true;
}

// Reads a reserved block into a local buffer first, so block is unchanged unless all size bytes
// were there. A failed read counts as zero bytes. The local buffer bounds size: a larger request
// is refused before anything is read.
bool PmExDBUtil::ReadReserved(uint8_t* block, uint32_t size, int number) {
    uint8_t read[kMaxReserved2Size + kReserved1Size] = {};
    uint32_t got = size;
    if (size > sizeof read) return false;
    if (!ReadAvailable(read, &got)) got = 0;
    if (got < size) {
        QB_LOG(0, "Failed to read reserved %d field. Content=%s, Size=%d", number, GetHexString(read, got),
               static_cast<int>(number == 1 ? size : got));
        return false;
    }
    std::memcpy(block, read, size);
    return true;
}

// Accepts just the tag of this store's format, then reads the first reserved block, which follows
// the tag directly.
bool PmExDBUtil::CheckVersion() {
    QB_LOG(2, "Start checking Palm Desktop %s database version.", m_format.name);
    uint32_t tag = 0;
    if (!ReadDWord(&tag)) {
        QB_LOG(0, "Failed to read database version.");
        return false;
    }
    if (tag != m_format.tag) {
        QB_LOG(0, "Incorrect database version:%d", static_cast<int32_t>(tag));
        return false;
    }
    m_dwVersion = tag;
    QB_LOG(2, "Database version: %d", static_cast<int32_t>(tag));
    if (!ReadReserved(m_byReserved1, kReserved1Size, 1)) return false;
    QB_LOG(2, "Check database version successfully.");
    return true;
}

bool PmExDBUtil::LoadDescription() {
    QB_LOG(2, "Start loading Palm Desktop %s database description.", m_format.name);
    // The stored path is only logged: the store's file is the one opened.
    char stored[260];
    uint32_t capacity = sizeof stored;
    if (!ReadPalmString(stored, &capacity)) {
        QB_LOG(0, "Failed to read database file name.");
        return false;
    }
    QB_LOG(2, "Database file name:%s", stored);
    if (!ReadReserved(m_byReserved2, m_format.reserved2Size, 2)) return false;
    QB_LOG(2, "Reserved 2 Fields: %s", GetHexString(m_byReserved2, m_format.reserved2Size));
    QB_LOG(2, "Load database description information successfully.");
    return true;
}

bool PmExDBUtil::Save() { return SaveAs(m_szFileName); }

// Writes the whole store to path. Only a failed load blocks this: a store that was never loaded
// may be saved. Save passes m_szFileName itself as path.
bool PmExDBUtil::SaveAs(const char* path) {
    if (!path || !*path) return false;
    QB_LOG(2, "Saving Palm Desktop %s database as file: %s", m_format.name, path);
    if (m_bLoadFailed) {
        QB_LOG(0, "The data of a failed load is not saved: %s", path);
        SetLastErrorText(PM_REASON_NOT_LOADED);
        return false;
    }
    // The whole name buffer is copied so that a failed save can put it back. After a successful
    // save the name in use stays, and the next Save goes there.
    char before[sizeof m_szFileName];
    std::memcpy(before, m_szFileName, sizeof before);
    bool ok = false;
    if (!OpenToRewrite(path)) LogOpenFailure_(path);
    else if (!SaveMagicCode()) QB_LOG(0, "Failed to save magic code information.");
    else if (!SaveVersion()) QB_LOG(0, "Failed to save database version.");
    else if (!SaveDescription()) QB_LOG(0, "Failed to save database file dscriptions.");
    else if (!SaveCustomLabels()) QB_LOG(0, "Failed to save custom labels.");
    else if (!SaveCategories()) QB_LOG(0, "Failed to save category information.");
    else if (!SaveSchema()) QB_LOG(0, "Failed to save database schema.");
    else if (!SaveRecords()) QB_LOG(0, "Failed to save %s records.", m_format.name);
    else if (!SetEndOfFile() || !Flush())
        QB_LOG(0, "Failed to write the file: %s (%s)", m_szFileName, GetLastErrorText().c_str());
    else ok = true;
    Close();
    if (!ok) {
        if (GetLastErrorText().empty()) SetLastErrorText(PM_REASON_NOT_WRITTEN);
        // The data still belongs to the file it came from.
        std::memcpy(m_szFileName, before, sizeof before);
        QB_LOG(0, "Failed to save Palm Desktop %s database.", m_format.name);
        return false;
    }
    QB_LOG(2, "Save Palm Desktop %s database successfully.", m_format.name);
    return true;
}

// The text is written without its terminating zero, so the version tag follows its last character
// directly.
bool PmExDBUtil::SaveMagicCode() {
    if (!Write(kMagicPrefix, sizeof kMagicPrefix)) {
        QB_LOG(0, "Failed to write magic code prefix.");
        return false;
    }
    if (!Write(kMagic, static_cast<uint32_t>(std::strlen(kMagic)))) {
        QB_LOG(0, "Failed to write magic code content.");
        return false;
    }
    return true;
}

// Refuses too many rows before writing anything, because the count must fit the two bytes set
// below.
bool PmExDBUtil::SaveVersion() {
    uint32_t rows = m_pRecords->GetCount();
    if (rows > kMaxRows) {
        QB_LOG(0, "Too many Palm Desktop %s records to save: %u (at most %u).", m_format.name, rows, kMaxRows);
        return false;
    }
    if (!WriteDWord(m_dwVersion)) {
        QB_LOG(0, "Failed to write the integer value of database version.");
        return false;
    }
    // The row count is split into a low byte and a high byte raised by 16: 300 rows give 300 % 256
    // = 44 and 300 / 256 + 16 = 17. The high byte can hold this up to 61439 rows (239 + 16 = 255).
    // The other bytes of the block keep their loaded or initial values.
    m_byReserved1[12] = static_cast<uint8_t>(rows % 256);
    m_byReserved1[13] = static_cast<uint8_t>(rows / 256 + 16);
    if (!Write(m_byReserved1, kReserved1Size)) {
        QB_LOG(0, "Failed to write reserved 1 field.");
        return false;
    }
    return true;
}

// Stores the name the store now has, not the path LoadDescription found in the file, then the
// second reserved block as it was loaded or initialised.
bool PmExDBUtil::SaveDescription() {
    if (!WritePalmString(m_szFileName)) {
        QB_LOG(0, "Failed to write database file name.");
        return false;
    }
    if (!Write(m_byReserved2, m_format.reserved2Size)) {
        QB_LOG(0, "Failed to write reserved 2 field.");
        return false;
    }
    return true;
}

// Turns a step into its log line. What a, b and text hold depends on the step, and some steps use
// none of them.
void PmExDBUtil::LogStep(PmStep step, int32_t a, int32_t b, const char* text) {
    static const char* const kSchemaFailed[6] = {
        "Failed to read resource ID.",           "Failed to read fields per row.",  "Failed to read Record ID Position.",
        "Failed to read Record Status Position.", "Failed to read Placement Position.", "Failed to read Fields Count.",
    };
    const char* name = m_format.name;
    switch (step) {
        case PmStep::CategoriesStart: QB_LOG(2, "Start loading Palm Desktop %s categories.", name); break;
        case PmStep::NextIDFailed: QB_LOG(0, "Failed to read the next feed ID."); break;
        case PmStep::CategoryNameFailed: QB_LOG(0, "Failed to read category name."); break;
        case PmStep::CategoryRead: QB_LOG(2, "Read category:%s", text); break;
        case PmStep::CategoryFileNameFailed:
            if (m_format.kind == PM_EX_CONTACTS) QB_LOG(0, "Failed to read category file name.");
            break;
        case PmStep::CategoriesDone: QB_LOG(2, "Load Palm Desktop %s categories successfully.", name); break;
        case PmStep::CategorySaving: QB_LOG(2, "Saving category [%s]", text); break;
        case PmStep::SchemaStart: QB_LOG(2, "Start loading Palm Desktop %s database schema.", name); break;
        // Here a is the position of the schema value, 0 to 5, in the same numbering as the
        // SchemaValueRead cases. It indexes the table directly, so a new schema value needs a new
        // text there.
        case PmStep::SchemaValueFailed: QB_LOG(0, "%s", kSchemaFailed[a]); break;
        case PmStep::SchemaValueRead:
            switch (a) {
                case 0: QB_LOG(2, "Resource ID:%d", b); break;
                case 1: QB_LOG(2, "Fields Per Row:%d", b); break;
                case 2: QB_LOG(2, "Record ID Position:%d", b); break;
                case 3: QB_LOG(2, "Record Status Position:%d", b); break;
                case 4: QB_LOG(2, "Placement Position:%d", b); break;
                default: QB_LOG(2, "Fields Count:%d", b); break;
            }
            break;
        case PmStep::SchemaTypeFailed: QB_LOG(0, "Failed to read Field Type. Index=%d", a); break;
        // The field index counts from 0 but is shown from 1: index 0 is logged as "Field (1)",
        // while the failure line above shows the same field as "Index=0".
        case PmStep::SchemaTypeRead: QB_LOG(2, "Field (%d) - %d", a + 1, b); break;
        case PmStep::RecordsStart: QB_LOG(2, "Start loading Palm Desktop %s records.", name); break;
        case PmStep::TotalFieldsFailed: QB_LOG(0, "Failed to read total fields count."); break;
        case PmStep::TotalFieldsRead: QB_LOG(2, "Total Fields: %d", a); break;
        case PmStep::RecordCount: QB_LOG(2, "Calculated Record Count: %d", a); break;
        case PmStep::RecordFailed: QB_LOG(0, "Error reading Palm Desktop %s, current file position: %d", name, b); break;
        case PmStep::RecordsSaveCount: QB_LOG(2, "Total number of records: %d", a); break;
        default: break;
    }
}
