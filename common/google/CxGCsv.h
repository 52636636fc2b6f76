// CSV: a text split at its commas, as the recurrence reader splits weekday
// lists ("MO,WE,FR").
//
// The item count is the number of splitting commas plus one; a null or empty
// text gives no items. With the quoting flag set, a comma between two quote
// characters ('"') does not split, the first character of every item but the
// last is left out and the character before each splitting comma is cut
// (the system never sets the flag).
#pragma once

#include <cstdint>

class CSV {
public:
    CSV(const char* text, bool quoting);
    virtual ~CSV();
    CSV(const CSV&) = delete;
    CSV& operator=(const CSV&) = delete;

    int32_t GetCount() const { return m_nCount; }
    // The item at index, or the empty text for an index outside the items.
    const char* GetItem(int32_t index) const;

private:
    char* m_pText = nullptr;     // the copy, with a NUL at each splitting comma
    char** m_ppItems = nullptr;  // into the copy
    int32_t m_nCount = 0;
    bool m_bQuoting;
    char m_cQuote = '"';
};
