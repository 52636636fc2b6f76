#include "platform/notes/notesfixture.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "platform/notes/notesitems.h"
#include "platform/notes/notesstore.h"
#include "platform/notes/notestime.h"
#include "platform/win/codepage.h"
#include "platform/win/strutil.h"

namespace qb::notes {
namespace {

std::string Unescape(std::string_view v, bool list, std::vector<std::string>* parts) {
    std::string cur;
    for (size_t i = 0; i < v.size(); ++i) {
        char c = v[i];
        if (c == '\\' && i + 1 < v.size()) {
            char n = v[++i];
            if (n == 'n') {
                cur += '\n';
            } else if (n == 't') {
                cur += '\t';
            } else if (n == 'r') {
                cur += '\r';
            } else {
                cur += n;  // "\\", "\|" and any other escaped character
            }
        } else if (list && c == '|') {
            parts->push_back(std::string(qb::TrimBlanks(cur)));
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (list) {
        parts->push_back(std::string(qb::TrimBlanks(cur)));
        return {};
    }
    return cur;
}

std::string Escape(std::string_view v, bool list) {
    std::string out;
    for (char c : v) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '|':
            out += list ? "\\|" : "|";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The item of one fixture line (name and value in UTF-8).
bool ParseItem(const std::string& name, const std::string& type, std::string_view value, Item* item,
               std::string* why) {
    item->name = qb::cp::Utf8ToAnsi(name);
    item->flags = 0;
    if (type.empty() || type == "text") {
        item->type = LNTYPE_TEXT;
        item->payload = qb::cp::Utf8ToAnsi(Unescape(value, false, nullptr));
    } else if (type == "list") {
        std::vector<std::string> parts;
        Unescape(value, true, &parts);
        for (auto& p : parts) p = qb::cp::Utf8ToAnsi(p);
        item->type = LNTYPE_TEXT_LIST;
        item->payload = EncodeTextList(parts);
    } else if (type == "number") {
        std::string v(value);
        char* end = nullptr;
        errno = 0;
        double d = std::strtod(v.c_str(), &end);
        if (v.empty() || *end || errno) {
            *why = "not a number: " + v;
            return false;
        }
        item->type = LNTYPE_NUMBER;
        item->payload.assign(reinterpret_cast<const char*>(&d), sizeof d);
    } else if (type == "time") {
        TIMEDATE td;
        if (!IsoToTimeDate(std::string(value), &td)) {
            *why = "not a date (YYYY-MM-DD or YYYY-MM-DD HH:MM:SS): " + std::string(value);
            return false;
        }
        item->type = LNTYPE_TIME;
        item->payload.assign(reinterpret_cast<const char*>(&td), sizeof td);
    } else if (type == "richtext") {
        item->type = LNTYPE_COMPOSITE;
        item->payload = PlainToRichText(qb::cp::Utf8ToAnsi(Unescape(value, false, nullptr)));
    } else {
        *why = "unknown item type: " + type;
        return false;
    }
    return true;
}

std::string ItemLine(const Item& item) {
    std::string name = qb::cp::AnsiToUtf8(item.name);
    switch (item.type) {
    case LNTYPE_TEXT:
        return name + " = " + Escape(qb::cp::AnsiToUtf8(item.payload), false);
    case LNTYPE_TEXT_LIST: {
        std::vector<std::string> list;
        if (!DecodeTextList(item.payload, &list)) break;
        std::string out = name + " (list) = ";
        for (size_t i = 0; i < list.size(); ++i) {
            if (i) out += " | ";
            out += Escape(qb::cp::AnsiToUtf8(list[i]), true);
        }
        return out;
    }
    case LNTYPE_NUMBER: {
        if (item.payload.size() != 8) break;
        double d;
        std::memcpy(&d, item.payload.data(), 8);
        char text[64];
        std::snprintf(text, sizeof text, "%.15g", d);
        return name + " (number) = " + text;
    }
    case LNTYPE_TIME: {
        if (item.payload.size() != sizeof(TIMEDATE)) break;
        TIMEDATE td;
        std::memcpy(&td, item.payload.data(), sizeof td);
        std::string iso = TimeDateToIso(td);
        if (iso.empty()) break;
        return name + " (time) = " + iso;
    }
    case LNTYPE_COMPOSITE: {
        std::string plain = RichTextToPlain(item.payload, 1 << 20);
        std::string lf;
        for (size_t i = 0; i < plain.size(); ++i) {
            if (plain[i] == '\r' && i + 1 < plain.size() && plain[i + 1] == '\n') continue;
            lf += plain[i];
        }
        return name + " (richtext) = " + Escape(qb::cp::AnsiToUtf8(lf), false);
    }
    default:
        break;
    }
    char head[64];
    std::snprintf(head, sizeof head, " (type 0x%04x) =", item.type);
    std::string out = name + head;
    for (unsigned char c : item.payload) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02x", c);
        out += hex;
    }
    return out;
}

}  // namespace

bool SeedFromText(Store& store, const std::string& text, std::string* error) {
    enum class Section { None, Database, Acl, Document } section = Section::None;
    std::vector<Note> notes;
    std::vector<AclEntry> acl;
    std::string title;
    bool hasTitle = false;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string_view l = qb::TrimBlanks(line);
        if (l.empty() || l[0] == '#') continue;
        if (l.front() == '[') {
            if (l.back() != ']') return fail("a section name without ']'");
            std::string_view name = qb::TrimBlanks(l.substr(1, l.size() - 2));
            if (qb::EqualsNoCase(name, "Database")) {
                section = Section::Database;
            } else if (qb::EqualsNoCase(name, "ACL")) {
                section = Section::Acl;
            } else if (qb::EqualsNoCase(name.substr(0, 8), "Document")) {
                std::string_view rest = qb::TrimBlanks(name.substr(8));
                if (!rest.empty() && rest.find_first_not_of("0123456789") != std::string_view::npos)
                    return fail("unknown section: " + std::string(name));
                section = Section::Document;
                notes.emplace_back();
            } else {
                return fail("unknown section: " + std::string(name));
            }
            continue;
        }
        if (section == Section::None) return fail("a line before the first section");
        size_t eq = section == Section::Acl ? l.rfind('=') : l.find('=');
        if (eq == std::string_view::npos) return fail("a line without '='");
        std::string key(qb::TrimBlanks(l.substr(0, eq)));
        std::string_view value = qb::TrimBlanks(l.substr(eq + 1));
        if (key.empty()) return fail("a line without a name");
        if (section == Section::Database) {
            if (!qb::EqualsNoCase(key, "Title")) return fail("unknown database key: " + key);
            title = qb::cp::Utf8ToAnsi(Unescape(value, false, nullptr));
            hasTitle = true;
        } else if (section == Section::Acl) {
            AclEntry e;
            e.name = qb::cp::Utf8ToAnsi(key);
            if (!AccessFromName(std::string(value), &e.level)) return fail("unknown access level: " + std::string(value));
            acl.push_back(e);
        } else {
            std::string type;
            size_t open = key.find('(');
            if (open != std::string::npos) {
                if (key.back() != ')') return fail("an item type without ')'");
                type = std::string(qb::TrimBlanks(std::string_view(key).substr(open + 1, key.size() - open - 2)));
                key = std::string(qb::TrimBlanks(std::string_view(key).substr(0, open)));
                if (key.empty()) return fail("an item without a name");
            }
            Item item;
            std::string why;
            if (!ParseItem(key, type, value, &item, &why)) return fail(why);
            notes.back().items.push_back(std::move(item));
        }
    }
    if (!store.BeginBatch()) {
        if (error) *error = "the database could not be written";
        return false;
    }
    bool ok = !hasTitle || store.SetTitle(title);
    for (const AclEntry& e : acl) ok = ok && store.SetAcl(e.name, e.level);
    for (Note& n : notes) ok = ok && store.SaveNote(&n) == LNSTATUS_OK;
    if (!ok || !store.CommitBatch()) {
        store.RollbackBatch();
        if (error) *error = "the database could not be written";
        return false;
    }
    return true;
}

std::string DumpToText(Store& store) {
    std::string out = "[Database]\nTitle = " + Escape(qb::cp::AnsiToUtf8(store.Title()), false) + "\n\n[ACL]\n";
    for (const AclEntry& e : store.Acl())
        out += qb::cp::AnsiToUtf8(e.name) + " = " + AccessName(e.level) + "\n";
    for (const auto& [id, cls] : store.ListNotes(LNNOTE_CLASS_ALL)) {
        Note note;
        if (store.LoadNote(id, &note) != LNSTATUS_OK) continue;
        if (cls == LNNOTE_CLASS_DOCUMENT) {
            out += "\n[Document " + std::to_string(id) + "]\n";
        } else {
            out += "\n# class " + std::to_string(cls) + "\n[Document " + std::to_string(id) + "]\n";
        }
        for (const Item& item : note.items) out += ItemLine(item) + "\n";
    }
    return out;
}

}  // namespace qb::notes
