// The generic contact, calendar, task and note views: the shared forms with
// the record card picture.
#include "common/forms/TfmAddrDetail.h"
#include "common/forms/TfmDateDetail.h"
#include "common/forms/TfmNoteDetail.h"
#include "common/forms/TfmTodoDetail.h"

using qb::forms::DateDetailLayout;
using qb::forms::PimPicture;

namespace {
// The calendar view: the usual width, room for a "Start:" row in the range
// group, no "By:" radios on the yearly page.
DateDetailLayout CommonDateLayout() {
    DateDetailLayout layout;
    layout.pagesHeight = 370;
    layout.yearBy = false;
    layout.rangeStart = true;
    return layout;
}
}  // namespace

TfmAddrDetail::TfmAddrDetail(QWidget* owner)
    : RecordView(owner, "fmAddrDetail", "Contact detail information", PimPicture::Record,
                 "View detail information of the Contact record.") {}

TfmDateDetail::TfmDateDetail(QWidget* owner)
    : RecordView(owner, "fmDateDetail", "Calendar detail information", PimPicture::Record,
                 "View detail information of the Calendar record.", CommonDateLayout()) {}

TfmTodoDetail::TfmTodoDetail(QWidget* owner)
    : RecordView(owner, "fmTodoDetail", "Task detail information", PimPicture::Record,
                 "View detail information of the Task record.") {}

TfmNoteDetail::TfmNoteDetail(QWidget* owner)
    : RecordView(owner, "fmNoteDetail", "Note detail information", PimPicture::Record,
                 "View detail information of the Note record.", 520, 290, true) {}
