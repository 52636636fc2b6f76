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

// The Palm Desktop views (the facade as native) and the Google views (the
// Google connector as native).
inline void ShowPalmDetail(QWidget* owner, qb::core::DataType type, void* record, void* native) {
    ShowDetailOfType<ShowPDAddrDetail, ShowPDDateDetail, ShowPDTaskDetail, ShowPDNoteDetail>(owner, type, record,
                                                                                          native);
}
inline void ShowGoogleDetail(QWidget* owner, qb::core::DataType type, void* record, void* native) {
    ShowDetailOfType<ShowGGAddrDetail, ShowGGDateDetail, ShowGGTaskDetail, ShowGGNoteDetail>(owner, type, record,
                                                                                          native);
}

}  // namespace qb::forms
