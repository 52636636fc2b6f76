// The Lotus Notes side of a pair, as every program with a Notes side
// describes it: its names, source and pie colour, the four Notes agent sides
// (made with the settings the binding gives at that moment: login,
// databases, ID file, agent log), the rule of what is loaded, the Notes
// contact field table, the detail views, and the texts of its loads and
// submits ("Loading Lotus Notes Contacts...", "Submitting changes to Lotus
// Notes Contacts database...", "Error occurred when updating Lotus Notes
// Contacts: %s" ...), which a program changes where its own differ.
//
// A data type whose database is not set up (the program's NotesLoadRule) is
// not loaded and nothing is said then; a pass that would write into it is
// refused with a text that says the database is not set up and where to set
// it up (SideTypeSpec::notSetUp). A data type whose load failed is never
// written into either; its failure is said once, with the database named.
// Another account or database after a dialog (options, wizard) loads the
// Notes side of every active data type again (NotesLoginText).
#pragma once

#include <functional>

#include "common/forms/core/PairSpec.h"
#include "common/forms/sides/LNSides.h"
#include "common/forms/sides/SideSettings.h"

namespace qb::forms {

void DescribeNotesSide(qb::core::SideSpec& side, std::function<qb::core::SideSettings()> binding,
                       const qb::core::NotesLoadRule& rule);

}  // namespace qb::forms
