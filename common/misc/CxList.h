// CxList: the one container of the system. A doubly linked list of untyped
// item pointers with a cursor; indexed access walks from the cursor.
//
// Walks use `for (p = GetFirst(); p; p = GetNext())` (or GetLast/GetPrev for
// newest first). Because GetNext and GetPrev work from the cursor index, any
// GetAt, Add, Remove or SetCurrent inside such a walk moves the walk.
//
// The list owns its nodes; it owns its items only where told to free them
// (Remove and RemoveAll with the free flag release items with free(), so such
// items are allocated with malloc).
//
// Finding an item's node (FindNode, SetCurrent, Remove) takes constant time:
// a list of more than a few nodes keeps a lookup from item to node, made at
// its first search and kept up to date from then on. An item listed more than
// once is found at its first node, as a walk from the head finds it.
#pragma once

#include <cstdint>

struct tagListNode {
    void* pItem;
    uint32_t nIndex;
    tagListNode* pPrev;
    tagListNode* pNext;
};

class CxList {
public:
    CxList();
    ~CxList();
    CxList(const CxList&) = delete;
    CxList& operator=(const CxList&) = delete;

    void* GetFirst();
    void* GetLast();
    void* GetNext();
    void* GetPrev();
    void* GetAt(uint32_t index);
    bool Add(void* item);
    bool Remove(void* item, bool freeItem);
    // Puts with in the place of item's first node (nothing is freed); false
    // when item is not listed.
    bool Replace(void* item, void* with);
    void RemoveAll(bool freeItems);
    uint32_t GetCount() const { return m_nCount; }
    bool SetCurrent(void* item);
    tagListNode* FindNode(void* item) const;

    // The cursor's index (tests and callers that resume a walk).
    uint32_t GetCurrentIndex() const { return m_nFindIndex; }

private:
    struct Lookup;
    // The lookup of a list that was searched (null otherwise).
    Lookup* Searchable() const;
    void Unlist(tagListNode* node);

    tagListNode* m_pHead;
    tagListNode* m_pTail;
    tagListNode* m_pCurr;
    uint32_t m_nCount;
    uint32_t m_nFindIndex;
    mutable Lookup* m_pLookup;
};
