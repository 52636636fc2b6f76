/*
 * Fills in the standard texts and type settings of a pair, and drives the loading, comparing and
 * synchronizing of its data types through one slot per type. InitType makes the slot with its two
 * connectors, and the load, compare and sync calls work on that slot until FreeType drops it. A
 * load empties the side's list, has the connector load, and refills the list from the manager;
 * Compare then marks both managers and counts the result. List rows hold raw pointers into the
 * managers, so a list is emptied before its records go. A pass gets this object as its host and
 * calls back without naming a type, which is why Sync records it in m_syncing.
 */
#include "common/forms/core/PairCore.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "common/forms/core/AppGlobals.h"
#include "common/misc/CxDebugUtil.h"

namespace qb::core {

// Puts "and" before the last name and commas before the others: one name stays as it is, two give
// "a and b", three give "a, b and c". No names give an empty text.
std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
        out += names[i];
    }
    return out;
}

void SetModeNames(PairSpec& spec, const char* const codes[3], const char* firstToSecond, const char* secondToFirst) {
    const char* directions[2] = {firstToSecond, secondToFirst};
    // Modes 0 and 1 are the two one-way directions and 2 is two-way; directions has two entries,
    // so the m < 2 test also keeps the index in range.
    for (int m = 0; m < 3; ++m) {
        spec.modeCode[m] = codes[m];
        spec.radioCaption[m] = m < 2 ? directions[m] : "Synchronize All";
        spec.dateRadioCaption[m] = spec.comboCaption[m] = m < 2 ? directions[m] : "Two-way Synchronization";
    }
}

// Overwrites these texts for the four data types, so a pair's own wording has to be set after this
// call. The nouns are indexed by DataType and must keep that order.
void SetUsualSideTexts(SideSpec& side, const std::string& name) {
    const char* nouns[kDataTypes] = {"Contacts", "Calendar", "Tasks", "Notes"};
    for (int t = 0; t < kDataTypes; ++t) {
        const std::string what = name + " " + nouns[t];
        SideTypeSpec& st = side.type[t];
        st.initLog = "Initializing " + what + " Loader.";
        st.freeLog = "Cleaning " + what + " Loader.";
        st.loadMessage = "Loading " + what + "...";
        st.loadFailText = "Failed to load " + what + " data.";
        st.loadFailLog = "Load " + what + " error:";
        st.loadOkLog = "Load " + what + " information successfully.";
        st.submitWait = "Submitting changes to " + what + "...";
        st.pass.submitErrorFormat = "Error occurred when updating " + what + ": %s";
        st.pass.submitOkLog = "Update " + what + " information successfully.";
        st.what = what;
    }
}

PassTexts MakePassTexts(const PassTextNames& names, const std::string& noun, const std::string& logName,
                        const char* done, const char* result) {
    const std::string& a = names.side[kFirst];
    const std::string& b = names.side[kSecond];
    PassTexts p;
    // The %d and %s stay in the text as placeholders for the mode and the silent flag.
    p.startLog = "Start " + logName + " synchronization, mode=%d, silent=%s";
    p.history[0] = "Transfer " + noun + " information from " + a + " to " + b + ".";
    p.history[1] = "Transfer " + noun + " information from " + b + " to " + a + ".";
    // betweenFirst only turns round the names in the two-way text; the one-way texts run first to
    // second for mode 0 and second to first for mode 1.
    p.history[2] = "Perform two way " + noun + " synchronization between " + names.side[names.betweenFirst] + " and " +
                   names.side[Other(names.betweenFirst)] + ".";
    for (int m = 0; m < 2; ++m) {
        const std::string& from = m == 0 ? a : b;
        const std::string& to = m == 0 ? b : a;
        // spacedMode counts from 1: a value of 1 adds the extra space to the text of mode 0, and 2
        // to that of mode 1.
        p.nothingSelected[m] = "No " + from + " " + noun + " record is selected." +
                               (names.spacedMode == m + 1 ? " " : "") +
                               "\r\n\r\nPlease select the records that you want to update to " + to + ".";
    }
    p.nothingFound = "No " + noun + " information records found. Synchronization abort.";
    // A null done leaves p.done at its default; the calendar row of kUsual passes null here.
    if (done) p.done = std::string(done) + " information synchronized successfully. %d records updated.";
    p.endLog = logName + " synchronization completed. " + result;
    // logName is lower case for use inside a sentence but opens this one, so "contacts" becomes
    // "Contacts". The cast is needed because toupper must not be given a negative char value.
    p.endLog[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(p.endLog[0])));
    return p;
}

// Field ids as in the contact columns of SetUsualTypes, where 1, 3 and 41 are the first name, last
// name and email.
const std::vector<int32_t> kContactKeyFields = {1, 3, 41};
const std::vector<int32_t> kContactCompareFields = {69, 71, 29, 28, 30, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20};

// Gives the four types their usual settings. spec.left must be set beforehand, because countSide
// is copied from it; changes to single types, such as SetColumnWidths, belong after the call,
// because each TypeSpec is reset first.
void SetUsualTypes(PairSpec& spec, uint8_t* const enabled[kDataTypes], int32_t* const mode[kDataTypes],
                   const PassTextNames& names, std::initializer_list<DataType> shown) {
    struct Usual {
        const char* code;
        const char* caption;
        const char* noun;
        const char* logName;
        const char* done;
        const char* syncAllLine;
        const char* syncAllName;
        const char* viewItem;
        const char* viewCaption;
        const char* boardSync;
    };
    static const Usual kUsual[kDataTypes] = {
        {"Addr", "Contacts", "contact", "contacts", "Contact", "%d contact records are synchronized.", "contacts",
         "miViewAddr", "Contact", "btnAddrSync"},
        {"Date", "Calendar", "calendar", "calendar", nullptr, "%d calendar event records are synchronized.",
         "calendar", "miViewDate", "Calendar", "btnDateSync"},
        {"Task", "Tasks", "task", "task", "Task", "%d task records are synchronized.", "tasks", "miViewTodo", "Tasks",
         "btnTaskSync"},
        {"Note", "Notes", "note", "note", "Note", "%d note records are synchronized.", "notes", "miViewNote", "Notes",
         "btnNoteMode"},
    };
    // Each column is a title, a width and the field id that Fill looks up. The calendar has no
    // columns because the view has no list for it.
    const std::vector<ColumnSpec> columns[kDataTypes] = {
        {{"First Name", 80, 1}, {"Last Name", 80, 3}, {"Email", 100, 41}, {"Business Phone", 100, 29},
         {"Home Phone", 80, 28}, {"Mobile Phone", 80, 30}, {"Company", 80, 69}, {"Title", 80, 71}},
        {},
        {{"Description", 200, 0}, {"Due Date", 80, 4}, {"Completed", 70, 3}, {"Priority", 60, 2}},
        {{"Description", 320, 3}},
    };
    for (int t = 0; t < kDataTypes; ++t) {
        const Usual& u = kUsual[t];
        TypeSpec& ts = spec.type[t];
        ts = TypeSpec{};
        // A type left out of shown still gets its texts and settings; the flag alone differs, and
        // SyncAll skips such a type.
        ts.shown = std::find(shown.begin(), shown.end(), static_cast<DataType>(t)) != shown.end();
        ts.enabled = enabled[t];
        ts.mode = mode[t];
        ts.code = u.code;
        ts.caption = u.caption;
        ts.columns = columns[t];
        ts.countSide = spec.left;
        ts.pass = MakePassTexts(names, u.noun, u.logName, u.done);
        ts.initFailText = std::string("Failed to initialize ") + u.caption + " data.";
        ts.syncAllLine = u.syncAllLine;
        ts.syncAllName = u.syncAllName;
        ts.viewItem = u.viewItem;
        ts.viewCaption = u.viewCaption;
        ts.boardCaption = std::string(u.caption) + " Information:";
        ts.boardSync = u.boardSync;
    }
}

// Widths go to the columns from the left. Surplus widths are dropped and columns without one keep
// theirs: two widths for the four task columns change Description and Due Date.
void SetColumnWidths(TypeSpec& type, std::initializer_list<int> widths) {
    size_t c = 0;
    for (int w : widths) {
        if (c >= type.columns.size()) break;
        type.columns[c++].width = w;
    }
}

// With no error text the message can only advise loading again; with one, the error stands as its
// own paragraph between the refusal and the advice.
std::string NotLoadedText(const std::string& what, const std::string& error) {
    if (error.empty())
        return what +
               " could not be loaded, so nothing is written into it. Load it again (restart the program or pick the "
               "user again) and synchronize once it has loaded.";
    return what + " could not be loaded, so nothing is written into it.\r\n\r\n" + error +
           "\r\n\r\nOnce that is put right, load it again (pick the user or the file again) and synchronize.";
}

// The connectors of one data type and what is known of them.
class TypeSlot {
public:
    // PairCore deletes the typed slots through this base, so the destructor has to be virtual.
    virtual ~TypeSlot() = default;
    // Makes the side's connector; false when it cannot be made.
    virtual bool Make(Side s) = 0;
    virtual void Free(Side s) = 0;
    // The slot keeps ownership; the pointer is null when the side has no connector and must not be
    // used after Free.
    virtual SideBase* Connector(Side s) const = 0;
    virtual void SetFields(const std::vector<int32_t>& keys, const std::vector<int32_t>& compare) = 0;
    // Fills a list from the side's manager.
    virtual void Fill(Side s, ListPort& list, const std::vector<ColumnSpec>& columns, bool emailOnly) = 0;
    virtual void CompareAll(Side first) = 0;
    // same, conflict, new on the count side, new on the other side
    virtual void Count(Side countSide, ListPort* lists[2], int counts[4]) = 0;
    virtual int32_t Status(const void* record) const = 0;
    // Empties the side's manager: a side left unloaded shows none of what an
    // earlier load of another store or account gave.
    virtual void Forget(Side s) = 0;
    // A new slot counts as loaded until a load says otherwise. LoadSide changes this only when it
    // really loads, so a refill from memory keeps the last result.
    bool loaded[2] = {true, true};
    bool notSetUp[2] = {false, false};  // the side's shouldLoad kept it unloaded
};

namespace {

// The four factory members have different types, so the choice must be made with if constexpr: the
// branches that do not fit Rec are discarded and need not convert to the return type.
template <class Rec>
const ConnectorFactory<Rec>& FactoryOf(const SideSpec& side) {
    if constexpr (std::is_same_v<Rec, tagCommAddrRec>) return side.makeContacts;
    else if constexpr (std::is_same_v<Rec, tagCommDateRec>) return side.makeCalendar;
    else if constexpr (std::is_same_v<Rec, tagCommTaskRec>) return side.makeTasks;
    else return side.makeNotes;
}

// A page's two lists as the passes see them.
template <class Rec>
class ListRows : public SyncRows<Rec> {
public:
    explicit ListRows(ListPort* const lists[2]) : m_lists{lists[0], lists[1]} {}
    // A missing list counts as zero rows. The row methods below do not test for null and rely on
    // callers staying within this count.
    int Count(Side s) override { return m_lists[s] ? m_lists[s]->Count() : 0; }
    // The cast is unchecked; it holds because Fill adds records of the slot's own type to the
    // list.
    Rec* Record(Side s, int row) override { return static_cast<Rec*>(m_lists[s]->Record(row)); }
    bool Checked(Side s, int row) override { return m_lists[s]->Checked(row); }
    void SetChecked(Side s, int row, bool checked) override { m_lists[s]->SetChecked(row, checked); }

private:
    ListPort* m_lists[2];
};

// Owns the two connectors of one record type and does the work that needs the real type. The spec
// is held by reference and must outlive the slot.
template <class Rec>
class TypedSlot : public TypeSlot {
public:
    using Mgr = typename RecordKind<Rec>::Mgr;
    using Conn = ConnectorOf<Rec>;

    explicit TypedSlot(const PairSpec& spec) : m_spec(spec) {}

    bool Make(Side s) override {
        const ConnectorFactory<Rec>& make = FactoryOf<Rec>(m_spec.side[s]);
        // An empty factory and a factory that returns null both end as false, which InitType turns
        // into an exception.
        m_side[s] = make ? make() : nullptr;
        return m_side[s] != nullptr;
    }
    void Free(Side s) override { m_side[s].reset(); }
    SideBase* Connector(Side s) const override { return m_side[s].get(); }
    Conn* Typed(Side s) const { return m_side[s].get(); }

    void SetFields(const std::vector<int32_t>& keys, const std::vector<int32_t>& compare) override {
        for (auto& side : m_side) {
            Mgr* mgr = side ? side->Manager() : nullptr;
            if (!mgr) continue;
            // An empty field list leaves the manager's present fields alone instead of clearing
            // them.
            if (!keys.empty()) mgr->SetKeyFields(keys.data(), static_cast<int>(keys.size()));
            if (!compare.empty()) mgr->SetCompareFields(compare.data(), static_cast<int>(compare.size()));
        }
    }

    void Fill(Side s, ListPort& list, const std::vector<ColumnSpec>& columns, bool emailOnly) override {
        list.Clear();
        Mgr* mgr = m_side[s] ? m_side[s]->Manager() : nullptr;
        if (mgr) {
            std::vector<tagCommFieldInfo> fields(columns.size());
            std::vector<bool> known(columns.size());
            // The field info is looked up once per column, not once per record. A column whose
            // field is unknown still gets its cell, left empty, so the cells stay in line with the
            // columns.
            for (size_t c = 0; c < columns.size(); ++c) {
                std::memset(&fields[c], 0, sizeof fields[c]);
                known[c] = Mgr::GetFieldInfo(columns[c].field, &fields[c]);
            }
            tagCommFieldInfo email{};
            // The email filter works for contacts alone, and only if the email field is found;
            // otherwise no record is held back.
            const bool filter = emailOnly && std::is_same_v<Rec, tagCommAddrRec> && Mgr::GetFieldInfo(41, &email);
            std::vector<std::string> cells(columns.size());
            char text[1024];
            // GetNextRec takes no position, so the manager keeps it: nothing called within this
            // loop may start another walk of the same manager.
            for (Rec* r = mgr->GetFirstRec(); r; r = mgr->GetNextRec()) {
                if (filter) {
                    text[0] = '\0';
                    Mgr::GetFieldText(r, &email, text, sizeof text);
                    if (!text[0]) continue;
                }
                for (size_t c = 0; c < columns.size(); ++c) {
                    // Clearing the buffer first keeps the previous cell's text from showing when
                    // the field is unknown.
                    text[0] = '\0';
                    if (known[c]) Mgr::GetFieldText(r, &fields[c], text, sizeof text);
                    cells[c] = text;
                }
                list.Add(cells, r);
            }
        }
        list.Filled();
    }

    // The comparison is run from both managers, as the records of each side carry their own
    // status. If either manager is missing, the statuses stay as they were.
    void CompareAll(Side first) override {
        Mgr* a = m_side[first] ? m_side[first]->Manager() : nullptr;
        Mgr* b = m_side[Other(first)] ? m_side[Other(first)]->Manager() : nullptr;
        if (!a || !b) return;
        a->CompareAll(b);
        b->CompareAll(a);
    }

    // Same and conflicting records exist on both sides, so they are counted on countSide alone;
    // new ones are counted on both. With the first side left and counted, statuses 0, 0, 2, 1
    // there and 0, 0, 2, 1, 1 opposite give 2 same, 1 conflict, 1 new left and 2 new right.
    void Count(Side countSide, ListPort* lists[2], int counts[4]) override {
        for (int i = 0; i < 4; ++i) counts[i] = 0;
        const Side other = Other(countSide);
        // Slots 2 and 3 are the left and the right side's new records.
        const int newSlot[2] = {m_spec.left == kFirst ? 2 : 3, m_spec.left == kFirst ? 3 : 2};
        // Where there is a list, its rows are counted, so contacts held back by the email filter
        // do not count. Without a list, as for the calendar, the manager's records are walked.
        auto each = [&](Side s, auto&& fn) {
            if (lists[s]) {
                for (int i = 0; i < lists[s]->Count(); ++i)
                    if (auto* r = static_cast<const Rec*>(lists[s]->Record(i))) fn(r);
                return;
            }
            Mgr* mgr = m_side[s] ? m_side[s]->Manager() : nullptr;
            if (mgr)
                for (Rec* r = mgr->GetFirstRec(); r; r = mgr->GetNextRec()) fn(r);
        };
        each(countSide, [&](const Rec* r) {
            if (r->nStatus == 2) ++counts[1];
            else if (r->nStatus == 1) ++counts[newSlot[countSide]];
            else ++counts[0];
        });
        each(other, [&](const Rec* r) {
            if (r->nStatus == 1) ++counts[newSlot[other]];
        });
    }

    // What the passes say of a side.
    SideTexts TextsOf(DataType t, Side s) const {
        const SideSpec& side = m_spec.side[s];
        SideTexts texts = side.type[t].pass;
        // The refusal text is chosen in this order: the side's set-up text if it was left unloaded
        // for that reason, then a text already in the pass texts, then one built by NotLoadedText.
        if (notSetUp[s] && !side.type[t].notSetUp.empty()) {
            texts.notLoaded = side.type[t].notSetUp;
        } else if (texts.notLoaded.empty()) {
            // The connector's own error is quoted only if the spec asks for it and the load
            // failed; otherwise the general advice is used.
            const bool explain = side.explainRefusal && !loaded[s] && m_side[s];
            texts.notLoaded = NotLoadedText(side.type[t].what, explain ? m_side[s]->LastError() : std::string());
        }
        if (m_side[s]) {
            texts.statusFile = m_side[s]->StatusFile();
            if (texts.submitWait.empty()) texts.submitWait = side.type[t].submitWait;
        }
        return texts;
    }

    // Gathers what a pass needs of both sides. The adapters are borrowed from the slot, so the
    // slot must not be freed while the pass runs.
    PassResult RunPass(DataType t, int mode, bool silent, ListPort* const lists[2], PassContext& ctx) {
        PassSides<Rec, Mgr> sides;
        for (Side s : {kFirst, kSecond}) {
            sides.adapter[s] = m_side[s].get();
            sides.texts[s] = TextsOf(t, s);
            sides.loaded[s] = loaded[s];
        }
        sides.walkFirst = m_spec.walkFirst;
        sides.saveFirst = m_spec.saveFirst;
        // The calendar has no lists with ticked rows, so its pass takes neither the lists nor the
        // silent flag.
        if constexpr (std::is_same_v<Rec, tagCommDateRec>) {
            (void)lists, (void)silent;
            return RunSilentCalendarPass(mode, sides, m_spec.type[t].pass, ctx);
        } else {
            ListRows<Rec> rows(lists);
            return RunListPass(mode, silent, rows, sides, m_spec.type[t].pass, ctx);
        }
    }

    // Fills in the texts and load flags but no adapters, as this only asks whether the sides that
    // the mode writes into were loaded.
    bool TargetsOk(DataType t, int mode, SyncUi* ui) {
        PassSides<Rec, Mgr> sides;
        for (Side s : {kFirst, kSecond}) {
            sides.texts[s] = TextsOf(t, s);
            sides.loaded[s] = loaded[s];
        }
        return TargetsLoaded(mode, sides, ui);
    }

    int32_t Status(const void* record) const override {
        return record ? static_cast<const Rec*>(record)->nStatus : 0;
    }

    // The caller must have emptied the side's list first, since its rows point at the records
    // cleared here; LoadSide does so.
    void Forget(Side s) override {
        if (Mgr* mgr = m_side[s] ? m_side[s]->Manager() : nullptr) mgr->ClearAll();
    }

private:
    const PairSpec& m_spec;
    std::unique_ptr<Conn> m_side[2];
};

// The record type chosen here must match the one in WithTyped and in the calendar accessors, which
// cast without a check. A new data type needs its own case in both switches, or it is handled as
// notes.
std::unique_ptr<TypeSlot> MakeSlot(DataType t, const PairSpec& spec) {
    switch (t) {
        case kContacts: return std::make_unique<TypedSlot<tagCommAddrRec>>(spec);
        case kCalendar: return std::make_unique<TypedSlot<tagCommDateRec>>(spec);
        case kTasks: return std::make_unique<TypedSlot<tagCommTaskRec>>(spec);
        default: return std::make_unique<TypedSlot<tagCommNoteRec>>(spec);
    }
}

// Runs fn with the slot as its own record type.
template <class Fn>
auto WithTyped(DataType t, TypeSlot& slot, Fn&& fn) {
    // The return type is deduced from these four calls, so fn must return the same type for each
    // slot type.
    switch (t) {
        case kContacts: return fn(static_cast<TypedSlot<tagCommAddrRec>&>(slot));
        case kCalendar: return fn(static_cast<TypedSlot<tagCommDateRec>&>(slot));
        case kTasks: return fn(static_cast<TypedSlot<tagCommTaskRec>&>(slot));
        default: return fn(static_cast<TypedSlot<tagCommNoteRec>&>(slot));
    }
}

}  // namespace

PairCore::PairCore(const PairSpec& spec, PairView& view) : m_spec(spec), m_view(view) {}

// Defined here because TypeSlot is complete only in this file, and destroying the slots needs the
// complete type.
PairCore::~PairCore() = default;

void PairCore::InitType(DataType t) {
    const TypeSpec& ts = m_spec.type[t];
    m_slot[t] = MakeSlot(t, m_spec);
    TypeSlot& slot = *m_slot[t];
    const Side order[2] = {m_spec.left, Other(m_spec.left)};
    for (Side s : order) {
        QB_LOG(2, "%s", m_spec.side[s].type[t].initLog.c_str());
        if (!slot.Make(s)) throw std::runtime_error("no connector for " + m_spec.side[s].name + " " + ts.caption);
    }
    if (t == kContacts) {
        // Mapping and labels concern contacts and take both connectors, so they wait until the
        // loop above has made the two.
        if (m_spec.applyFieldMapping) m_spec.applyFieldMapping(slot.Connector(kFirst), slot.Connector(kSecond));
        if (m_spec.applyCustomLabels) m_spec.applyCustomLabels(slot.Connector(kFirst), slot.Connector(kSecond));
    }
    slot.SetFields(ts.keyFields, ts.compareFields);
}

void PairCore::FreeType(DataType t) {
    if (!m_slot[t]) return;
    for (Side s : {m_spec.left, Other(m_spec.left)}) {
        QB_LOG(2, "%s", m_spec.side[s].type[t].freeLog.c_str());
        // The rows point at records of the connector about to be freed, so the list is emptied
        // before Free. The calendar has no list.
        if (ListPort* list = m_view.List(t, s)) {
            list->Clear();
            list->Filled();
        }
        m_slot[t]->Free(s);
    }
    m_slot[t].reset();
    // The counts are cleared, but m_loads runs on, so a LoginMark taken earlier can still be
    // compared.
    for (int& c : m_counts[t]) c = 0;
    m_synced[t] = 0;
}

bool PairCore::Active(DataType t) const { return m_slot[t] != nullptr; }

bool PairCore::Loaded(DataType t, Side s) const { return m_slot[t] && m_slot[t]->loaded[s]; }

SideBase* PairCore::Connector(DataType t, Side s) const { return m_slot[t] ? m_slot[t]->Connector(s) : nullptr; }

DateAdapter* PairCore::CalendarAdapter(Side s) const {
    return m_slot[kCalendar] ? static_cast<TypedSlot<tagCommDateRec>&>(*m_slot[kCalendar]).Typed(s) : nullptr;
}

CommDateMgr* PairCore::CalendarManager(Side s) const {
    DateAdapter* a = CalendarAdapter(s);
    return a ? a->Manager() : nullptr;
}

// Works without a slot. The record must be of type t, because the cast is not checked.
int32_t PairCore::StatusOf(DataType t, const void* record) const {
    if (!record) return 0;
    switch (t) {
        case kContacts: return static_cast<const tagCommAddrRec*>(record)->nStatus;
        case kCalendar: return static_cast<const tagCommDateRec*>(record)->nStatus;
        case kTasks: return static_cast<const tagCommTaskRec*>(record)->nStatus;
        default: return static_cast<const tagCommNoteRec*>(record)->nStatus;
    }
}

// An event shows when it passes both tests; a side without a filter or without a choice of
// calendar passes that test.
bool PairCore::EventShown(Side s, const tagCommDateRec* rec) const {
    const auto& filter = m_spec.side[s].showEvent;
    if (filter && !filter(rec)) return false;
    const CalendarChoicePort* choice = CalendarChoice(s);
    return !choice || choice->InChosenCalendar(rec);
}

CalendarChoicePort* PairCore::CalendarChoice(Side s) const {
    // The choice is an extra interface that a connector may have; the cast gives null when it does
    // not, and also when there is no connector.
    return dynamic_cast<CalendarChoicePort*>(Connector(kCalendar, s));
}

// With load unset, or without a connector, this just rebuilds the list from the manager and leaves
// the load state and load count alone.
void PairCore::LoadSide(DataType t, Side s, bool load) {
    if (!m_slot[t]) return;
    TypeSlot& slot = *m_slot[t];
    ListPort* list = m_view.List(t, s);
    // No row may point at a record the load frees.
    if (list) {
        list->Clear();
        list->Filled();
    }
    SideBase* conn = slot.Connector(s);
    if (load && conn) {
        const SideSpec& side = m_spec.side[s];
        const SideTypeSpec& texts = side.type[t];
        // Counts attempts, including refused and failed ones, so ReloadChangedLogins can tell that
        // a side has already been dealt with.
        ++m_loads[t][s];
        // A side without a shouldLoad rule counts as set up.
        slot.notSetUp[s] = side.shouldLoad && !side.shouldLoad(t);
        if (slot.notSetUp[s]) {
            slot.loaded[s] = false;
            slot.Forget(s);
            // The flag is kept per side, not per type, so four types of a side that is not set up
            // give one message. It is cleared once a type of the side may load, or when the side
            // is reloaded as a whole.
            if (!side.notLoadedOnce.empty() && !m_notLoadedSaid[s]) {
                m_notLoadedSaid[s] = true;
                QB_LOG(1, "%s", side.notLoadedOnce.c_str());
                m_view.Ui().Message(side.notLoadedOnce, "Error", MsgIcon::Error);
            }
        } else {
            m_notLoadedSaid[s] = false;
            if (side.beforeLoad) side.beforeLoad(t, *conn);
            const bool ok = conn->Load();
            const std::string error = conn->LastError();
            // Both signs must be good: a Load that returns true but leaves an error text counts as
            // failed, and that text is what gets reported.
            slot.loaded[s] = ok && error.empty();
            const bool report = !side.reportLoadError || side.reportLoadError(t);
            // These are copies so that loadFailTexts can reword them for this one failure; the
            // spec is const.
            std::string failText = texts.loadFailText, failLog = texts.loadFailLog;
            if (!slot.loaded[s] && side.loadFailTexts) side.loadFailTexts(t, failText, failLog);
            if (slot.loaded[s]) {
                if (!texts.loadOkLog.empty()) QB_LOG(2, "%s", texts.loadOkLog.c_str());
            } else if (report && (!error.empty() || !failText.empty())) {
                // The connector's error goes before the general text; when both are empty, the
                // condition above keeps quiet.
                const std::string text = error.empty() ? failText : FillText(side.loadErrorFormat, error);
                QB_LOG(0, "%s%s", failLog.c_str(), text.c_str());
                // One problem of a store (its data types load one by one) is
                // said once per round.
                m_view.Ui().Problem(text, "Error", MsgIcon::Error);
            }
        }
        m_view.SideLoaded(t, s);
    }
    // Runs after a failed load too, so the list shows whatever the manager holds. emailOnly is a
    // pointer to the setting and may be null, which means no filter.
    if (list) slot.Fill(s, *list, m_spec.type[t].columns, m_spec.settings.emailOnly && *m_spec.settings.emailOnly);
}

// The slot must exist; callers test that first. The wait window needs a status file to follow, so
// without one the load runs with no window.
void PairCore::LoadWaiting(DataType t, Side s) {
    SideBase* conn = m_slot[t]->Connector(s);
    const std::string status = conn ? conn->StatusFile() : std::string();
    const bool wait = !status.empty();
    if (wait) m_view.Ui().BeginWait(m_spec.side[s].type[t].loadMessage, status);
    LoadSide(t, s, true);
    if (wait) m_view.Ui().EndWait();
}

void PairCore::ReloadSide(DataType t, Side s) {
    if (!m_slot[t]) return;
    LoadWaiting(t, s);
    Compare(t);
}

void PairCore::ReloadSideOfAll(Side s) {
    const SyncUi::Round round(m_view.Ui());
    // Lets the "not set up" message appear again, since this is a fresh attempt for the side.
    m_notLoadedSaid[s] = false;
    for (int t = 0; t < kDataTypes; ++t) ReloadSide(static_cast<DataType>(t), s);
}

void PairCore::ReloadType(DataType t) {
    if (!m_slot[t]) return;
    // Comparing waits until both sides are in, because a comparison between the two loads would
    // use old records of the second side.
    for (Side s : {m_spec.left, Other(m_spec.left)}) LoadWaiting(t, s);
    Compare(t);
}

// A side without a login function keeps an empty string here, and ReloadChangedLogins passes it
// over.
PairCore::LoginMark PairCore::MarkLogins() const {
    LoginMark mark;
    for (Side s : {kFirst, kSecond})
        if (m_spec.side[s].login) mark.login[s] = m_spec.side[s].login();
    for (int t = 0; t < kDataTypes; ++t)
        for (Side s : {kFirst, kSecond}) mark.loads[t][s] = m_loads[t][s];
    return mark;
}

void PairCore::ReloadChangedLogins(const LoginMark& mark) {
    const SyncUi::Round round(m_view.Ui());
    for (Side s : {m_spec.left, Other(m_spec.left)}) {
        if (!m_spec.side[s].login || m_spec.side[s].login() == mark.login[s]) continue;
        m_notLoadedSaid[s] = false;
        for (int i = 0; i < kDataTypes; ++i) {
            const auto t = static_cast<DataType>(i);
            // An unchanged count means the dialog did not load this type itself. If the mark holds
            // 2 and contacts now stand at 3, contacts are skipped, while tasks still at 2 are
            // loaded.
            if (Active(t) && m_loads[t][s] == mark.loads[t][s]) ReloadSide(t, s);
        }
    }
}

// When neither side is set up, the left one is returned.
int PairCore::NotSetUp(DataType t) const {
    if (!m_slot[t]) return -1;
    for (Side s : {m_spec.left, Other(m_spec.left)})
        if (m_slot[t]->notSetUp[s]) return s;
    return -1;
}

void PairCore::Compare(DataType t) {
    if (m_slot[t]) {
        // The marking has to come before Count, which reads the statuses it sets. The view is told
        // even if the type has no slot, so its display can follow after FreeType.
        m_slot[t]->CompareAll(m_spec.left);
        ListPort* lists[2] = {m_view.List(t, kFirst), m_view.List(t, kSecond)};
        m_slot[t]->Count(m_spec.type[t].countSide, lists, m_counts[t]);
    }
    m_view.Compared(t);
}

// The context points at this core and its view, so it must not outlive them.
PassContext PairCore::Context() {
    PassContext ctx;
    ctx.ui = &m_view.Ui();
    ctx.host = this;
    ctx.history = AppHistory();
    ctx.confAction = m_spec.settings.confAction;
    return ctx;
}

PassResult PairCore::Sync(DataType t, int mode, bool silent) {
    // This return comes before m_synced is reset, so a disabled type keeps its earlier number;
    // SyncAll therefore clears it itself.
    if (!m_spec.Enabled(t) || !m_slot[t]) return {};
    m_synced[t] = 0;
    PassContext ctx = Context();
    ListPort* const lists[2] = {m_view.List(t, kFirst), m_view.List(t, kSecond)};
    // Must be set before the pass starts, because the refresh callbacks made during it read the
    // type from here.
    m_syncing = t;
    PassResult r = WithTyped(t, *m_slot[t], [&](auto& slot) { return slot.RunPass(t, mode, silent, lists, ctx); });
    m_synced[t] = r.updated;
    return r;
}

bool PairCore::CalendarTargetsLoaded(int mode) {
    if (!m_slot[kCalendar]) return false;
    return static_cast<TypedSlot<tagCommDateRec>&>(*m_slot[kCalendar]).TargetsOk(kCalendar, mode, &m_view.Ui());
}

SyncAllResult PairCore::SyncAll() {
    std::vector<std::string> failed;
    std::string lines;
    bool leftOut[2] = {false, false};
    for (DataType t : m_spec.syncAll) {
        const TypeSpec& ts = m_spec.type[t];
        if (!ts.shown) continue;
        m_synced[t] = 0;
        // A type without a mode setting runs no pass but still gets its line, with a count of 0.
        if (ts.mode) {
            // A side that is not set up has nothing to compare or to write
            // into: its types are left out, and the summary says why once.
            const int side = NotSetUp(t);
            if (side >= 0) {
                leftOut[side] = true;
                QB_LOG(1, "Sync All leaves out the %s: %s is not set up.", ts.syncAllName.c_str(),
                       m_spec.side[side].name.c_str());
                continue;
            }
            PassResult r = Sync(t, *ts.mode, true);
            if (r.Failed()) failed.push_back(ts.syncAllName);
        }
        lines += "\r\n\t" + FillText(ts.syncAllLine, m_synced[t]);
    }
    // Gives one line per side, however many of its types were left out.
    for (Side s : {m_spec.left, Other(m_spec.left)}) {
        if (!leftOut[s]) continue;
        const SideSpec& side = m_spec.side[s];
        lines += "\r\n\t" + (side.notSetUpLine.empty()
                                   ? side.name + " is not set up, so its data was not synchronized."
                                   : side.notSetUpLine);
    }
    SyncAllResult result;
    // Types left out for want of set-up do not count as failures. If contacts and tasks fail, the
    // error text is filled with "contacts and tasks", and the lines of the types follow in either
    // case.
    result.ok = failed.empty();
    result.text = (result.ok ? m_spec.syncAllDone : FillText(m_spec.syncAllErrors, JoinNames(failed))) + lines;
    return result;
}

// reload is indexed by side. Both lists are rebuilt before the single Compare, so the counts are
// taken from complete rows.
void PairCore::ShowStores(DataType t, const bool reload[2]) {
    if (!m_slot[t]) return;
    for (Side s : {m_spec.left, Other(m_spec.left)}) {
        if (!reload[s]) {
            LoadSide(t, s, false);
            continue;
        }
        LoadWaiting(t, s);
    }
    Compare(t);
    m_view.HistoryChanged();
}

// The sides a pass wrote into are the ones to load again; the other side's records are still
// current in memory.
void PairCore::RefreshAfterSync(const bool wrote[2]) { ShowStores(m_syncing, wrote); }

void PairCore::ReloadAfterFailedSync(const bool wrote[2]) {
    // ShowStores tests the slot as well; the test here keeps the log from announcing a reload that
    // would not happen.
    if (!m_slot[m_syncing]) return;
    QB_LOG(1, "The %s synchronization did not complete; the sides it wrote into are loaded again.",
           m_spec.type[m_syncing].syncAllName.c_str());
    ShowStores(m_syncing, wrote);
}

}  // namespace qb::core
