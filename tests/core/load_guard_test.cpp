// Passes never write into a side whose last load failed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/forms/core/SyncEngine.h"

namespace {

using namespace qb::core;

// A SyncUi that keeps the message texts in the order shown; conflict questions get a default
// answer and the progress calls do nothing.
class MessageUi : public SyncUi {
public:
    void Message(const std::string& text, const std::string&, MsgIcon) override { messages.push_back(text); }
    void ShowProgress(bool) override {}
    void SetProgress(int) override {}
    void SetBusy(bool) override {}
    ConflictAnswer AskConflict(const tagCommAddrRec*, const tagCommAddrRec*) override { return {}; }
    ConflictAnswer AskConflict(const tagCommDateRec*, const tagCommDateRec*) override { return {}; }
    ConflictAnswer AskConflict(const tagCommTaskRec*, const tagCommTaskRec*) override { return {}; }
    ConflictAnswer AskConflict(const tagCommNoteRec*, const tagCommNoteRec*) override { return {}; }
    std::vector<std::string> messages;
};

// Mode 1 writes into side 1, mode 2 into side 0 and mode 3 into both, so a failed load of a side
// that is just read does not stop the pass: mode 1 runs with loaded {false, true}. When both
// targets failed, the first side alone is reported.
TEST(LoadGuard, AModeIsRefusedOnlyWhenASideItWritesIntoFailedToLoad) {
    struct Case {
        int mode;
        bool loaded[2];
        bool runs;
        const char* said;
    };
    const Case cases[] = {
        {1, {true, true}, true, ""},          {1, {false, true}, true, ""},
        {1, {true, false}, false, "second"},  {2, {true, false}, true, ""},
        {2, {false, true}, false, "first"},   {3, {true, true}, true, ""},
        {3, {false, true}, false, "first"},   {3, {true, false}, false, "second"},
        {3, {false, false}, false, "first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // No adapters are set; the check works from the loaded flags and the texts.
        PassSides<tagCommTaskRec, CommTaskMgr> sides;
        sides.loaded[0] = c.loaded[0];
        sides.loaded[1] = c.loaded[1];
        sides.texts[0].notLoaded = "first";
        sides.texts[1].notLoaded = "second";
        MessageUi ui;
        EXPECT_EQ(TargetsLoaded(c.mode, sides, &ui), c.runs);
        if (c.runs) {
            EXPECT_TRUE(ui.messages.empty());
        } else {
            // Comparing the whole list also requires that exactly one message was shown.
            EXPECT_EQ(ui.messages, std::vector<std::string>{c.said});
        }
    }
}

}  // namespace
