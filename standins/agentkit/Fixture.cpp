/*
 * Turns fixture text into sections and entries in one pass over its lines, and parses the integer,
 * flag and date forms that entry values use. Each section and entry keeps its line number, so that
 * a caller who later rejects a value can point to it through FixtureError. The first malformed
 * line ends the reading.
 */
#include "standins/agentkit/Fixture.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "platform/win/oletime.h"
#include "platform/win/strutil.h"

namespace qb::standin {
namespace {

std::string Unescape(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        // A backslash at the very end has nothing to escape and stays.
        if (c != '\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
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
            // An unknown escape keeps its backslash: "C:\data" is unchanged, while "C:\new" gets a
            // line feed and must be written "C:\\new".
            out += '\\';
            out += n;
            break;
        }
    }
    return out;
}

}  // namespace

std::string FixtureError(size_t line, const std::string& what) {
    return line == 0 ? what : "line " + std::to_string(line) + ": " + what;
}

bool ReadFixture(const std::string& text, std::vector<FixtureSection>* sections, std::string* error) {
    std::vector<FixtureSection> out;
    std::istringstream in(text);
    std::string raw;
    size_t lineNo = 0;
    auto fail = [&](const std::string& what) {
        if (error) *error = FixtureError(lineNo, what);
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // getline cuts at the LF only, so the CR of a CR LF line is taken off here.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string_view line = qb::TrimBlanks(raw);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line.front() == '[') {
            // This also refuses a lone "[", so the line has at least two characters when size() -
            // 2 is taken below.
            if (line.back() != ']') return fail("a header must end with ']'");
            std::string_view inner = qb::TrimBlanks(line.substr(1, line.size() - 2));
            FixtureSection s;
            size_t colon = inner.find(':');
            s.name = std::string(qb::TrimBlanks(inner.substr(0, colon)));
            if (colon != std::string_view::npos) s.argument = std::string(qb::TrimBlanks(inner.substr(colon + 1)));
            s.line = lineNo;
            out.push_back(std::move(s));
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) return fail("expected \"Property = value\"");
        if (out.empty()) return fail("a property before the first [item] header");
        // Only the first '=' splits, so "Notes = a=b" has the value "a=b". Blanks are trimmed
        // before unescaping, which lets a value end in a written \t.
        out.back().entries.push_back(
            {std::string(qb::TrimBlanks(line.substr(0, eq))), Unescape(qb::TrimBlanks(line.substr(eq + 1))), lineNo});
    }
    // Handed over only on success; after an error the caller's sections are as they were.
    if (sections) *sections = std::move(out);
    return true;
}

bool ParseFixtureInt(const std::string& text, int64_t* value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || !end || *end != '\0') return false;
    *value = v;
    return true;
}

bool ParseFixtureBool(const std::string& text, bool* value) {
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

bool ParseFixtureDate(const std::string& text, double* oleDate) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, n = 0;
    SYSTEMTIME st{};
    // %n stores how many characters were read and does not count in the result. For "2024-02-01
    // 10:30:15" n is 10, m is 6 and k is 3, the whole of the tail ":15"; anything left over makes
    // the date invalid.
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

}  // namespace qb::standin
