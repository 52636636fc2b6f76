/*
 * Builds one key from several parts, ASCII capitals lowered. The length before each part keeps
 * their borders: "ab", "c" give "2:ab1:c", but "a", "bc" give "1:a2:bc".
 */
#include "standins/agentkit/LandedItems.h"

namespace qb::standin {

std::string KeyText(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) {
        out += std::to_string(part.size());
        out += ':';
        for (char c : part) out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

size_t LandedItems::Take(const std::string& key) {
    auto it = m_byKey.find(key);
    if (it == m_byKey.end() || it->second.empty()) return npos;
    size_t index = it->second.back();
    it->second.pop_back();
    return index;
}

}  // namespace qb::standin
