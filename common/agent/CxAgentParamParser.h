// The typed parameter list of the agent exchange and its file.
//
// A connector that has an outside agent program do its PIM access hands the
// agent a binary parameter file of numbered keys (1000 up) with typed values.
// The MAPI, Google, ACT! and Lotus Notes connectors all use this one list under
// their own names (CxMAPIParamParser and its siblings); the agent side reads
// the same file with LoadFromFile.
//
// File layout (integers 32-bit little-endian, written through CxFile):
//   int32 entry count n, then n entries in list order, each
//   int32 key, int32 type, then the value:
//     3  (VT_I4)   int32
//     5  (VT_R8)   8-byte IEEE double
//     8  (VT_BSTR) int32 byte length L (0..1023), then L ANSI bytes, no NUL
//     11 (VT_BOOL) int32 1 when the flag is set, else 0
// Parameter files may carry passwords of other programs: they are created
// owner-only, and no value is ever logged.
#pragma once

#include <cstdint>
#include <string>

#include "common/misc/CxList.h"
#include "platform/com/variant.h"

namespace qb::agent {

// VARIANT type codes of parameter values.
constexpr int32_t kTypeInt = VT_I4;
constexpr int32_t kTypeDouble = VT_R8;
constexpr int32_t kTypeText = VT_BSTR;
constexpr int32_t kTypeBool = VT_BOOL;

// Longest text value: UTF-16 units when held, ANSI bytes when written.
constexpr uint32_t kMaxTextValue = 1023;

}  // namespace qb::agent

// One entry: the key, the type and the value as a VARIANT of that type (a
// text as a BSTR of at most 1023 units, a flag as 0 or the caller's byte in
// the boolean field). The list owns the value.
struct tagCxAgentParam {
    int32_t nKey;
    int32_t nType;
    VARIANT value;
};

class CxAgentParamParser {
public:
    // Keeps a non-empty path (up to 259 characters).
    explicit CxAgentParamParser(const char* path = nullptr);
    virtual ~CxAgentParamParser();
    CxAgentParamParser(const CxAgentParamParser&) = delete;
    CxAgentParamParser& operator=(const CxAgentParamParser&) = delete;

    // value points to an int32 (type 3), a double (5), a NUL-terminated ANSI
    // text (8) or one byte (11). A new key is appended; a known key of the
    // same type has its value replaced in place. False for a null value, an
    // unknown type, or a known key of another type (the old value stays).
    bool SetParam(int32_t key, int32_t type, const void* value);
    // Shorthands for text values: the text, or a decimal number as text.
    bool SetText(int32_t key, const char* text);
    bool SetTextInt(int32_t key, int32_t value);

    // The entry of a key, or null.
    const tagCxAgentParam* FindParam(int32_t key) const;
    // The value of a text entry as ANSI; empty when the key is missing or of
    // another type.
    std::string GetText(int32_t key) const;

    // Writes the file to path (a non-empty path replaces the kept one) or to
    // the kept path, created anew and owner-only. What was at the path (a
    // file, a link) is replaced; a link is never followed. False, with
    // nothing at the path changed, when it cannot be created or written.
    bool SaveToFile(const char* path = nullptr);
    // Reads a parameter file into an emptied list (agent side). False, with
    // the list empty, for a missing, truncated or malformed file: every count
    // and length is checked against what remains of the file.
    bool LoadFromFile(const char* path);

    void Clear();
    uint32_t GetCount() const { return m_pList ? m_pList->GetCount() : 0; }
    const tagCxAgentParam* GetAt(uint32_t index) const;
    const char* GetFilePath() const { return m_szFilePath; }

private:
    tagCxAgentParam* Find(int32_t key) const;

    CxList* m_pList;
    char m_szFilePath[260];
};
