// The column maps of the Palm Desktop 6 "Main" tables: for each column its
// name, how its value is written and read, the record field(s) it maps to,
// and whether the equality test compares it. The per-type functions
// (GetAddrEx2ColumnName, AddrEx2RecToVariant, IsSameAddrEx2Rec, ... ) are
// thin wrappers over the generic ones below.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/com/variant.h"

enum class PmEx2Kind : uint8_t {
    kInt,       // int32: VT_I4 both ways
    kFlag,      // one byte: VT_BOOL 1/0 written, read from VT_BOOL
    kCategory,  // int32 written as decimal text, read as integer or text
    kText,      // char[size]: VT_BSTR (empty gives a null BSTR)
    kLongText,  // char[size]: VT_BSTR (empty gives an empty, non-null BSTR)
    kTimeText,  // int32 at offset written as decimal text; read as text into
                // the char[size2] at offset2 (integers as their decimal text)
    kTimeInt,   // int32 at offset written as decimal text; read as integer
                // (or text), and its decimal text into the char[size2] at
                // offset2 when there is one
    kNone,      // no field: written as an empty text, nothing kept when read
};

struct PmEx2Column {
    const char* name;
    PmEx2Kind kind;
    size_t offset;   // the field written (and read, except for kTimeText)
    size_t size;     // text capacity
    size_t offset2;  // the text field of kTimeText / kTimeInt (0: none)
    size_t size2;
    bool compared;   // seen by the equality test
};

struct PmEx2Table {
    const PmEx2Column* columns;
    int count;
    // The ids the change list may hold, in the order it lists them.
    const int* changeOrder;
    int changeCount;
};

// What a row value is, as a number: equal values give equal numbers, and a
// value that changed gives another (a 64-bit hash of its type and content).
uint64_t PmEx2ValueHash(const VARIANT& value);

// The column name of an id; "" outside the table.
const char* PmEx2ColumnName(const PmEx2Table& table, int id);
// The row value of a column of a record. False outside the table or when the
// value cannot be allocated.
bool PmEx2RecToVariant(const PmEx2Table& table, const void* rec, int id, VARIANT* out);
// Stores a row value into a record. False outside the table or when the
// value's type does not fit (the field is then unchanged). A VT_EMPTY value
// (NULL in the table) leaves the field unchanged too.
bool PmEx2VariantToRec(const PmEx2Table& table, void* rec, int id, const VARIANT* value);
// True when every compared column's field is equal.
bool PmEx2IsSame(const PmEx2Table& table, const void* a, const void* b);
// The ids of the change-list columns whose fields differ, in change-list
// order; returns their number (ids must hold table.changeCount entries).
int PmEx2Diff(const PmEx2Table& table, const void* a, const void* b, int* ids);
// True when the fields of one column are equal.
bool PmEx2SameColumn(const PmEx2Table& table, const void* a, const void* b, int id);
