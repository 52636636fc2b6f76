/*
 * Messages pile up in memory and go out as one INI text that replaces the file; Begin must come
 * first, since it sets the path.
 */
#include "common/agent/CxAgentErrorFile.h"

#include "platform/win/files.h"

namespace qb::agent {

namespace {

void AppendLine(std::string& out, const std::string& key, const std::string& value) {
    out += key;
    out += '=';
    // A line break would start a new INI line, so each CR or LF becomes its own blank.
    for (char c : value) out += (c == '\r' || c == '\n') ? ' ' : c;
    out += "\r\n";
}

}  // namespace

void ErrorFile::Begin(const std::string& path) {
    m_path = path;
    m_texts.clear();
    if (!m_path.empty()) qb::fs::RemoveFile(m_path);
}

void ErrorFile::Add(const char* text) { m_texts.emplace_back(text ? text : ""); }

bool ErrorFile::Write() const {
    if (m_path.empty()) return true;
    std::string out = "[Error]\r\n";
    AppendLine(out, "Error.Count", std::to_string(m_texts.size()));
    for (size_t i = 0; i < m_texts.size(); ++i) AppendLine(out, "Error." + std::to_string(i + 1), m_texts[i]);
    return qb::fs::ReplaceOwnerOnlyFile(m_path, out);
}

}  // namespace qb::agent
