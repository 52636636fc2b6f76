// Palm Desktop 6 databases: the categories and information of a database
// file, and the base of the four readers/writers, which opens a file through
// a PmMDBAccessor and keeps its categories.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/misc/CxList.h"
#include "common/palm/PalmMDBAccessor.h"

// One row of the table "Category".
class PmCategoryEx2 {
public:
    PmCategoryEx2();
    PmCategoryEx2(const PmCategoryEx2& other);
    PmCategoryEx2& operator=(const PmCategoryEx2& other);
    virtual ~PmCategoryEx2() = default;

    // Copies at most 254 characters of the name.
    void SetName(const char* name);

    int32_t nID;
    char szName[256];
    int32_t nStatus;
    int32_t nColor;
};

// The category list of one database, in table order.
class PmCategoryEx2Mgr {
public:
    // With an accessor the list is loaded from its table at once.
    explicit PmCategoryEx2Mgr(PmMDBAccessor* accessor = nullptr);
    virtual ~PmCategoryEx2Mgr();
    PmCategoryEx2Mgr(const PmCategoryEx2Mgr&) = delete;
    PmCategoryEx2Mgr& operator=(const PmCategoryEx2Mgr&) = delete;

    virtual uint32_t GetCount();
    virtual void Clear();
    // Appends a copy.
    virtual bool Add(const PmCategoryEx2* category);
    // Inserts the category into the database with one more than the highest
    // ID in the list (written back into the category), status 1 and colour
    // 0, then appends it. False without an accessor or when the insert
    // fails (the list is then unchanged).
    virtual bool AddNew(PmCategoryEx2* category);
    virtual PmCategoryEx2* FindByID(int32_t id);
    virtual PmCategoryEx2* GetAt(uint32_t index);
    // Exact, case-sensitive name; none for a null or empty name.
    virtual PmCategoryEx2* FindByName(const char* name);
    virtual PmCategoryEx2* GetFirst();
    virtual PmCategoryEx2* GetNext();

    void SetAccessor(PmMDBAccessor* accessor) { m_pAccessor = accessor; }
    // Reads the table "Category" into the list (appending). False when the
    // walk ended on a database error.
    bool LoadAll();

private:
    PmMDBAccessor* m_pAccessor;
    CxList* m_pList;
};

// The values of the table "Information".
class PmInfoEx2 {
public:
    PmInfoEx2();
    virtual ~PmInfoEx2() = default;

    int32_t nLicense;
    int32_t nVersion;
    int32_t nMinor;
    int32_t nCodePage;
    int32_t nPreSahara;
    int32_t nFreeRecID;
    char szTableString[1024];
};

// The columns of the table "Category", in the order the readers use.
extern const char* const g_PmCategoryColumns[4];

// Base of PmAddrEx2Util, PmDateEx2Util, PmMemoEx2Util and PmTodoEx2Util.
class PmDBEx2Util {
public:
    PmDBEx2Util();
    virtual ~PmDBEx2Util();
    PmDBEx2Util(const PmDBEx2Util&) = delete;
    PmDBEx2Util& operator=(const PmDBEx2Util&) = delete;

    // Binds the reader to a file of a data type (one accessor, reopened for
    // a new file) and loads its categories. False for an empty or missing
    // path, when the database could not be opened, and when its categories
    // could not be read.
    virtual bool Open(int dataType, const char* path);
    // Reloads the category list from the table "Category". False without an
    // accessor or when the walk ended on a database error.
    virtual bool LoadCategories();
    // Reads the table "Information" into the information values.
    virtual bool LoadInformation();
    // The first row of "Main" with the Record ID.
    virtual bool QueryByRecordID(int32_t recordID, const char* const* columns, VARIANT** row, int* count);
    // The first row of "Main" matching the condition text.
    virtual bool QueryMain(const char* condition, const char* const* columns, VARIANT** row, int* count);

    // A save in one transaction: from BeginChanges on, the writes of the
    // reader (its records and the categories they add) go to the database
    // together, made lasting by CommitChanges and dropped by DropChanges or
    // a new load. When one of them fails (FailChanges_), the writes before it
    // are dropped at once and those after it are refused, so nothing of the
    // save reaches the database, and CommitChanges says so. Without
    // BeginChanges each write lasts at once.
    // BeginChanges: nothing when a save is open already; false when the
    // transaction cannot begin (the save has failed then).
    bool BeginChanges();
    // False (nothing kept) when a write of the save failed or the commit
    // fails; true without a save.
    bool CommitChanges();
    void DropChanges();
    bool InChanges() const { return m_changes != Changes::kNone; }

    PmMDBAccessor* GetAccessor() { return m_pAccessor; }
    // The file the last open was asked for, and why that open, the load or
    // the last write failed (for the user; never a value of a record).
    const std::string& GetLastPath() const { return m_strLastPath; }
    const std::string& GetLastErrorText() const { return m_strLastError; }
    void SetLastErrorText(std::string text) { m_strLastError = std::move(text); }
    PmCategoryEx2Mgr* GetCategoryMgr() { return m_pCategories; }
    PmInfoEx2* GetInfo() { return m_pInfo; }

protected:
    // The category operations every reader shares.
    // ID of a name: 0 for an empty name; a missing name is added when create
    // is set (-1 and false when it then cannot be found).
    bool GetCategoryID_(const char* name, int32_t* id, bool create);
    // The name of an ID into name (size bytes); false and the name unchanged
    // when the ID is not in the list.
    bool CategoryNameFromID_(int32_t id, char* name, size_t size);
    // The ID of a name before a save: 0 for an empty name; false for a name
    // not in the list.
    bool CategoryIDFromName_(const char* name, int32_t* id);

    // The database's text of its last error, else the given one.
    std::string LastDatabaseError_(const char* otherwise) const;

    enum class Changes { kNone, kOpen, kFailed };
    // A write of the open save failed: the save is rolled back and refuses
    // further writes.
    void FailChanges_();
    Changes m_changes = Changes::kNone;

    PmMDBAccessor* m_pAccessor;
    PmCategoryEx2Mgr* m_pCategories;
    PmInfoEx2* m_pInfo;
    std::string m_strLastPath;
    std::string m_strLastError;
};
