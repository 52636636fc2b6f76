// What every stand-in agent does with the items of one kind of its store: a
// load writes them into the data file, a submit applies the records of the
// data file to them. The stores are UTF-8, the records ANSI.
//
// A family's Run (the session, the hooks, the layout, the data file, its
// store and account) and Side (one kind of item) give the rest:
//
//   Run:   session, hooks, layout, what ("Google contacts"), dataPath,
//          StoreError() (the store's last error, empty when none)
//   Side:  Item, Rec; kStateChanged, kActionAdd, kActionUpdate (the header
//          values of a queued record);
//          All(run) -> the items in store order;
//          Fill(run, item, rec)   an item into a zeroed record (as loaded);
//          HasId(rec), IdText(rec), Get(run, rec, &item)   the item a record
//          names;
//          Merge(run, rec, byId, item)   a record over an item (a record
//          found by its keys has fewer fields to give);
//          KeysMatch(wanted, candidate), optionally Landed(wanted, candidate)
//          (the stricter test for an added record's landed item; KeysMatch
//          when the side has none),
//          Add(run, &item), Save(run, &item)
//
// Submit: every record with the queued state is applied inside one
// transaction (standins/agentkit/AgentFiles.h, all or nothing): action
// "add" adds an item, unless an item that matches it (Landed, else its key
// fields) was there when the submit began and no other added record took it (standins/agentkit/
// LandedItems.h): that one is updated; "update" updates the item the record
// names, or, when the record names none, the item whose key fields match
// (the last such one), adding one when none does. Other records are left
// alone.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/misc/CxDebugUtil.h"
#include "platform/win/strutil.h"
#include "standins/agentkit/AgentFiles.h"
#include "standins/agentkit/AgentSession.h"
#include "standins/agentkit/LandedItems.h"

namespace qb::standin {

// Store text (UTF-8) as record text (ANSI) and back.
std::string Ansi(const std::string& utf8);
std::string Utf8(const char* text, size_t capacity);
template <size_t N>
std::string Utf8(const char (&text)[N]) {
    return Utf8(text, N);
}
// A store text into a record field, cut to the field.
void Fill(char* field, size_t capacity, const std::string& utf8);
template <size_t N>
void Fill(char (&field)[N], const std::string& utf8) {
    Fill(field, N, utf8);
}
// The text of a record field as it is to be stored. An unchanged text keeps
// its stored form; one the record holds cut to its field, or cut at a NUL it
// holds, stays whole.
std::string Keep(const std::string& stored, const char* field, size_t capacity);
// The same for a record text (ANSI); full says that it filled its field, so
// that it may be the stored text cut.
std::string Keep(const std::string& stored, std::string_view text, bool full);
template <size_t N>
std::string Keep(const std::string& stored, const char (&field)[N]) {
    return Keep(stored, field, N);
}

template <class Side, class Run>
void LoadItems(Run& run) {
    std::vector<typename Side::Item> items = Side::All(run);
    std::string error = run.StoreError();
    if (!error.empty()) {
        run.session.ReportError("Cannot read the " + run.what + ": " + error);
        return;
    }
    StatusPacer pacer(run.session, run.what);
    std::vector<RecordBuffer> records;
    records.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        pacer.Step("Loading", i, items.size());
        if (run.session.StopRequested()) {
            run.session.ReportError("The agent was asked to stop before it had loaded every record.");
            return;
        }
        records.emplace_back(run.layout.recordSize);
        Side::Fill(run, items[i], records.back().template As<typename Side::Rec>());
    }
    if (WriteDataFile(run.session, run.hooks, run.dataPath, run.layout, records, pacer)) {
        QB_LOG(2, "Loaded %zu %s.", items.size(), run.what.c_str());
    }
}

template <class Side, class Run>
void ApplyItem(Run& run, size_t index, const typename Side::Rec& rec, const std::vector<typename Side::Item>& before,
               LandedItems& landed) {
    using Item = typename Side::Item;
    if (rec.nState != Side::kStateChanged) return;
    if (rec.nAction != Side::kActionAdd && rec.nAction != Side::kActionUpdate) {
        run.session.ReportError("Record " + std::to_string(index + 1) + " has the unknown action " +
                                std::to_string(rec.nAction) + ".");
        return;
    }
    Item item{};
    bool found = false;
    const bool byId = rec.nAction == Side::kActionUpdate && Side::HasId(rec);
    if (byId) {
        if (!Side::Get(run, rec, &item)) {
            run.session.ReportError("No " + run.what + " item has the id " + Side::IdText(rec) + ".");
            return;
        }
        found = true;
    } else if (rec.nAction == Side::kActionUpdate) {
        // No id: an item the connector made itself; found by its keys.
        Item wanted{};
        Side::Merge(run, rec, false, wanted);
        for (const Item& candidate : Side::All(run)) {
            if (Side::KeysMatch(wanted, candidate)) {
                item = candidate;
                found = true;
            }
        }
    } else {
        // An added record whose item landed before (a submit that was ended
        // after its commit) takes that item rather than adding another.
        Item wanted{};
        Side::Merge(run, rec, false, wanted);
        const size_t there = landed.Take([&](size_t i) {
            if constexpr (requires { Side::Landed(wanted, before[i]); }) return Side::Landed(wanted, before[i]);
            else return Side::KeysMatch(wanted, before[i]);
        });
        if (there != LandedItems::npos) {
            item = before[there];
            found = true;
        }
    }
    Side::Merge(run, rec, byId, item);
    bool ok = found ? Side::Save(run, &item) : Side::Add(run, &item);
    // Named by its place in the data file: error texts are logged, and no log
    // line carries a record's values.
    if (!ok) {
        run.session.ReportError("Record " + std::to_string(index + 1) + " of the " + run.what +
                                " cannot be saved: " + run.StoreError());
    }
}

template <class Side, class Run>
void SubmitItems(Run& run, const SubmitStore& tx) {
    std::vector<RecordBuffer> records;
    if (!ReadDataFile(run.session, run.dataPath, run.layout, &records)) return;
    StatusPacer pacer(run.session, run.what);
    // The items there are read once the write lock is held: a submit of the
    // same new records by another program that ended before is seen, and its
    // items are taken rather than added again.
    std::vector<typename Side::Item> before;
    LandedItems landed(0);
    SubmitStore locked = tx;
    locked.afterBegin = [&] {
        before = Side::All(run);
        landed = LandedItems(before.size());
        const std::string error = run.StoreError();
        if (!error.empty()) run.session.ReportError("Cannot read the " + run.what + ": " + error);
    };
    ApplyAllOrNothing(
        run.session, run.hooks, locked, records.size(),
        [&](size_t i) { ApplyItem<Side>(run, i, records[i].template As<typename Side::Rec>(), before, landed); },
        pacer, "the " + run.what);
}

// Load (operation 1) or submit (operation 2) of one kind.
template <class Side, class Run>
void LoadOrSubmit(Run& run, int32_t operation, const SubmitStore& tx) {
    if (operation == 1) {
        LoadItems<Side>(run);
    } else if (operation == 2) {
        SubmitItems<Side>(run, tx);
    } else {
        run.session.ReportError("Unknown operation " + std::to_string(operation) + ".");
    }
}

}  // namespace qb::standin
