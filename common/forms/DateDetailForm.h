// The form the calendar detail views (Palm Desktop, Outlook, Google) are made of:
// the top panel and the pages "General", "Recurrence", "Notes" and "Misc
// Fields" with their controls, all display-only and empty as designed, and
// Apply, which puts a calendar view's contents into them.
#pragma once

#include "common/forms/DetailForm.h"
#include "common/forms/core/pim/DetailData.h"
#include "platform/ui/PageControl.h"

namespace qb::forms {

// Where the calendar views differ: their size, the yearly page's "By:"
// radios and a "Start:" edit in the range group.
struct DateDetailLayout {
    int width = 540;
    int pagesHeight = 330;
    bool yearBy = true;
    bool rangeStart = false;
};

class DateDetailForm : public DetailForm {
public:
    DateDetailForm(QWidget* owner, const char* name, const char* caption, PimPicture picture, const char* text,
                   const DateDetailLayout& layout = {});

    // Fills every control from d and makes the first page active.
    void Apply(const qb::core::DateDetailData& d);
    qb::ui::PageControl* pDate;
    qb::ui::TabSheet* tGen;
    qb::ui::TabSheet* tRecur;
    qb::ui::TabSheet* tNotes;
    qb::ui::TabSheet* tMisc;
    // General
    qb::ui::Edit* edtDesc;
    qb::ui::Edit* edtDate;
    qb::ui::Edit* edtStartTime;
    qb::ui::Edit* edtEndTime;
    qb::ui::CheckBox* cbAllday;
    qb::ui::Edit* edtLocation;
    qb::ui::CheckBox* cbAlarm;
    qb::ui::CheckBox* cbPrivate;
    qb::ui::Edit* edtCategory;
    // Recurrence
    qb::ui::PageControl* pRecur;
    qb::ui::TabSheet* tDaily;
    qb::ui::TabSheet* tWeekly;
    qb::ui::TabSheet* tMonthly;
    qb::ui::TabSheet* tYearly;
    qb::ui::Edit* edtRecurDays;
    qb::ui::Edit* edtRecurWeeks;
    qb::ui::CheckBox* cbSunday;
    qb::ui::CheckBox* cbMonday;
    qb::ui::CheckBox* cbTuesday;
    qb::ui::CheckBox* cbWednesday;
    qb::ui::CheckBox* cbThursday;
    qb::ui::CheckBox* cbFriday;
    qb::ui::CheckBox* cbSaturday;
    qb::ui::Edit* edtRecurMonths;
    qb::ui::RadioButton* rbtnDay;
    qb::ui::RadioButton* rbtnDate;
    qb::ui::Edit* edtRecurYears;
    qb::ui::RadioButton* rbtnYearDate;  // null without the "By:" radios
    qb::ui::RadioButton* rbtnYearDay;
    qb::ui::GroupBox* gbRange;
    qb::ui::Edit* edtRecurStart;  // null without the "Start:" edit
    qb::ui::RadioButton* rbtnNoEnd;
    qb::ui::RadioButton* rbtnEndBy;
    qb::ui::Edit* edtRecurEnd;
    // Notes, Misc Fields
    qb::ui::Memo* memNotes;
    qb::ui::ListView* lvMisc;

    // The week-day boxes, Sunday first.
    qb::ui::CheckBox* WeekDay(int day) const;
};

}  // namespace qb::forms
