/*
 * Describes Palm Desktop to the sync programs by filling a side's specification with values and
 * callbacks. The facade makers hold the binding and call it when they run, so a settings change
 * reaches the next facade made. The texts are filled by a separate call, and the file checks go to
 * the option dialogs.
 */
#include "common/forms/PalmSide.h"

#include <string>

#include "common/forms/PalmUsers.h"
#include "common/forms/core/pim/ContactFieldTables.h"
#include "common/forms/sides/PimSides.h"
#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmDateInfo.h"
#include "common/palm/PalmMemoInfo.h"
#include "common/palm/PalmTodoInfo.h"

namespace qb::forms {

using namespace qb::core;

void DescribePalmSide(SideSpec& side, std::function<SideSettings()> binding, int32_t* const userIDs[4]) {
    side.code = "PD";
    side.name = "Palm Desktop";
    side.source = kSourcePalm;
    side.sliceColour = 0xEDAB9A;
    side.makeContacts = [binding] { return MakePalmContacts(binding()); };
    side.makeCalendar = [binding] { return MakePalmCalendar(binding()); };
    side.makeTasks = [binding] { return MakePalmTasks(binding()); };
    side.makeNotes = [binding] { return MakePalmNotes(binding()); };
    // Stores the pointers, not the numbers, so the variables behind them have to outlive the side.
    for (int t = 0; t < kDataTypes; ++t) side.userID[t] = userIDs[t];
    side.contactFields = PalmAddrFieldTable;
    // A failed load of a chosen store (a file, or a user's store) is said at
    // once with the store and the reason; without any user the user list
    // has said so already. A refusal to write into it says the same.
    side.loadErrorFormat = "%s";
    side.reportLoadError = [binding](DataType t) {
        // A chosen file always gets its error reported. Without one, the error is reported only if
        // users exist: no file and an empty user list give false.
        const uint8_t* byFile = binding().useFile[t];
        return (byFile && *byFile != 0) || HavePalmUsers();
    };
    side.explainRefusal = true;
    side.showDetail = ShowPalmDetail;
    side.prepare = PreparePalmDesktop;
    side.prepareFailText = "Error occurred when initializing Palm Desktop utilities.";
    side.release = FreePalmUtilities;
}

void SetPalmSideTexts(SideSpec& side) {
    const char* init[kDataTypes] = {"Conacts", "Calendar", "Task", "Memo"};
    const char* nouns[kDataTypes] = {"Contacts", "Calendar", "Tasks", "Memos"};
    for (int t = 0; t < kDataTypes; ++t) {
        SideTypeSpec& st = side.type[t];
        // For t = 2 this is "Palm Desktop Tasks", giving "Loading Palm Desktop Tasks..."; initLog
        // uses the other word list and says "Palm Desktop Task Loader."
        const std::string what = std::string("Palm Desktop ") + nouns[t];
        st.initLog = std::string("Initializing Palm Desktop ") + init[t] + " Loader.";
        st.freeLog = "Cleaning " + what + " Loader.";
        st.loadMessage = "Loading " + what + "...";
        st.loadFailLog = "Load Palm Desktop error:";
        st.what = what;
        st.pass.saveOkLog = "Save " + what + " successfully.";
        st.pass.saveFailLog = st.pass.saveFailMessage = "Failed to save " + what + ".";
    }
}

namespace {

// Keeps the low byte only: 0x102 becomes 2 and -1 becomes 255.
uint8_t FileType(int32_t type) { return static_cast<uint8_t>(type & 0xFF); }

// The slots follow the data type order used above: contacts, calendar, tasks, memos.
void SetFileChecks(std::function<uint8_t(const char*)> (&check)[4]) {
    check[0] = [](const char* p) { return FileType(PmAddrInfo::CheckFileType(p)); };
    check[1] = [](const char* p) { return FileType(PmDateInfo::CheckFileType(p)); };
    check[2] = [](const char* p) { return FileType(PmTodoInfo::CheckFileType(p)); };
    check[3] = [](const char* p) { return FileType(PmMemoInfo::CheckFileType(p)); };
}

}  // namespace

// The two configurations are separate types, so each overload passes its own array to the shared
// helper.
void CheckPalmFiles(TfmOptionConfig& config) { SetFileChecks(config.checkFileType); }
void CheckPalmFiles(PalmFileConfig& config) { SetFileChecks(config.checkFileType); }

}  // namespace qb::forms
