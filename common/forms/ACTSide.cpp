/*
 * Fills in a SideSpec so that the shared pair code can load, show and submit ACT! data. Nothing is
 * loaded here: the spec receives functions that call the binding when they run, so a login changed
 * later is used by the next call.
 */
#include "common/forms/ACTSide.h"

#include <string>

#include "common/forms/DetailOpeners.h"
#include "common/forms/sides/ACTSides.h"

namespace qb::forms {

using namespace qb::core;

const char* const kACTLoginMissingText =
    "The ACT! login is incomplete (database or user), so the ACT! data is not loaded. Enter it in Tools > "
    "Options and the ACT! data is loaded again.";

void DescribeACTSide(SideSpec& side, std::function<SideSettings()> binding) {
    side.code = "ACT";
    side.name = "ACT!";
    side.source = kSourceACT;
    side.sliceColour = 0xEDAB9A;
    // Each function holds its own copy of binding and may run long after this call returns, so
    // whatever binding refers to must live as long as the side.
    side.makeContacts = [binding] { return MakeACTContacts(binding()); };
    side.makeCalendar = [binding] { return MakeACTCalendar(binding()); };
    side.makeTasks = [binding] { return MakeACTTasks(binding()); };
    side.makeNotes = [binding] { return MakeACTNotes(binding()); };
    side.contactFields = ACTAddrFieldTable;
    side.showDetail = ShowACTDetail;
    // The data type is ignored: an incomplete login holds back all four alike.
    side.shouldLoad = [binding](DataType) { return ACTLoginComplete(binding()); };
    side.notLoadedOnce = kACTLoginMissingText;
    side.notSetUpLine = "The ACT! login is incomplete, so the ACT! data was not synchronized.";
    side.login = [binding] { return LoginText(binding()); };
    SetUsualSideTexts(side, "ACT!");
    // Builds on st.what, which must be filled by now; "ACT! Contacts" would give "Load ACT!
    // Contacts Error: ".
    for (SideTypeSpec& st : side.type) {
        st.loadFailLog = "Load " + st.what + " Error: ";
        // An ACT! side is loaded again when its login changes.
        st.pass.notLoaded = st.what +
                            " could not be loaded, so nothing is written into it. Load it again (restart the program "
                            "or enter the ACT! login again in Tools > Options) and synchronize once it has loaded.";
    }
}

}  // namespace qb::forms
