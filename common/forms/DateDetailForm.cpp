/*
 * Shows one calendar entry on tabbed pages, with a nested page control for the recurrence
 * patterns. The constructor builds every page once, and the layout argument decides which optional
 * controls exist; those left out are null. Apply writes an entry into the controls and hides the
 * tabs that do not concern it, so the visible pages depend on the data as well as on the layout.
 * Week days are numbered from Sunday = 0 in the constructor, in WeekDay and in the bit mask that
 * Apply reads.
 */
#include "common/forms/DateDetailForm.h"

namespace qb::forms {

using namespace qb::ui;

namespace {
// "Every" <edit> <unit> at the top of a recurrence sub-page.
Edit* EveryRow(TabSheet* page, const char* editName, const char* unit) {
    // Cutting off the three-letter prefix gives the labels their own names: "edtRecurDays" leads
    // to "lblEveryRecurDays" and "lblUnitRecurDays". The name must have at least three characters,
    // or substr throws.
    std::string base = editName;
    auto* every = new Label(page, ("lblEvery" + base.substr(3)).c_str(), "Every");
    every->move(12, 16);
    Edit* edit = ShowEdit(page, editName, 60, 12, 60);
    auto* label = new Label(page, ("lblUnit" + base.substr(3)).c_str(), unit);
    label->move(128, 16);
    return edit;
}
}  // namespace

DateDetailForm::DateDetailForm(QWidget* owner, const char* name, const char* caption, PimPicture picture,
                               const char* text, const DateDetailLayout& layout)
    : DetailForm(owner, name, caption, picture, text, layout.width) {
    const int width = layout.width;
    pDate = MakePages(Client(), "pDate", kDetailTopHeight + 8, layout.pagesHeight);
    tGen = pDate->AddPage("tGen", "General");
    tRecur = pDate->AddPage("tRecur", "Recurrence");
    tNotes = pDate->AddPage("tNotes", "Notes");
    tMisc = pDate->AddPage("tMisc", "Misc Fields");

    // ew is what remains of the form's width for the long edits after the margins and the caption
    // column: 402 at the default width of 540.
    const int lw = 90, ew = width - 16 - 24 - lw - 8;
    edtDesc = LabelledEdit(tGen, "lblDesc", "Description:", "edtDesc", 12, 12, lw, ew);
    edtDate = LabelledEdit(tGen, "lblDate", "Date:", "edtDate", 12, 42, lw, 110);
    edtStartTime = LabelledEdit(tGen, "lblStartTime", "Start time:", "edtStartTime", 12, 72, lw, 110);
    edtEndTime = LabelledEdit(tGen, "lblEndTime", "End time:", "edtEndTime", 240, 72, 80, 110);
    cbAllday = ShowCheckBox(tGen, "cbAllday", "All day event", 12 + lw, 102, 200);
    edtLocation = LabelledEdit(tGen, "lblLocation", "Location:", "edtLocation", 12, 132, lw, ew);
    cbAlarm = ShowCheckBox(tGen, "cbAlarm", "Alarm", 12 + lw, 162, 120);
    cbPrivate = ShowCheckBox(tGen, "cbPrivate", "Private", 12 + lw + 130, 162, 120);
    edtCategory = LabelledEdit(tGen, "lblCategory", "Category:", "edtCategory", 12, 192, lw, 220);

    pRecur = new PageControl(tRecur, "pRecur");
    pRecur->setGeometry(8, 8, m_pageWidth, 150);
    tDaily = pRecur->AddPage("tDaily", "Daily");
    tWeekly = pRecur->AddPage("tWeekly", "Weekly");
    tMonthly = pRecur->AddPage("tMonthly", "Monthly");
    tYearly = pRecur->AddPage("tYearly", "Yearly");
    edtRecurDays = EveryRow(tDaily, "edtRecurDays", "days.");
    edtRecurWeeks = EveryRow(tWeekly, "edtRecurWeeks", "weeks on:");
    static const char* const kDays[7][2] = {{"cbSunday", "Sunday"},     {"cbMonday", "Monday"},
                                            {"cbTuesday", "Tuesday"},   {"cbWednesday", "Wednesday"},
                                            {"cbThursday", "Thursday"}, {"cbFriday", "Friday"},
                                            {"cbSaturday", "Saturday"}};
    CheckBox* days[7];
    // Four boxes to a row: Sunday to Wednesday at y = 48, Thursday to Saturday at y = 76. Friday,
    // i = 5, lands at x = 132. The table's order must match the assignments below.
    for (int i = 0; i < 7; ++i) days[i] = ShowCheckBox(tWeekly, kDays[i][0], kDays[i][1], 12 + (i % 4) * 120, 48 + (i / 4) * 28, 110);
    cbSunday = days[0];
    cbMonday = days[1];
    cbTuesday = days[2];
    cbWednesday = days[3];
    cbThursday = days[4];
    cbFriday = days[5];
    cbSaturday = days[6];
    edtRecurMonths = EveryRow(tMonthly, "edtRecurMonths", "months");
    auto* by = new Label(tMonthly, "lblMonthBy", "By:");
    by->move(12, 52);
    rbtnDay = ShowRadio(tMonthly, "rbtnDay", "Day", 60, 48, 80);
    rbtnDate = ShowRadio(tMonthly, "rbtnDate", "Date", 150, 48, 80);
    edtRecurYears = EveryRow(tYearly, "edtRecurYears", "years");
    // Set to null first, since Apply tests these pointers to learn whether the layout has the
    // radios.
    rbtnYearDate = rbtnYearDay = nullptr;
    if (layout.yearBy) {
        auto* yearBy = new Label(tYearly, "lblYearBy", "By:");
        yearBy->move(12, 52);
        // "Date" comes before "Day" here, the reverse of the monthly page.
        rbtnYearDate = ShowRadio(tYearly, "rbtnYearDate", "Date", 60, 48, 80);
        rbtnYearDay = ShowRadio(tYearly, "rbtnYearDay", "Day", 150, 48, 80);
    }

    // The range group, with a "Start:" row above the end when asked for.
    const int startRow = layout.rangeStart ? 30 : 0;
    gbRange = new GroupBox(tRecur, "gbRange", " Recurrence Range ");
    gbRange->setGeometry(8, 166, width - 40, 92 + startRow);
    edtRecurStart = layout.rangeStart
                        ? LabelledEdit(gbRange, "lblRecurStart", "Start:", "edtRecurStart", 12, 24, 92, 150)
                        : nullptr;
    rbtnNoEnd = ShowRadio(gbRange, "rbtnNoEnd", "No end date", 12, 24 + startRow, 160);
    rbtnEndBy = ShowRadio(gbRange, "rbtnEndBy", "End by", 12, 54 + startRow, 90);
    // x = 104 equals the 12 + 92 used for the "Start:" row, which puts this edit in line with that
    // one.
    edtRecurEnd = ShowEdit(gbRange, "edtRecurEnd", 104, 54 + startRow, layout.rangeStart ? 150 : 110);

    memNotes = PageMemo(tNotes, "memNotes");
    lvMisc = MiscList(tMisc);
    FinishLayout();
}

CheckBox* DateDetailForm::WeekDay(int day) const {
    CheckBox* const days[7] = {cbSunday, cbMonday, cbTuesday, cbWednesday, cbThursday, cbFriday, cbSaturday};
    // An index outside 0 to 6 gives null, so callers with an unchecked day must test the result.
    return day >= 0 && day < 7 ? days[day] : nullptr;
}

void DateDetailForm::Apply(const qb::core::DateDetailData& d) {
    using Recur = qb::core::DateDetailData::Recur;
    using By = qb::core::DateDetailData::By;
    edtDesc->SetText(d.desc.c_str());
    edtDate->SetText(d.date.c_str());
    edtStartTime->SetText(d.startTime.c_str());
    edtEndTime->SetText(d.endTime.c_str());
    cbAllday->SetChecked(d.allDay);
    edtLocation->SetText(d.location.c_str());
    cbAlarm->SetChecked(d.alarm);
    cbPrivate->SetChecked(d.isPrivate);
    edtCategory->SetText(d.category.c_str());
    memNotes->SetText(d.notes.c_str());

    // Runs on each call, so an entry that recurs brings back the tab that an earlier one without
    // recurrence had hidden.
    pDate->SetTabVisible(tRecur, d.recur != Recur::None);
    TabSheet* only = nullptr;
    // Only the edit of the matching pattern is written; the other patterns' pages are hidden
    // further down. None and AsDesigned leave only null, and with it the nested pages as they
    // were.
    switch (d.recur) {
    case Recur::Daily:
        only = tDaily;
        edtRecurDays->SetText(d.interval.c_str());
        break;
    case Recur::Weekly:
        only = tWeekly;
        edtRecurWeeks->SetText(d.interval.c_str());
        // Bit i stands for day i, and every box is set or cleared: 0x2A has bits 1, 3 and 5, which
        // ticks Monday, Wednesday and Friday and clears the rest.
        for (int i = 0; i < 7; ++i) WeekDay(i)->SetChecked((d.weekDays >> i) & 1);
        break;
    case Recur::Monthly:
        only = tMonthly;
        edtRecurMonths->SetText(d.interval.c_str());
        if (d.monthBy == By::Day) rbtnDay->SetChecked(true);
        if (d.monthBy == By::Date) rbtnDate->SetChecked(true);
        break;
    case Recur::Yearly:
        only = tYearly;
        edtRecurYears->SetText(d.interval.c_str());
        // The pointer tests cover layouts without the yearly radios, where the choice is simply
        // not shown.
        if (d.yearBy == By::Date && rbtnYearDate) rbtnYearDate->SetChecked(true);
        if (d.yearBy == By::Day && rbtnYearDay) rbtnYearDay->SetChecked(true);
        break;
    case Recur::None:
    case Recur::AsDesigned:
        break;
    }
    if (only) {
        // Exactly one pattern page stays visible, and it is also made active, because the one
        // active before may just have been hidden.
        for (TabSheet* page : {tDaily, tWeekly, tMonthly, tYearly}) pRecur->SetTabVisible(page, page == only);
        pRecur->SetActivePage(only);
    }
    // Without a range the group keeps its present contents.
    if (d.hasRange) {
        if (d.endBy) rbtnEndBy->SetChecked(true);
        else rbtnNoEnd->SetChecked(true);
        // Blanked when there is no end date, so that the date of an entry shown earlier does not
        // linger beside "No end date".
        edtRecurEnd->SetText(d.endBy ? d.recurEnd.c_str() : "");
        if (edtRecurStart) edtRecurStart->SetText(d.recurStart.c_str());
    }

    // The flag decides about the tab alone; the list is filled either way.
    pDate->SetTabVisible(tMisc, d.miscShown);
    FillRows(lvMisc, d.misc);
    // Index 0 is "General", which Apply never hides.
    pDate->SetActivePageIndex(0);
}

}  // namespace qb::forms
