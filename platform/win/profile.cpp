/*
 * Splits INI text into lines that keep their own line ends, finds sections and keys among them,
 * and builds edited text from the same pieces, so lines an edit does not touch come out byte for
 * byte. The text functions do the work; the file functions read the whole file and pass its text
 * on, and the Windows-style functions at the end call those. Lines, names and values found are
 * views into the caller's string, which must outlive them.
 */
#include "platform/win/profile.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/win/files.h"
#include "platform/win/strutil.h"

namespace qb::profile {
namespace {

// The text and eol of all lines, joined in order, give the input again without its byte-order
// mark; EditText relies on this.
struct Line {
    std::string_view text;  // without the line end
    std::string_view eol;   // "\r\n", "\n", "\r" or "" for the last line
};

// A UTF-8 byte-order mark at the start of a file (editors put one there).
constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view WithoutBom(std::string_view s) {
    return s.substr(0, kBom.size()) == kBom ? s.substr(kBom.size()) : s;
}

// The lines of the text after its byte-order mark.
std::vector<Line> SplitLines(std::string_view s) {
    s = WithoutBom(s);
    std::vector<Line> lines;
    size_t i = 0;
    // Each round takes at least one character, so the loop ends. The text a, CR LF, LF, b gives
    // "a" with CR LF, an empty line with LF, and "b" with no line end; a text that ends in a line
    // end gets no empty line after it.
    while (i < s.size()) {
        size_t j = i;
        while (j < s.size() && s[j] != '\n' && s[j] != '\r') ++j;
        size_t k = j;
        if (k < s.size()) {
            if (s[k] == '\r' && k + 1 < s.size() && s[k + 1] == '\n') k += 2;
            else ++k;
        }
        lines.push_back({s.substr(i, j - i), s.substr(j, k - j)});
        i = k;
    }
    return lines;
}

// The section name of a "[name]" line, or false.
bool SectionName(std::string_view line, std::string_view* name) {
    std::string_view t = TrimBlanks(line);
    // What follows the closing bracket is ignored, so "[ a ] x" names the section "a". Without
    // that bracket the line is no header and stays in the body of the section above it.
    if (t.empty() || t.front() != '[') return false;
    size_t close = t.find(']');
    if (close == std::string_view::npos) return false;
    *name = TrimBlanks(t.substr(1, close - 1));
    return true;
}

bool IsComment(std::string_view line) {
    std::string_view t = TrimBlanks(line);
    return !t.empty() && t.front() == ';';
}

// Splits a "key=value" line; false for lines without '='.
bool KeyValue(std::string_view line, std::string_view* key, std::string_view* value) {
    if (IsComment(line)) return false;
    // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c".
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    *key = TrimBlanks(line.substr(0, eq));
    // Blanks go first, then one pair of quotes, so blanks inside the quotes survive; the size test
    // keeps a lone quote from counting as both ends.
    std::string_view v = TrimBlanks(line.substr(eq + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    *value = v;
    return true;
}

// Index range [begin, end) of the body of the first section with this name;
// begin is the header line. False when absent.
bool FindSection(const std::vector<Line>& lines, std::string_view section, size_t* header, size_t* end) {
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view name;
        if (SectionName(lines[i].text, &name) && EqualsNoCase(name, section)) {
            // The body runs to the next header of whatever name or to the end of the text: for
            // "[a]", "x=1", "[b]" section a has header 0 and end 2. A later section with the same
            // name is not looked at.
            size_t j = i + 1;
            std::string_view other;
            while (j < lines.size() && !SectionName(lines[j].text, &other)) ++j;
            *header = i;
            *end = j;
            return true;
        }
    }
    return false;
}

}  // namespace

bool ReadText(const std::string& text, const std::string& section, const std::string& key, std::string* value) {
    std::vector<Line> lines = SplitLines(text);
    size_t header, end;
    if (!FindSection(lines, TrimBlanks(section), &header, &end)) return false;
    std::string_view wanted = TrimBlanks(key);
    for (size_t i = header + 1; i < end; ++i) {
        std::string_view k, v;
        if (KeyValue(lines[i].text, &k, &v) && EqualsNoCase(k, wanted)) {
            if (value) value->assign(v);
            return true;
        }
    }
    return false;
}

std::vector<std::string> KeysText(const std::string& text, const std::string& section) {
    std::vector<std::string> keys;
    std::vector<Line> lines = SplitLines(text);
    size_t header, end;
    if (!FindSection(lines, TrimBlanks(section), &header, &end)) return keys;
    for (size_t i = header + 1; i < end; ++i) {
        std::string_view k, v;
        if (!KeyValue(lines[i].text, &k, &v) || k.empty()) continue;
        bool seen = false;
        for (const std::string& s : keys) seen = seen || EqualsNoCase(s, k);
        if (!seen) keys.emplace_back(k);
    }
    return keys;
}

std::vector<std::string> SectionsText(const std::string& text) {
    std::vector<std::string> names;
    for (const Line& l : SplitLines(text)) {
        std::string_view name;
        if (SectionName(l.text, &name)) names.emplace_back(name);
    }
    return names;
}

std::string EditText(const std::string& text, const char* section, const char* key, const char* value) {
    std::vector<Line> lines = SplitLines(text);
    std::string_view sec = TrimBlanks(section ? section : "");
    size_t header = 0, end = 0;
    bool found = FindSection(lines, sec, &header, &end);
    // The byte-order mark stays where it is.
    std::string out(text.size() == WithoutBom(text).size() ? std::string_view() : kBom);
    auto emit = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            out.append(lines[i].text);
            out.append(lines[i].eol);
        }
    };
    // Keeps appended text from joining a last line that has no line end; an empty text gets no
    // blank line first.
    auto ensureLineEnd = [&]() {
        if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += "\r\n";
    };
    if (!key) {  // delete the section
        if (!found) return text;
        emit(0, header);
        // Goes on at the next header, so comments and blank lines below the last key are deleted
        // with the section.
        emit(end, lines.size());
        return out;
    }
    std::string_view k = TrimBlanks(key);
    std::string newLine;
    if (value) {
        // No quotes are added, and KeyValue trims on reading: " x" comes back as "x" unless the
        // caller puts it in quotes.
        newLine.append(k);
        newLine += '=';
        // A line break in a value would start keys or sections of its own.
        for (const char* p = value; *p; ++p) newLine += (*p == '\r' || *p == '\n') ? ' ' : *p;
    }
    if (!found) {
        if (!value) return text;
        out = text;
        ensureLineEnd();
        out += "[";
        out.append(sec);
        out += "]\r\n";
        out += newLine;
        out += "\r\n";
        return out;
    }
    // The key's line inside the section, and the last non-blank line.
    size_t keyLine = lines.size(), lastFilled = header;
    // keyLine stays at lines.size() until the first match, so of duplicates the one ReadText finds
    // is edited. lastFilled begins at the header, which puts the first key of an empty section
    // right below it.
    for (size_t i = header + 1; i < end; ++i) {
        std::string_view lk, lv;
        if (keyLine == lines.size() && KeyValue(lines[i].text, &lk, &lv) && EqualsNoCase(lk, k)) keyLine = i;
        if (!TrimBlanks(lines[i].text).empty()) lastFilled = i;
    }
    if (keyLine < lines.size()) {
        emit(0, keyLine);
        if (value) {
            out += newLine;
            out.append(lines[keyLine].eol.empty() ? std::string_view("\r\n") : lines[keyLine].eol);
        }
        emit(keyLine + 1, lines.size());
        return out;
    }
    if (!value) return text;
    // The new key goes before the section's trailing blank lines: with "[a]", "x=1", "", "[b]"
    // lastFilled is 1, so y=2 lands between x=1 and the blank line, which still parts the
    // sections.
    emit(0, lastFilled + 1);
    ensureLineEnd();
    out += newLine;
    out += "\r\n";
    emit(lastFilled + 1, lines.size());
    return out;
}

bool Read(const std::string& fileName, const std::string& section, const std::string& key, std::string* value) {
    std::string text;
    if (!fs::ReadWholeFile(fileName, &text)) return false;
    return ReadText(text, section, key, value);
}

std::vector<std::string> Keys(const std::string& fileName, const std::string& section) {
    std::string text;
    if (!fs::ReadWholeFile(fileName, &text)) return {};
    return KeysText(text, section);
}

std::vector<std::string> Sections(const std::string& fileName) {
    std::string text;
    if (!fs::ReadWholeFile(fileName, &text)) return {};
    return SectionsText(text);
}

}  // namespace qb::profile

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue,
                               char* buffer, DWORD size, const char* fileName) {
    if (!buffer || size == 0) return 0;
    std::string value;
    bool found = section && key && fileName && qb::profile::Read(fileName, section, key, &value);
    if (!found) {
        // Windows drops trailing blanks of the default.
        std::string_view d = defaultValue ? defaultValue : "";
        while (!d.empty() && d.back() == ' ') d.remove_suffix(1);
        value.assign(d);
    }
    return static_cast<DWORD>(qb::CopyText(buffer, size, std::string_view(value)));
}

UINT GetPrivateProfileIntA(const char* section, const char* key, INT defaultValue, const char* fileName) {
    std::string value;
    if (!section || !key || !fileName || !qb::profile::Read(fileName, section, key, &value))
        return static_cast<UINT>(defaultValue);
    // Text without leading digits gives 0 and not the default, "12ab" gives 12, and "-1" becomes
    // 4294967295 in the unsigned result.
    return static_cast<UINT>(std::strtol(value.c_str(), nullptr, 10));
}

BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName) {
    if (!section || !*section || !fileName || !*fileName) return FALSE;
    // Taken before the read: two writers starting from the same old text would otherwise each
    // replace the file, and one change would be lost.
    qb::fs::FileLock lock(fileName);
    std::string text;
    // A missing file is empty; one that cannot be read is left as it is.
    if (!qb::fs::ReadWholeFile(fileName, &text) && errno != ENOENT) return FALSE;
    std::string edited = qb::profile::EditText(text, section, key, value);
    // Unchanged text is not written again, but a deletion in a missing file, where both texts are
    // empty, goes on and creates an empty file.
    if (edited == text && qb::fs::FileExists(fileName)) return TRUE;
    // Settings and the exchange files of agents are their owner's only.
    return qb::fs::WriteOwnerOnlyFileAtomic(fileName, edited) ? TRUE : FALSE;
}
