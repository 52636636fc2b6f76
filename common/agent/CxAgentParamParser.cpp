/*
 * Keeps a list of heap-allocated entries found by number and carries it to and from a binary file.
 * Values enter through SetParam, which the text shorthands and LoadFromFile use too, so the type
 * check, the replacement of a known key and the text limit apply to them alike. SaveToFile walks
 * the list in order and takes its text bytes from TextBytes, as GetText does. GetNext is given no
 * position, so the list keeps the cursor itself: a Find or SetParam inside a walk would move it.
 */
#include "common/agent/CxAgentParamParser.h"

#include <string.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "common/misc/CxFile.h"
#include "platform/win/codepage.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"

using namespace qb::agent;

namespace {

bool KnownType(int32_t type) {
    return type == kTypeInt || type == kTypeDouble || type == kTypeText || type == kTypeBool;
}

// Text values may be passwords: their characters are wiped before the
// memory goes back.
void ClearValue(VARIANT* v) {
    // SysStringLen counts UTF-16 units, so 8 units need 16 bytes wiped. The wipe has to come
    // before VariantClear, which frees the string.
    if (v->vt == VT_BSTR && v->bstrVal) explicit_bzero(v->bstrVal, SysStringLen(v->bstrVal) * sizeof(v->bstrVal[0]));
    VariantClear(v);
}

// Drops the old value first, so v must already be a valid VARIANT; a new entry needs VariantInit
// before it comes here.
void StoreValue(VARIANT* v, int32_t type, const void* value) {
    ClearValue(v);
    switch (type) {
    case kTypeInt:
        v->vt = VT_I4;
        v->lVal = *static_cast<const int32_t*>(value);
        break;
    case kTypeDouble:
        v->vt = VT_R8;
        v->dblVal = *static_cast<const double*>(value);
        break;
    case kTypeText: {
        std::u16string text = qb::cp::AnsiToUtf16(static_cast<const char*>(value));
        if (text.size() > kMaxTextValue) text.resize(kMaxTextValue);
        // The allocation can give null. The type is set all the same, and SetParam tells the
        // failure by the null bstrVal.
        v->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        v->vt = VT_BSTR;
        break;
    }
    case kTypeBool:
        v->vt = VT_BOOL;
        // The byte is held as given: a 5 stays 5 in memory and SaveToFile writes it as 1.
        v->boolVal = static_cast<VARIANT_BOOL>(*static_cast<const uint8_t*>(value));
        break;
    default:
        break;
    }
}

// The ANSI bytes written for a text value: at most kMaxTextValue.
std::string TextBytes(const VARIANT& v) {
    if (v.vt != VT_BSTR || !v.bstrVal) return {};
    std::string ansi = qb::cp::Utf16ToAnsi(std::u16string_view(v.bstrVal, SysStringLen(v.bstrVal)));
    size_t nul = ansi.find('\0');
    if (nul != std::string::npos) ansi.resize(nul);
    // In a multi-byte code page one unit can take several bytes, so a text cut to 1023 units may
    // still need cutting here.
    if (ansi.size() > kMaxTextValue) ansi.resize(kMaxTextValue);
    return ansi;
}

void FreeEntry(tagCxAgentParam* e) {
    if (!e) return;
    ClearValue(&e->value);
    delete e;
}

}  // namespace

CxAgentParamParser::CxAgentParamParser(const char* path) : m_pList(new CxList), m_szFilePath{} {
    if (path && *path) qb::CopyText(m_szFilePath, path);
}

CxAgentParamParser::~CxAgentParamParser() {
    Clear();
    delete m_pList;
}

void CxAgentParamParser::Clear() {
    if (!m_pList) return;
    // Entries are freed one by one so that their texts are wiped; the pointers left in the list
    // dangle until RemoveAll drops them.
    for (void* p = m_pList->GetFirst(); p; p = m_pList->GetNext()) FreeEntry(static_cast<tagCxAgentParam*>(p));
    m_pList->RemoveAll(false);
}

tagCxAgentParam* CxAgentParamParser::Find(int32_t key) const {
    if (!m_pList) return nullptr;
    for (void* p = m_pList->GetFirst(); p; p = m_pList->GetNext()) {
        auto* e = static_cast<tagCxAgentParam*>(p);
        if (e->nKey == key) return e;
    }
    return nullptr;
}

const tagCxAgentParam* CxAgentParamParser::FindParam(int32_t key) const { return Find(key); }

const tagCxAgentParam* CxAgentParamParser::GetAt(uint32_t index) const {
    if (!m_pList || index >= m_pList->GetCount()) return nullptr;
    return static_cast<const tagCxAgentParam*>(m_pList->GetAt(index));
}

bool CxAgentParamParser::SetParam(int32_t key, int32_t type, const void* value) {
    if (!value || !m_pList || !KnownType(type)) return false;
    if (tagCxAgentParam* e = Find(key)) {
        // The first SetParam of a key fixes its type until Clear.
        if (e->nType != type) return false;
        StoreValue(&e->value, type, value);
        // The old text is gone by now, so after a failed allocation the entry stays listed with a
        // null string, which GetText returns as empty.
        return type != kTypeText || e->value.bstrVal != nullptr;
    }
    auto* e = new (std::nothrow) tagCxAgentParam{key, type, {}};
    if (!e) return false;
    VariantInit(&e->value);
    StoreValue(&e->value, type, value);
    // The list owns the entry only once Add has succeeded; until then it must be freed here.
    if ((type == kTypeText && !e->value.bstrVal) || !m_pList->Add(e)) {
        FreeEntry(e);
        return false;
    }
    return true;
}

bool CxAgentParamParser::SetText(int32_t key, const char* text) { return SetParam(key, kTypeText, text ? text : ""); }

bool CxAgentParamParser::SetTextInt(int32_t key, int32_t value) {
    // The longest value, -2147483648, takes 11 characters and the NUL.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return SetParam(key, kTypeText, text);
}

std::string CxAgentParamParser::GetText(int32_t key) const {
    const tagCxAgentParam* e = Find(key);
    if (!e || e->nType != kTypeText) return {};
    return TextBytes(e->value);
}

bool CxAgentParamParser::SaveToFile(const char* path) {
    if (path && *path) qb::CopyText(m_szFilePath, path);
    if (!m_szFilePath[0] || !m_pList) return false;
    // The values may hold passwords. They go into a new owner-only file,
    // written through the descriptor it was created with, which then takes
    // the name the agent reads: whatever was at that name before (the file
    // of an earlier run, a planted link) is replaced, never written into.
    CxFile file;
    std::string temp;
    if (!file.OpenNewTempFor(m_szFilePath, &temp)) return false;
    bool ok = file.WriteInt(static_cast<int32_t>(m_pList->GetCount()));
    for (void* p = m_pList->GetFirst(); p && ok; p = m_pList->GetNext()) {
        const auto* e = static_cast<const tagCxAgentParam*>(p);
        ok = file.WriteInt(e->nKey) && file.WriteInt(e->nType);
        if (!ok) break;
        switch (e->nType) {
        case kTypeInt:
            ok = file.WriteInt(e->value.lVal);
            break;
        case kTypeDouble:
            ok = file.WriteDouble(e->value.dblVal);
            break;
        case kTypeText: {
            std::string bytes = TextBytes(e->value);
            ok = file.WriteInt(static_cast<int32_t>(bytes.size())) &&
                 file.WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
            break;
        }
        case kTypeBool:
            ok = file.WriteInt(e->value.boolVal != 0 ? 1 : 0);
            break;
        default:
            break;  // carries no value bytes
        }
    }
    // Flush stands first so that it runs even after a failed write, while ok still carries the
    // earlier failure. Buffered bytes must be out before the file gets its final name.
    ok = file.Flush() && ok;
    file.Close();
    // The rename swaps the name in one step, so a reader finds either the former file or the
    // complete new one. After any failure the temporary file is removed.
    if (ok && std::rename(temp.c_str(), m_szFilePath) == 0) return true;
    qb::fs::RemoveFile(temp);
    return false;
}

bool CxAgentParamParser::LoadFromFile(const char* path) {
    Clear();
    if (!path || !*path || !m_pList) return false;
    CxFile file;
    if (!file.Open(path, "rb")) return false;
    // With 30 bytes left after the count, 2 entries are accepted and 3 refused, before any entry
    // is read.
    int32_t count = 0;
    // An entry holds at least its key, type and a 4-byte value.
    if (!file.ReadInt(&count) || count < 0 || static_cast<uint64_t>(count) > file.Remaining() / 12) return false;
    bool ok = true;
    for (int32_t i = 0; i < count && ok; ++i) {
        int32_t key = 0, type = 0;
        ok = file.ReadInt(&key) && file.ReadInt(&type) && KnownType(type);
        if (!ok) break;
        switch (type) {
        case kTypeInt: {
            int32_t v = 0;
            // A key that comes twice with the same type keeps its later value; with another type
            // SetParam fails, and so does the whole load.
            ok = file.ReadInt(&v) && SetParam(key, type, &v);
            break;
        }
        case kTypeDouble: {
            double v = 0;
            ok = file.ReadDouble(&v) && SetParam(key, type, &v);
            break;
        }
        case kTypeText: {
            int32_t length = 0;
            ok = file.ReadInt(&length) && length >= 0 && static_cast<uint64_t>(length) <= file.Remaining();
            // This leaves the switch only; the loop then ends on its own test of ok.
            if (!ok) break;
            // A text of 1500 bytes keeps 1023 and skips 477, so that the next entry is read from
            // its true start.
            uint32_t keep = static_cast<uint32_t>(length) < kMaxTextValue ? static_cast<uint32_t>(length) : kMaxTextValue;
            char text[kMaxTextValue + 1];
            ok = file.ReadBytes(text, keep) && file.Skip(static_cast<uint32_t>(length) - keep);
            if (!ok) break;
            text[keep] = '\0';
            ok = SetParam(key, type, text);
            break;
        }
        case kTypeBool: {
            int32_t v = 0;
            ok = file.ReadInt(&v);
            uint8_t flag = v != 0 ? 1 : 0;
            ok = ok && SetParam(key, type, &flag);
            break;
        }
        }
    }
    // Whole or not at all: the entries end where the file ends.
    ok = ok && file.Remaining() == 0;
    file.Close();
    if (!ok) Clear();
    return ok;
}
