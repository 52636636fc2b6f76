/*
 * Splits a private copy of the text in place: a first pass counts the splitting commas to size the
 * pointer array, a second turns each into a NUL and records where the items start, so item
 * pointers live only as long as the object.
 */
#include "common/google/CxGCsv.h"

#include <cstdlib>
#include <cstring>

CSV::CSV(const char* text, bool quoting) : m_bQuoting(quoting) {
    if (!text || !*text) return;
    const size_t length = std::strlen(text);
    m_pText = static_cast<char*>(std::malloc(length + 1));
    if (!m_pText) return;
    std::memcpy(m_pText, text, length + 1);
    // Splitting commas first, then one item after each.
    size_t commas = 0;
    bool quoted = false;
    for (size_t i = 0; i < length; ++i) {
        if (m_bQuoting && m_pText[i] == m_cQuote) quoted = !quoted;
        if (m_pText[i] == ',' && !quoted) ++commas;
    }
    m_ppItems = static_cast<char**>(std::calloc(commas + 1, sizeof(char*)));
    if (!m_ppItems) return;
    char* item = m_pText;
    quoted = false;
    for (size_t i = 0; i < length; ++i) {
        if (m_bQuoting && m_pText[i] == m_cQuote) quoted = !quoted;
        if (m_pText[i] != ',' || quoted) continue;
        m_pText[i] = '\0';
        if (m_bQuoting) {
            if (&m_pText[i] > item) m_pText[i - 1] = '\0';
            if (*item) ++item;
        }
        m_ppItems[m_nCount++] = item;
        item = m_pText + i + 1;
    }
    // What follows the last splitting comma is an item too: "MO,WE" gives two items, and "MO,"
    // gives "MO" and an empty one.
    m_ppItems[m_nCount++] = item;
}

CSV::~CSV() {
    std::free(m_ppItems);
    std::free(m_pText);
}

const char* CSV::GetItem(int32_t index) const {
    return index >= 0 && index < m_nCount ? m_ppItems[index] : "";
}
