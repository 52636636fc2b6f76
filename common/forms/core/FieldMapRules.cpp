/*
 * Builds the items of a mapping combo, finds the item a stored field id selects, and copies an
 * edited label into a fixed-size slot; the lookup counts on item 0 being the "[Not Set]" entry.
 */
#include "common/forms/core/FieldMapRules.h"

#include "platform/win/strutil.h"

namespace qb::core {

std::vector<FieldChoice> FieldChoices(const FieldTable& table) {
    std::vector<FieldChoice> choices;
    if (!table) return choices;
    int count = table.count();
    choices.reserve(static_cast<size_t>(count > 0 ? count : 0) + 1);
    choices.push_back({kNotSetText, 0});
    for (int seq = 0; seq < count; ++seq) choices.push_back({table.nameBySeq(seq), table.idBySeq(seq)});
    return choices;
}

int FieldChoiceIndex(const std::vector<FieldChoice>& choices, int32_t id) {
    if (choices.empty()) return -1;
    int selected = 0;
    // Item 0 is the fallback, so the search starts at 1; with id 7 at items 2 and 5, the result is
    // 5.
    for (size_t i = 1; i < choices.size(); ++i) {
        if (choices[i].id == id) selected = static_cast<int>(i);
    }
    return selected;
}

bool StoreCustomLabel(const std::string& text, TextSlot slot, bool emptyKeepsLabel) {
    if (!slot) return false;
    if (text.empty() && emptyKeepsLabel) return false;
    std::string_view cut(text);
    if (cut.size() > kCustomLabelChars) cut = cut.substr(0, kCustomLabelChars);
    qb::CopyText(slot.data, slot.size, cut);
    return true;
}

}  // namespace qb::core
