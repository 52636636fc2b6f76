// The error file of the agent exchange as an agent keeps it: INI, section
// "Error", "Error.Count" n and "Error.1" .. "Error.n". The agent gathers its
// messages while it works and writes the file once, when it ends (after its
// store has committed or rolled back), owner-only and whole. A file of an
// earlier run is deleted when the agent starts. So an error file only exists
// once its agent has ended the way it meant to; the connector counts a run
// without one as failed.
#pragma once

#include <string>
#include <vector>

namespace qb::agent {

class ErrorFile {
public:
    // Starts afresh for the file at path (empty: messages are kept but no
    // file is written): a file left there is deleted.
    void Begin(const std::string& path);
    // One message (a null text counts as empty).
    void Add(const char* text);
    void Add(const std::string& text) { Add(text.c_str()); }
    int Count() const { return static_cast<int>(m_texts.size()); }
    const std::string& Path() const { return m_path; }
    // Writes every message so far, replacing the file whole; a line break
    // in a message becomes a blank. True when written (or no file is named).
    bool Write() const;

private:
    std::string m_path;
    std::vector<std::string> m_texts;
};

}  // namespace qb::agent
