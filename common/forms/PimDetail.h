// The openers of the read-only detail views: each creates the view of one
// application and data type with the owner, hands it the connector object and
// the record, shows it modally and destroys it. The views change no data;
// without a connector object or with a record that carries no such item the
// view opens empty.
#pragma once

#include "common/model/CommRecords.h"

class QWidget;
class PmAddrInfo;
class PmDateInfo;
class PmTodoInfo;
class PmMemoInfo;
class OlAddrUtil;
class OlDateUtil;
class OlTaskUtil;
class OlNoteUtil;
class CxACTAddrUtil;
class CxACTDateUtil;
class CxACTTaskUtil;
class CxACTNoteUtil;
class CxGAddrUtil;
class CxGDateUtil;
class CxGTaskUtil;
class CxGNoteUtil;
class CxLNAddrUtil;
class CxLNDateUtil;
class CxLNTaskUtil;
class CxLNNoteUtil;

void ShowPDAddrDetail(QWidget* owner, tagCommAddrRec* rec, PmAddrInfo* info);
void ShowPDDateDetail(QWidget* owner, tagCommDateRec* rec, PmDateInfo* info);
void ShowPDTaskDetail(QWidget* owner, tagCommTaskRec* rec, PmTodoInfo* info);
void ShowPDNoteDetail(QWidget* owner, tagCommNoteRec* rec, PmMemoInfo* info);

// The Outlook utility is null when Outlook is reached through the MAPI agents.
void ShowOLAddrDetail(QWidget* owner, tagCommAddrRec* rec, OlAddrUtil* util);
void ShowOLDateDetail(QWidget* owner, tagCommDateRec* rec, OlDateUtil* util);
void ShowOLTaskDetail(QWidget* owner, tagCommTaskRec* rec, OlTaskUtil* util);
void ShowOLNoteDetail(QWidget* owner, tagCommNoteRec* rec, OlNoteUtil* util);

// The ACT! views; without an ACT! record the view opens empty.
void ShowACTAddrDetail(QWidget* owner, tagCommAddrRec* rec, CxACTAddrUtil* util);
void ShowACTDateDetail(QWidget* owner, tagCommDateRec* rec, CxACTDateUtil* util);
void ShowACTTaskDetail(QWidget* owner, tagCommTaskRec* rec, CxACTTaskUtil* util);
void ShowACTNoteDetail(QWidget* owner, tagCommNoteRec* rec, CxACTNoteUtil* util);

// The Google views; without a Google record the view opens empty.
void ShowGGAddrDetail(QWidget* owner, tagCommAddrRec* rec, CxGAddrUtil* util);
void ShowGGDateDetail(QWidget* owner, tagCommDateRec* rec, CxGDateUtil* util);
void ShowGGTaskDetail(QWidget* owner, tagCommTaskRec* rec, CxGTaskUtil* util);
void ShowGGNoteDetail(QWidget* owner, tagCommNoteRec* rec, CxGNoteUtil* util);
// The generic views of a common record of any side (they need no
// connector); without a record the view opens empty.
void ShowAddrDetail(QWidget* owner, tagCommAddrRec* rec);
void ShowDateDetail(QWidget* owner, tagCommDateRec* rec);
void ShowTodoDetail(QWidget* owner, tagCommTaskRec* rec);
void ShowNoteDetail(QWidget* owner, tagCommNoteRec* rec);
// The Lotus Notes views; without a Notes record the view opens empty.
void ShowLNAddrDetail(QWidget* owner, tagCommAddrRec* rec, CxLNAddrUtil* util);
void ShowLNDateDetail(QWidget* owner, tagCommDateRec* rec, CxLNDateUtil* util);
void ShowLNTaskDetail(QWidget* owner, tagCommTaskRec* rec, CxLNTaskUtil* util);
void ShowLNNoteDetail(QWidget* owner, tagCommNoteRec* rec, CxLNNoteUtil* util);
