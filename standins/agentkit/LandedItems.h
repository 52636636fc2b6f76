// The items a stand-in store held when a submit began. An added record whose
// item is already there (an earlier submit that committed and was then
// ended, for one: the connector kept the record queued) updates that item
// instead of adding it a second time. Each item is taken by one added record
// at most, so records that a submit adds twice on purpose still make two
// items.
#pragma once

#include <cstddef>
#include <vector>

namespace qb::standin {

class LandedItems {
public:
    // For the items a submit found, by their index in store order.
    explicit LandedItems(size_t count) : m_taken(count, false) {}
    // The index of the last item not taken yet for which matches(index)
    // holds, now taken; npos when there is none.
    template <class Matches>
    size_t Take(Matches matches) {
        for (size_t i = m_taken.size(); i-- > 0;) {
            if (!m_taken[i] && matches(i)) {
                m_taken[i] = true;
                return i;
            }
        }
        return npos;
    }

    static constexpr size_t npos = static_cast<size_t>(-1);

private:
    std::vector<bool> m_taken;
};

}  // namespace qb::standin
