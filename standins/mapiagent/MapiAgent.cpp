#include "standins/mapiagent/MapiAgent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/mapi/records/CxMAPIRecords.h"
#include "common/misc/CxDebugUtil.h"
#include "platform/win/codepage.h"
#include "platform/win/oletime.h"
#include "platform/win/strutil.h"
#include "standins/agentkit/AgentFiles.h"
#include "standins/agentkit/AgentSession.h"
#include "standins/agentkit/LandedItems.h"
#include "standins/outlook/OutlookStore.h"

namespace qb::standin {
namespace {

// Parameter keys of the MAPI exchange.
constexpr int32_t kKeyDataFile = 1003;
constexpr int32_t kKeyWorkFolder = 1004;
constexpr int32_t kKeyOperation = 1005;
constexpr int32_t kKeyErrorFile = 1006;
constexpr int32_t kKeyStatusFile = 1007;
constexpr int32_t kKeyLogFolder = 1008;
constexpr int32_t kKeyLogFile = 1009;
constexpr int32_t kKeyLogLevel = 1010;
constexpr int32_t kKeyLogSwitch = 1011;

struct KindInfo {
    const qb::mapi::Layout& layout;
    OlFolder folder;
    const char* label;  // in status and error texts
};

KindInfo InfoOf(MapiKind kind) {
    switch (kind) {
    case MapiKind::Date:
        return {qb::mapi::DateLayout(), OlFolder::Calendar, "calendar items"};
    case MapiKind::Task:
        return {qb::mapi::TaskLayout(), OlFolder::Tasks, "tasks"};
    case MapiKind::Note:
        return {qb::mapi::NoteLayout(), OlFolder::Notes, "notes"};
    case MapiKind::Addr:
        break;
    }
    return {qb::mapi::AddrLayout(), OlFolder::Contacts, "contacts"};
}

int32_t GetInt(const unsigned char* rec, const qb::mapi::FieldDef& f) {
    int32_t v;
    std::memcpy(&v, rec + f.offset, sizeof v);
    return v;
}
double GetDouble(const unsigned char* rec, const qb::mapi::FieldDef& f) {
    double v;
    std::memcpy(&v, rec + f.offset, sizeof v);
    return v;
}
std::string GetText(const unsigned char* rec, const qb::mapi::FieldDef& f) {
    const char* text = reinterpret_cast<const char*>(rec + f.offset);
    return std::string(text, strnlen(text, f.capacity));
}

// Properties the agent never takes from a record: the store keeps them.
bool StoreOwned(const char* property) {
    return !*property || std::strcmp(property, "EntryID") == 0 || std::strcmp(property, "CreationTime") == 0 ||
           std::strcmp(property, "LastModificationTime") == 0;
}

void ItemToRecord(const OlItem& item, const qb::mapi::Layout& layout, unsigned char* rec) {
    for (uint32_t i = 0; i < layout.count; ++i) {
        const qb::mapi::FieldDef& f = layout.fields[i];
        unsigned char* slot = rec + f.offset;
        if (!*f.property) continue;  // action and kind stay 0
        switch (f.type) {
        case qb::mapi::FieldType::Int: {
            int32_t v = static_cast<int32_t>(item.Int(f.property));
            std::memcpy(slot, &v, sizeof v);
            break;
        }
        case qb::mapi::FieldType::Double: {
            double v = item.Date(f.property);
            std::memcpy(slot, &v, sizeof v);
            break;
        }
        case qb::mapi::FieldType::Text: {
            std::string value = std::strcmp(f.property, "EntryID") == 0 ? item.entryId : item.Text(f.property);
            qb::CopyText(reinterpret_cast<char*>(slot), f.capacity, qb::cp::Utf8ToAnsi(value));
            break;
        }
        case qb::mapi::FieldType::Flag:
            *slot = item.Int(f.property) != 0 ? 1 : 0;
            break;
        }
    }
}

void RecordToItem(const unsigned char* rec, const qb::mapi::Layout& layout, const PropList& props, bool convertedOnly,
                  OlItem* item) {
    for (uint32_t i = 0; i < layout.count; ++i) {
        const qb::mapi::FieldDef& f = layout.fields[i];
        if (StoreOwned(f.property) || (convertedOnly && !f.converted)) continue;
        const PropDef* def = props.Find(f.property);
        if (!def) continue;
        switch (f.type) {
        case qb::mapi::FieldType::Int:
            if (def->type == PropType::Bool) {
                item->SetBool(f.property, GetInt(rec, f) != 0);
            } else {
                item->SetInt(f.property, GetInt(rec, f));
            }
            break;
        case qb::mapi::FieldType::Double:
            item->SetDate(f.property, GetDouble(rec, f));
            break;
        case qb::mapi::FieldType::Text:
            item->SetText(f.property, qb::cp::AnsiToUtf8(GetText(rec, f)));
            break;
        case qb::mapi::FieldType::Flag:
            item->SetBool(f.property, rec[f.offset] != 0);
            break;
        }
    }
    if (item->type == OlFolder::Calendar && item->props.count("Start") && item->props.count("End")) {
        double minutes = (item->Date("End") - item->Date("Start")) * 1440.0;
        item->SetInt("Duration", minutes > 0 ? static_cast<int64_t>(std::llround(minutes)) : 0);
    }
}

// A key text of several parts: each compared without regard to ASCII case,
// the parts kept apart so that ("ab", "c") and ("a", "bc") differ.
std::string KeyText(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) {
        out += std::to_string(part.size());
        out += ':';
        for (char c : part) out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

// The text an item is known by: its key fields, texts without regard to
// case and with line breaks left out, calendar times by their day.
std::string KeyOf(OlFolder type, const OlItem& item) {
    auto text = [&](const char* property) {
        std::string out;
        for (char c : item.Text(property)) {
            if (c != '\r' && c != '\n') out += c;
        }
        return out;
    };
    auto day = [&](const char* property) {
        double value = item.Date(property);
        SYSTEMTIME st{};
        if (!VariantTimeToSystemTime(value, &st)) return "=" + std::to_string(value);
        return std::to_string(st.wYear) + "-" + std::to_string(st.wMonth) + "-" + std::to_string(st.wDay);
    };
    switch (type) {
    case OlFolder::Contacts:
        return KeyText({text("FirstName"), text("LastName"), text("Email1Address")});
    case OlFolder::Calendar:
        return KeyText({item.Text("Subject"), day("Start"), day("End"), item.Int("AllDayEvent") != 0 ? "1" : "0"});
    case OlFolder::Tasks:
    case OlFolder::Notes:
        break;
    }
    return KeyText({item.Text("Subject")});
}

// A record that could not be written is named by its place in the data file:
// error texts are logged, and no log line carries a record's values.
std::string CannotSave(const KindInfo& info, size_t index, const OutlookStore& store) {
    return "Record " + std::to_string(index + 1) + " of the Outlook " + info.label + " cannot be saved: " +
           store.LastError();
}

void Load(AgentSession& session, const AgentHooks& hooks, const KindInfo& info, OutlookStore& store,
          const std::string& dataPath) {
    // The items are read a page at a time: only their records are held.
    const int64_t folder = store.DefaultFolder(info.folder);
    const size_t total = store.ItemCount(folder);
    StatusPacer pacer(session, std::string("Outlook ") + info.label);
    std::vector<RecordBuffer> records;
    records.reserve(total);
    int64_t last = 0;
    for (;;) {
        std::vector<OlItem> page = store.ItemPage(folder, last, false, 256);
        if (page.empty()) break;
        for (const OlItem& item : page) {
            pacer.Step("Loading", records.size(), std::max(total, records.size() + 1));
            records.emplace_back(info.layout.recordSize);
            ItemToRecord(item, info.layout, records.back().data());
        }
        last = page.back().itemId;
    }
    if (!store.LastError().empty()) session.ReportError("Cannot read the Outlook store: " + store.LastError());
    if (WriteDataFile(session, hooks, dataPath, info.layout, records, pacer)) {
        QB_LOG(2, "Loaded %zu Outlook %s.", records.size(), info.label);
    }
}

// One record of a submit: action 2 with kind 1 creates an item, unless an
// item of its keys that the store held when the submit began is still
// untaken (it landed in a submit the connector did not see end); kind 2
// updates the item of its entry id, or the one whose keys match.
void ApplyRecord(AgentSession& session, const KindInfo& info, OutlookStore& store, size_t index,
                 const unsigned char* rec, const std::vector<std::string>& before,
                 const std::vector<std::string>& entryIds, LandedItems& landed) {
    const qb::mapi::FieldDef& actionField = info.layout.fields[0];
    const qb::mapi::FieldDef& kindField = info.layout.fields[1];
    const qb::mapi::FieldDef& idField = info.layout.fields[2];
    const PropList& props = ItemProps(info.folder);
    const int64_t folder = store.DefaultFolder(info.folder);
    if (GetInt(rec, actionField) != MAPI_ACTION_WRITE) return;
    int32_t kind = GetInt(rec, kindField);
    std::string entryId = qb::cp::AnsiToUtf8(GetText(rec, idField));
    OlItem item;
    item.type = info.folder;
    if (kind == MAPI_KIND_NEW) {
        RecordToItem(rec, info.layout, props, false, &item);
        const std::string key = KeyOf(info.folder, item);
        size_t there = landed.Take([&](size_t i) { return before[i] == key; });
        bool ok;
        if (there != LandedItems::npos) {
            item.entryId = entryIds[there];
            ok = store.SaveItem(&item);
        } else {
            ok = store.AddItem(folder, &item);
        }
        if (!ok) session.ReportError(CannotSave(info, index, store));
        return;
    }
    if (kind != MAPI_KIND_CHANGED) {
        session.ReportError("Record " + std::to_string(index + 1) + " has the unknown kind " + std::to_string(kind) +
                            ".");
        return;
    }
    if (!entryId.empty()) {
        OlItem stored;
        if (!store.GetItem(entryId, &stored) || stored.type != info.folder) {
            session.ReportError("No Outlook item has the entry id " + qb::cp::Utf8ToAnsi(entryId) + ".");
            return;
        }
        RecordToItem(rec, info.layout, props, false, &item);
        item.entryId = entryId;
        if (!store.SaveItem(&item)) {
            session.ReportError(CannotSave(info, index, store));
        }
        return;
    }
    // No entry id: the item the connector made itself; find it by its keys.
    RecordToItem(rec, info.layout, props, true, &item);
    const OlItem* match = nullptr;
    std::vector<OlItem> existing = store.Items(folder);
    const std::string key = KeyOf(info.folder, item);
    for (const OlItem& candidate : existing) {
        if (KeyOf(info.folder, candidate) == key) match = &candidate;
    }
    bool ok;
    if (match) {
        item.entryId = match->entryId;
        ok = store.SaveItem(&item);
    } else {
        ok = store.AddItem(folder, &item);
    }
    if (!ok) session.ReportError(CannotSave(info, index, store));
}

void Submit(AgentSession& session, const AgentHooks& hooks, const KindInfo& info, OutlookStore& store,
            const std::string& dataPath) {
    std::vector<RecordBuffer> records;
    if (!ReadDataFile(session, dataPath, info.layout, &records)) return;
    StatusPacer pacer(session, std::string("Outlook ") + info.label);
    SubmitStore tx{[&] { return store.Begin(); }, [&] { return store.Commit(); }, [&] { store.Rollback(); },
                   [&] { return store.LastError(); }};
    // Of the items the store holds, only their keys and entry ids are kept,
    // read a page at a time: a whole folder of items with all their
    // properties is several hundred MB at tens of thousands of contacts.
    // They are read once the write lock is held, so that a submit of the
    // same new records by another program that ended before is seen.
    const int64_t folder = store.DefaultFolder(info.folder);
    std::vector<std::string> keys;
    std::vector<std::string> entryIds;
    LandedItems landed(0);
    tx.afterBegin = [&] {
        const size_t total = store.ItemCount(folder);
        keys.reserve(total);
        entryIds.reserve(total);
        int64_t last = 0;
        for (;;) {
            std::vector<OlItem> page = store.ItemPage(folder, last, false, 256);
            if (page.empty()) break;
            for (OlItem& item : page) {
                keys.push_back(KeyOf(info.folder, item));
                entryIds.push_back(std::move(item.entryId));
            }
            last = page.back().itemId;
        }
        if (!store.LastError().empty()) session.ReportError("Cannot read the Outlook store: " + store.LastError());
        landed = LandedItems(keys.size());
    };
    ApplyAllOrNothing(
        session, hooks, tx, records.size(),
        [&](size_t i) { ApplyRecord(session, info, store, i, records[i].data(), keys, entryIds, landed); }, pacer,
        std::string("the Outlook ") + info.label);
}

}  // namespace

int RunMapiAgent(MapiKind kind, int argc, char** argv) {
    AgentSession session;
    const KindInfo info = InfoOf(kind);
    AgentHooks hooks;
    std::string dataPath;
    const AgentKeys keys{kKeyWorkFolder, kKeyDataFile, kKeyErrorFile, kKeyStatusFile,
                         kKeyLogFolder,  kKeyLogFile,  kKeyLogLevel,  kKeyLogSwitch};
    if (!session.Start(argc, argv, keys, nullptr, nullptr, "Outlook " + std::string(info.label), "QB_MAPI_AGENT",
                       &hooks, &dataPath))
        return 0;
    const int32_t operation = session.Int(kKeyOperation, 0);
    OutlookStore store;
    const std::string path = OutlookStore::DefaultPath();
    if (!store.OpenExisting(path)) {
        std::string reason = store.LastError();
        if (!reason.empty() && reason.back() == '.') reason.pop_back();
        session.ReportError("The Outlook data file \"" + path + "\" cannot be opened: " + reason + ".");
        return 0;
    }
    if (operation == 1) {
        Load(session, hooks, info, store, dataPath);
    } else if (operation == 2) {
        Submit(session, hooks, info, store, dataPath);
    } else {
        session.ReportError("Unknown operation " + std::to_string(operation) + ".");
    }
    return 0;
}

}  // namespace qb::standin
