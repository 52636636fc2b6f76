/*
 * Reads and writes the old .dat container in one sequential pass over tag, stored path, header
 * text, categories, schema and records. LoadFile_ and SaveAs must go through these sections in the
 * same order, because each one starts where the one before it ended. m_bLoadFailed links the two:
 * it is raised when a load starts and lowered only when it succeeds, and SaveAs refuses to run
 * while it is set. Step messages appear only with m_bLogSteps, while the last error text carries
 * the reason to the caller.
 */
#include "common/palm/PalmOldDB.h"

#include <cstring>

#include "common/misc/CxDebugUtil.h"
#include "platform/win/strutil.h"

// The 0, 1 and 2 are the row positions of record ID, status and placement, the same for each
// format given here. m_format is kept as a reference, so the format must outlive this object.
PmOldDBUtil::PmOldDBUtil(const PmOldFormat& format, PmDataMgr* records)
    : PmRowDBUtil({format.fields, format.fieldsPerRow, format.fieldTypes, format.resourceID, 0, 1, 2,
                   format.categoryNameOffset},
                  records),
      m_format(format),
      m_bLoaded(false),
      m_bLoadFailed(false),
      m_bLogSteps(false),
      m_dwTag(format.tag),
      m_szHeaderText{} {}

void PmOldDBUtil::SetHeaderText(const std::string& text) {
    m_strHeaderText = text;
    UpdateHeaderView_();
}

// Cuts the text to headerCapacity - 1 bytes plus the terminator. headerCapacity must not exceed
// the 512 bytes of m_szHeaderText.
void PmOldDBUtil::UpdateHeaderView_() {
    qb::CopyText(m_szHeaderText, m_format.headerCapacity, std::string_view(m_strHeaderText));
}

bool PmOldDBUtil::LoadFile_(const char* path) {
    m_bLoaded = false;
    // Assumes failure from the start, so each early exit below leaves saving blocked without
    // having to say so. The old records go first too, so a failed load never leaves those of the
    // file before.
    m_bLoadFailed = true;
    m_pRecords->Clear();
    bool ok = false;
    // The loop runs once; break takes any failed step to the one Close below.
    do {
        // Read-only files load: only a save needs to write.
        if (!Open(path, PM_OPEN_READ)) {
            if (m_bLogSteps) QB_LOG(0, "Failed to open Palm Desktop address book file: %s", path ? path : "");
            break;
        }
        // The tag is checked before anything else is read, so a file of another type is turned
        // down before its bytes are taken for lengths and counts.
        if (!CheckVersion()) {
            if (m_bLogSteps) QB_LOG(0, "Failed to check Palm Desktop address book file version.");
            break;
        }
        char stored[260] = "";
        // Takes the smaller of the format's capacity and the buffer: 256 for memos, while a format
        // asking for 512 would get 260.
        uint32_t capacity = m_format.fileNameCapacity <= sizeof stored ? m_format.fileNameCapacity : sizeof stored;
        // The stored path is used only for the log, but it has to be read to bring the file
        // position to the header text.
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
        // A reason already set by a failing step is more exact and is kept. The general one covers
        // steps that set none.
        if (GetLastErrorText().empty()) SetLastErrorText(PM_REASON_DAMAGED);
        return false;
    }
    m_bLoadFailed = false;
    m_bLoaded = true;
    if (m_bLogSteps) QB_LOG(2, "Palm Desktop address book was loaded successfully.");
    return true;
}

// A tag that cannot be read and a tag that differs give the same result. SaveAs writes the same
// m_dwTag, so a saved file passes this check again.
bool PmOldDBUtil::CheckVersion() {
    uint32_t tag = 0;
    return ReadDWord(&tag) && tag == m_dwTag;
}

// The bounded copy is renewed only after the whole text was read, so that it follows
// m_strHeaderText.
bool PmOldDBUtil::LoadHeaderText() {
    if (!ReadPalmText(&m_strHeaderText)) return false;
    UpdateHeaderView_();
    return true;
}

bool PmOldDBUtil::Save() { return SaveAs(m_szFileName); }

bool PmOldDBUtil::SaveAs(const char* path) {
    if (m_bLogSteps) QB_LOG(2, "Save Palm Desktop address book database as file: %s", path ? path : "");
    // The record list is empty after a failed load, so saving now would replace the user's file
    // with one that has no records. An object that never tried to load is not stopped here, as the
    // flag starts out false.
    if (m_bLoadFailed) {
        QB_LOG(0, "The data of a failed load is not saved: %s", path ? path : "");
        SetLastErrorText(PM_REASON_NOT_LOADED);
        return false;
    }
    // Stays null as long as the steps succeed; after the loop it both tells success from failure
    // and names the step that failed.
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
        // The reader's own file name is written, not the path found in the file on load, which
        // LoadFile_ does not keep.
        if (!WritePalmString(m_szFileName)) {
            failure = "Failed to write database file name.";
            break;
        }
        // This has to be the whole text and not the bounded copy: of a 300-byte memo header the
        // copy holds only 255 bytes, and the rest would be lost on save.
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
        // This failure is logged whatever m_bLogSteps says, with the error text as the reason. It
        // returns from here, so it needs its own Close.
        if (!SetEndOfFile() || !Flush()) {
            QB_LOG(0, "Failed to write the file: %s (%s)", m_szFileName, GetLastErrorText().c_str());
            Close();
            return false;
        }
    } while (false);
    Close();
    if (failure) {
        if (m_bLogSteps) QB_LOG(0, "%s", failure);
        if (GetLastErrorText().empty()) SetLastErrorText(PM_REASON_NOT_WRITTEN);
        return false;
    }
    if (m_bLogSteps) QB_LOG(2, "Palm Desktop address book database saved successfully.");
    return true;
}

// The meaning of a depends on the step: an index into the schema tables, a field index or ID, or a
// record count. Only the two category name steps use text.
void PmOldDBUtil::LogStep(PmStep step, int32_t a, int32_t b, const char* text) {
    (void)b;
    // Only the contacts reader logs its steps.
    if (!m_bLogSteps) return;
    // Both tables follow the order of the values in the schema header, and a picks the entry, so a
    // must be 0 to 5 for the schema value steps. With a = 3 the read table gives the line for the
    // status field position.
    static const char* const kSchemaRead[6] = {
        "Failed to read schema resource ID.",          "Failed to read fields per row.",
        "Failed to read resource ID field position.", "Failed to read status field position.",
        "Failed to read placement field position.",   "Failed to read field count.",
    };
    static const char* const kSchemaWrite[6] = {
        "Failed to write resource ID.",                "Failed to write fields per row.",
        "Failed to write resource ID field position.", "Failed to write status field position.",
        "Failed to write placement field position.",   "Failed to write field count.",
    };
    switch (step) {
        case PmStep::CategoriesStart:
            QB_LOG(2, "Start reading Palm Desktop address book category information.");
            break;
        case PmStep::NextIDFailed: QB_LOG(0, "Failed to read the next feed ID of the categories."); break;
        case PmStep::CategoryCountFailed: QB_LOG(0, "Failed to read categories count."); break;
        case PmStep::CategoryIndexFailed: QB_LOG(0, "Failed to read category index."); break;
        case PmStep::CategoryIDFailed: QB_LOG(0, "Failed to read category ID."); break;
        case PmStep::CategoryDirtyFailed: QB_LOG(0, "Failed to read category dirty field."); break;
        case PmStep::CategoryNameFailed: QB_LOG(0, "Failed to read the name of the category."); break;
        case PmStep::CategoryFileNameFailed: QB_LOG(0, "Failed to read category file name."); break;
        case PmStep::CategoryAddFailed: QB_LOG(0, "Failed to add category information."); break;
        case PmStep::CategoriesDone:
            QB_LOG(2, "Palm Desktop address book category information was loaded successfully.");
            break;
        case PmStep::CategoriesSaveStart:
            QB_LOG(2, "Start saving Palm Desktop address book category information.");
            break;
        case PmStep::CategorySlotEmpty: QB_LOG(2, "Category not found by index, skip this one."); break;
        case PmStep::CategoryUnfiledSkipped: QB_LOG(2, "Skip the \"unfiled\" category."); break;
        case PmStep::CategoryIndexWriteFailed: QB_LOG(0, "Failed to write category index."); break;
        case PmStep::CategoryIDWriteFailed: QB_LOG(0, "Failed to write category ID."); break;
        case PmStep::CategoryDirtyWriteFailed: QB_LOG(0, "Failed to write category dirty field."); break;
        // Error lines carry no names: the name goes with the detail lines.
        case PmStep::CategoryNameWriteFailed:
            QB_LOG(0, "Failed to write category name.");
            QB_LOG(3, "The category name: %s", text);
            break;
        case PmStep::CategoryFileNameWriteFailed:
            QB_LOG(0, "Failed to write category file name.");
            QB_LOG(3, "The category file name: %s", text);
            break;
        case PmStep::CategoriesSaved:
            QB_LOG(2, "Palm Desktop address book category information is saved successfully.");
            break;
        case PmStep::SchemaStart:
            QB_LOG(2, "Start loading Palm Desktop address book database schema information.");
            break;
        case PmStep::SchemaValueFailed: QB_LOG(0, "%s", kSchemaRead[a]); break;
        case PmStep::SchemaTypeFailed: QB_LOG(0, "Failed to read field type information. Field index=%d", a); break;
        case PmStep::SchemaDone:
            QB_LOG(2, "Palm Desktop address book database schema information is loaded successfully.");
            break;
        case PmStep::SchemaSaveStart: QB_LOG(2, "Start saving Palm Desktop address book database schema."); break;
        case PmStep::SchemaValueWriteFailed:
            // The resource ID's line is a progress line.
            if (a == 0) QB_LOG(2, "%s", kSchemaWrite[a]);
            else QB_LOG(0, "%s", kSchemaWrite[a]);
            break;
        case PmStep::SchemaTypeWriteFailed: QB_LOG(0, "Failed to write field type. Field index=%d", a); break;
        case PmStep::SchemaSaved:
            QB_LOG(2, "Palm Desktop address book database schema is saved successfully.");
            break;
        case PmStep::RecordsStart: QB_LOG(2, "Start loading Palm Desktop address book records."); break;
        case PmStep::TotalFieldsFailed: QB_LOG(0, "Failed to read field count information."); break;
        case PmStep::RecordCount: QB_LOG(2, "Based on calculation, there are %d records in total.", a); break;
        case PmStep::RecordFailed: QB_LOG(0, "Failed to read record information. Field ID=%d", a); break;
        case PmStep::RecordsDone:
            QB_LOG(2,
                   "Palm Desktop address book database is loaded successfully. %d record(s) are loaded in total.",
                   a);
            break;
        case PmStep::RecordsSaveStart: QB_LOG(2, "Start saving Palm Desktop address book records."); break;
        case PmStep::RecordsSaveCount: QB_LOG(2, "There are %d address book in total", a); break;
        case PmStep::TotalFieldsWriteFailed: QB_LOG(0, "Failed to write total fields count."); break;
        case PmStep::RecordSaveFailed: QB_LOG(0, "Failed to save address book record."); break;
        case PmStep::FieldWriteFailed: QB_LOG(0, "Failed to save record field (%d).", a); break;
        case PmStep::RecordsSaved: QB_LOG(2, "Palm Desktop address book records are saved successfully."); break;
        // A step without a case above is passed over without a log line.
        default: break;
    }
}
