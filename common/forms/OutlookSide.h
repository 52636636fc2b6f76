// The Outlook side of a pair, as every program with an Outlook side
// describes it, on either side of the pair: its names, source and pie
// colour, the connector of each data type (the object-model utilities or the
// MAPI agents, as the program's OLMode says for that type, decided when the
// connector is made), the Outlook contact field table, its detail views
// (object model only: the MAPI agents have no utility to show), and the
// texts of its loads and submits ("Loading Outlook Contacts...", "Error
// occurred when updating Outlook Contacts: %s" ...), which a program changes
// where its own differ.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "common/forms/core/PairSpec.h"
#include "common/forms/sides/SideSettings.h"

namespace qb::forms {

// objectModel(type): the data type goes through the object model (else the
// MAPI agents).
void DescribeOutlookSide(qb::core::SideSpec& side, std::function<qb::core::SideSettings()> binding,
                         std::function<bool(qb::core::DataType)> objectModel);

// The custom-field mapping of the Outlook contact conversion (process-wide):
// the Outlook field id that fills each of the nine custom slots (0: none).
void MapOutlookCustomFields(const int32_t ids[9]);
// The labels of the nine Outlook user-defined fields, handed to the side's
// object-model contacts utility; nothing for a side without one (the MAPI
// agents keep no labels).
void LabelOutlookCustomFields(qb::core::SideBase* side, const char (*labels)[32]);

// How a failed load through the object model is said, by data type, where a
// program says it otherwise than a failed load through the MAPI agents
// (loadFailText after loadFailLog): the text is shown and logged at level 0
// as it stands. An empty text keeps the MAPI agents' wording.
void SetObjectModelLoadFailTexts(qb::core::SideSpec& side, std::function<bool(qb::core::DataType)> objectModel,
                                 const std::array<std::string, qb::core::kDataTypes>& texts);

}  // namespace qb::forms
