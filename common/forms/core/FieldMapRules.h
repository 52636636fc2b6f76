// The rules of the contact field-mapping and custom-label dialogs that need
// no window: the list a mapping combo offers for one side's contact field
// table, which item a stored field id selects, and how an edited custom label
// is stored. The dialogs of common/forms call these; tests check them without
// widgets.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/forms/core/DialogRules.h"

namespace qb::core {

// One side's contact field table as a mapping combo lists it: rows 0 to
// count() - 1 in table order, each with its field id and its name. A program
// hands an empty table for a side whose contacts connector the main window
// does not have; its combos then stay unfilled.
struct FieldTable {
    std::function<int()> count;
    std::function<int32_t(int seq)> idBySeq;
    std::function<std::string(int seq)> nameBySeq;

    explicit operator bool() const { return count && idBySeq && nameBySeq; }
};

// One item of a mapping combo: its text and the field id it stands for.
struct FieldChoice {
    std::string text;
    int32_t id = 0;
    bool operator==(const FieldChoice&) const = default;
};

inline constexpr const char* kNotSetText = "[Not Set]";

// "[Not Set]" (id 0), then one item per row of the table in table order.
// Empty for an empty table (nothing is offered, not even "[Not Set]").
std::vector<FieldChoice> FieldChoices(const FieldTable& table);

// The item a stored id selects: the last item carrying it, else "[Not Set]"
// (0). -1 for an empty list.
int FieldChoiceIndex(const std::vector<FieldChoice>& choices, int32_t id);

// A custom label keeps at most this many characters (a 32-byte slot).
inline constexpr size_t kCustomLabelChars = 31;

// Stores an edited custom label into its slot: the text cut to its first 31
// characters (and to the slot), always terminated. An empty text stores an
// empty label, or keeps the stored one when emptyKeepsLabel is set (the rule
// of the programs whose labels may not be empty). Returns whether the slot
// was written.
bool StoreCustomLabel(const std::string& text, TextSlot slot, bool emptyKeepsLabel);

}  // namespace qb::core
