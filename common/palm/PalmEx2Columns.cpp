/*
 * Moves single columns between a plain record and VARIANT values, and compares records column by
 * column, guided by a table of kinds and byte offsets. The record type is unknown here, so the
 * offsets and sizes in the table must match the structure behind the pointer. A column id is an
 * index into that table, and ColumnOf turns a bad one into null for the callers to handle. The
 * sameness test and the difference list share one column comparison but choose their columns
 * differently. The value hash stands apart and works on a VARIANT alone.
 */
#include "common/palm/PalmEx2Columns.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/palm/PalmMDBAccessor.h"
#include "platform/win/strutil.h"

namespace {

int32_t* IntAt(void* rec, size_t offset) { return reinterpret_cast<int32_t*>(static_cast<char*>(rec) + offset); }
int32_t IntAt(const void* rec, size_t offset) {
    int32_t v;
    std::memcpy(&v, static_cast<const char*>(rec) + offset, sizeof v);
    return v;
}
uint8_t* ByteAt(void* rec, size_t offset) { return reinterpret_cast<uint8_t*>(static_cast<char*>(rec) + offset); }
uint8_t ByteAt(const void* rec, size_t offset) { return *(static_cast<const uint8_t*>(rec) + offset); }
char* TextAt(void* rec, size_t offset) { return static_cast<char*>(rec) + offset; }
const char* TextAt(const void* rec, size_t offset) { return static_cast<const char*>(rec) + offset; }

// The comparison ends at the first terminator, so bytes left behind it do not count, and it reads
// at most size bytes when there is none.
bool SameText(const void* a, const void* b, size_t offset, size_t size) {
    return std::strncmp(TextAt(a, offset), TextAt(b, offset), size) == 0;
}

const PmEx2Column* ColumnOf(const PmEx2Table& table, int id) {
    if (id < 0 || id >= table.count) return nullptr;
    return &table.columns[id];
}

}  // namespace

// Mixes byte by byte with an exclusive or and a multiplication, whose overflow wraps as unsigned
// arithmetic does. The type goes in before the value, so a text and a number with the same bytes
// take different paths.
uint64_t PmEx2ValueHash(const VARIANT& value) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    VARTYPE type = value.vt;
    // An empty text and NULL read alike; so do the integer widths.
    if (type == VT_BSTR && (!value.bstrVal || SysStringLen(value.bstrVal) == 0)) type = VT_NULL;
    if (type == VT_EMPTY) type = VT_NULL;
    switch (type) {
    case VT_BSTR:
        mix(&type, sizeof type);
        mix(value.bstrVal, SysStringLen(value.bstrVal) * sizeof(OLECHAR));
        break;
    case VT_I2: case VT_I4: case VT_UI1: case VT_BOOL: case VT_I8: {
        // Widening to 64 bits under one type code makes a 16-bit 5 and a 32-bit 5 hash alike.
        // VT_BOOL stores true as -1; it is turned into 1 to agree with a byte flag of 1.
        int64_t n = type == VT_I2 ? value.iVal : type == VT_I4 ? value.lVal : type == VT_UI1 ? value.bVal
                  : type == VT_BOOL ? (value.boolVal != 0 ? 1 : 0) : value.llVal;
        const VARTYPE kind = VT_I8;
        mix(&kind, sizeof kind);
        mix(&n, sizeof n);
        break;
    }
    case VT_R8: case VT_DATE:
        mix(&type, sizeof type);
        // VT_DATE keeps its value as a double in the same union, so dblVal reads both.
        mix(&value.dblVal, sizeof value.dblVal);
        break;
    default:
        // NULL values end here, as do types without a case of their own; those hash by type alone,
        // whatever they hold.
        mix(&type, sizeof type);
        break;
    }
    return h;
}

const char* PmEx2ColumnName(const PmEx2Table& table, int id) {
    const PmEx2Column* c = ColumnOf(table, id);
    return c ? c->name : "";
}

bool PmEx2RecToVariant(const PmEx2Table& table, const void* rec, int id, VARIANT* out) {
    const PmEx2Column* c = ColumnOf(table, id);
    if (!c || !rec || !out) return false;
    switch (c->kind) {
    case PmEx2Kind::kInt: IntToVariant(IntAt(rec, c->offset), out); return true;
    case PmEx2Kind::kFlag: BoolToVariant(ByteAt(rec, c->offset), out); return true;
    case PmEx2Kind::kCategory:
    case PmEx2Kind::kTimeText:
    // These three kinds hold an integer in the record but go out as text. For kTimeText the value
    // comes from the integer field; the text field is not read.
    case PmEx2Kind::kTimeInt: return IntToTextVariant(IntAt(rec, c->offset), out);
    case PmEx2Kind::kText: {
        // strnlen keeps the read inside the field even if it is full, and the string adds the
        // terminator that c_str() needs.
        std::string text(TextAt(rec, c->offset), strnlen(TextAt(rec, c->offset), c->size));
        return TextToVariant(text.c_str(), out);
    }
    case PmEx2Kind::kLongText: {
        std::string text(TextAt(rec, c->offset), strnlen(TextAt(rec, c->offset), c->size));
        if (!TextToVariant(text.c_str(), out)) return false;
        // A long text must leave with a real string, so a null one is replaced by a string of
        // length zero. If that allocation fails, the output is reset to empty before false is
        // returned.
        if (!out->bstrVal) {
            out->bstrVal = SysAllocStringLen(nullptr, 0);
            if (!out->bstrVal) {
                VariantInit(out);
                return false;
            }
        }
        return true;
    }
    case PmEx2Kind::kNone: return TextToVariant("", out);
    }
    return false;
}

bool PmEx2VariantToRec(const PmEx2Table& table, void* rec, int id, const VARIANT* value) {
    const PmEx2Column* c = ColumnOf(table, id);
    if (!c || !rec || !value) return false;
    switch (c->kind) {
    case PmEx2Kind::kInt: return VariantToInt(value, IntAt(rec, c->offset));
    case PmEx2Kind::kFlag: return VariantToBool(value, ByteAt(rec, c->offset));
    case PmEx2Kind::kCategory: return VariantToInt(value, IntAt(rec, c->offset));
    case PmEx2Kind::kText:
    case PmEx2Kind::kLongText: return VariantToText(value, TextAt(rec, c->offset), c->size);
    case PmEx2Kind::kTimeText: {
        int32_t n;
        // Only the text field is filled here, from a text as it stands or from a number in
        // decimal. The integer field keeps its old value until the record's own parsing step sets
        // it, for the calendar ParseDateRepeatRule.
        if (value->vt == VT_BSTR) return VariantToText(value, TextAt(rec, c->offset2), c->size2);
        if (!VariantToInt(value, &n)) return false;
        // The longest value, -2147483648, takes 11 characters and a terminator.
        char text[16];
        std::snprintf(text, sizeof text, "%d", n);
        qb::CopyText(TextAt(rec, c->offset2), c->size2, text);
        return true;
    }
    case PmEx2Kind::kTimeInt: {
        int32_t n;
        if (!VariantToInt(value, &n)) return false;
        *IntAt(rec, c->offset) = n;
        // The text copy is optional for this kind; a size of 0 means the record has none.
        if (c->size2) {
            char text[16];
            std::snprintf(text, sizeof text, "%d", n);
            qb::CopyText(TextAt(rec, c->offset2), c->size2, text);
        }
        return true;
    }
    case PmEx2Kind::kNone: return true;
    }
    return false;
}

// Neither record is tested for null here, so callers must do that first. An id outside the table
// counts as equal.
bool PmEx2SameColumn(const PmEx2Table& table, const void* a, const void* b, int id) {
    const PmEx2Column* c = ColumnOf(table, id);
    if (!c) return true;
    switch (c->kind) {
    case PmEx2Kind::kInt:
    case PmEx2Kind::kCategory:
    case PmEx2Kind::kTimeInt: return IntAt(a, c->offset) == IntAt(b, c->offset);
    case PmEx2Kind::kFlag: return ByteAt(a, c->offset) == ByteAt(b, c->offset);
    case PmEx2Kind::kText:
    case PmEx2Kind::kLongText: return SameText(a, b, c->offset, c->size);
    // The texts decide, not the integers: a new start time goes unnoticed until its text is
    // rebuilt.
    case PmEx2Kind::kTimeText: return SameText(a, b, c->offset2, c->size2);
    case PmEx2Kind::kNone: return true;
    }
    return true;
}

bool PmEx2IsSame(const PmEx2Table& table, const void* a, const void* b) {
    // Two null pointers are not the same record either, because this test comes before the one for
    // identity.
    if (!a || !b) return false;
    if (a == b) return true;
    for (int id = 0; id < table.count; ++id) {
        if (table.columns[id].compared && !PmEx2SameColumn(table, a, b, id)) return false;
    }
    return true;
}

// Writes the ids in the sequence of changeOrder, without regard to the compared flag, so ids needs
// room for changeCount entries. A null argument gives 0, just as equal records do.
int PmEx2Diff(const PmEx2Table& table, const void* a, const void* b, int* ids) {
    if (!a || !b || !ids) return 0;
    int n = 0;
    for (int i = 0; i < table.changeCount; ++i) {
        int id = table.changeOrder[i];
        if (!PmEx2SameColumn(table, a, b, id)) ids[n++] = id;
    }
    return n;
}
