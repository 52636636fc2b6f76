// Palm categories: every Palm Desktop data file carries its own list of at
// most 16 categories, and each record names its category by ID. Slot 0 always
// holds "Unfiled" with ID 0, which is never written to a file.
#pragma once

#include <cstdint>

// One category.
class PmCategory {
public:
    PmCategory();
    PmCategory(const PmCategory& other);
    PmCategory& operator=(const PmCategory& other);
    virtual ~PmCategory() = default;

    virtual int32_t GetIndex() const { return m_nIndex; }
    virtual int32_t GetID() const { return m_nID; }
    virtual const char* GetName() const { return m_szName; }
    // Clears `capacity` bytes of buffer; false when the name is empty or does
    // not fit with its NUL; otherwise copies it and stores its length in
    // *capacity.
    virtual bool GetNameText(char* buffer, int32_t* capacity) const;
    virtual bool GetFileNameText(char* buffer, int32_t* capacity) const;
    virtual uint32_t GetFlags() const { return m_dwFlags; }
    virtual void SetIndex(int32_t index) { m_nIndex = index; }
    virtual void SetID(int32_t id) { m_nID = id; }
    // At most 15 characters; null leaves the name empty.
    virtual void SetName(const char* name);
    // At most 255 characters.
    virtual void SetFileName(const char* fileName);
    virtual void SetFlags(uint32_t flags) { m_dwFlags = flags; }
    virtual void SetDirty(bool dirty);
    virtual bool GetLowFlag() const { return (m_dwFlags & 0x01) != 0; }
    // Index, ID and name (case-sensitive) all equal.
    virtual bool IsEqual(const PmCategory& other) const;

    const char* GetFileName() const { return m_szFileName; }
    bool IsDirty() const { return (m_dwFlags & kDirty) != 0; }

    static constexpr uint32_t kDirty = 0x10;

private:
    int32_t m_nIndex;  // slot 0..15; -1 not yet placed
    int32_t m_nID;     // -1 not yet given; 0 Unfiled
    char m_szName[16];
    char m_szFileName[256];
    uint32_t m_dwFlags;
};

// The category list of one file: 16 slots, slot i holding the category whose
// index is i.
class PmCategoryMgr {
public:
    PmCategoryMgr();
    virtual ~PmCategoryMgr();
    PmCategoryMgr(const PmCategoryMgr&) = delete;
    PmCategoryMgr& operator=(const PmCategoryMgr&) = delete;

    virtual int32_t GetCount() const { return m_nCount; }
    // The first occupied slot whose category has the ID.
    virtual PmCategory* FindByID(int32_t id) const;
    // Slot index (0..15), none above.
    virtual PmCategory* GetAt(uint16_t index) const;
    // The first occupied slot whose name equals the text ignoring case; none
    // for a null or empty text.
    virtual PmCategory* FindByName(const char* name) const;
    virtual PmCategory* GetFirst();
    virtual PmCategory* GetNext();
    // Adds a copy (the argument gets the slot and ID it was given); on
    // success the list becomes modified.
    virtual bool Add(PmCategory* category);
    virtual void SetModified(bool modified) { m_bModified = modified; }

    bool IsModified() const { return m_bModified; }
    // The "next feed ID" value of the file's category section, kept and
    // written back as read (128 for a list not read from a file).
    int32_t GetNextFeedID() const { return m_nNextID; }
    void SetNextFeedID(int32_t id) { m_nNextID = id; }

    static constexpr int kMaxCategories = 16;

    // The category file name made from a name: at most capacity - 1
    // characters, each of "*+,./:;<=>?[\]^| replaced by '_'.
    static bool MakeFileName(const char* name, char* buffer, int32_t* capacity);

private:
    bool AddCategory_(PmCategory* category);
    int32_t FindFreeIndex_() const;
    int32_t GetNextID_() const;

    int32_t m_nNextID;
    int32_t m_nCursor;
    int32_t m_nCount;
    PmCategory* m_pSlots[kMaxCategories];
    bool m_bModified;
};
