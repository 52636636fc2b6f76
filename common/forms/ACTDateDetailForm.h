// The calendar pages with what an ACT! activity adds: the "Event Type" box
// on the "General" page, which lists "Appointment", "Meeting", "Call" and
// "Todo". ACT! activities have no alarm and no category: those controls are
// hidden.
#pragma once

#include "common/forms/DateDetailForm.h"
#include "common/forms/core/pim/ACTDetail.h"
#include "platform/ui/Controls.h"

namespace qb::forms {

class ACTDateDetailForm : public DateDetailForm {
public:
    explicit ACTDateDetailForm(QWidget* owner);

    // The calendar pages, then the activity type.
    void Apply(const qb::core::ACTDateDetailData& d);

    qb::ui::ComboBox* cbEventType;
};

}  // namespace qb::forms
