/*
 * Implements a linked list whose nodes carry their own position, so a node that has been found can
 * become the cursor without counting. Indexed reads walk from the nearest known node. Searches go
 * through FindNode, which walks a short list and asks a hash map for a longer one. Once built,
 * that map lives until RemoveAll, and adding, replacing and removing must keep it in step with the
 * nodes. The cursor's node and index form one state and change together.
 */
#include "common/misc/CxList.h"

#include <cstdlib>
#include <unordered_map>

namespace {

// Lists up to this long are searched by walking them.
constexpr uint32_t kWalkedCount = 8;

}  // namespace

// Item to its first node, and how many nodes hold an item an earlier node
// holds too.
struct CxList::Lookup {
    std::unordered_map<void*, tagListNode*> first;
    uint32_t repeats = 0;
};

CxList::CxList()
    : m_pHead(nullptr), m_pTail(nullptr), m_pCurr(nullptr), m_nCount(0), m_nFindIndex(0), m_pLookup(nullptr) {}

CxList::~CxList() { RemoveAll(false); }

CxList::Lookup* CxList::Searchable() const {
    // A list of 8 items is still walked; with a ninth, the next search builds the map. An existing
    // map stays in use even after removals shorten the list.
    if (m_pLookup || m_nCount <= kWalkedCount) return m_pLookup;
    auto* lookup = new Lookup;
    lookup->first.reserve(m_nCount);
    // Going from the head, try_emplace keeps the first node of an item, and later nodes only raise
    // repeats: A, B, A adds two entries and one repeat.
    for (tagListNode* n = m_pHead; n; n = n->pNext)
        if (!lookup->first.try_emplace(n->pItem, n).second) ++lookup->repeats;
    m_pLookup = lookup;
    return lookup;
}

// The item's first node leaves the lookup; a later node with the same item
// becomes its first.
void CxList::Unlist(tagListNode* node) {
    // Call this while the node is still linked and holds its old item, because both pItem and
    // pNext are read here.
    if (!m_pLookup) return;
    m_pLookup->first.erase(node->pItem);
    if (m_pLookup->repeats == 0) return;
    for (tagListNode* n = node->pNext; n; n = n->pNext) {
        if (n->pItem == node->pItem) {
            m_pLookup->first.emplace(n->pItem, n);
            --m_pLookup->repeats;
            return;
        }
    }
}

void* CxList::GetFirst() {
    m_pCurr = m_pHead;
    m_nFindIndex = 0;
    return m_pHead ? m_pHead->pItem : nullptr;
}

void* CxList::GetLast() {
    m_pCurr = m_pTail;
    m_nFindIndex = m_nCount ? m_nCount - 1 : 0;
    return m_pTail ? m_pTail->pItem : nullptr;
}

void* CxList::GetNext() {
    // An empty list has index 0 and count 0, so the sum gives null here. At the end the cursor
    // stays on the last item.
    if (m_nFindIndex + 1 < m_nCount) return GetAt(m_nFindIndex + 1);
    return nullptr;
}

void* CxList::GetPrev() {
    if (m_nFindIndex > 0) return GetAt(m_nFindIndex - 1);
    return nullptr;
}

void* CxList::GetAt(uint32_t index) {
    if (index >= m_nCount) return nullptr;
    tagListNode* node = m_pCurr ? m_pCurr : m_pHead;
    uint32_t at = m_pCurr ? m_nFindIndex : 0;
    // Walk from whichever of head, cursor and tail lies nearest.
    uint32_t fromCursor = index > at ? index - at : at - index;
    if (index < fromCursor) {
        node = m_pHead;
        at = 0;
    }
    // The cursor distance is worked out again because at may just have become 0. With 100 items
    // and the cursor at 50, index 90 is 40 away from it but 9 from the tail, so the tail wins.
    if (m_nCount - 1 - index < (index > at ? index - at : at - index)) {
        node = m_pTail;
        at = m_nCount - 1;
    }
    while (at < index) {
        node = node->pNext;
        ++at;
    }
    while (at > index) {
        node = node->pPrev;
        --at;
    }
    m_pCurr = node;
    m_nFindIndex = index;
    return node->pItem;
}

bool CxList::Add(void* item) {
    if (!item) return false;
    auto* node = static_cast<tagListNode*>(std::malloc(sizeof(tagListNode)));
    if (!node) std::abort();
    node->pItem = item;
    node->nIndex = m_nCount;
    node->pPrev = m_pTail;
    node->pNext = nullptr;
    if (m_pTail) m_pTail->pNext = node;
    else m_pHead = node;
    m_pTail = node;
    m_pCurr = node;
    m_nFindIndex = m_nCount;
    ++m_nCount;
    if (m_pLookup && !m_pLookup->first.try_emplace(item, node).second) ++m_pLookup->repeats;
    return true;
}

bool CxList::Replace(void* item, void* with) {
    tagListNode* node = FindNode(item);
    if (!node) return false;
    if (item == with) return true;
    // The old item must leave the map before the node is overwritten, or its entry could no longer
    // be found by key.
    Unlist(node);
    node->pItem = with;
    if (m_pLookup) {
        auto [it, added] = m_pLookup->first.try_emplace(with, node);
        if (!added) {
            ++m_pLookup->repeats;
            if (it->second->nIndex > node->nIndex) it->second = node;  // the first node is found
        }
    }
    return true;
}

bool CxList::Remove(void* item, bool freeItem) {
    tagListNode* node = FindNode(item);
    if (!node) return false;
    Unlist(node);
    uint32_t index = node->nIndex;
    tagListNode* follower = node->pNext;
    // The followers move up one place, so a removal near the head of a long list costs a walk to
    // the tail.
    for (tagListNode* n = follower; n; n = n->pNext) --n->nIndex;
    if (node->pPrev) node->pPrev->pNext = node->pNext;
    else m_pHead = node->pNext;
    if (node->pNext) node->pNext->pPrev = node->pPrev;
    else m_pTail = node->pPrev;
    if (freeItem) std::free(node->pItem);
    std::free(node);
    --m_nCount;
    if (m_nCount == 0) {
        m_pCurr = nullptr;
        m_nFindIndex = 0;
    } else if (follower) {
        // The cursor lands on the node that took over the removed index, so GetNext then gives the
        // one after it.
        m_pCurr = follower;
        m_nFindIndex = index;
    } else {
        m_pCurr = m_pTail;
        m_nFindIndex = m_pTail->nIndex;
    }
    return true;
}

void CxList::RemoveAll(bool freeItems) {
    tagListNode* node = m_pHead;
    while (node) {
        tagListNode* next = node->pNext;
        if (freeItems && node->pItem) std::free(node->pItem);
        std::free(node);
        node = next;
    }
    m_pHead = m_pTail = m_pCurr = nullptr;
    m_nCount = 0;
    m_nFindIndex = 0;
    delete m_pLookup;
    m_pLookup = nullptr;
}

bool CxList::SetCurrent(void* item) {
    tagListNode* node = FindNode(item);
    if (!node) return false;
    m_pCurr = node;
    m_nFindIndex = node->nIndex;
    return true;
}

tagListNode* CxList::FindNode(void* item) const {
    if (Lookup* lookup = Searchable()) {
        auto it = lookup->first.find(item);
        return it == lookup->first.end() ? nullptr : it->second;
    }
    for (tagListNode* n = m_pHead; n; n = n->pNext)
        if (n->pItem == item) return n;
    return nullptr;
}
