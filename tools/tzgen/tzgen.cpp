// qb_tzgen: makes the time-zone table of the Google calendars
// (common/google/CxGTimeZones.cpp) from the system's IANA time-zone database.
//
//   qb_tzgen [--zoneinfo DIR] [--names FILE] --out FILE
//
// DIR is the compiled database (default /usr/share/zoneinfo), FILE the zone
// names in table order (default tools/tzgen/zones.txt; '#' starts a comment).
// Each zone's current rule is the TZ string at the end of its TZif file
// (version 2 or later); its VTIMEZONE text is made from that rule
// (common/google/CxGTimeZone.h). A zone that is missing, has no such rule, or
// whose rule has no VTIMEZONE form stops the tool with its name (exit code
// 1); nothing is written then.
//
// The table is checked in: run the tool when the database or the names
// change, and build again.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/google/CxGTimeZone.h"
#include "platform/win/files.h"

namespace {

// The TZ string of a TZif file of version 2 or later: the text between the
// last two newlines.
bool FooterOf(const std::string& bytes, std::string* rule) {
    if (bytes.size() < 44 || bytes.compare(0, 4, "TZif") != 0 || bytes[4] < '2') return false;
    if (bytes.back() != '\n') return false;
    size_t start = bytes.rfind('\n', bytes.size() - 2);
    if (start == std::string::npos) return false;
    *rule = bytes.substr(start + 1, bytes.size() - start - 2);
    return !rule->empty();
}

std::string Version(const std::string& zoneinfo) {
    std::string text;
    if (!qb::fs::ReadWholeFile(qb::fs::Join(zoneinfo, "tzdata.zi"), &text)) return "of unknown version";
    const char* tag = "# version ";
    if (text.compare(0, std::strlen(tag), tag) != 0) return "of unknown version";
    return text.substr(std::strlen(tag), text.find('\n') - std::strlen(tag));
}

// A C string literal of a text.
std::string Literal(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
    }
    return out + "\"";
}

struct Row {
    std::string name, rule, text;
};

std::string Source(const std::vector<Row>& rows, const std::string& version) {
    std::ostringstream out;
    out << "// The time-zone table of the Google calendars (common/google/CxGTimeZone.h),\n"
        << "// made by qb_tzgen (tools/tzgen) from the IANA time-zone database " << version << ".\n"
        << "// Do not edit: run the tool again.\n"
        << "#include \"common/google/CxGTimeZone.h\"\n\n"
        << "namespace {\n\n"
        << "const tagCxGTzRow kRows[] = {\n";
    for (const Row& row : rows) {
        out << "    {" << Literal(row.name) << ",\n";
        // One literal a line, the CR LF kept at its end.
        for (size_t at = 0; at < row.text.size();) {
            size_t end = row.text.find("\r\n", at);
            end = end == std::string::npos ? row.text.size() : end + 2;
            out << "     " << Literal(row.text.substr(at, end - at)) << (end == row.text.size() ? ",\n" : "\n");
            at = end;
        }
        out << "     " << Literal(row.rule) << "},\n";
    }
    out << "    {\"EOF\", nullptr, nullptr},\n"
        << "};\n\n"
        << "constexpr int32_t kCount = static_cast<int32_t>(sizeof kRows / sizeof kRows[0]) - 1;\n"
        << "static_assert(kCount == " << rows.size() << ");\n\n"
        << "}  // namespace\n\n"
        << "const tagCxGTzRow* GetTzTable() { return kRows; }\n\n"
        << "int32_t GetTzCount() { return kCount; }\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    std::string zoneinfo = "/usr/share/zoneinfo";
    std::string names = QB_TZGEN_NAMES;
    std::string outPath;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--zoneinfo") == 0 && i + 1 < argc) {
            zoneinfo = argv[++i];
        } else if (std::strcmp(argv[i], "--names") == 0 && i + 1 < argc) {
            names = argv[++i];
        } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            outPath = argv[++i];
        } else {
            outPath.clear();
            break;
        }
    }
    if (outPath.empty()) {
        std::fprintf(stderr, "usage: %s [--zoneinfo DIR] [--names FILE] --out FILE\n", argv[0]);
        return 2;
    }
    std::ifstream list(names);
    if (!list) {
        std::fprintf(stderr, "Cannot read %s\n", names.c_str());
        return 1;
    }
    std::vector<Row> rows;
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line[0] == '#') continue;
        Row row{line, "", ""};
        std::string bytes;
        qb::google::TzRule rule;
        if (!qb::fs::ReadWholeFile(qb::fs::Join(zoneinfo, line), &bytes) || !FooterOf(bytes, &row.rule)) {
            std::fprintf(stderr, "%s: no TZif file of version 2 or later with a rule in %s\n", line.c_str(),
                         zoneinfo.c_str());
            return 1;
        }
        if (!qb::google::ParseTzRule(row.rule.c_str(), &rule) ||
            (row.text = qb::google::MakeVTimezone(line.c_str(), rule)).empty()) {
            std::fprintf(stderr, "%s: the rule \"%s\" has no VTIMEZONE form\n", line.c_str(), row.rule.c_str());
            return 1;
        }
        rows.push_back(row);
    }
    if (!qb::fs::WriteFileAtomic(outPath, Source(rows, Version(zoneinfo)))) {
        std::fprintf(stderr, "Cannot write %s\n", outPath.c_str());
        return 1;
    }
    std::printf("%zu zones written to %s\n", rows.size(), outPath.c_str());
    return 0;
}
