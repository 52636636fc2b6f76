/*
 * Prepares the field-mapping dialog from the settings and sends the connectors their new mapping
 * after OK, and picks the detail view that fits a record's side and type. Field mapping starts
 * from the main window's managers, which decide the fields each page can offer. Detail views start
 * from an untyped record and connector, or from a calendar record whose source tells the side.
 * Both then end in a dialog shown for the given owner.
 */
#include "QuellbrightOLPD/src/OlpdDetail.h"

#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/MainForm.h"
#include "common/forms/PimDetail.h"
#include "common/forms/core/pim/ContactFieldTables.h"

TfmAddrFieldMapConfig OlpdFieldMapConfig(bool palmContacts, bool outlookObjectModel) {
    TfmAddrFieldMapConfig c;
    c.heading = "Set Palm Desktop and Outlook Contacts Custom Field Mapping";
    c.line1 =
        "If the custom field mapping information is not set, the Palm Desktop Contacts custom fields will be sync with "
        "Outlook Contacts";
    c.line2 = "custom fields. Otherwise, the custom fields will be sync with the options you specified here.";

    TfmFieldMapPage pd;
    pd.name = "tPD";
    pd.caption = "Palm Desktop Contacts Field Mapping";
    pd.intro = "In this sheet, you may choose which Outlook Contacts fields should be mapped to Palm Desktop Contacts "
               "custom fields.";
    pd.heading = "Outlook Fields ==> Palm Desktop Custom Fields";
    pd.comboName = "cbPDCustom";
    pd.count = 9;
    pd.ids = AppSettings.PDCustomID;
    // Each page offers the fields of the opposite side. When that side has no contacts connector
    // of the right kind, the list stays empty but the page is still shown.
    if (outlookObjectModel) pd.fields = qb::core::OutlookAddrFieldTable();

    TfmFieldMapPage ol;
    ol.name = "tGG";
    ol.caption = "Outlook Contacts Field Mapping";
    ol.intro = "In this sheet, you may choose which Palm Desktop Contacts fields should be mapped to Outlook Contacts "
               "custom fields.";
    ol.heading = "Palm Desktop Fields ==> Outlook User-Defined Fields";
    ol.comboName = "cbOLCustom";
    ol.count = 9;
    ol.ids = AppSettings.OLCustomID;
    if (palmContacts) ol.fields = qb::core::PalmAddrFieldTable();
    ol.labelButton = "btnOLLabel";
    ol.labelButtonCaption = "Edit Outlook Contacts Custom Labels";
    // The same number 1 marks the Outlook entry in c.labels.sides below, so the two must be
    // changed together.
    ol.labelSide = 1;

    // The pages are copied into the list, so pd and ol must be complete by now. Their order gives
    // the index used by firstPage: 0 is Palm Desktop, 1 is Outlook.
    c.pages = {pd, ol};
    c.firstPage = 1;
    c.labels.sides = {{1, "Set Outlook Custom Field Labels",
                       "When convert Palm Desktop fields to Outlook Contact user-defined fields, you may specify the "
                       "label information",
                       AppSettings.OLCustomLabel}};
    c.labels.emptyKeepsLabel = false;
    return c;
}

int RunFieldMappingDialog(QWidget* owner, bool palmContacts, bool outlookObjectModel) {
    auto* dialog = new TfmAddrFieldMap(owner, OlpdFieldMapConfig(palmContacts, outlookObjectModel));
    // The controls must be filled before the dialog is shown, since ShowModal returns only once
    // the user has closed it.
    dialog->UpdateData(false);
    int result = dialog->ShowModal();
    delete dialog;
    return result;
}

void ShowFieldMappingDialog(TfmMain& main) {
    // The managers exist exactly while the contacts connectors do.
    bool palm = main.m_pPDAddrMgr != nullptr;
    // A contacts manager alone is not enough: the Outlook fields are offered only in object-model
    // mode (OLMode 1), not with the MAPI agents.
    bool outlook = AppSettings.OLMode == 1 && main.m_pOLAddrMgr != nullptr;
    if (RunFieldMappingDialog(&main, palm, outlook) == qb::ui::mrOk) main.ApplyFieldMapping();
}

// The casts are unchecked, so record and connector must really belong to the given side and type;
// side 0 with type 3, for example, needs a tagCommTaskRec and a PmTodoInfo. A null record, or a
// side or type outside the known ones, shows nothing.
void ShowOlpdDetail(QWidget* owner, int side, int type, void* record, void* connector) {
    if (!record) return;
    if (side == 0) {
        switch (type) {
        case 1:
            ShowPDAddrDetail(owner, static_cast<tagCommAddrRec*>(record), static_cast<PmAddrInfo*>(connector));
            break;
        case 2:
            ShowPDDateDetail(owner, static_cast<tagCommDateRec*>(record), static_cast<PmDateInfo*>(connector));
            break;
        case 3:
            ShowPDTaskDetail(owner, static_cast<tagCommTaskRec*>(record), static_cast<PmTodoInfo*>(connector));
            break;
        case 4:
            ShowPDNoteDetail(owner, static_cast<tagCommNoteRec*>(record), static_cast<PmMemoInfo*>(connector));
            break;
        }
        return;
    }
    if (side != 1) return;
    switch (type) {
    case 1:
        ShowOLAddrDetail(owner, static_cast<tagCommAddrRec*>(record), static_cast<OlAddrUtil*>(connector));
        break;
    case 2:
        ShowOLDateDetail(owner, static_cast<tagCommDateRec*>(record), static_cast<OlDateUtil*>(connector));
        break;
    case 3:
        ShowOLTaskDetail(owner, static_cast<tagCommTaskRec*>(record), static_cast<OlTaskUtil*>(connector));
        break;
    case 4:
        ShowOLNoteDetail(owner, static_cast<tagCommNoteRec*>(record), static_cast<OlNoteUtil*>(connector));
        break;
    }
}

void ShowOlpdDateDetail(TfmMain& main, QWidget* owner, tagCommDateRec* rec) {
    if (!rec) return;
    // Any source other than kSourcePalm counts as Outlook.
    int side = rec->nSource == kSourcePalm ? 0 : 1;
    qb::core::DateConnector* conn = main.GetDateSide(side);
    // The connector is null while the calendar is switched off; the detail view is then called
    // with a null connector object.
    ShowOlpdDetail(owner, side, 2, rec, conn ? conn->Native() : nullptr);
}
