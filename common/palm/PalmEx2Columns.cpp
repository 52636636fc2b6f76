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

bool SameText(const void* a, const void* b, size_t offset, size_t size) {
    return std::strncmp(TextAt(a, offset), TextAt(b, offset), size) == 0;
}

const PmEx2Column* ColumnOf(const PmEx2Table& table, int id) {
    if (id < 0 || id >= table.count) return nullptr;
    return &table.columns[id];
}

}  // namespace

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
    case PmEx2Kind::kTimeInt: return IntToTextVariant(IntAt(rec, c->offset), out);
    case PmEx2Kind::kText: {
        std::string text(TextAt(rec, c->offset), strnlen(TextAt(rec, c->offset), c->size));
        return TextToVariant(text.c_str(), out);
    }
    case PmEx2Kind::kLongText: {
        std::string text(TextAt(rec, c->offset), strnlen(TextAt(rec, c->offset), c->size));
        if (!TextToVariant(text.c_str(), out)) return false;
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
        if (value->vt == VT_BSTR) return VariantToText(value, TextAt(rec, c->offset2), c->size2);
        if (!VariantToInt(value, &n)) return false;
        char text[16];
        std::snprintf(text, sizeof text, "%d", n);
        qb::CopyText(TextAt(rec, c->offset2), c->size2, text);
        return true;
    }
    case PmEx2Kind::kTimeInt: {
        int32_t n;
        if (!VariantToInt(value, &n)) return false;
        *IntAt(rec, c->offset) = n;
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
    case PmEx2Kind::kTimeText: return SameText(a, b, c->offset2, c->size2);
    case PmEx2Kind::kNone: return true;
    }
    return true;
}

bool PmEx2IsSame(const PmEx2Table& table, const void* a, const void* b) {
    if (!a || !b) return false;
    if (a == b) return true;
    for (int id = 0; id < table.count; ++id) {
        if (table.columns[id].compared && !PmEx2SameColumn(table, a, b, id)) return false;
    }
    return true;
}

int PmEx2Diff(const PmEx2Table& table, const void* a, const void* b, int* ids) {
    if (!a || !b || !ids) return 0;
    int n = 0;
    for (int i = 0; i < table.changeCount; ++i) {
        int id = table.changeOrder[i];
        if (!PmEx2SameColumn(table, a, b, id)) ids[n++] = id;
    }
    return n;
}
