/*
 * Reads and extends the category table of a Palm Desktop 6 database and holds the open, query and
 * save steps that its readers share. Open binds one accessor to a file and fills the category list
 * from it; the lookups then work on that list in memory, not on the database. A category missing
 * from the list can be inserted through the same accessor, so inside a save it belongs to the open
 * transaction. The save state moves from none to open or failed, and dropping an open save reloads
 * the list so that it matches the table again.
 */
#include "common/palm/PalmCommEx2.h"

#include <cstring>
#include <new>
#include <string>

#include "common/misc/CxDebugUtil.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"

// The order is fixed by two users: CategoryFromRow reads the row by these positions, and AddNew
// fills its values in the same order. A change here must be made in both.
const char* const g_PmCategoryColumns[4] = {"ID", "Name", "Status", "Color"};

namespace {

// Fills a category from a row of the four category columns.
void CategoryFromRow(const VARIANT* row, int count, PmCategoryEx2* category) {
    // A row that is absent or not four values wide leaves the category as it was constructed: ID
    // 0, empty name, status and colour 0.
    if (!row || count != 4) return;
    VariantToInt(&row[0], &category->nID);
    VariantToText(&row[1], category->szName, sizeof(category->szName));
    VariantToInt(&row[2], &category->nStatus);
    VariantToInt(&row[3], &category->nColor);
}

}  // namespace

// ---- PmCategoryEx2 -------------------------------------------------------------

PmCategoryEx2::PmCategoryEx2() : nID(0), szName{}, nStatus(0), nColor(0) {}

PmCategoryEx2::PmCategoryEx2(const PmCategoryEx2& other)
    : nID(other.nID), szName{}, nStatus(other.nStatus), nColor(other.nColor) {
    std::memcpy(szName, other.szName, sizeof(szName));
}

PmCategoryEx2& PmCategoryEx2::operator=(const PmCategoryEx2& other) {
    nID = other.nID;
    std::memcpy(szName, other.szName, sizeof(szName));
    nStatus = other.nStatus;
    nColor = other.nColor;
    return *this;
}

void PmCategoryEx2::SetName(const char* name) { qb::CopyText(szName, 255, name); }

// ---- PmCategoryEx2Mgr ----------------------------------------------------------

PmCategoryEx2Mgr::PmCategoryEx2Mgr(PmMDBAccessor* accessor) : m_pAccessor(accessor), m_pList(new CxList) {
    if (m_pAccessor) LoadAll();
}

PmCategoryEx2Mgr::~PmCategoryEx2Mgr() {
    Clear();
    delete m_pList;
}

uint32_t PmCategoryEx2Mgr::GetCount() { return m_pList->GetCount(); }

// The list holds plain pointers and this class owns the objects, so they are deleted here before
// the entries are removed. Every pointer handed out earlier by the Find and Get methods is invalid
// afterwards.
void PmCategoryEx2Mgr::Clear() {
    for (void* p = m_pList->GetFirst(); p; p = m_pList->GetNext()) delete static_cast<PmCategoryEx2*>(p);
    m_pList->RemoveAll(false);
}

bool PmCategoryEx2Mgr::Add(const PmCategoryEx2* category) {
    if (!category) return false;
    auto* copy = new (std::nothrow) PmCategoryEx2(*category);
    if (!copy) return false;
    // The list takes over the copy only when the append succeeds; otherwise it is still owned here
    // and must be deleted.
    if (!m_pList->Add(copy)) {
        delete copy;
        return false;
    }
    return true;
}

bool PmCategoryEx2Mgr::LoadAll() {
    if (!m_pAccessor) return false;
    VARIANT* row = nullptr;
    int count = 4;
    bool ok = m_pAccessor->QueryTable("Category", g_PmCategoryColumns, &row, &count);
    while (ok) {
        PmCategoryEx2 category;
        CategoryFromRow(row, count, &category);
        Add(&category);
        FreeVariantArray(row, count);
        // The row and the count are both written by the query, so they are set back before the
        // next call: the row has just been freed, and the count must again state the four columns
        // wanted.
        row = nullptr;
        count = 4;
        ok = m_pAccessor->QueryTableNext("Category", g_PmCategoryColumns, &row, &count);
    }
    // The loop ends in the same way after the last row and on an error; only the accessor can tell
    // the two apart.
    return !m_pAccessor->LastQueryFailed();
}

// The new ID comes from the list, not from a query, so the list must hold the table's categories
// before this is called. With the IDs 1, 5 and 3 the new one is 6; with an empty list it is 1. The
// walk uses the list's own position, so a caller in the middle of a GetFirst/GetNext loop loses
// its place.
bool PmCategoryEx2Mgr::AddNew(PmCategoryEx2* category) {
    if (!m_pAccessor || !category) return false;
    // One more than the highest ID in use, so a gap in the IDs never gives a
    // new category the ID of an existing one.
    int32_t highest = 0;
    for (void* p = m_pList->GetFirst(); p; p = m_pList->GetNext()) {
        int32_t id = static_cast<PmCategoryEx2*>(p)->nID;
        if (id > highest) highest = id;
    }
    // Adding one to the largest 32-bit value would overflow, so the insert is refused instead.
    if (highest == INT32_MAX) {
        QB_LOG(0, "No category ID is left for a new category.");
        QB_LOG(3, "The new category: %s", category->szName);
        return false;
    }
    // The work is done on a copy, so the caller's category keeps its values when the insert fails.
    PmCategoryEx2 added(*category);
    added.nID = highest + 1;
    added.nStatus = 1;
    added.nColor = 0;
    VARIANT values[4];
    IntToVariant(added.nID, &values[0]);
    char name[256];
    qb::CopyText(name, added.szName);
    bool ok = TextToVariant(name, &values[1]);
    IntToVariant(1, &values[2]);
    IntToVariant(0, &values[3]);
    if (ok) {
        std::string sql = m_pAccessor->BuildCategorySQL(nullptr, PM_SQL_INSERT, g_PmCategoryColumns, values, 4);
        ok = !sql.empty() && m_pAccessor->Execute(sql.c_str(), false);
    }
    // Runs after success and failure alike, because the name's value can own allocated text. The
    // SQL has already been executed by then.
    for (VARIANT& v : values) VariantClear(&v);
    if (!ok) {
        QB_LOG(0, "Failed to add the category %d to the database.", added.nID);
        QB_LOG(3, "The category %d: %s", added.nID, added.szName);
        return false;
    }
    category->nID = added.nID;
    category->nStatus = added.nStatus;
    category->nColor = added.nColor;
    return Add(&added);
}

PmCategoryEx2* PmCategoryEx2Mgr::FindByID(int32_t id) {
    for (void* p = m_pList->GetFirst(); p; p = m_pList->GetNext()) {
        auto* c = static_cast<PmCategoryEx2*>(p);
        if (c->nID == id) return c;
    }
    return nullptr;
}

PmCategoryEx2* PmCategoryEx2Mgr::GetAt(uint32_t index) { return static_cast<PmCategoryEx2*>(m_pList->GetAt(index)); }

// When several categories share a name, the first one in list order is returned.
PmCategoryEx2* PmCategoryEx2Mgr::FindByName(const char* name) {
    if (!name || !*name) return nullptr;
    for (void* p = m_pList->GetFirst(); p; p = m_pList->GetNext()) {
        auto* c = static_cast<PmCategoryEx2*>(p);
        if (std::strncmp(c->szName, name, sizeof(c->szName)) == 0) return c;
    }
    return nullptr;
}

PmCategoryEx2* PmCategoryEx2Mgr::GetFirst() { return static_cast<PmCategoryEx2*>(m_pList->GetFirst()); }

PmCategoryEx2* PmCategoryEx2Mgr::GetNext() { return static_cast<PmCategoryEx2*>(m_pList->GetNext()); }

// ---- PmInfoEx2 -----------------------------------------------------------------

PmInfoEx2::PmInfoEx2()
    : nLicense(0), nVersion(0), nMinor(0), nCodePage(0), nPreSahara(0), nFreeRecID(0), szTableString{} {}

// ---- PmDBEx2Util ---------------------------------------------------------------

PmDBEx2Util::PmDBEx2Util() : m_pAccessor(nullptr), m_pCategories(new PmCategoryEx2Mgr), m_pInfo(new PmInfoEx2) {}

PmDBEx2Util::~PmDBEx2Util() {
    // The rollback is called directly and not through DropChanges, which would also reload a
    // category list that is about to be deleted. It must come before the accessor is deleted.
    if (m_changes == Changes::kOpen && m_pAccessor) m_pAccessor->RollbackTransaction();
    delete m_pCategories;
    delete m_pInfo;
    delete m_pAccessor;
}

bool PmDBEx2Util::Open(int dataType, const char* path) {
    // An unfinished save belongs to the file open until now, so it is rolled back before the
    // accessor is pointed at another one. This also ends a failed save.
    DropChanges();
    m_strLastPath = path ? qb::fs::ResolveNoCase(path) : std::string();
    m_strLastError.clear();
    if (!path || !*path) {
        m_strLastError = "no file is named";
        return false;
    }
    if (!qb::fs::FileExists(m_strLastPath)) {
        m_strLastError = "the file is not there";
        return false;
    }
    if (m_pAccessor) {
        // The accessor object is kept and reopened, so the pointer held by the category list stays
        // valid from one file to the next.
        m_pAccessor->OpenDatabase(dataType, path);
    } else {
        m_pAccessor = new PmMDBAccessor(dataType, path);
    }
    if (!m_pAccessor->IsConnected()) {
        // An unreadable database must not look like an empty one.
        QB_LOG(0, "The database could not be opened: %s", path);
        m_strLastError = m_pAccessor->LastErrorText().empty() ? std::string("the database cannot be opened")
                                                              : m_pAccessor->LastErrorText();
        // Removes the categories of the file opened before, which must not be taken for those of
        // this one.
        if (m_pCategories) m_pCategories->Clear();
        return false;
    }
    if (m_pCategories) {
        m_pCategories->SetAccessor(m_pAccessor);
        if (!LoadCategories()) {
            m_strLastError = LastDatabaseError_("its categories cannot be read");
            return false;
        }
    }
    return true;
}

// The fallback must not be null, since it is turned into a std::string.
std::string PmDBEx2Util::LastDatabaseError_(const char* otherwise) const {
    if (m_pAccessor && !m_pAccessor->LastErrorText().empty()) return m_pAccessor->LastErrorText();
    return otherwise;
}

bool PmDBEx2Util::LoadCategories() {
    if (!m_pAccessor) return false;
    QB_LOG(2, "Start loading Palm Desktop category information.");
    // Emptied first, because the loop below appends; a second load would otherwise list each
    // category twice.
    m_pCategories->Clear();
    VARIANT* row = nullptr;
    int count = 4;
    bool ok = m_pAccessor->QueryTable("Category", g_PmCategoryColumns, &row, &count);
    while (ok) {
        PmCategoryEx2 category;
        CategoryFromRow(row, count, &category);
        if (count == 4) QB_LOG(2, "Category loaded: %s", category.szName);
        m_pCategories->Add(&category);
        FreeVariantArray(row, count);
        row = nullptr;
        count = 4;
        ok = m_pAccessor->QueryTableNext("Category", g_PmCategoryColumns, &row, &count);
    }
    if (m_pAccessor->LastQueryFailed()) {
        QB_LOG(0, "Failed to load the Palm Desktop categories.");
        // Rows read before the error are dropped too, so a partial list is never used for lookups
        // or for choosing a new ID.
        m_pCategories->Clear();
        return false;
    }
    QB_LOG(2, "Categories information loaded successfully.");
    return true;
}

// Each row is a name and its value as text: a row "Version" with the note "6" sets nVersion to 6.
// Rows with other names are skipped, a later row of the same name replaces the earlier one, and a
// value without a row keeps what it had before.
bool PmDBEx2Util::LoadInformation() {
    if (!m_pAccessor) return false;
    static const char* const columns[2] = {"Name", "Note"};
    VARIANT* row = nullptr;
    int count = 2;
    bool ok = m_pAccessor->QueryTable("Information", columns, &row, &count);
    while (ok) {
        std::string name, note;
        if (count == 2 && VariantToAnsi(&row[0], &name) && VariantToAnsi(&row[1], &note)) {
            int32_t* number = nullptr;
            if (name == "License") number = &m_pInfo->nLicense;
            else if (name == "Version") number = &m_pInfo->nVersion;
            else if (name == "Minor") number = &m_pInfo->nMinor;
            else if (name == "CodePage") number = &m_pInfo->nCodePage;
            else if (name == "PreSahara") number = &m_pInfo->nPreSahara;
            else if (name == "FreeRecID") number = &m_pInfo->nFreeRecID;
            if (number) {
                *number = AtoL(note.c_str());
            } else if (name == "TableString") {
                qb::CopyText(m_pInfo->szTableString, note);
            }
        }
        FreeVariantArray(row, count);
        row = nullptr;
        count = 2;
        ok = m_pAccessor->QueryTableNext("Information", columns, &row, &count);
    }
    return true;
}

// On entry count must hold the number of entries in columns, because the SELECT is built from it;
// the query then receives the same variable for its result. The integer value owns no memory and
// needs no clearing.
bool PmDBEx2Util::QueryByRecordID(int32_t recordID, const char* const* columns, VARIANT** row, int* count) {
    if (!m_pAccessor || !count) return false;
    static const char* const key[1] = {"Record ID"};
    VARIANT value;
    IntToVariant(recordID, &value);
    std::string condition;
    if (!BuildWhereClause(key, 1, &value, &condition, 40960)) return false;
    std::string sql = m_pAccessor->BuildMainSQL(condition.c_str(), PM_SQL_SELECT, columns, nullptr, *count);
    return m_pAccessor->Query(sql.c_str(), row, count);
}

bool PmDBEx2Util::QueryMain(const char* condition, const char* const* columns, VARIANT** row, int* count) {
    if (!m_pAccessor || !count) return false;
    std::string sql = m_pAccessor->BuildMainSQL(condition, PM_SQL_SELECT, columns, nullptr, *count);
    return m_pAccessor->Query(sql.c_str(), row, count);
}

bool PmDBEx2Util::BeginChanges() {
    // A repeated call reports the state of the save already begun: true while it is open, false
    // once it has failed. A failed save stays failed until CommitChanges or DropChanges ends it.
    if (m_changes != Changes::kNone) return m_changes == Changes::kOpen;
    if (m_pAccessor && m_pAccessor->BeginTransaction()) {
        m_changes = Changes::kOpen;
        return true;
    }
    m_strLastError = m_pAccessor ? m_pAccessor->LastErrorText() : "no database is open";
    m_changes = Changes::kFailed;
    return false;
}

bool PmDBEx2Util::CommitChanges() {
    const Changes was = m_changes;
    // The state is reset before the outcome is known, so the next BeginChanges starts a new save
    // even after this one fails.
    m_changes = Changes::kNone;
    if (was == Changes::kNone) return true;
    // The writes were already rolled back when the save failed, or the transaction never began, so
    // there is nothing to commit.
    if (was == Changes::kFailed) return false;
    if (m_pAccessor && m_pAccessor->CommitTransaction()) return true;
    // The text is taken before the categories are reloaded, since that runs new queries on the
    // same accessor.
    m_strLastError = m_pAccessor ? m_pAccessor->LastErrorText() : "no database is open";
    LoadCategories();  // the categories the save added are gone again
    return false;
}

void PmDBEx2Util::DropChanges() {
    const Changes was = m_changes;
    m_changes = Changes::kNone;
    // A failed save has no transaction left to roll back; clearing its state is enough.
    if (was != Changes::kOpen) return;
    if (m_pAccessor) m_pAccessor->RollbackTransaction();
    // Categories added during the save are in the list but no longer in the table, so the list is
    // read again. Category pointers from before are invalid after this.
    LoadCategories();
}

void PmDBEx2Util::FailChanges_() {
    if (m_changes != Changes::kOpen) return;
    DropChanges();
    // Set after DropChanges, which leaves the state at none; in the other order later writes would
    // be accepted outside any transaction.
    m_changes = Changes::kFailed;
}

// The ID tells the failures apart: 0 when the name is missing and may not be created, -1 when
// creating it was refused or did not work. A name already in the list is found even during a
// failed save, since that needs no write.
bool PmDBEx2Util::GetCategoryID_(const char* name, int32_t* id, bool create) {
    if (!id) return false;
    if (!name || !*name) {
        *id = 0;
        return true;
    }
    if (PmCategoryEx2* found = m_pCategories ? m_pCategories->FindByName(name) : nullptr) {
        *id = found->nID;
        return true;
    }
    if (!create || !m_pCategories) {
        *id = 0;
        return false;
    }
    if (m_changes == Changes::kFailed) {  // a failed save writes nothing more
        *id = -1;
        return false;
    }
    PmCategoryEx2 category;
    category.SetName(name);
    m_pCategories->AddNew(&category);
    // The list is searched again instead of using the result of AddNew, so success means that the
    // name can now be looked up.
    if (PmCategoryEx2* found = m_pCategories->FindByName(name)) {
        *id = found->nID;
        return true;
    }
    *id = -1;
    return false;
}

bool PmDBEx2Util::CategoryNameFromID_(int32_t id, char* name, size_t size) {
    PmCategoryEx2* found = m_pCategories ? m_pCategories->FindByID(id) : nullptr;
    if (!found || !name) return false;
    qb::CopyText(name, size, found->szName);
    return true;
}

// Never writes to the database, so a record can be checked before its save begins. Unlike
// GetCategoryID_, it leaves the ID untouched when the name is not found.
bool PmDBEx2Util::CategoryIDFromName_(const char* name, int32_t* id) {
    if (!id) return false;
    if (!name || !*name) {
        *id = 0;
        return true;
    }
    PmCategoryEx2* found = m_pCategories ? m_pCategories->FindByName(name) : nullptr;
    if (!found) {
        QB_LOG(0, "A record's category is not in the database.");
        QB_LOG(3, "The category not in the database: %s", name);
        return false;
    }
    *id = found->nID;
    return true;
}

