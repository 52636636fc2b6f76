// The contact field-mapping and custom-label dialogs, driven headless: this
// program's configuration, and the configurations of later programs (ten
// custom fields, a disabled page, a label side whose empty labels are kept).
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/forms/TfmAddrFieldMap.h"
#include "common/forms/TfmCustomLabel.h"
#include "common/forms/core/pim/ContactFieldTables.h"
#include "common/outlook/OlAddr.h"
#include "common/palm/PalmAddrInfo.h"
#include "tests/forms/SetupFixture.h"

using namespace qb::ui;
using setuptest::SetupDialogs;

namespace {

// The mapping and label settings of a program with two sides of nine fields.
struct MapSettings {
    // An id of 0 means the field is not mapped. The dialog writes into these arrays through the
    // pointers that OlpdConfig() passes on, so the settings have to outlive the dialog.
    int32_t PDCustomID[9] = {};
    int32_t OLCustomID[9] = {};
    // Each label has 32 bytes including the terminating zero, which leaves room for 31 characters.
    char OLCustomLabel[9][32] = {"Custom 1", "Custom 2", "Custom 3", "Custom 4", "Custom 5",
                                 "Custom 6", "Custom 7", "Custom 8", "Custom 9"};
};

// A small field table.
qb::core::FieldTable Table(std::vector<qb::core::FieldChoice> rows) {
    // The rows are shared because the three lambdas outlive this function, and copies of the table
    // go on reading the same rows.
    auto shared = std::make_shared<std::vector<qb::core::FieldChoice>>(std::move(rows));
    qb::core::FieldTable t;
    t.count = [shared] { return static_cast<int>(shared->size()); };
    // The sequence number counts from 0 and is not checked, so a caller has to stay below count().
    t.idBySeq = [shared](int seq) { return (*shared)[seq].id; };
    t.nameBySeq = [shared](int seq) { return (*shared)[seq].text; };
    return t;
}

// Ids differ from positions on purpose in the last row of both tables: "Business Phone" is row 2
// with id 9 and "Custom 1" is row 2 with id 18. A mix-up of row, combo index and id then changes a
// result.
const std::vector<qb::core::FieldChoice> kOutlookRows = {{"Account", 1}, {"Anniversary", 2}, {"Business Phone", 9}};
const std::vector<qb::core::FieldChoice> kPalmRows = {{"First Name", 1}, {"Last Name", 2}, {"Custom 1", 18}};

// A dialog of two sides as the Outlook / Palm Desktop program makes it (its
// texts are checked with the program): the Palm Desktop page, then the
// Outlook page with the label button, shown first.
TfmAddrFieldMapConfig OlpdConfig(MapSettings& s, qb::core::FieldTable outlook, qb::core::FieldTable palm) {
    // The settings come in by reference because the configuration keeps pointers into them; a copy
    // would leave those pointers dangling.
    TfmAddrFieldMapConfig c;
    c.heading = "Heading";
    TfmFieldMapPage pd;
    pd.name = "tPD";
    pd.caption = "PD page";
    pd.heading = "Outlook ==> PD";
    pd.comboName = "cbPDCustom";
    pd.ids = s.PDCustomID;
    pd.fields = std::move(outlook);
    // The second page starts as a copy of the first, and whatever differs is set again below. A
    // value added to pd above this line also goes to the Outlook page unless it is overwritten
    // here.
    TfmFieldMapPage ol = pd;
    ol.name = "tGG";
    ol.caption = "Outlook page";
    ol.heading = "PD ==> Outlook";
    ol.comboName = "cbOLCustom";
    ol.ids = s.OLCustomID;
    ol.fields = std::move(palm);
    ol.labelButton = "btnOLLabel";
    ol.labelButtonCaption = "Labels";
    // This number picks the entry of c.labels.sides that the label button edits, so it has to
    // match the first value of an entry there.
    ol.labelSide = 1;
    c.pages = {pd, ol};
    // Pages count from 0, so 1 opens the dialog on the Outlook page although it is the second tab.
    c.firstPage = 1;
    c.labels.sides = {{1, "Set Outlook Custom Field Labels", "Line one", s.OLCustomLabel}};
    return c;
}

// Fills and shows the dialog, lets act work on it; the modal result.
template <class Act>
int RunMap(TfmAddrFieldMap& dlg, Act act) {
    // The combos are filled before the modal run, so act already finds the stored choices. The
    // name check keeps another dialog opened meanwhile from being cast to the wrong class. Each
    // act passed in this file ends by clicking OK or Cancel, which ends the modal run.
    dlg.UpdateData(false);
    qb::test::ModalAnswer answer([&](Form& form) {
        if (form.objectName() == "fmAddrFieldMap") act(static_cast<TfmAddrFieldMap&>(form));
    });
    return dlg.ShowModal();
}

// A host that also records the side of each label hand-over.
class SideHost : public setuptest::CountingHost {
public:
    // The override only records the side; it does not pass the call on to CountingHost.
    void ApplyCustomLabelsFor(int side) override { sides.push_back(side); }
    std::vector<int> sides;
};

TEST_F(SetupDialogs, FieldMapOpensOnTheConfiguredPageWithNotSetFirstInEveryCombo) {
    MapSettings s;
    // Id 9 sits in row 2 of the Outlook table. With "[Not Set]" in front that is item 3, so
    // cbPDCustom1 has to show "Business Phone".
    s.PDCustomID[0] = 9;
    // Control names count from 1 and the arrays from 0, so index 8 belongs to cbOLCustom9.
    s.OLCustomID[8] = 18;
    TfmAddrFieldMap dlg(nullptr, OlpdConfig(s, Table(kOutlookRows), Table(kPalmRows)));
    int result = RunMap(dlg, [&](TfmAddrFieldMap& m) {
        EXPECT_EQ(m.Caption(), "Contacts Custom Field Mapping");
        EXPECT_EQ(m.lblHeading->Caption(), "Heading");
        EXPECT_EQ(m.lblRef->Caption(), "More about sync fields ...");
        EXPECT_EQ(m.pMap->ActivePage(), Find<TabSheet>(m, "tGG"));
        EXPECT_EQ(m.pMap->ActivePage()->Caption(), "Outlook page");
        EXPECT_EQ(Find<TabSheet>(m, "tPD")->Caption(), "PD page");
        EXPECT_EQ(Find<Label>(m, "tGGHeading")->Caption(), "PD ==> Outlook");
        EXPECT_EQ(Find<Button>(m, "btnOLLabel")->Caption(), "Labels");
        EXPECT_EQ(Find<Button>(m, "btnOK")->Caption(), "&OK");
        EXPECT_EQ(Find<Button>(m, "btnCancel")->Caption(), "&Cancel");
        for (int n = 1; n <= 9; ++n) {
            std::string i = std::to_string(n);
            // A label takes the name of its combo with "lbl" in front, and the number is the same.
            EXPECT_EQ(Find<Label>(m, ("lblcbPDCustom" + i).c_str())->Caption(), "Custom " + i + ":");
            for (const char* name : {"cbPDCustom", "cbOLCustom"}) {
                ComboBox* combo = Find<ComboBox>(m, (name + i).c_str());
                // Three table rows and the "[Not Set]" item make 4. That first item carries 0, the
                // value stored for an unmapped field.
                ASSERT_EQ(combo->Count(), 4) << name << n;
                EXPECT_EQ(combo->ItemText(0), "[Not Set]");
                EXPECT_EQ(combo->ItemObject(0), 0);
            }
        }
        EXPECT_EQ(Find<ComboBox>(m, "cbPDCustom1")->Text(), "Business Phone");
        EXPECT_EQ(Find<ComboBox>(m, "cbPDCustom2")->Text(), "[Not Set]");
        EXPECT_EQ(Find<ComboBox>(m, "cbOLCustom9")->Text(), "Custom 1");
        EXPECT_EQ(Find<ComboBox>(m, "cbOLCustom1")->ItemText(1), "First Name");
        Click(m.btnCancel);
    });
    EXPECT_EQ(result, mrCancel);
}

TEST_F(SetupDialogs, FieldMapStoresTheChosenIdsAndAnUnknownIdAsZero) {
    MapSettings s;
    s.PDCustomID[2] = 77;  // no Outlook field has it
    s.PDCustomID[4] = 2;
    s.OLCustomID[0] = 1;
    TfmAddrFieldMap dlg(nullptr, OlpdConfig(s, Table(kOutlookRows), Table(kPalmRows)));
    int result = RunMap(dlg, [&](TfmAddrFieldMap& m) {
        EXPECT_EQ(Find<ComboBox>(m, "cbPDCustom3")->Text(), "[Not Set]");
        // Item 0 stores 0, item 3 is the third Palm row with id 18, and item 1 is the first
        // Outlook row with id 1. The checks after the dialog look for these ids, not for the item
        // numbers.
        Find<ComboBox>(m, "cbOLCustom1")->setCurrentIndex(0);
        Find<ComboBox>(m, "cbOLCustom2")->setCurrentIndex(3);
        Find<ComboBox>(m, "cbPDCustom9")->setCurrentIndex(1);
        Click(m.btnOK);
    });
    EXPECT_EQ(result, mrOk);
    // An id the table does not know is shown as "[Not Set]", and OK then writes 0 over it even
    // though nobody touched the combo. The known id 2 in field 5 comes back unchanged.
    EXPECT_EQ(s.PDCustomID[2], 0);
    EXPECT_EQ(s.PDCustomID[4], 2);
    EXPECT_EQ(s.PDCustomID[8], 1);
    EXPECT_EQ(s.OLCustomID[0], 0);
    EXPECT_EQ(s.OLCustomID[1], 18);
    // The dialog calls nothing itself: the main window applies the mapping.
    EXPECT_EQ(host.fieldMappings, 0);

    // Cancel stores nothing.
    TfmAddrFieldMap again(nullptr, OlpdConfig(s, Table(kOutlookRows), Table(kPalmRows)));
    RunMap(again, [&](TfmAddrFieldMap& m) {
        // Field 5 holds id 2 and is moved to item 3, which would store 9, so the 2 checked
        // afterwards shows that Cancel wrote nothing.
        Find<ComboBox>(m, "cbPDCustom5")->setCurrentIndex(3);
        Click(m.btnCancel);
    });
    EXPECT_EQ(s.PDCustomID[4], 2);
}

TEST_F(SetupDialogs, FieldMapWithoutAnOutlookUtilityLeavesThoseCombosEmptyAndKeepsTheirSettings) {
    MapSettings s;
    s.PDCustomID[0] = 9;
    // 4242 is in none of the rows above. With a filled table OK would turn such an id into 0, as
    // happens to 77 in the test before.
    s.PDCustomID[6] = 4242;
    TfmAddrFieldMap dlg(nullptr, OlpdConfig(s, qb::core::FieldTable{}, Table(kPalmRows)));
    int result = RunMap(dlg, [&](TfmAddrFieldMap& m) {
        for (int n = 1; n <= 9; ++n) {
            ComboBox* combo = Find<ComboBox>(m, ("cbPDCustom" + std::to_string(n)).c_str());
            // A table without functions gives a combo with no items, not even "[Not Set]", and so
            // no selection. OK must skip such combos, or a run without Outlook data would wipe the
            // user's mapping.
            EXPECT_EQ(combo->Count(), 0);
            EXPECT_EQ(combo->ItemIndex(), -1);
        }
        Click(m.btnOK);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(s.PDCustomID[0], 9);
    EXPECT_EQ(s.PDCustomID[6], 4242);
}

TEST_F(SetupDialogs, FieldMapListsTheConnectorsOwnFieldTables) {
    MapSettings s;
    // Sequence 5 is the sixth field. The item for "[Not Set]" moves it to index 6 in the combo, as
    // checked below.
    uint32_t outlookId = OlAddrUtil::GetCommonFieldIDBySeq(5);
    s.PDCustomID[0] = static_cast<int32_t>(outlookId);
    // The last Palm field is chosen to cover the upper end of the list; it must appear as the last
    // item.
    s.OLCustomID[0] = PmAddrInfo::GetFieldIDBySeq(PmAddrInfo::GetFieldCount() - 1);
    TfmAddrFieldMap dlg(nullptr,
                        OlpdConfig(s, qb::core::OutlookAddrFieldTable(), qb::core::PalmAddrFieldTable()));
    RunMap(dlg, [&](TfmAddrFieldMap& m) {
        ComboBox* pd = Find<ComboBox>(m, "cbPDCustom1");
        ASSERT_EQ(pd->Count(), OlAddrUtil::GetCommonFieldCount() + 1);
        EXPECT_EQ(pd->ItemIndex(), 6);
        EXPECT_EQ(pd->ItemText(6), OlAddrUtil::GetCommonFieldNameBySeq(5));
        ComboBox* ol = Find<ComboBox>(m, "cbOLCustom1");
        ASSERT_EQ(ol->Count(), PmAddrInfo::GetFieldCount() + 1);
        EXPECT_EQ(ol->ItemIndex(), ol->Count() - 1);
        // The loop starts at 1 to pass over "[Not Set]", so item i belongs to field i - 1.
        for (int i = 1; i < ol->Count(); ++i) {
            EXPECT_EQ(ol->ItemText(i), PmAddrInfo::GetFieldNameBySeq(i - 1));
            EXPECT_EQ(ol->ItemObject(i), PmAddrInfo::GetFieldIDBySeq(i - 1));
        }
        Click(m.btnOK);
    });
    // Outlook ids are unsigned in the connector but stored as signed 32-bit values, and OK must
    // write back the same value after the trip through the combo.
    EXPECT_EQ(s.PDCustomID[0], static_cast<int32_t>(outlookId));
}

TEST_F(SetupDialogs, FieldMapReferenceLinkOpensTheSyncFieldsPage) {
    MapSettings s;
    TfmAddrFieldMap dlg(nullptr, OlpdConfig(s, {}, {}));
    dlg.Show();
    Click(dlg.lblRef);
    // With the profile as it stands at this point the link leads to the home page. The second half
    // gives the profile a page of its own.
    ASSERT_EQ(opened, std::vector<std::string>{setuptest::kHomePage});

    qb::core::AppProfile profile = qb::core::GetAppProfile();
    profile.syncFieldsPage = "https://www.quellbright.example/fields/";
    qb::core::InitAppGlobals(profile);
    // The dialog was made before the profile changed and still opens the new page, so the address
    // is looked up at the click and must not be kept in the dialog.
    dlg.lblRefClick();
    EXPECT_EQ(opened.back(), "https://www.quellbright.example/fields/");
}

TEST_F(SetupDialogs, LabelDialogCutsLongLabelsStoresEmptiedOnesAndKeepsThemWhenTheMapIsCancelled) {
    MapSettings s;
    s.PDCustomID[0] = 9;
    std::vector<std::string> shown;
    TfmAddrFieldMap dlg(nullptr, OlpdConfig(s, Table(kOutlookRows), Table(kPalmRows)));
    dlg.UpdateData(false);
    qb::test::ModalAnswer answer([&](Form& form) {
        // One handler answers both dialogs and tells them apart by name. The click on btnOLLabel
        // runs the label dialog inside the first call, and btnCancel of the mapping dialog is
        // clicked only after the labels were confirmed.
        shown.push_back(form.objectName().toStdString());
        if (form.objectName() == "fmAddrFieldMap") {
            auto& m = static_cast<TfmAddrFieldMap&>(form);
            // This change would store 0 for the first field. It is made so that the later check
            // for 9 proves the mapping was dropped while the labels stayed.
            Find<ComboBox>(m, "cbPDCustom1")->setCurrentIndex(0);
            Click(Find<Button>(m, "btnOLLabel"));
            Click(m.btnCancel);
            return;
        }
        auto& l = static_cast<TfmCustomLabel&>(form);
        EXPECT_EQ(l.Caption(), "Set Default Custom Label");
        EXPECT_EQ(l.lblTitle->Caption(), "Set Outlook Custom Field Labels");
        EXPECT_EQ(l.lblLine1->Caption(), "Line one");
        EXPECT_EQ(l.lblLine2->Caption(),
                  "of the converted fields. Now we support up to 9 user defined fields in the synchronization.");
        EXPECT_EQ(l.btnOK->Caption(), "OK");
        EXPECT_EQ(l.btnCancel->Caption(), "Cancel");
        // The edits can be reached as an array counting from 0 or by name counting from 1:
        // edtCustomLabel[0] is "edtCustomLabel1".
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(Find<Label>(l, ("lblCustom" + std::to_string(i + 1)).c_str())->Caption(),
                      "Custom " + std::to_string(i + 1) + ":");
            EXPECT_EQ(l.edtCustomLabel[i]->Text(), "Custom " + std::to_string(i + 1));
        }
        Edit* first = Find<Edit>(l, "edtCustomLabel1");
        first->clear();
        // Forty letters are typed into a label that can hold 31, so 9 have to be lost and the
        // terminating zero must still fit.
        QTest::keyClicks(first, QString(40, QChar('L')));
        Find<Edit>(l, "edtCustomLabel4")->clear();
        Find<Edit>(l, "edtCustomLabel9")->setText("Spouse");
        Click(l.btnOK);
    });
    EXPECT_EQ(dlg.ShowModal(), mrCancel);
    EXPECT_EQ(shown, (std::vector<std::string>{"fmAddrFieldMap", "fmCustomLabel"}));
    EXPECT_EQ(std::string(s.OLCustomLabel[0]), std::string(31, 'L'));
    // OlpdConfig() leaves emptyKeepsLabel alone, so an emptied edit really stores an empty label
    // here.
    EXPECT_STREQ(s.OLCustomLabel[3], "");
    EXPECT_STREQ(s.OLCustomLabel[8], "Spouse");
    EXPECT_STREQ(s.OLCustomLabel[1], "Custom 2");
    EXPECT_EQ(host.customLabels, 1);  // handed to the connector at once
    EXPECT_EQ(s.PDCustomID[0], 9);    // the mapping itself was cancelled
}

TEST_F(SetupDialogs, LabelDialogCancelledStoresNothing) {
    MapSettings s;
    TfmAddrFieldMap dlg(nullptr, OlpdConfig(s, {}, {}));
    // The mapping dialog is shown without a modal run, so the handler meets only the label dialog
    // and can cast without checking the name.
    dlg.Show();
    qb::test::ModalAnswer answer([&](Form& form) {
        auto& l = static_cast<TfmCustomLabel&>(form);
        l.edtCustomLabel[0]->setText("Changed");
        Click(l.btnCancel);
    });
    Click(Find<Button>(dlg, "btnOLLabel"));
    EXPECT_STREQ(s.OLCustomLabel[0], "Custom 1");
    // The labels go to the host only after OK; a cancelled dialog must not hand anything over.
    EXPECT_EQ(host.customLabels, 0);
}

TEST_F(SetupDialogs, LabelDialogWithoutASideLoadsAndStoresNothing) {
    MapSettings s;
    TfmCustomLabelConfig config;
    // The configuration knows side 1, but the dialog has no side until SetSide() is called, and
    // Side() is 0 until then.
    config.sides = {{1, "Set Outlook Custom Field Labels", "line", s.OLCustomLabel}};
    TfmCustomLabel dlg(nullptr, config);
    dlg.Create();
    EXPECT_EQ(dlg.Side(), 0);
    EXPECT_EQ(dlg.edtCustomLabel[0]->Text(), "");
    dlg.edtCustomLabel[0]->setText("x");
    // Storing without a side reports success and leaves the buffer alone, so the "x" in the edit
    // is simply dropped. The same must hold below for a side number that matches no entry.
    EXPECT_TRUE(dlg.UpdateData(true));
    EXPECT_STREQ(s.OLCustomLabel[0], "Custom 1");
    dlg.SetSide(3);  // a side the program does not have
    EXPECT_TRUE(dlg.UpdateData(true));
    EXPECT_STREQ(s.OLCustomLabel[0], "Custom 1");
}

// A later program's dialog: a first page with ten custom fields, a second
// page whose tab shows but whose controls are off, and labels kept when an
// edit is emptied.
TEST_F(SetupDialogs, FieldMapConfiguredForAnotherProgram) {
    SideHost sideHost;
    // The local host stands in for the fixture's one. The last line of the test puts the fixture's
    // host back before sideHost goes out of scope, so no pointer to a dead object stays
    // registered.
    qb::core::SetAppHost(&sideHost);
    // Only the tenth field is mapped. Its id 2 is "Anniversary" in the Outlook rows, so the check
    // fails if the page stops at nine fields.
    int32_t actIds[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
    int32_t ggIds[9] = {};
    char ggLabels[9][32] = {"G1", "G2", "G3", "G4", "G5", "G6", "G7", "G8", "G9"};
    TfmAddrFieldMapConfig c;
    c.heading = "Set ACT! and Google Contacts Custom Field Mapping";
    TfmFieldMapPage act;
    act.name = "tACT";
    act.caption = "ACT! Contacts Field Mapping";
    act.comboName = "cbACTCustom";
    // This has to agree with the length of actIds, because the page reads and writes that many ids
    // through the bare pointer.
    act.count = 10;
    act.ids = actIds;
    act.fields = Table(kOutlookRows);
    TfmFieldMapPage gg;
    gg.name = "tGG";
    gg.caption = "Google Contacts Field Mapping";
    gg.comboName = "cbGGCustom";
    gg.labelWord = "User";
    // Only the first three fields of this page are visible. The controls for 4 to 9 are still
    // created and can be found by name, but they are hidden.
    gg.shown = 3;
    gg.ids = ggIds;
    gg.fields = Table(kPalmRows);
    gg.labelButton = "btnGGLabel";
    gg.labelButtonCaption = "Edit Google Contacts Custom Labels";
    gg.labelSide = 2;
    c.pages = {act, gg};
    c.labels.sides = {{2, "Set Google Custom Field Labels", "line", ggLabels}};
    c.labels.emptyKeepsLabel = true;

    TfmAddrFieldMap dlg(nullptr, c);
    int result = RunMap(dlg, [&](TfmAddrFieldMap& m) {
        // No firstPage is set in this configuration, and the dialog opens on the page at index 0.
        EXPECT_EQ(m.pMap->ActivePage(), Find<TabSheet>(m, "tACT"));
        EXPECT_EQ(Find<Label>(m, "lblcbACTCustom10")->Caption(), "Custom 10:");
        EXPECT_EQ(Find<ComboBox>(m, "cbACTCustom10")->Text(), "Anniversary");
        EXPECT_EQ(Find<Label>(m, "lblcbGGCustom2")->Caption(), "User 2:");
        EXPECT_FALSE(Find<ComboBox>(m, "cbGGCustom3")->isHidden());
        EXPECT_TRUE(Find<ComboBox>(m, "cbGGCustom4")->isHidden());
        EXPECT_TRUE(Find<Label>(m, "lblcbGGCustom9")->isHidden());
        Find<ComboBox>(m, "cbACTCustom10")->setCurrentIndex(3);
        // Item 2 is the second Palm row, "Last Name", with id 2. In the combo above, item 3 stands
        // for "Business Phone" with id 9.
        Find<ComboBox>(m, "cbGGCustom1")->setCurrentIndex(2);
        Click(m.btnOK);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(actIds[9], 9);
    EXPECT_EQ(ggIds[0], 2);

    // The label button of side 2: an emptied edit keeps its label.
    qb::test::ModalAnswer answer([&](Form& form) {
        auto& l = static_cast<TfmCustomLabel&>(form);
        EXPECT_EQ(l.Side(), 2);
        EXPECT_EQ(l.lblTitle->Caption(), "Set Google Custom Field Labels");
        EXPECT_EQ(l.edtCustomLabel[1]->Text(), "G2");
        l.edtCustomLabel[0]->clear();
        l.edtCustomLabel[1]->setText("Second");
        Click(l.btnOK);
    });
    // The argument is the index of the page, not the side: page 1 is the Google page, and its
    // labelSide leads to side 2.
    dlg.btnLabelClick(1);
    // The edit was emptied, but emptyKeepsLabel is set, so "G1" survives; the first program stores
    // an empty text in the same case.
    EXPECT_STREQ(ggLabels[0], "G1");
    EXPECT_STREQ(ggLabels[1], "Second");
    EXPECT_EQ(sideHost.sides, std::vector<int>{2});
    qb::core::SetAppHost(&host);
}

TEST_F(SetupDialogs, FieldMapDisabledPageShowsItsTabAndALabelButtonWithoutSideDoesNothing) {
    int32_t ids[9] = {};
    TfmAddrFieldMapConfig c;
    TfmFieldMapPage p;
    p.name = "tGG";
    p.caption = "Google Contacts Field Mapping";
    p.comboName = "cbGGCustom";
    p.ids = ids;
    p.fields = Table(kPalmRows);
    // The button gets a name but the page gets no labelSide, and c.labels.sides stays empty, so
    // there is nothing for the button to edit.
    p.labelButton = "btnGGLabel";
    p.enabled = false;
    // The copy is made after enabled was set to false, so it has to be switched on again, and its
    // button name is cleared to get a page without a label button.
    TfmFieldMapPage first = p;
    first.name = "tACT";
    first.comboName = "cbACTCustom";
    first.enabled = true;
    first.labelButton.clear();
    c.pages = {first, p};
    TfmAddrFieldMap dlg(nullptr, c);
    dlg.UpdateData(false);
    dlg.Show();
    // A disabled page keeps its tab; only its controls are switched off. Page 1 is the disabled
    // one, since first was put in front of it.
    EXPECT_TRUE(dlg.pMap->TabVisible(dlg.Sheet(1)));
    EXPECT_FALSE(dlg.Combo(1, 0)->isEnabled());
    EXPECT_TRUE(dlg.Combo(0, 0)->isEnabled());
    // Both arguments count from 0, so 9 would be a tenth field on a page of nine. The lookup
    // answers null, as LabelButton() does for a page without a button.
    EXPECT_EQ(dlg.Combo(1, 9), nullptr);
    EXPECT_EQ(dlg.LabelButton(0), nullptr);
    int shownDialogs = 0;
    qb::test::ModalAnswer answer([&](Form&) { ++shownDialogs; });
    dlg.btnLabelClick(1);
    // There are only two pages, so index 7 has to be ignored just like the button without a side.
    dlg.btnLabelClick(7);
    EXPECT_EQ(shownDialogs, 0);
}

}  // namespace
