// The rules of the field-mapping and custom-label dialogs, without windows.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/forms/core/FieldMapRules.h"

using namespace qb::core;

namespace {

// A table of (id, name) rows.
FieldTable TableOf(std::vector<FieldChoice> rows) {
    auto shared = std::make_shared<std::vector<FieldChoice>>(std::move(rows));
    FieldTable t;
    t.count = [shared] { return static_cast<int>(shared->size()); };
    t.idBySeq = [shared](int seq) { return (*shared)[seq].id; };
    t.nameBySeq = [shared](int seq) { return (*shared)[seq].text; };
    return t;
}

TEST(FieldMapRules, ChoicesStartWithNotSetThenTheRowsInTableOrder) {
    std::vector<FieldChoice> choices = FieldChoices(TableOf({{"Mobile Phone", 20}, {"Birthday", 5}, {"Account", 1}}));
    std::vector<FieldChoice> expected = {{"[Not Set]", 0}, {"Mobile Phone", 20}, {"Birthday", 5}, {"Account", 1}};
    EXPECT_EQ(choices, expected);

    // A side without a connector offers nothing at all; an empty table only
    // "[Not Set]".
    EXPECT_TRUE(FieldChoices(FieldTable{}).empty());
    EXPECT_EQ(FieldChoices(TableOf({})), (std::vector<FieldChoice>{{"[Not Set]", 0}}));
}

TEST(FieldMapRules, AStoredIdSelectsItsRowAndAnUnknownIdSelectsNotSet) {
    std::vector<FieldChoice> choices =
        FieldChoices(TableOf({{"Account", 1}, {"Anniversary", 2}, {"Spouse", 60}, {"Twice", 60}}));
    struct Case {
        int32_t stored;
        int index;
    };
    // An id no row carries (200, -3) opens on "[Not Set]", which stores 0; of
    // two rows with one id the last is selected.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {60, 4}, {200, 0}, {-3, 0}};
    for (const Case& c : cases) {
        int index = FieldChoiceIndex(choices, c.stored);
        EXPECT_EQ(index, c.index) << c.stored;
        EXPECT_EQ(choices[index].id, c.stored == 200 || c.stored == -3 ? 0 : c.stored) << c.stored;
    }
    EXPECT_EQ(FieldChoiceIndex({}, 1), -1);
}

TEST(FieldMapRules, LabelsAreCutTo31CharactersAndAlwaysTerminated) {
    struct Case {
        std::string text;
        bool emptyKeeps;
        std::string stored;
        bool written;
    };
    const std::string forty(40, 'x');
    const Case cases[] = {
        {"Spouse", false, "Spouse", true},
        {forty, false, std::string(31, 'x'), true},
        {std::string(31, 'y'), false, std::string(31, 'y'), true},
        {"", false, "", true},                 // an emptied edit stores an empty label
        {"", true, "Custom 4", false},         // ... or keeps it where labels may not be empty
        {forty, true, std::string(31, 'x'), true},
    };
    for (const Case& c : cases) {
        char slot[32];
        std::memset(slot, '#', sizeof slot);
        std::strcpy(slot, "Custom 4");
        EXPECT_EQ(StoreCustomLabel(c.text, TextSlot(slot), c.emptyKeeps), c.written) << c.text;
        EXPECT_EQ(std::string(slot), c.stored) << c.text;
        EXPECT_NE(std::memchr(slot, '\0', sizeof slot), nullptr);
    }
    // A smaller slot cuts further; no slot stores nothing.
    char small[8] = "";
    EXPECT_TRUE(StoreCustomLabel("Anniversary", TextSlot(small), false));
    EXPECT_STREQ(small, "Anniver");
    EXPECT_FALSE(StoreCustomLabel("x", TextSlot(), false));
}

}  // namespace
