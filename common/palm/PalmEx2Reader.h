// The design the four Palm Desktop 6 readers/writers share: the rows of a
// table "Main" kept as records in a record list, loaded all at once and
// written back one record at a time.
//
// Finding a record's row. A record the reader loaded (or wrote) carries the
// Record ID of its row: the list remembers it for each of its records, and
// the reader knows every Record ID it loaded or wrote. Such a record is
// found, compared and updated by that Record ID alone, so changing its key
// values (a new name, a moved event, an edited memo) updates its row in place.
// Any other record is looked up by the type's key columns with its current
// values; when no row matches, it is inserted, and a record without a Record
// ID of its own (0, or one the table already uses) gets one more than the
// highest Record ID loaded or written so far, written back into the record.
//
// The look-ups and writes of a save take the record's values as parameters,
// so each kind of statement is compiled once and run again for the records
// that follow.
//
// Failures: a database error while loading fails the load (the rows read by
// it are dropped again); an error while looking a row up fails the save.
//
// Rows another program changed. The reader keeps what each column of a
// loaded row held (PmEx2ValueHash). A save of a loaded record writes only the
// columns whose row value is still what was loaded: a column another program
// changed since keeps that change (and is logged), so no value the sync
// merely carried from the load is written over a newer one.
//
// Saving in one transaction (PmDBEx2Util::BeginChanges): a failed SaveRecord
// drops the save's writes before it and the save refuses those after it; a
// new load drops an open save.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/misc/CxDebugUtil.h"
#include "common/misc/CxList.h"
#include "common/palm/PalmComm.h"
#include "common/palm/PalmCommEx2.h"
#include "common/palm/PalmEx2Columns.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"

// A list of records in the order read or added: records of its own, and
// records it was given the place of by Share or handed to a holder by Hand,
// which are their holder's.
//
// Its own records come from the C heap, or from the holder's heap given to
// SetRecordHeap: a heap that makes each record inside a larger block of the
// holder's (its item), so that a row can be read straight into the place
// it is kept in.
template <class Rec>
class PmEx2DataMgr {
public:
    // Makes a zeroed record (null when it cannot); frees a record it made.
    using MakeRecordFn = Rec* (*)();
    using DropRecordFn = void (*)(Rec*);

    PmEx2DataMgr() = default;
    virtual ~PmEx2DataMgr() { Clear(); }
    PmEx2DataMgr(const PmEx2DataMgr&) = delete;
    PmEx2DataMgr& operator=(const PmEx2DataMgr&) = delete;

    // Frees the list's own records and forgets the shared ones.
    void Clear() {
        for (void* p = m_list.GetFirst(); p; p = m_list.GetNext())
            if (!m_shared.count(static_cast<const Rec*>(p))) DropRecord(static_cast<Rec*>(p));
        m_list.RemoveAll(false);
        m_rowIDs.clear();
        m_shared.clear();
    }
    // The heap of the list's own records from now on: only while the list
    // is empty (false otherwise, or for half a pair).
    bool SetRecordHeap(MakeRecordFn make, DropRecordFn drop) {
        if (!make || !drop || m_list.GetCount() != 0) return false;
        m_make = make;
        m_drop = drop;
        return true;
    }
    // A zeroed record of the list's heap, not listed: the caller appends it
    // with Adopt or gives it back with DropRecord.
    Rec* NewRecord() { return m_make ? m_make() : static_cast<Rec*>(std::calloc(1, sizeof(Rec))); }
    void DropRecord(Rec* rec) {
        if (!rec) return;
        if (m_drop) m_drop(rec);
        else std::free(rec);
    }
    // Appends a copy; false when it cannot be made or appended.
    bool Add(const Rec* rec) {
        if (!rec) return false;
        Rec* copy = NewRecord();
        if (!copy) return false;
        std::memcpy(copy, rec, sizeof(Rec));
        if (!m_list.Add(copy)) {
            DropRecord(copy);
            return false;
        }
        return true;
    }
    // Appends a record of NewRecord as it is; the list owns it once
    // appended (false: it is still the caller's).
    bool Adopt(Rec* rec) { return rec && m_list.Add(rec); }
    // Puts with, which holds the same values as the list's own record rec,
    // in rec's place and frees rec; its row stays with it. The list no
    // longer owns that place: its holder keeps with until the list is
    // cleared or truncated before it. False (nothing changed) when rec is
    // not a record of the list's own or with is listed already.
    bool Share(Rec* rec, Rec* with) {
        if (!rec || !with || rec == with || m_shared.count(rec) || Contains(with)) return false;
        if (!m_shared.insert(with).second) return false;
        if (!m_list.Replace(rec, with)) {
            m_shared.erase(with);
            return false;
        }
        auto it = m_rowIDs.find(rec);
        if (it != m_rowIDs.end()) {
            int32_t id = it->second;
            m_rowIDs.erase(it);
            m_rowIDs[with] = id;
        }
        DropRecord(rec);
        return true;
    }
    // Hands rec, a record of the list's own, to a holder: it stays in its
    // place with its row, and the holder keeps (and frees) it; the list
    // forgets it when cleared or truncated before it. False (nothing
    // changed) when rec is not a record of the list's own.
    bool Hand(Rec* rec) {
        if (!rec || m_shared.count(rec) || !Contains(rec)) return false;
        return m_shared.insert(rec).second;
    }
    // True for a record of the list that its holder keeps (see Share, Hand).
    bool IsShared(const Rec* rec) const { return rec && m_shared.count(rec) != 0; }
    Rec* GetFirst() { return static_cast<Rec*>(m_list.GetFirst()); }
    Rec* GetNext() { return static_cast<Rec*>(m_list.GetNext()); }
    Rec* GetAt(uint32_t index) { return static_cast<Rec*>(m_list.GetAt(index)); }
    Rec* GetLast() { return static_cast<Rec*>(m_list.GetLast()); }
    uint32_t GetCount() const { return m_list.GetCount(); }
    bool Contains(const Rec* rec) const { return rec && m_list.FindNode(const_cast<Rec*>(rec)) != nullptr; }

    // The Record ID of the row a record of the list was loaded from or
    // written to.
    bool GetRowID(const Rec* rec, int32_t* id) const {
        auto it = m_rowIDs.find(rec);
        if (it == m_rowIDs.end()) return false;
        if (id) *id = it->second;
        return true;
    }
    // Remembers the row of a record of the list (ignored for others).
    void SetRowID(const Rec* rec, int32_t id) {
        if (Contains(rec)) m_rowIDs[rec] = id;
    }
    // Drops the records after the first count (freeing the list's own).
    void TruncateTo(uint32_t count) {
        while (m_list.GetCount() > count) {
            void* last = m_list.GetLast();
            const Rec* rec = static_cast<const Rec*>(last);
            m_rowIDs.erase(rec);
            bool own = m_shared.erase(rec) == 0;
            m_list.Remove(last, false);
            if (own) DropRecord(static_cast<Rec*>(last));
        }
    }

private:
    CxList m_list;
    std::unordered_map<const Rec*, int32_t> m_rowIDs;
    std::unordered_set<const Rec*> m_shared;  // listed, not owned
    MakeRecordFn m_make = nullptr;  // null: the C heap
    DropRecordFn m_drop = nullptr;
};

// What tells the four readers apart besides their records and columns.
struct PmEx2ReaderInfo {
    int dataType;
    const char* subFolder;       // below the user folder, with its '/'
    const char* fileName;
    const char* word;            // in the load lines: "Contacts", "Calendar", "Memo", "Task"
    const char* pluralWord;      // by user / open failed: "Contacts", "Calendar", "Memos", "Tasks"
    const char* loadingPrefix;   // "Contacts:", "Calendar: ", "Notes: ", "Tasks: "
    const char* emptyPathText;   // logged for an empty path, or null
    const int* keyIDs;           // the key columns
    int keyCount;
    size_t lookupSize;           // room for the lookup condition
};

template <class Rec, class Mgr>
class PmEx2Reader : public PmDBEx2Util {
public:
    ~PmEx2Reader() override { delete m_pDataMgr; }

    // Loads the type's file of a Palm Desktop user.
    bool LoadByUser(int32_t userID) {
        QB_LOG(2, "Start loading Palm Desktop %s by user ID: %d", m_info.pluralWord, userID);
        char folder[260] = {};
        if (!GetPalmUserDataPath(userID, folder, sizeof folder) || !folder[0]) {
            QB_LOG(0, "Failed to get user database path by user ID.");
            m_strLastPath.clear();
            m_strLastError = "the Palm Desktop user's folder cannot be found";
            return false;
        }
        std::string path = qb::fs::WithSlash(folder) + m_info.subFolder + m_info.fileName;
        QB_LOG(2, "Get user file successfully, try loading file:%s", path.c_str());
        return LoadFromFile(path.c_str());
    }

    // Opens the file and appends its rows to the list.
    bool LoadFromFile(const char* path) {
        if (!path || !*path) {
            if (m_info.emptyPathText) QB_LOG(0, "%s", m_info.emptyPathText);
            return false;
        }
        QB_LOG(2, "Loading Palm Desktop %s%s", m_info.loadingPrefix, path);
        if (!Open(m_info.dataType, path)) {
            QB_LOG(0, "Open Palm Desktop %s database failed: %s", m_info.pluralWord, path);
            return false;
        }
        m_knownIDs.clear();
        m_loadedValues.clear();
        m_nMaxRecordID = 0;
        if (LoadRecords()) return true;
        m_strLastError = LastDatabaseError_("its records cannot be read");
        return false;
    }

    // Writes one record to the open database: nothing when its row is equal,
    // an UPDATE of the differing columns, or an INSERT of a new row.
    // On failure GetLastErrorText says why.
    // On failure GetLastErrorText says why (in a save that failed before,
    // why that save failed).
    bool SaveRecord(Rec* rec) {
        if (m_changes == Changes::kFailed) return false;
        m_strLastError.clear();
        bool ok = SaveRecord_(rec);
        if (!ok && m_strLastError.empty()) m_strLastError = LastDatabaseError_("the database refused the change");
        if (!ok && m_changes == Changes::kOpen) {
            QB_LOG(0, "A Palm Desktop %s write failed: nothing of this save is kept.", m_info.word);
            FailChanges_();
        }
        return ok;
    }

    // Records are written by SaveRecord: nothing is left here.
    virtual bool Save() { return true; }


private:
    bool SaveRecord_(Rec* rec) {
        if (!rec) return false;
        if (!m_pAccessor) {
            QB_LOG(0, "No Palm Desktop %s database is open.", m_info.pluralWord);
            m_strLastError = "no database is open";
            return false;
        }
        if (!BeforeSave(rec)) return false;

        int32_t rowID = 0;
        bool known = m_pDataMgr->GetRowID(rec, &rowID);
        if (known) {
            rec->nRecordID = rowID;  // the row's identity never changes
        } else if (rec->nRecordID > 0 && m_knownIDs.count(rec->nRecordID)) {
            known = true;
            rowID = rec->nRecordID;
        }

        std::string condition;
        PmSqlParams conditionValues;
        bool built = known ? RecordIDCondition(rowID, &condition, &conditionValues)
                           : KeyCondition(rec, &condition, &conditionValues);
        if (!built) return false;

        Rec* row = static_cast<Rec*>(std::calloc(1, sizeof(Rec)));
        if (!row) return false;
        bool failed = false;
        std::vector<uint64_t> values;
        bool found = FindRow(condition, conditionValues, row, &failed, &values);
        if (failed) {
            std::free(row);
            QB_LOG(0, "Failed to look up the Palm Desktop %s row of record %d.", m_info.word, rec->nRecordID);
            return false;
        }
        std::vector<int> ids;
        if (found) {
            rowID = row->nRecordID;
            rec->nRecordID = rowID;
            if (!IsSame(rec, row)) {
                ids.resize(static_cast<size_t>(m_table.changeCount));
                ids.resize(static_cast<size_t>(PmEx2Diff(m_table, rec, row, ids.data())));
                KeepOthersChanges_(rowID, values, &ids);
            }
        } else {
            if (rec->nRecordID <= 0 || m_knownIDs.count(rec->nRecordID)) {
                if (m_nMaxRecordID == INT32_MAX) {
                    std::free(row);
                    QB_LOG(0, "No Record ID is left for a new Palm Desktop %s row.", m_info.word);
                    return false;
                }
                rec->nRecordID = m_nMaxRecordID + 1;
            }
            rowID = rec->nRecordID;
            for (int id = 0; id < m_table.count; ++id) ids.push_back(id);
        }
        std::free(row);

        bool ok = true;
        if (!ids.empty()) ok = WriteRow(rec, ids.data(), static_cast<int>(ids.size()), rowID);
        if (ok) Remember(rec, rowID);
        // The columns written hold what the next save of the row compares
        // with; the others keep what was loaded (a column another program
        // changed stays its).
        auto base = m_loadedValues.find(rowID);
        if (ok && found && !ids.empty() && base != m_loadedValues.end()) {
            Rec* now = static_cast<Rec*>(std::calloc(1, sizeof(Rec)));
            std::vector<uint64_t> after;
            bool lookFailed = false;
            if (now && FindRow(condition, conditionValues, now, &lookFailed, &after) &&
                after.size() == base->second.size()) {
                for (int id : ids) {
                    if (static_cast<size_t>(id) < after.size()) base->second[static_cast<size_t>(id)] = after[static_cast<size_t>(id)];
                }
            } else {
                m_loadedValues.erase(base);
            }
            std::free(now);
        }
        return ok;
    }

    // Drops from ids the columns of a loaded row that another program
    // changed since the load (values: the row as it is now).
    void KeepOthersChanges_(int32_t rowID, const std::vector<uint64_t>& values, std::vector<int>* ids) {
        auto loaded = m_loadedValues.find(rowID);
        if (loaded == m_loadedValues.end() || loaded->second.size() != values.size()) return;
        std::vector<int> kept;
        for (int id : *ids) {
            const size_t at = static_cast<size_t>(id);
            if (at < values.size() && values[at] != loaded->second[at]) {
                QB_LOG(1, "Palm Desktop %s row %d: the column %s was changed by another program after the load; "
                          "its value is kept.",
                       m_info.word, rowID, PmEx2ColumnName(m_table, id));
                continue;
            }
            kept.push_back(id);
        }
        *ids = std::move(kept);
    }

public:
    // The category ID of a name (Part of the category operations).
    bool GetCategoryID(const char* name, int32_t* id, bool create) { return GetCategoryID_(name, id, create); }

    Mgr* GetDataMgr() { return m_pDataMgr; }
    // The result of the load of the constructor that takes a path.
    bool IsLoaded() const { return m_bLoaded; }
    // The highest Record ID loaded or written so far.
    int32_t GetMaxRecordID() const { return m_nMaxRecordID; }

protected:
    PmEx2Reader(const PmEx2Table& table, const PmEx2ReaderInfo& info)
        : m_table(table), m_info(info), m_pDataMgr(new Mgr) {}

    // Stores a row's values into a zeroed record (by column position).
    virtual void StoreRow(Rec* rec, const VARIANT* row, int count) {
        if (count != m_table.count) return;
        for (int id = 0; id < count; ++id) PmEx2VariantToRec(m_table, rec, id, &row[id]);
    }
    // The type's steps after a row is loaded (the category name included).
    virtual void AfterLoad(Rec* rec) = 0;
    // The type's steps before a save; false stops the save.
    virtual bool BeforeSave(Rec* rec) = 0;
    // Run when something is about to be written; false stops the write.
    virtual bool BeforeWrite(Rec*) { return true; }
    virtual bool IsSame(const Rec* a, const Rec* b) { return PmEx2IsSame(m_table, a, b); }

    // The category name from the ID; false (name unchanged) when unknown.
    bool CategoryNameStep(Rec* rec) {
        return CategoryNameFromID_(rec->nCategory, rec->szCategoryName, sizeof(rec->szCategoryName));
    }
    // The category ID from the name; false for a name not in the list.
    bool CategoryIDStep(Rec* rec) {
        char name[sizeof(rec->szCategoryName)];
        qb::CopyText(name, rec->szCategoryName);
        return CategoryIDFromName_(name, &rec->nCategory);
    }

    bool LoadRecords() {
        if (!m_pAccessor || !m_pDataMgr) return false;
        const char* word = m_info.word;
        QB_LOG(2, "Start loading Palm Desktop %s main records.", word);
        std::vector<const char*> columns = ColumnNames();
        VARIANT* row = nullptr;
        int count = m_table.count;
        bool ok = m_pAccessor->QueryTable("Main", columns.data(), &row, &count);
        if (ok) {
            QB_LOG(2, "Query first record in the %s database table successfully.", word);
        } else {
            QB_LOG(2,
                   "Failed to query the first record of the %s main table. Check if there is any records in the "
                   "database table.",
                   word);
        }
        uint32_t before = m_pDataMgr->GetCount();
        std::set<int32_t> loadedIDs;
        int32_t maxID = m_nMaxRecordID;
        // Each row is read into a record of the list's heap, which the list
        // keeps.
        bool stored = true;
        while (ok) {
            Rec* rec = m_pDataMgr->NewRecord();
            bool complete = row && count == m_table.count;
            if (rec && complete) StoreRow(rec, row, count);
            if (rec) AfterLoad(rec);
            stored = m_pDataMgr->Adopt(rec);
            if (!stored) m_pDataMgr->DropRecord(rec);
            if (stored && complete) {
                std::vector<uint64_t>& values = m_loadedValues[rec->nRecordID];
                values.resize(static_cast<size_t>(count));
                for (int id = 0; id < count; ++id) values[static_cast<size_t>(id)] = PmEx2ValueHash(row[id]);
                m_pDataMgr->SetRowID(rec, rec->nRecordID);
                loadedIDs.insert(rec->nRecordID);
                if (rec->nRecordID > maxID) maxID = rec->nRecordID;
            }
            FreeVariantArray(row, count);
            row = nullptr;
            if (!stored) break;
            count = m_table.count;
            ok = m_pAccessor->QueryTableNext("Main", columns.data(), &row, &count);
            if (!ok) {
                QB_LOG(2, "Failed to query the next record of the %s main table. Check if it is the end of the table.",
                       word);
            }
        }
        if (!stored || m_pAccessor->LastQueryFailed()) {
            QB_LOG(0, "Loading Palm Desktop %s main records failed.", word);
            m_pDataMgr->TruncateTo(before);
            for (int32_t id : loadedIDs) m_loadedValues.erase(id);
            return false;
        }
        m_knownIDs.insert(loadedIDs.begin(), loadedIDs.end());
        m_nMaxRecordID = maxID;
        QB_LOG(2, "Loading Palm Desktop %s main records completed successfully.", word);
        return true;
    }

    // Reads the row matching the condition (built with parameters, whose
    // values are given) into out, and what each column holds into hashes
    // (when given). failed tells a database error from no row.
    bool FindRow(const std::string& condition, const PmSqlParams& values, Rec* out, bool* failed,
                 std::vector<uint64_t>* hashes = nullptr) {
        *failed = false;
        if (!out) return false;
        std::memset(out, 0, sizeof(Rec));
        std::vector<const char*> columns = ColumnNames();
        VARIANT* row = nullptr;
        int count = m_table.count;
        std::string sql = BuildSQL(m_pAccessor, "Main", condition.c_str(), PM_SQL_SELECT, columns.data(), nullptr,
                                   count);
        if (!m_pAccessor->QueryPrepared(sql, values, &row, &count)) {
            *failed = m_pAccessor->LastQueryFailed();
            return false;
        }
        for (int id = 0; id < count && id < m_table.count; ++id) PmEx2VariantToRec(m_table, out, id, &row[id]);
        if (hashes) {
            hashes->resize(static_cast<size_t>(count));
            for (int id = 0; id < count; ++id) (*hashes)[static_cast<size_t>(id)] = PmEx2ValueHash(row[id]);
        }
        FreeVariantArray(row, count);
        return true;
    }

    // An INSERT of every column when ids starts with 0, else an UPDATE of the
    // listed columns of the row with the Record ID.
    bool WriteRow(Rec* rec, const int* ids, int count, int32_t rowID) {
        if (!rec || !ids || count <= 0 || !m_pAccessor) return false;
        if (!BeforeWrite(rec)) return false;
        std::string condition;
        PmSqlParams conditionValues;
        bool insert = ids[0] == 0;
        if (!insert && !RecordIDCondition(rowID, &condition, &conditionValues)) return false;
        std::vector<const char*> names(static_cast<size_t>(count));
        VARIANT* values = AllocVariantArray(count);
        if (!values) return false;
        bool ok = true;
        for (int i = 0; i < count && ok; ++i) {
            names[static_cast<size_t>(i)] = PmEx2ColumnName(m_table, ids[i]);
            ok = PmEx2RecToVariant(m_table, rec, ids[i], &values[i]);
        }
        if (ok) {
            PmSqlParams params;
            std::string sql = BuildSQL(m_pAccessor, "Main", insert ? nullptr : condition.c_str(),
                                       insert ? PM_SQL_INSERT : PM_SQL_UPDATE, names.data(), values, count, &params,
                                       &conditionValues);
            ok = !sql.empty() && m_pAccessor->ExecutePrepared(sql, params);
        }
        FreeVariantArray(values, count);
        return ok;
    }

    std::vector<const char*> ColumnNames() const {
        std::vector<const char*> names;
        for (int id = 0; id < m_table.count; ++id) names.push_back(m_table.columns[id].name);
        return names;
    }

    // The conditions are built with parameters, their values go to params.
    bool RecordIDCondition(int32_t id, std::string* out, PmSqlParams* params) const {
        static const char* const key[1] = {"Record ID"};
        VARIANT value;
        IntToVariant(id, &value);
        return BuildWhereClause(key, 1, &value, out, 1024, params);
    }

    // The condition over the type's key columns with the record's values.
    bool KeyCondition(const Rec* rec, std::string* out, PmSqlParams* params) const {
        std::vector<const char*> names;
        VARIANT* values = AllocVariantArray(m_info.keyCount);
        if (!values) return false;
        bool ok = true;
        for (int i = 0; i < m_info.keyCount && ok; ++i) {
            names.push_back(PmEx2ColumnName(m_table, m_info.keyIDs[i]));
            ok = PmEx2RecToVariant(m_table, rec, m_info.keyIDs[i], &values[i]);
        }
        if (ok) ok = BuildWhereClause(names.data(), m_info.keyCount, values, out, m_info.lookupSize, params);
        FreeVariantArray(values, m_info.keyCount);
        return ok;
    }

    void Remember(const Rec* rec, int32_t rowID) {
        m_pDataMgr->SetRowID(rec, rowID);
        m_knownIDs.insert(rowID);
        if (rowID > m_nMaxRecordID) m_nMaxRecordID = rowID;
    }

    const PmEx2Table& m_table;
    const PmEx2ReaderInfo& m_info;
    Mgr* m_pDataMgr;
    bool m_bLoaded = false;
    std::set<int32_t> m_knownIDs;
    int32_t m_nMaxRecordID = 0;
    // What the columns of each loaded row held (PmEx2ValueHash), by Record ID.
    std::unordered_map<int32_t, std::vector<uint64_t>> m_loadedValues;
};
