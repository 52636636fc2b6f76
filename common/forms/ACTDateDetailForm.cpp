/*
 * Adapts the calendar view to ACT! by hiding two inherited controls and adding a box for the
 * activity type. The base constructor must have run first, since the code here works on the
 * controls it made.
 */
#include "common/forms/ACTDateDetailForm.h"

namespace qb::forms {

using namespace qb::ui;

ACTDateDetailForm::ACTDateDetailForm(QWidget* owner)
    : DateDetailForm(owner, "fmACTDateDetail", "ACT! Calendar Record Details", PimPicture::ACT,
                     "View detail information of the ACT! Calendar record.") {
    cbAlarm->hide();
    edtCategory->hide();
    // Found by object name; when there is no such label, nothing happens.
    if (QWidget* label = tGen->findChild<QWidget*>("lblCategory")) label->hide();
    auto* type = new Label(tGen, "lblEventType", "Event Type:");
    type->move(12, 196);
    cbEventType = new ComboBox(tGen, "cbEventType");
    cbEventType->setGeometry(102, 192, 160, 24);
    for (const char* name : {"Appointment", "Meeting", "Call", "Todo"}) cbEventType->AddItem(name);
    // Shown only: the box takes no choice of the user.
    cbEventType->setEnabled(false);
}

void ACTDateDetailForm::Apply(const qb::core::ACTDateDetailData& d) {
    DateDetailForm::Apply(d);
    cbEventType->SetItemIndex(d.eventType >= 0 && d.eventType <= 3 ? d.eventType : 0);
}

}  // namespace qb::forms
