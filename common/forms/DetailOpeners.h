// The detail view of a record of any data type of one application: the
// opener of the type's view (PimDetail.h) with the record and the side's
// connector object cast to what that opener takes. A side description sets
// its showDetail to one of these.
#pragma once

#include "common/forms/PimDetail.h"
#include "common/forms/core/PairSpec.h"

namespace qb::forms {

namespace detail {

template <class Rec, class Conn>
void Open(void (*show)(QWidget*, Rec*, Conn*), QWidget* owner, void* record, void* native) {
    show(owner, static_cast<Rec*>(record), static_cast<Conn*>(native));
}

}  // namespace detail

// Nothing for a missing record.
template <auto Addr, auto Date, auto Task, auto Note>
void ShowDetailOfType(QWidget* owner, qb::core::DataType type, void* record, void* native) {
    if (!record) return;
    switch (type) {
        case qb::core::kContacts: detail::Open(Addr, owner, record, native); break;
        case qb::core::kCalendar: detail::Open(Date, owner, record, native); break;
        case qb::core::kTasks: detail::Open(Task, owner, record, native); break;
        case qb::core::kNotes: detail::Open(Note, owner, record, native); break;
    }
}

// The Palm Desktop views (the facade as native), the Google views (the
// Google connector as native), the Outlook views (the object-model utility
// of the type as native; null in MAPI mode: the view opens without it) and
// the ACT! views (the ACT! connector of the type as native).
inline void ShowPalmDetail(QWidget* owner, qb::core::DataType type, void* record, void* native) {
    ShowDetailOfType<ShowPDAddrDetail, ShowPDDateDetail, ShowPDTaskDetail, ShowPDNoteDetail>(owner, type, record,
                                                                                          native);
}
inline void ShowGoogleDetail(QWidget* owner, qb::core::DataType type, void* record, void* native) {
    ShowDetailOfType<ShowGGAddrDetail, ShowGGDateDetail, ShowGGTaskDetail, ShowGGNoteDetail>(owner, type, record,
                                                                                          native);
}

inline void ShowOutlookDetail(QWidget* owner, qb::core::DataType type, void* record, void* native) {
    ShowDetailOfType<ShowOLAddrDetail, ShowOLDateDetail, ShowOLTaskDetail, ShowOLNoteDetail>(owner, type, record,
                                                                                          native);
}
// The generic views of a record of either side, whatever its PIM (the
// native object is not needed): the programs whose lists and calendar
// wizard show every record in the same views name it for both sides.
inline void ShowCommonDetail(QWidget* owner, qb::core::DataType type, void* record, void* /*native*/) {
    if (!record) return;
    switch (type) {
        case qb::core::kContacts: ShowAddrDetail(owner, static_cast<tagCommAddrRec*>(record)); break;
        case qb::core::kCalendar: ShowDateDetail(owner, static_cast<tagCommDateRec*>(record)); break;
        case qb::core::kTasks: ShowTodoDetail(owner, static_cast<tagCommTaskRec*>(record)); break;
        case qb::core::kNotes: ShowNoteDetail(owner, static_cast<tagCommNoteRec*>(record)); break;
    }
}
inline void ShowACTDetail(QWidget* owner, qb::core::DataType type, void* record, void* native) {
    ShowDetailOfType<ShowACTAddrDetail, ShowACTDateDetail, ShowACTTaskDetail, ShowACTNoteDetail>(owner, type, record,
                                                                                              native);
}

}  // namespace qb::forms
