// The Palm Desktop side of a pair, as every program with a Palm Desktop side
// describes it: its names, source and pie colour, the facades of the four data
// types (made with the settings the binding gives at that moment), the user
// of each data type, the contact field table, how its failed loads and
// refused writes are told, its detail views, and the process-wide set-up of the Palm Desktop
// libraries and users. A program adds the texts of its loads and saves.
#pragma once

#include <cstdint>
#include <functional>

#include "common/forms/DetailOpeners.h"
#include "common/forms/TfmOption.h"
#include "common/forms/core/PairSpec.h"
#include "common/forms/sides/SideSettings.h"

namespace qb::forms {

// userIDs: PDAddrUserID, PDDateUserID, PDTaskUserID, PDNoteUserID.
void DescribePalmSide(qb::core::SideSpec& side, std::function<qb::core::SideSettings()> binding,
                      int32_t* const userIDs[4]);

// The texts of the Palm Desktop side's loads and saves as the programs that
// pair Palm Desktop with an agent-served manager say them, per data type
// (what: "Palm Desktop Contacts", "Palm Desktop Calendar", "Palm Desktop
// Tasks", "Palm Desktop Memos"): "Initializing Palm Desktop Conacts Loader."
// (Calendar, Task, Memo), "Cleaning <what> Loader.", "Loading <what>...",
// "Load Palm Desktop error:", "Save <what> successfully.", "Failed to save
// <what>." (the log line and the message), and what itself. A failed load is
// said by the facade (no text of its own). A program changes the ones it
// says differently afterwards.
void SetPalmSideTexts(qb::core::SideSpec& side);

// The options dialog (or its Palm Desktop file block) tests a chosen Palm
// Desktop file of each data type with the facade's CheckFileType.
void CheckPalmFiles(TfmOptionConfig& config);
void CheckPalmFiles(PalmFileConfig& config);

}  // namespace qb::forms
