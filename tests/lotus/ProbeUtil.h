// A small data type on the Notes agent frame with the contacts' texts, for
// the tests: it loads the FirstName and LastName of every Person document
// into lines of its data file ("<id>|<first>|<last>"), and applies lines
// "<action>|<kind>|<id>|<first>|<last>" back to the database.
#pragma once

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "common/lotus/CxLNAddr.h"
#include "common/lotus/CxLNCommon.h"
#include "common/misc/CxIniUtil.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"

namespace qb::test {

// Gives the tests a CxLNBaseUtil with records of little more than two names, to run the shared
// load and save passes on. recs is the state both directions share: a database load fills it
// through PassReadNote and SaveToFile writes it out, while LoadFromFile fills it for the save
// pass, which reads it through PassRecordAt and PassWriteItems. landed is a second list, of
// documents found in the database during a save, from which PassTakeLanded matches records by
// name.
struct ProbeRec {
    int32_t action = 0, kind = 0;
    char id[64] = "";
    char first[64] = "";
    char last[64] = "";
};


// The second value is the field id: 1 goes to first, 2 to last, and -1 marks an item that OnItem
// passes over. OnItem gives the row count as a literal 3, so a new row must change that too.
inline const tagLNItemRow kProbeItems[] = {{"Form", -1}, {"FirstName", 1}, {"LastName", 2}};

class ProbeUtil : public CxLNBaseUtil {
public:
    ProbeUtil() : CxLNBaseUtil(kLNAddrNames) {}
    explicit ProbeUtil(const tagCxLNNames& names) : CxLNBaseUtil(names) {}

    std::vector<ProbeRec> recs;
    bool switchesId = false;  // as the calendar, tasks and notebook do

    bool LoadFromDB() override {
        recs.clear();
        return LNLoadPass(*this);
    }
    bool SaveToDB() override { return LNSavePass(*this); }
    // Writes three parts a line, while LoadFromFile expects five with action and kind in front, so
    // a file written here cannot be read back by it.
    bool SaveToFile(const char* name) override {
        std::string text;
        for (const ProbeRec& r : recs) text += std::string(r.id) + "|" + r.first + "|" + r.last + "\n";
        return qb::fs::WriteFileAtomic(WorkPath(name && *name ? name : m_szFileName), text);
    }
    bool LoadFromFile(const char* name) override {
        std::string text;
        // Read before recs is cleared, so a failed read leaves the records as they were.
        if (!qb::fs::ReadWholeFile(WorkPath(name && *name ? name : m_szFileName), &text)) return false;
        recs.clear();
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            // getline yields no part after a final separator, so "2|1||Ann|" gives four parts. The
            // list is filled up to five, which keeps f[4] valid on short lines.
            std::vector<std::string> f;
            std::stringstream ls(line);
            std::string part;
            while (std::getline(ls, part, '|')) f.push_back(part);
            while (f.size() < 5) f.emplace_back();
            ProbeRec r;
            r.action = CxIniUtil::StrToLong(f[0].c_str());
            r.kind = CxIniUtil::StrToLong(f[1].c_str());
            qb::CopyText(r.id, f[2]);
            qb::CopyText(r.first, f[3]);
            qb::CopyText(r.last, f[4]);
            recs.push_back(r);
        }
        return true;
    }

    using CxLNBaseUtil::DatabaseName;
    using CxLNBaseUtil::PassIdConfigured;

protected:
    const tagLNPassTexts& PassTexts() const override { return kLNAddrPassTexts; }
    const char* PassForm() const override { return "Person"; }
    bool PassSwitchesId() const override { return switchesId; }

    struct Scan {
        ProbeRec* rec;
        int cursor;
    };
    static STATUS OnItem(WORD, WORD, char* name, WORD nameLength, void* value, DWORD valueLength, void* arg) {
        auto* scan = static_cast<Scan*>(arg);
        // The name comes with a length, so it is copied by that length and not up to a terminator.
        std::string n(name, nameLength);
        int row = LNFindItemRow(kProbeItems, 3, n.c_str(), &scan->cursor);
        LNItemValue v;
        if (row < 0 || kProbeItems[row].nFieldId < 0 || !LNDecodeItemValue(value, valueLength, &v)) return 0;
        LNItemValueText(v, kProbeItems[row].nFieldId == 1 ? scan->rec->first : scan->rec->last, 64);
        return 0;
    }
    STATUS PassReadNote(NOTEHANDLE note, NOTEID id) override {
        ProbeRec r;
        std::snprintf(r.id, sizeof r.id, "%d", static_cast<int>(id));
        Scan scan{&r, 0};
        // The record joins recs after the scan has succeeded; a failed scan leaves no half-filled
        // record behind.
        STATUS st = LnItemScan(note, OnItem, &scan);
        if (st != LNSTATUS_OK) return st;
        recs.push_back(r);
        return LNSTATUS_OK;
    }
    size_t PassRecordCount() const override { return recs.size(); }
    tagLNSaveRecord PassRecordAt(size_t i) const override {
        return {recs[i].action, recs[i].kind, CxIniUtil::StrToLong(recs[i].id)};
    }
    void PassSetNewItems(NOTEHANDLE note, size_t) override {
        NSFItemSetText(note, "Form", "Person", 6);
        NSFItemSetText(note, "Type", "Person", 6);
    }
    void PassWriteItems(NOTEHANDLE note, size_t i, bool) override {
        WriteTextItem(note, "FirstName", recs[i].first);
        WriteTextItem(note, "LastName", recs[i].last);
    }
    // Landed documents, by first and last name.
    void PassLandedBegin() override { landed.clear(); }
    STATUS PassLandedNote(NOTEHANDLE note, NOTEID id) override {
        ProbeRec r;
        std::snprintf(r.id, sizeof r.id, "%d", static_cast<int>(id));
        Scan scan{&r, 0};
        STATUS st = LnItemScan(note, OnItem, &scan);
        if (st == LNSTATUS_OK) landed.push_back(r);
        return st;
    }
    // Searches from the end and removes what it returns, so two records of the same name get
    // different documents. With Ann Lee landed as 20 and then 24, the first call gives 24, the
    // second 20 and the third 0, which means none.
    NOTEID PassTakeLanded(size_t i) override {
        for (size_t k = landed.size(); k-- > 0;) {
            if (qb::EqualsNoCase(landed[k].first, recs[i].first) && qb::EqualsNoCase(landed[k].last, recs[i].last)) {
                NOTEID id = static_cast<NOTEID>(CxIniUtil::StrToLong(landed[k].id));
                landed.erase(landed.begin() + static_cast<long>(k));
                return id;
            }
        }
        return 0;
    }
    std::vector<ProbeRec> landed;
};

}  // namespace qb::test
