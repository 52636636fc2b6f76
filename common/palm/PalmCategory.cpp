/*
 * Keeps a fixed table of 16 category slots, handing out free slots and IDs and refusing an ID that
 * is already in use. Add works through AddCategory_, which settles slot, ID and file name on the
 * caller's object and then stores a heap copy that the manager owns until its destructor. Lookups
 * return pointers to those copies, so they must not be deleted or kept beyond the manager's life.
 * GetFirst and GetNext share one cursor in the manager, so two walks cannot run at once.
 */
#include "common/palm/PalmCategory.h"

#include <cstring>

#include "platform/win/strutil.h"

namespace {

// *capacity goes in as the buffer size and comes out as the text length, so it must be reset
// before it is used again: 16 with "Business" becomes 8, and a second call with that 8 would fail
// because the text needs 9 bytes. On failure it keeps its value.
bool TextOut(const char* text, char* buffer, int32_t* capacity) {
    if (!buffer || !capacity || *capacity <= 0) return false;
    std::memset(buffer, 0, static_cast<size_t>(*capacity));
    size_t len = std::strlen(text);
    if (len == 0 || len >= static_cast<size_t>(*capacity)) return false;
    std::memcpy(buffer, text, len + 1);
    *capacity = static_cast<int32_t>(len);
    return true;
}

}  // namespace

PmCategory::PmCategory() : m_nIndex(-1), m_nID(-1), m_szName{}, m_szFileName{}, m_dwFlags(0) {}

PmCategory::PmCategory(const PmCategory& other)
    : m_nIndex(other.m_nIndex), m_nID(other.m_nID), m_szName{}, m_szFileName{}, m_dwFlags(other.m_dwFlags) {
    qb::CopyText(m_szName, other.m_szName);
    qb::CopyText(m_szFileName, other.m_szFileName);
}

PmCategory& PmCategory::operator=(const PmCategory& other) {
    if (this != &other) {
        m_nIndex = other.m_nIndex;
        m_nID = other.m_nID;
        qb::CopyText(m_szName, other.m_szName);
        qb::CopyText(m_szFileName, other.m_szFileName);
        m_dwFlags = other.m_dwFlags;
    }
    return *this;
}

bool PmCategory::GetNameText(char* buffer, int32_t* capacity) const { return TextOut(m_szName, buffer, capacity); }

bool PmCategory::GetFileNameText(char* buffer, int32_t* capacity) const {
    return TextOut(m_szFileName, buffer, capacity);
}

void PmCategory::SetName(const char* name) {
    std::memset(m_szName, 0, sizeof m_szName);
    qb::CopyText(m_szName, name);
}

void PmCategory::SetFileName(const char* fileName) {
    std::memset(m_szFileName, 0, sizeof m_szFileName);
    qb::CopyText(m_szFileName, fileName);
}

void PmCategory::SetDirty(bool dirty) {
    if (dirty) m_dwFlags |= kDirty;
    else m_dwFlags &= ~kDirty;
}

bool PmCategory::IsEqual(const PmCategory& other) const {
    return m_nIndex == other.m_nIndex && m_nID == other.m_nID && std::strcmp(m_szName, other.m_szName) == 0;
}

// All slots start empty, slot 0 included; Unfiled is present once a category with index 0 has been
// added.
PmCategoryMgr::PmCategoryMgr() : m_nNextID(128), m_nCursor(0), m_nCount(0), m_pSlots{}, m_bModified(false) {}

PmCategoryMgr::~PmCategoryMgr() {
    for (PmCategory*& c : m_pSlots) {
        delete c;
        c = nullptr;
    }
}

PmCategory* PmCategoryMgr::FindByID(int32_t id) const {
    for (PmCategory* c : m_pSlots)
        if (c && c->GetID() == id) return c;
    return nullptr;
}

PmCategory* PmCategoryMgr::GetAt(uint16_t index) const { return index < kMaxCategories ? m_pSlots[index] : nullptr; }

PmCategory* PmCategoryMgr::FindByName(const char* name) const {
    if (!name || !*name) return nullptr;
    for (PmCategory* c : m_pSlots)
        if (c && qb::EqualsNoCase(c->GetName(), name)) return c;
    return nullptr;
}

PmCategory* PmCategoryMgr::GetFirst() {
    m_nCursor = 0;
    return GetNext();
}

// The cursor is the next slot to look at, so a category added during a walk is met only if its
// slot lies at or past it.
PmCategory* PmCategoryMgr::GetNext() {
    while (m_nCursor >= 0 && m_nCursor < kMaxCategories) {
        PmCategory* c = m_pSlots[m_nCursor++];
        if (c) return c;
    }
    return nullptr;
}

bool PmCategoryMgr::Add(PmCategory* category) {
    if (!AddCategory_(category)) return false;
    SetModified(true);
    return true;
}

// The search starts at 1 to keep slot 0 for Unfiled, so -1 can come back while slot 0 is still
// empty.
int32_t PmCategoryMgr::FindFreeIndex_() const {
    for (int32_t i = 1; i < kMaxCategories; ++i)
        if (!m_pSlots[i]) return i;
    return -1;
}

// One above the highest ID in use, without reusing gaps: 0, 1 and 130 give 131, and an empty list
// gives 0. INT32_MAX is refused because adding 1 would overflow.
int32_t PmCategoryMgr::GetNextID_() const {
    if (m_nCount >= kMaxCategories) return -1;
    int32_t highest = -1;
    for (PmCategory* c : m_pSlots)
        if (c && c->GetID() > highest) highest = c->GetID();
    if (highest == INT32_MAX) return -1;
    return highest + 1;
}

bool PmCategoryMgr::MakeFileName(const char* name, char* buffer, int32_t* capacity) {
    if (!name || !*name || !buffer || !capacity || *capacity <= 0) return false;
    size_t n = qb::CopyText(buffer, static_cast<size_t>(*capacity), name);
    // With this set "Work/Home" becomes "Work_Home".
    static const char kReplaced[] = "\"*+,./:;<=>?[\\]^|";
    for (size_t i = 0; i < n; ++i)
        if (std::strchr(kReplaced, buffer[i])) buffer[i] = '_';
    return true;
}

// Leaves the list's modified flag alone; Add sets it after success. The category's own dirty flag
// is set when its slot or ID had to be assigned here.
bool PmCategoryMgr::AddCategory_(PmCategory* category) {
    if (!category || m_nCount >= kMaxCategories) return false;
    int32_t index = category->GetIndex();
    if (index == -1) {
        index = FindFreeIndex_();
        if (index < 0) return false;
        category->SetIndex(index);
        category->SetDirty(true);
    } else if (index < 0 || index >= kMaxCategories) {
        return false;
    } else if (m_pSlots[index]) {
        // A file that lists two categories in one slot: the one already there
        // stays, the newcomer moves to the first free slot.
        index = FindFreeIndex_();
        if (index < 0) return false;
        category->SetIndex(index);
        category->SetDirty(true);
    }
    if (category->GetID() == -1) {
        int32_t id = GetNextID_();
        if (id < 0) return false;
        category->SetID(id);
        category->SetDirty(true);
    } else if (FindByID(category->GetID())) {
        return false;
    }
    // A non-empty name replaces whatever file name the category came with; with an empty name the
    // old file name stays.
    if (category->GetName()[0] != '\0') {
        char fileName[256];
        int32_t capacity = sizeof fileName;
        if (MakeFileName(category->GetName(), fileName, &capacity)) category->SetFileName(fileName);
    }
    // The copy comes last so that it carries the final slot, ID, file name and dirty flag. The
    // argument remains the caller's to free.
    m_pSlots[index] = new PmCategory(*category);
    ++m_nCount;
    return true;
}
