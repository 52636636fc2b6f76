#include "standins/mapiagent/MapiAgent.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/mapi/records/CxMAPIRecords.h"
#include "common/misc/CxDebugUtil.h"
#include "common/misc/CxFile.h"
#include "platform/win/codepage.h"
#include "platform/win/files.h"
#include "platform/win/oletime.h"
#include "platform/win/process.h"
#include "platform/win/strutil.h"
#include "standins/agentkit/AgentSession.h"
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

struct RecordBuffer {
    explicit RecordBuffer(size_t size) : bytes(size, 0) {}
    std::vector<unsigned char> bytes;
    unsigned char* data() { return bytes.data(); }
    void Zero() { std::memset(bytes.data(), 0, bytes.size()); }
};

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

// Texts equal without regard to case, line breaks left out.
bool SameText(const std::string& a, const std::string& b) {
    auto strip = [](const std::string& s) {
        std::string out;
        for (char c : s) {
            if (c != '\r' && c != '\n') out += c;
        }
        return out;
    };
    return qb::EqualsNoCase(strip(a), strip(b));
}

bool SameDay(double a, double b) {
    SYSTEMTIME x{}, y{};
    if (!VariantTimeToSystemTime(a, &x) || !VariantTimeToSystemTime(b, &y)) return a == b;
    return x.wYear == y.wYear && x.wMonth == y.wMonth && x.wDay == y.wDay;
}

bool KeysMatch(OlFolder type, const OlItem& wanted, const OlItem& candidate) {
    switch (type) {
    case OlFolder::Contacts:
        return SameText(wanted.Text("FirstName"), candidate.Text("FirstName")) &&
               SameText(wanted.Text("LastName"), candidate.Text("LastName")) &&
               SameText(wanted.Text("Email1Address"), candidate.Text("Email1Address"));
    case OlFolder::Calendar:
        return qb::EqualsNoCase(wanted.Text("Subject"), candidate.Text("Subject")) &&
               SameDay(wanted.Date("Start"), candidate.Date("Start")) &&
               SameDay(wanted.Date("End"), candidate.Date("End")) &&
               (wanted.Int("AllDayEvent") != 0) == (candidate.Int("AllDayEvent") != 0);
    case OlFolder::Tasks:
    case OlFolder::Notes:
        break;
    }
    return qb::EqualsNoCase(wanted.Text("Subject"), candidate.Text("Subject"));
}

std::string Describe(const OlItem& item) {
    std::string text = item.type == OlFolder::Contacts ? item.Text("FirstName") + " " + item.Text("LastName")
                                                      : item.Text("Subject");
    return "\"" + qb::cp::Utf8ToAnsi(text) + "\"";
}

class StatusPacer {
public:
    explicit StatusPacer(AgentSession& s) : m_session(s) {}
    void Step(const std::string& verb, const char* label, size_t done, size_t total) {
        uint64_t now = qb::proc::NowMs();
        if (done != 0 && done != total && now - m_last < 100) return;
        m_last = now;
        m_session.Status(verb + " Outlook " + label + ": " + std::to_string(done) + " of " + std::to_string(total));
    }

private:
    AgentSession& m_session;
    uint64_t m_last = 0;
};

void Load(AgentSession& session, const AgentHooks& hooks, const KindInfo& info, OutlookStore& store,
          const std::string& dataPath) {
    std::vector<OlItem> items = store.Items(store.DefaultFolder(info.folder));
    if (!store.LastError().empty()) session.ReportError("Cannot read the Outlook store: " + store.LastError());
    if (hooks.noData) return;
    std::string temp = qb::fs::TempNameFor(dataPath);
    CxFile file;
    if (!file.Open(temp.c_str(), "wb")) {
        session.ReportError("Cannot create the data file " + dataPath);
        return;
    }
    int32_t count = static_cast<int32_t>(items.size());
    bool ok = file.WriteInt(hooks.shortData ? count + 1 : count);
    RecordBuffer rec(info.layout.recordSize);
    StatusPacer pacer(session);
    for (size_t i = 0; i < items.size() && ok; ++i) {
        pacer.Step("Loading", info.label, i, items.size());
        rec.Zero();
        ItemToRecord(items[i], info.layout, rec.data());
        ok = qb::mapi::WriteRecord(file, info.layout, rec.data());
    }
    ok = file.Flush() && ok;
    file.Close();
    if (!ok || std::rename(temp.c_str(), dataPath.c_str()) != 0) {
        qb::fs::RemoveFile(temp);
        session.ReportError("Cannot write the data file " + dataPath);
        return;
    }
    pacer.Step("Loaded", info.label, items.size(), items.size());
    QB_LOG(2, "Loaded %zu Outlook %s.", items.size(), info.label);
}

void Submit(AgentSession& session, const KindInfo& info, OutlookStore& store, const std::string& dataPath) {
    CxFile file;
    if (!file.Open(dataPath.c_str(), "rb")) {
        session.ReportError("Cannot open the data file " + dataPath);
        return;
    }
    int32_t count = 0;
    if (!qb::mapi::ReadRecordCount(file, info.layout, &count)) {
        session.ReportError("The data file " + dataPath + " is damaged.");
        return;
    }
    std::vector<RecordBuffer> records;
    records.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        records.emplace_back(info.layout.recordSize);
        if (!qb::mapi::ReadRecord(file, info.layout, records.back().data())) {
            session.ReportError("The data file " + dataPath + " is damaged.");
            return;
        }
    }
    file.Close();

    const qb::mapi::FieldDef& actionField = info.layout.fields[0];
    const qb::mapi::FieldDef& kindField = info.layout.fields[1];
    const qb::mapi::FieldDef& idField = info.layout.fields[2];
    const PropList& props = ItemProps(info.folder);
    const int64_t folder = store.DefaultFolder(info.folder);
    if (!store.Begin()) {
        session.ReportError("Cannot write to the Outlook store: " + store.LastError());
        return;
    }
    StatusPacer pacer(session);
    size_t added = 0, updated = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        pacer.Step("Saving", info.label, i, records.size());
        const unsigned char* rec = records[i].data();
        if (GetInt(rec, actionField) != MAPI_ACTION_WRITE) continue;
        int32_t kind = GetInt(rec, kindField);
        std::string entryId = qb::cp::AnsiToUtf8(GetText(rec, idField));
        OlItem item;
        item.type = info.folder;
        if (kind == MAPI_KIND_NEW) {
            RecordToItem(rec, info.layout, props, false, &item);
            if (store.AddItem(folder, &item)) {
                ++added;
            } else {
                session.ReportError("Cannot add the item " + Describe(item) + ": " + store.LastError());
            }
            continue;
        }
        if (kind != MAPI_KIND_CHANGED) {
            session.ReportError("Record " + std::to_string(i + 1) + " has the unknown kind " + std::to_string(kind) + ".");
            continue;
        }
        if (!entryId.empty()) {
            OlItem stored;
            if (!store.GetItem(entryId, &stored) || stored.type != info.folder) {
                session.ReportError("No Outlook item has the entry id " + qb::cp::Utf8ToAnsi(entryId) + ".");
                continue;
            }
            RecordToItem(rec, info.layout, props, false, &item);
            item.entryId = entryId;
            if (store.SaveItem(&item)) {
                ++updated;
            } else {
                session.ReportError("Cannot save the item " + Describe(item) + ": " + store.LastError());
            }
            continue;
        }
        // No entry id: the item the connector made itself; find it by its keys.
        RecordToItem(rec, info.layout, props, true, &item);
        const OlItem* match = nullptr;
        std::vector<OlItem> existing = store.Items(folder);
        for (const OlItem& candidate : existing) {
            if (KeysMatch(info.folder, item, candidate)) match = &candidate;
        }
        bool ok;
        if (match) {
            item.entryId = match->entryId;
            ok = store.SaveItem(&item);
            if (ok) ++updated;
        } else {
            ok = store.AddItem(folder, &item);
            if (ok) ++added;
        }
        if (!ok) session.ReportError("Cannot save the item " + Describe(item) + ": " + store.LastError());
    }
    // All or nothing: a submit that reported a problem saved no change, so
    // the connector, which keeps the records queued then, never sends an
    // applied record twice.
    if (session.ErrorCount() > 0) {
        store.Rollback();
        session.ReportError("No change was saved to the Outlook " + std::string(info.label) + ".");
        return;
    }
    if (!store.Commit()) {
        store.Rollback();
        session.ReportError("Cannot write to the Outlook store: " + store.LastError());
        return;
    }
    pacer.Step("Saved", info.label, records.size(), records.size());
    QB_LOG(2, "Added %zu and updated %zu Outlook %s.", added, updated, info.label);
}

}  // namespace

int RunMapiAgent(MapiKind kind, int argc, char** argv) {
    AgentSession session;
    if (!session.Begin(argc, argv)) {
        std::fprintf(stderr, "usage: %s <parameter file>\n", argc > 0 ? argv[0] : "agent");
        return 0;
    }
    const KindInfo info = InfoOf(kind);
    session.Setup(session.Text(kKeyWorkFolder), session.Text(kKeyErrorFile), session.Text(kKeyStatusFile),
                  session.Text(kKeyLogFolder), session.Text(kKeyLogFile), session.Int(kKeyLogLevel, 3),
                  session.Int(kKeyLogSwitch, 0) != 0);
    session.ResetErrors();
    session.Status("Starting the Outlook " + std::string(info.label) + " agent");
    const AgentHooks hooks = AgentHooks::FromEnvironment("QB_MAPI_AGENT");
    if (hooks.delayMs) SleepMs(hooks.delayMs);
    for (const std::string& text : hooks.errors) session.ReportError(text);

    const std::string dataPath = session.WorkPath(session.Text(kKeyDataFile));
    const int32_t operation = session.Int(kKeyOperation, 0);
    if (session.WorkFolder().empty() || dataPath.empty()) {
        session.ReportError("The parameter file names no work folder or data file.");
        return 0;
    }
    OutlookStore store;
    if (!store.Open(OutlookStore::DefaultPath())) {
        session.ReportError("Cannot open the Outlook store: " + store.LastError());
        return 0;
    }
    if (operation == 1) {
        Load(session, hooks, info, store, dataPath);
    } else if (operation == 2) {
        Submit(session, info, store, dataPath);
    } else {
        session.ReportError("Unknown operation " + std::to_string(operation) + ".");
    }
    return 0;
}

}  // namespace qb::standin
