// The items a stand-in store held when a submit began, by the key text of
// each. An added record whose item is already there (an earlier submit that
// committed and was then ended, for one: the connector kept the record
// queued) updates that item instead of adding it a second time. Each item is
// taken by one added record at most, so records the submit adds twice on
// purpose still make two items.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qb::standin {

// A key text of several parts: each compared without regard to ASCII case,
// the parts kept apart so that ("ab", "c") and ("a", "bc") differ.
std::string KeyText(std::initializer_list<std::string_view> parts);

class LandedItems {
public:
    // Indexes items[i] under key(items[i]).
    template <class Item, class Key>
    void Build(const std::vector<Item>& items, Key key) {
        m_byKey.clear();
        for (size_t i = 0; i < items.size(); ++i) m_byKey[key(items[i])].push_back(i);
    }
    // The index of the last item of that key not taken yet, now taken;
    // npos when there is none.
    size_t Take(const std::string& key);

    static constexpr size_t npos = static_cast<size_t>(-1);

private:
    std::unordered_map<std::string, std::vector<size_t>> m_byKey;
};

}  // namespace qb::standin
