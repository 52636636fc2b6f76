#include "standins/outlook/OutlookSeed.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/win/oletime.h"
#include "platform/win/strutil.h"

namespace qb::standin {
namespace {

struct PendingItem {
    OlItem item;
    std::string folderPath;
    std::vector<std::pair<std::string, std::string>> userProps;
    size_t line = 0;
};

std::string Unescape(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == '\\' && i + 1 < value.size()) {
            char n = value[++i];
            switch (n) {
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                out += '\\';
                out += n;
                break;
            }
        } else {
            out += c;
        }
    }
    return out;
}

bool ParseInt(const std::string& text, int64_t* value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || !end || *end != '\0') return false;
    *value = v;
    return true;
}

bool ParseBool(const std::string& text, bool* value) {
    if (text == "1" || qb::EqualsNoCase(text, "true") || qb::EqualsNoCase(text, "yes")) {
        *value = true;
        return true;
    }
    if (text == "0" || qb::EqualsNoCase(text, "false") || qb::EqualsNoCase(text, "no")) {
        *value = false;
        return true;
    }
    return false;
}

std::string Fmt(size_t line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

}  // namespace

bool ParseSeedDate(const std::string& text, double* oleDate) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, n = 0;
    SYSTEMTIME st{};
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &n) != 3) return false;
    std::string rest(text.c_str() + n);
    if (!rest.empty()) {
        int m = 0;
        if (std::sscanf(rest.c_str(), " %2d:%2d%n", &h, &mi, &m) != 2) return false;
        std::string tail(rest.c_str() + m);
        if (!tail.empty()) {
            int k = 0;
            if (std::sscanf(tail.c_str(), ":%2d%n", &s, &k) != 1 || tail.size() != static_cast<size_t>(k)) return false;
        }
    }
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    st.wSecond = static_cast<WORD>(s);
    return SystemTimeToVariantTime(&st, oleDate) != 0;
}

bool SeedFromText(OutlookStore& store, const std::string& text, std::string* error, size_t* added) {
    std::vector<PendingItem> items;
    std::istringstream in(text);
    std::string raw;
    size_t lineNo = 0;
    auto fail = [&](size_t line, const std::string& what) {
        if (error) *error = Fmt(line, what);
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string_view line = qb::TrimBlanks(raw);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line.front() == '[') {
            if (line.back() != ']') return fail(lineNo, "a header must end with ']'");
            std::string_view inner = qb::TrimBlanks(line.substr(1, line.size() - 2));
            std::string_view type = inner, folder;
            size_t colon = inner.find(':');
            if (colon != std::string_view::npos) {
                type = qb::TrimBlanks(inner.substr(0, colon));
                folder = qb::TrimBlanks(inner.substr(colon + 1));
            }
            PendingItem p;
            if (!FolderFromName(std::string(type), &p.item.type)) {
                return fail(lineNo, "unknown item type \"" + std::string(type) + "\"");
            }
            p.folderPath = std::string(folder);
            p.line = lineNo;
            items.push_back(std::move(p));
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) return fail(lineNo, "expected \"Property = value\"");
        if (items.empty()) return fail(lineNo, "a property before the first [item] header");
        std::string key(qb::TrimBlanks(line.substr(0, eq)));
        std::string value = Unescape(qb::TrimBlanks(line.substr(eq + 1)));
        PendingItem& p = items.back();
        if (key == "EntryID") {
            p.item.entryId = value;
            continue;
        }
        if (key.rfind("User.", 0) == 0 && key.size() > 5) {
            if (p.item.type != OlFolder::Contacts) return fail(lineNo, "user properties belong to contacts");
            p.userProps.emplace_back(key.substr(5), value);
            continue;
        }
        const PropDef* def = ItemProps(p.item.type).Find(key);
        if (!def) return fail(lineNo, "\"" + key + "\" is not a property of " + ItemTable(p.item.type));
        switch (def->type) {
        case PropType::Text:
            p.item.SetText(key, value);
            break;
        case PropType::Int: {
            int64_t v = 0;
            if (!ParseInt(value, &v)) return fail(lineNo, "\"" + value + "\" is not a number");
            p.item.SetInt(key, v);
            break;
        }
        case PropType::Bool: {
            bool v = false;
            if (!ParseBool(value, &v)) return fail(lineNo, "\"" + value + "\" is not a flag");
            p.item.SetBool(key, v);
            break;
        }
        case PropType::Date: {
            double v = 0;
            if (!ParseSeedDate(value, &v)) return fail(lineNo, "\"" + value + "\" is not a date");
            p.item.SetDate(key, v);
            break;
        }
        }
    }

    if (!store.Begin()) return fail(0, store.LastError());
    size_t count = 0;
    for (PendingItem& p : items) {
        int64_t folder = store.DefaultFolder(p.item.type);
        std::string path = p.folderPath;
        while (!path.empty() && folder) {
            size_t slash = path.find('/');
            std::string part = path.substr(0, slash);
            path = slash == std::string::npos ? std::string() : path.substr(slash + 1);
            if (!part.empty()) folder = store.EnsureSubFolder(folder, part);
        }
        if (p.item.type == OlFolder::Calendar && !p.item.props.count("Duration")) {
            double minutes = (p.item.Date("End") - p.item.Date("Start")) * 1440.0;
            p.item.SetInt("Duration", minutes > 0 ? static_cast<int64_t>(std::llround(minutes)) : 0);
        }
        if (!folder || !store.AddItem(folder, &p.item) ||
            (!p.userProps.empty() && !store.SetUserProperties(p.item.entryId, p.userProps))) {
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
