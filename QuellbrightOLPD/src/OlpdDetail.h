// The field-mapping dialog and the detail views as this program shows them:
// the dialog bound to the mapping and label settings of AppSettings, the
// views opened with the main window's connector objects.
#pragma once

#include "common/forms/TfmAddrFieldMap.h"
#include "common/model/CommRecords.h"

class QWidget;
class TfmMain;

// The field-mapping dialog of this program: the Palm Desktop page (Outlook
// fields into PDCustomID1-9) and the Outlook page, shown first (Palm Desktop
// fields into OLCustomID1-9, the Outlook labels OLCustomLabel1-9). A side
// without its contacts connector (palmContacts: the Palm Desktop contacts
// facade; outlookObjectModel: the Outlook contacts object-model utility)
// offers no fields.
TfmAddrFieldMapConfig OlpdFieldMapConfig(bool palmContacts, bool outlookObjectModel);

// Creates the dialog with the owner, fills it, shows it modally, destroys it;
// the modal result.
int RunFieldMappingDialog(QWidget* owner, bool palmContacts, bool outlookObjectModel);

// "Contacts Field Mapping ..." and the Contacts page's "Field Mapping": the
// dialog owned by the main window; on OK the mapping goes to the connectors
// (TfmMain::ApplyFieldMapping).
void ShowFieldMappingDialog(TfmMain& main);

// The detail view of a record of a side (0 Palm Desktop, 1 Outlook) and data
// type (1 contacts .. 4 notes), with that side's connector object (a Palm
// facade, an Outlook object-model utility, or null with the MAPI agents).
// The program's side factory opens its details here.
void ShowOlpdDetail(QWidget* owner, int side, int type, void* record, void* connector);

// The calendar wizard's double-click: a Palm Desktop event (source 1) in the
// Palm Desktop view with the main window's Palm calendar facade, any other in
// the Outlook view with its Outlook calendar utility.
void ShowOlpdDateDetail(TfmMain& main, QWidget* owner, tagCommDateRec* rec);
