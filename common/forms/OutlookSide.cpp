/*
 * Describes Outlook as one side of a pair by filling a SideSpec with names, texts and callbacks.
 * The callbacks keep their own copies of the functions given and ask objectModel when they run, so
 * the choice between object model and MAPI agents is not fixed while describing. The other
 * functions hand over custom-field ids and labels and install separate wording for failed
 * object-model loads.
 */
#include "common/forms/OutlookSide.h"

#include <string>

#include "common/forms/DetailOpeners.h"
#include "common/forms/core/pim/ContactFieldTables.h"
#include "common/forms/sides/AgentSide.h"
#include "common/forms/sides/PimSides.h"
#include "common/mapi/CxMAPIAddr.h"
#include "common/mapi/CxMAPIDate.h"
#include "common/mapi/CxMAPINote.h"
#include "common/mapi/CxMAPITask.h"
#include "common/outlook/OlAddr.h"

namespace qb::forms {

using namespace qb::core;

namespace {

// Rec and Mgr are deduced from the model function, so a caller names only the agent. The lambda
// copies its captures because it outlives this call, and binding() runs anew for each connector.
template <class Agent, class Rec, class Mgr>
ConnectorFactory<Rec> Factory(DataType t, const std::function<SideSettings()>& binding,
                              const std::function<bool(DataType)>& objectModel,
                              std::unique_ptr<SideConnector<Rec, Mgr>> (*model)(const SideSettings&)) {
    return [=]() -> std::unique_ptr<SideConnector<Rec, Mgr>> {
        if (objectModel(t)) return model(binding());
        return MakeAgentSide<Agent, Rec, Mgr>(binding());
    };
}

}  // namespace

void DescribeOutlookSide(SideSpec& side, std::function<SideSettings()> binding,
                         std::function<bool(DataType)> objectModel) {
    side.code = "OL";
    side.name = "Outlook";
    side.source = kSourceOutlook;
    side.sliceColour = 0x5FF5F0;
    side.makeContacts = Factory<CxMAPIAddrUtil>(kContacts, binding, objectModel, MakeOutlookContacts);
    side.makeCalendar = Factory<CxMAPIDateUtil>(kCalendar, binding, objectModel, MakeOutlookCalendar);
    side.makeTasks = Factory<CxMAPITaskUtil>(kTasks, binding, objectModel, MakeOutlookTasks);
    side.makeNotes = Factory<CxMAPINoteUtil>(kNotes, binding, objectModel, MakeOutlookNotes);
    side.contactFields = OutlookAddrFieldTable;
    side.showDetail = [objectModel](QWidget* owner, DataType t, void* record, void* native) {
        ShowOutlookDetail(owner, t, record, objectModel(t) ? native : nullptr);
    };
    // The usual texts are set first so that the loop below can replace the two about failed loads.
    // For t = 0 the text becomes "Failed to load Outlook/Exchange Contacts data."
    SetUsualSideTexts(side, "Outlook");
    const char* nouns[kDataTypes] = {"Contacts", "Calendar", "Tasks", "Notes"};
    for (int t = 0; t < kDataTypes; ++t) {
        // Loads through the object model or MAPI are named after Exchange.
        const std::string exchange = std::string("Outlook/Exchange ") + nouns[t];
        side.type[t].loadFailText = "Failed to load " + exchange + " data.";
        side.type[t].loadFailLog = "Load " + exchange + " error:";
    }
}

// ids must hold nine entries. All nine slots are written, so a 0 also clears a slot mapped by an
// earlier call.
void MapOutlookCustomFields(const int32_t ids[9]) {
    for (int slot = 0; slot < 9; ++slot) OlAddrUtil::SetMappedCustomID(slot, static_cast<uint32_t>(ids[slot]));
}

void LabelOutlookCustomFields(SideBase* side, const char (*labels)[32]) {
    if (OlAddrUtil* util = OutlookContactsUtil(side))
        for (int slot = 0; slot < 9; ++slot) util->SetMappedCustomLabel(slot, labels[slot]);
}

void SetObjectModelLoadFailTexts(SideSpec& side, std::function<bool(DataType)> objectModel,
                                 const std::array<std::string, kDataTypes>& texts) {
    side.loadFailTexts = [objectModel = std::move(objectModel), texts](DataType t, std::string& text,
                                                                        std::string& log) {
        // Leaving both strings untouched keeps the wording the caller passed in.
        if (texts[t].empty() || !objectModel(t)) return;
        text = texts[t];
        log.clear();
    };
}

}  // namespace qb::forms
