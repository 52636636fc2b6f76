#include "standins/agentkit/AgentItems.h"

#include "platform/win/codepage.h"

namespace qb::standin {

std::string Ansi(const std::string& utf8) { return qb::cp::Utf8ToAnsi(utf8); }

std::string Utf8(const char* text, size_t capacity) { return qb::cp::AnsiToUtf8(std::string(text, strnlen(text, capacity))); }

void Fill(char* field, size_t capacity, const std::string& utf8) { qb::CopyText(field, capacity, Ansi(utf8)); }

std::string Keep(const std::string& stored, std::string_view text, bool full) {
    std::string storedAnsi = Ansi(stored);
    if (storedAnsi == text) return stored;
    // A record's text ends at its first NUL: a stored text holding one comes
    // back as its part before it, and stays whole.
    const size_t nul = storedAnsi.find('\0');
    if (nul != std::string::npos && std::string_view(storedAnsi).substr(0, nul) == text) return stored;
    if (full && storedAnsi.size() > text.size() && storedAnsi.compare(0, text.size(), text) == 0) return stored;
    return qb::cp::AnsiToUtf8(text);
}

std::string Keep(const std::string& stored, const char* field, size_t capacity) {
    std::string_view text(field, strnlen(field, capacity));
    return Keep(stored, text, capacity > 0 && text.size() == capacity - 1);
}

}  // namespace qb::standin
