/*
 * Fills an Outlook store from a seed text in two passes. The first turns each section of the text
 * into a pending item, checking its type, its property names and its values, without touching the
 * store. The second adds the pending items in text order inside one transaction, creating the
 * folders they name. A mistake in the text is therefore found before the transaction begins, and
 * an item that cannot be added undoes those added before it.
 */
#include "standins/outlook/OutlookSeed.h"

#include <cmath>
#include <vector>

#include "platform/win/strutil.h"
#include "standins/agentkit/Fixture.h"

namespace qb::standin {
namespace {

// The section's line is kept because the store may refuse the item long after its section was
// read, and the error must still point there.
struct PendingItem {
    OlItem item;
    std::string folderPath;
    std::vector<std::pair<std::string, std::string>> userProps;
    size_t line = 0;
};

}  // namespace

bool ParseSeedDate(const std::string& text, double* oleDate) { return ParseFixtureDate(text, oleDate); }

bool SeedFromText(OutlookStore& store, const std::string& text, std::string* error, size_t* added) {
    std::vector<FixtureSection> sections;
    if (!ReadFixture(text, &sections, error)) return false;
    auto fail = [&](size_t line, const std::string& what) {
        if (error) *error = FixtureError(line, what);
        return false;
    };
    std::vector<PendingItem> items;
    for (const FixtureSection& section : sections) {
        PendingItem p;
        if (!FolderFromName(section.name, &p.item.type)) {
            return fail(section.line, "unknown item type \"" + section.name + "\"");
        }
        p.folderPath = section.argument;
        p.line = section.line;
        for (const FixtureEntry& e : section.entries) {
            const std::string& key = e.key;
            const std::string& value = e.value;
            if (key == "EntryID") {
                p.item.entryId = value;
                continue;
            }
            // A bare "User." has no name after the prefix, so it falls through to the property
            // lookup below.
            if (key.rfind("User.", 0) == 0 && key.size() > 5) {
                if (p.item.type != OlFolder::Contacts) return fail(e.line, "user properties belong to contacts");
                p.userProps.emplace_back(key.substr(5), value);
                continue;
            }
            const PropDef* def = ItemProps(p.item.type).Find(key);
            if (!def) return fail(e.line, "\"" + key + "\" is not a property of " + ItemTable(p.item.type));
            switch (def->type) {
            case PropType::Text:
                p.item.SetText(key, value);
                break;
            case PropType::Int: {
                int64_t v = 0;
                if (!ParseFixtureInt(value, &v)) return fail(e.line, "\"" + value + "\" is not a number");
                p.item.SetInt(key, v);
                break;
            }
            case PropType::Bool: {
                bool v = false;
                if (!ParseFixtureBool(value, &v)) return fail(e.line, "\"" + value + "\" is not a flag");
                p.item.SetBool(key, v);
                break;
            }
            case PropType::Date: {
                double v = 0;
                if (!ParseFixtureDate(value, &v)) return fail(e.line, "\"" + value + "\" is not a date");
                p.item.SetDate(key, v);
                break;
            }
            }
        }
        items.push_back(std::move(p));
    }

    if (!store.Begin()) return fail(0, store.LastError());
    size_t count = 0;
    for (PendingItem& p : items) {
        int64_t folder = store.DefaultFolder(p.item.type);
        std::string path = p.folderPath;
        // Walks the path one level at a time: "A/B" gives "A", then "B" inside it. Empty parts are
        // skipped, so "/A//B/" leads to the same folder. A folder of 0 ends the walk and fails the
        // item below.
        while (!path.empty() && folder) {
            size_t slash = path.find('/');
            std::string part = path.substr(0, slash);
            path = slash == std::string::npos ? std::string() : path.substr(slash + 1);
            if (!part.empty()) folder = store.EnsureSubFolder(folder, part);
        }
        // Dates count in days, so 0.0625 between start and end becomes 90 minutes. An end before
        // the start gives 0; a duration stated in the text is kept.
        if (p.item.type == OlFolder::Calendar && !p.item.props.count("Duration")) {
            double minutes = (p.item.Date("End") - p.item.Date("Start")) * 1440.0;
            p.item.SetInt("Duration", minutes > 0 ? static_cast<int64_t>(std::llround(minutes)) : 0);
        }
        if (!folder || !store.AddItem(folder, &p.item) ||
            (!p.userProps.empty() && !store.SetUserProperties(p.item.entryId, p.userProps))) {
            // Taken before the rollback, which could otherwise replace the error text.
            std::string why = store.LastError();
            store.Rollback();
            return fail(p.line, why);
        }
        ++count;
    }
    if (!store.Commit()) return fail(0, store.LastError());
    if (added) *added = count;
    return true;
}

}  // namespace qb::standin
