// Calendar sides for the wizard's tests: a connector that writes nothing but
// a journal over a real calendar manager, and the program parts that hand
// two of them to the wizard.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "common/forms/core/CalendarWizard.h"
#include "platform/win/strutil.h"

namespace qb::test {

// Names listed in fail are refused; the side keeps that failure for its
// next submit.
class FakeDateSide : public qb::core::DateAdapter {
public:
    FakeDateSide(const char* name, bool defers) : m_name(name), m_defers(defers) {}
    CommDateMgr* Manager() override { return loaded ? &mgr : nullptr; }
    bool SyncRecord(tagCommDateRec* rec) override {
        if (journal) journal->push_back(m_name + " <- " + rec->szDescription);
        if (fail.count(rec->szDescription) == 0) return true;
        m_writeFailed = true;
        return false;
    }
    bool AddRecord(tagCommDateRec*) override { return false; }
    bool UpdateRecord(tagCommDateRec*, int) override { return false; }
    bool DefersWrites() const override { return m_defers; }
    qb::core::SubmitResult SubmitChanges() override {
        if (journal) journal->push_back(m_name + " submit");
        m_writeFailed = false;
        return submitResult;
    }
    bool WriteFailed() const override { return m_writeFailed; }
    tagCommDateRec* Insert(const tagCommDateRec& r) { return mgr.AddRec(&r); }

    CommDateMgr mgr;
    bool loaded = true;
    std::vector<std::string>* journal = nullptr;
    std::set<std::string> fail;
    qb::core::SubmitResult submitResult;

private:
    std::string m_name;
    bool m_defers;
    bool m_writeFailed = false;
};

class FakeDateParts : public qb::core::SyncDateParts {
public:
    qb::core::DateAdapter* Adapter(qb::core::Side side) override { return side == qb::core::kFirst ? first : second; }
    bool AcceptEvent(qb::core::Side side, const tagCommDateRec* rec) override {
        return SyncDateParts::AcceptEvent(side, rec) && rejected.count(rec->szDescription) == 0;
    }
    qb::core::DateAdapter* first = nullptr;
    qb::core::DateAdapter* second = nullptr;
    std::set<std::string> rejected;
};

// An event of March 2008 from 09:00 to 10:30:05.
inline tagCommDateRec MarchEvent(const char* text, int day, int32_t source, const char* location = "") {
    tagCommDateRec r{};
    qb::CopyText(r.szDescription, text);
    qb::CopyText(r.szLocation, location);
    r.stStart = {2008, 3, 0, static_cast<WORD>(day), 9, 0, 0, 0};
    r.stEnd = {2008, 3, 0, static_cast<WORD>(day), 10, 30, 5, 0};
    r.nSource = source;
    return r;
}

}  // namespace qb::test
