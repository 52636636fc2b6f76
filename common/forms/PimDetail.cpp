/*
 * Opens a modal detail view for one record through three small templates, which differ only in how
 * the view receives its connector: SetInfo, SetUtil or none at all. Each public function picks the
 * view class and passes its pointers on unchanged. The calls return after the view has closed and
 * been destroyed, so record and connector are needed only for the length of the call.
 */
#include "common/forms/PimDetail.h"

#include "common/forms/TfmACTAddrDetail.h"
#include "common/forms/TfmAddrDetail.h"
#include "common/forms/TfmDateDetail.h"
#include "common/forms/TfmNoteDetail.h"
#include "common/forms/TfmTodoDetail.h"
#include "common/forms/TfmACTDateDetail.h"
#include "common/forms/TfmACTNoteDetail.h"
#include "common/forms/TfmACTTaskDetail.h"
#include "common/forms/TfmGGAddrDetail.h"
#include "common/forms/TfmGGDateDetail.h"
#include "common/forms/TfmGGNoteDetail.h"
#include "common/forms/TfmGGTaskDetail.h"
#include "common/forms/TfmLNAddrDetail.h"
#include "common/forms/TfmLNDateDetail.h"
#include "common/forms/TfmLNNoteDetail.h"
#include "common/forms/TfmLNTaskDetail.h"
#include "common/forms/TfmOLAddrDetail.h"
#include "common/forms/TfmOLDateDetail.h"
#include "common/forms/TfmOLNoteDetail.h"
#include "common/forms/TfmOLTaskDetail.h"
#include "common/forms/TfmPDAddrDetail.h"
#include "common/forms/TfmPDDateDetail.h"
#include "common/forms/TfmPDNoteDetail.h"
#include "common/forms/TfmPDTaskDetail.h"

namespace {

// View is named by the caller, while Rec and Conn are deduced from the arguments. A view that
// lacks SetInfo, or whose setters don't accept these pointer types, fails to compile.
template <class View, class Rec, class Conn>
void ShowPalmView(QWidget* owner, Rec* rec, Conn* info) {
    auto* view = new View(owner);
    // The connector goes in before the record, and both before ShowModal, so the view has its
    // contents when it appears. The other templates keep the same order.
    view->SetInfo(info);
    view->SetRecord(rec);
    view->ShowModal();
    // The view belongs to this call: ShowModal has returned, and nothing else here keeps the
    // pointer.
    delete view;
}

// The Outlook and Google views.
template <class View, class Rec, class Conn>
void ShowUtilView(QWidget* owner, Rec* rec, Conn* util) {
    // Same life cycle as the Palm template, kept apart because these views take their connector
    // through SetUtil. The ACT! and Lotus Notes views go through here as well.
    auto* view = new View(owner);
    view->SetUtil(util);
    view->SetRecord(rec);
    view->ShowModal();
    delete view;
}

// The generic views.
template <class View, class Rec>
void ShowCommonView(QWidget* owner, Rec* rec) {
    // There is no connector parameter, so these views have the common record as their only source.
    auto* view = new View(owner);
    view->SetRecord(rec);
    view->ShowModal();
    delete view;
}

}  // namespace

void ShowAddrDetail(QWidget* owner, tagCommAddrRec* rec) { ShowCommonView<TfmAddrDetail>(owner, rec); }
void ShowDateDetail(QWidget* owner, tagCommDateRec* rec) { ShowCommonView<TfmDateDetail>(owner, rec); }
void ShowTodoDetail(QWidget* owner, tagCommTaskRec* rec) { ShowCommonView<TfmTodoDetail>(owner, rec); }
void ShowNoteDetail(QWidget* owner, tagCommNoteRec* rec) { ShowCommonView<TfmNoteDetail>(owner, rec); }

// The Palm openers pass a PmAddrInfo or its counterpart for the data type, which is why they use
// the SetInfo template.
void ShowPDAddrDetail(QWidget* owner, tagCommAddrRec* rec, PmAddrInfo* info) {
    ShowPalmView<TfmPDAddrDetail>(owner, rec, info);
}
void ShowPDDateDetail(QWidget* owner, tagCommDateRec* rec, PmDateInfo* info) {
    ShowPalmView<TfmPDDateDetail>(owner, rec, info);
}
void ShowPDTaskDetail(QWidget* owner, tagCommTaskRec* rec, PmTodoInfo* info) {
    ShowPalmView<TfmPDTaskDetail>(owner, rec, info);
}
void ShowPDNoteDetail(QWidget* owner, tagCommNoteRec* rec, PmMemoInfo* info) {
    ShowPalmView<TfmPDNoteDetail>(owner, rec, info);
}

// A null utility is an accepted argument: the template never dereferences it and hands it to
// SetUtil as it is.
void ShowOLAddrDetail(QWidget* owner, tagCommAddrRec* rec, OlAddrUtil* util) {
    ShowUtilView<TfmOLAddrDetail>(owner, rec, util);
}
void ShowOLDateDetail(QWidget* owner, tagCommDateRec* rec, OlDateUtil* util) {
    ShowUtilView<TfmOLDateDetail>(owner, rec, util);
}
void ShowOLTaskDetail(QWidget* owner, tagCommTaskRec* rec, OlTaskUtil* util) {
    ShowUtilView<TfmOLTaskDetail>(owner, rec, util);
}
void ShowOLNoteDetail(QWidget* owner, tagCommNoteRec* rec, OlNoteUtil* util) {
    ShowUtilView<TfmOLNoteDetail>(owner, rec, util);
}

// These wrappers only move the utility pointer along, so the forward declarations in the header
// are enough for them.
void ShowGGAddrDetail(QWidget* owner, tagCommAddrRec* rec, CxGAddrUtil* util) {
    ShowUtilView<TfmGGAddrDetail>(owner, rec, util);
}
void ShowGGDateDetail(QWidget* owner, tagCommDateRec* rec, CxGDateUtil* util) {
    ShowUtilView<TfmGGDateDetail>(owner, rec, util);
}
void ShowGGTaskDetail(QWidget* owner, tagCommTaskRec* rec, CxGTaskUtil* util) {
    ShowUtilView<TfmGGTaskDetail>(owner, rec, util);
}
void ShowGGNoteDetail(QWidget* owner, tagCommNoteRec* rec, CxGNoteUtil* util) {
    ShowUtilView<TfmGGNoteDetail>(owner, rec, util);
}
void ShowACTAddrDetail(QWidget* owner, tagCommAddrRec* rec, CxACTAddrUtil* util) {
    ShowUtilView<TfmACTAddrDetail>(owner, rec, util);
}
void ShowACTDateDetail(QWidget* owner, tagCommDateRec* rec, CxACTDateUtil* util) {
    ShowUtilView<TfmACTDateDetail>(owner, rec, util);
}
// As an example of the deduction, View is TfmACTTaskDetail, Rec becomes tagCommTaskRec and Conn
// becomes CxACTTaskUtil.
void ShowACTTaskDetail(QWidget* owner, tagCommTaskRec* rec, CxACTTaskUtil* util) {
    ShowUtilView<TfmACTTaskDetail>(owner, rec, util);
}
void ShowACTNoteDetail(QWidget* owner, tagCommNoteRec* rec, CxACTNoteUtil* util) {
    ShowUtilView<TfmACTNoteDetail>(owner, rec, util);
}

// The record type follows the data type and not the application, so this opener takes the same
// tagCommAddrRec as the Outlook, Google and ACT! ones; the view class and the utility are what
// change.
void ShowLNAddrDetail(QWidget* owner, tagCommAddrRec* rec, CxLNAddrUtil* util) {
    ShowUtilView<TfmLNAddrDetail>(owner, rec, util);
}
void ShowLNDateDetail(QWidget* owner, tagCommDateRec* rec, CxLNDateUtil* util) {
    ShowUtilView<TfmLNDateDetail>(owner, rec, util);
}
void ShowLNTaskDetail(QWidget* owner, tagCommTaskRec* rec, CxLNTaskUtil* util) {
    ShowUtilView<TfmLNTaskDetail>(owner, rec, util);
}
void ShowLNNoteDetail(QWidget* owner, tagCommNoteRec* rec, CxLNNoteUtil* util) {
    ShowUtilView<TfmLNNoteDetail>(owner, rec, util);
}
