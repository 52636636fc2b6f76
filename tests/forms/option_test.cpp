// The options dialog and its custom-field dialog, driven headless.
#include <cstring>
#include <map>

#include "common/forms/TfmAddrCustom.h"
#include "common/forms/TfmOption.h"
#include "tests/forms/SetupFixture.h"

using namespace qb::ui;
using setuptest::SetupDialogs;

namespace {

// The options' part of the program's settings, with the program's defaults.
struct OptionSettings {
    uint8_t ShowWizard = 1;
    uint8_t ShowColor = 1;
    int32_t SameColor = 0;
    // Colours are Win32 COLORREF values laid out as 0x00BBGGRR, so 0xFF0000 is blue, and 0x8000 in
    // NewColor is a dark green.
    int32_t DiffColor = 0xFF0000;
    int32_t NewColor = 0x8000;
    // As the tests below use it: 0 reminds, 1 lets Palm Desktop win, 2 lets Outlook win, and 3
    // does nothing.
    int32_t ConfAction = 3;
    uint8_t ActionAlways = 0;
    uint8_t EnableCat = 1;
    uint8_t SubFolder = 0;
    // Index 0 is contacts, 1 calendar, 2 tasks and 3 notes. FileName uses the same order.
    uint8_t UseFile[4] = {0, 0, 0, 0};
    char FileName[4][256] = {"", "", "", ""};
    uint8_t AddrSwapName = 0;
    uint8_t UseCustomFields = 0;
    // An entry is the chosen property number plus 4, so 4 means "None" was picked while 0 means
    // nothing was chosen. Only the first nine of the twelve entries are used.
    int32_t CustomFieldIDs[12] = {};
    int32_t OLMode = 1;

    // The defaulted comparison covers every member, including one added later, so the cancel test
    // notices a write to any setting.
    bool operator==(const OptionSettings&) const = default;

    // Hands out pointers into this object. It must stay in place and outlive the dialog, which
    // reads and stores through them.
    TfmOptionBinding Binding() {
        TfmOptionBinding b;
        b.showWizard = &ShowWizard;
        b.showColor = &ShowColor;
        b.sameColor = &SameColor;
        b.diffColor = &DiffColor;
        b.newColor = &NewColor;
        b.confAction = &ConfAction;
        b.actionAlways = &ActionAlways;
        b.enableCat = &EnableCat;
        b.subFolder = &SubFolder;
        for (int i = 0; i < 4; ++i) {
            b.useFile[i] = &UseFile[i];
            b.fileName[i] = qb::core::TextSlot(FileName[i]);
        }
        b.addrSwapName = &AddrSwapName;
        b.useCustomFields = &UseCustomFields;
        b.customFieldIDs = CustomFieldIDs;
        b.olMode = &OLMode;
        return b;
    }
};

// Shows the dialog filled from the settings, lets act work on it and returns
// the modal result.
template <class Act>
int RunOptions(TfmOption& dlg, Act act) {
    // The fill comes before the dialog is shown, so act finds the controls already set. The answer
    // object has to stay in scope across ShowModal, which is when the callback runs.
    dlg.UpdateData(false);
    qb::test::ModalAnswer answer([&](Form& form) { act(static_cast<TfmOption&>(form)); });
    return dlg.ShowModal();
}

const char* PropertyName(uint32_t n) {
    static const std::map<uint32_t, const char*> names = {
        {0, "None"}, {1, "Account"}, {2, "Anniversary"}, {10, "Children"}, {80, "WebPage"}};
    auto it = names.find(n);
    return it == names.end() ? "" : it->second;
}

TEST_F(SetupDialogs, OptionsShowTheSettings) {
    OptionSettings s;
    // Together with the mixed file settings this gives each kind of control something other than
    // its default to show.
    s.ConfAction = 1;
    s.UseFile[0] = 1;
    std::strcpy(s.FileName[0], "/palm/address.dat");
    std::strcpy(s.FileName[1], "/palm/datebook.dat");
    s.UseCustomFields = 0;
    s.SubFolder = 1;
    s.AddrSwapName = 1;
    TfmOption dlg(nullptr, s.Binding());
    RunOptions(dlg, [&](TfmOption& o) {
        EXPECT_EQ(o.Caption(), "Quellbright Options ...");
        EXPECT_TRUE(o.cbShowWizard->Checked());
        EXPECT_TRUE(o.cbShowColor->Checked());
        EXPECT_EQ(o.pnlSameColor->Colour(), 0u);
        EXPECT_EQ(o.pnlDiffColor->Colour(), 0xFF0000u);
        EXPECT_EQ(o.pnlNewColor->Colour(), 0x8000u);
        // ConfAction 1 is the Palm Desktop side, so this radio is ticked.
        EXPECT_TRUE(Find<RadioButton>(o, "rbtnP2O")->Checked());
        EXPECT_EQ(Find<RadioButton>(o, "rbtnP2O")->text().toStdString(), "PD overwrites Outlook");
        EXPECT_EQ(Find<RadioButton>(o, "rbtnO2P")->text().toStdString(), "Outlook overwrites PD");
        EXPECT_EQ(Find<GroupBox>(o, "gbConflict")->title().toStdString(), " How to handle conflict records");
        // Contacts by file: edit and "..." on; calendar keeps its name but off.
        EXPECT_TRUE(o.cbAddrFile->Checked());
        EXPECT_EQ(o.edtAddrFile->Text(), "/palm/address.dat");
        EXPECT_TRUE(o.edtAddrFile->isEnabled());
        EXPECT_TRUE(o.btnAddrBrowse->isEnabled());
        EXPECT_FALSE(o.cbDateFile->Checked());
        // The name is shown even though its box is clear. The box decides only whether the edit
        // and the browse button can be used.
        EXPECT_EQ(o.edtDateFile->Text(), "/palm/datebook.dat");
        EXPECT_FALSE(o.edtDateFile->isEnabled());
        EXPECT_FALSE(o.btnDateBrowse->isEnabled());
        EXPECT_FALSE(o.btnTodoBrowse->isEnabled());
        EXPECT_FALSE(o.btnMemoBrowse->isEnabled());
        EXPECT_TRUE(o.cbAddrSwap->Checked());
        EXPECT_FALSE(o.cbCustom->Checked());
        EXPECT_FALSE(o.btnAddrCustom->isEnabled());
        EXPECT_TRUE(o.cbCatMapping->Checked());
        EXPECT_TRUE(o.cbSubFolder->Checked());
        for (const char* page : {"tsAddr", "tsDate", "tsTask", "tsNote"}) Find<TabSheet>(o, page);
        // The boxes switch their edits and buttons.
        ClickBox(o.cbDateFile);
        // Both directions are tried: the calendar goes from off to on and the contacts from on to
        // off. The edit and button must follow at once, without waiting for OK.
        EXPECT_TRUE(o.edtDateFile->isEnabled());
        EXPECT_TRUE(o.btnDateBrowse->isEnabled());
        ClickBox(o.cbAddrFile);
        EXPECT_FALSE(o.edtAddrFile->isEnabled());
        ClickBox(o.cbCustom);
        EXPECT_TRUE(o.btnAddrCustom->isEnabled());
        Click(o.btnCancel);
    });
    // The boxes were toggled before the cancel, so these values prove that a click changes the
    // controls and not the settings.
    EXPECT_EQ(s.UseFile[0], 1);
    EXPECT_EQ(s.UseFile[1], 0);
    EXPECT_EQ(s.UseCustomFields, 0);
}

TEST_F(SetupDialogs, OptionsConflictRadioByStoredActionAndWhatOkStores) {
    struct Case {
        int32_t stored;
        const char* shown;
        const char* chosen;  // null: keep
        int32_t action;
        uint8_t always;
    };
    // Values outside 0 to 3 fall back to "nothing": both 7 and -1 show rbtnNothing, and OK then
    // stores 3. ActionAlways follows from the stored rule, 0 for remind and 1 for the others, so
    // changing 3 to remind gives 0 and changing 0 to rbtnP2O gives 1.
    const Case cases[] = {
        {7, "rbtnNothing", nullptr, 3, 1},  {-1, "rbtnNothing", nullptr, 3, 1}, {0, "rbtnRemind", nullptr, 0, 0},
        {2, "rbtnO2P", nullptr, 2, 1},      {3, "rbtnNothing", "rbtnRemind", 0, 0},
        {0, "rbtnRemind", "rbtnP2O", 1, 1}, {1, "rbtnP2O", "rbtnO2P", 2, 1},
    };
    for (const Case& c : cases) {
        OptionSettings s;
        s.ConfAction = c.stored;
        // Neither 0 nor 1, so the check below fails if OK leaves the old value in place.
        s.ActionAlways = 5;
        TfmOption dlg(nullptr, s.Binding());
        int result = RunOptions(dlg, [&](TfmOption& o) {
            EXPECT_TRUE(Find<RadioButton>(o, c.shown)->Checked()) << c.stored;
            if (c.chosen) ClickBox(Find<RadioButton>(o, c.chosen));
            Click(o.btnOK);
        });
        EXPECT_EQ(result, mrOk);
        EXPECT_EQ(s.ConfAction, c.action) << c.stored;
        EXPECT_EQ(s.ActionAlways, c.always) << c.stored;
    }
}

TEST_F(SetupDialogs, OptionsReloadFlagsFollowEveryChangeOfTheDataSource) {
    OptionSettings s;
    // Only the calendar starts with its file in use, so the clicks below give a different
    // transition for each data type.
    s.UseFile[1] = 1;
    std::strcpy(s.FileName[0], "/palm/address.dat");
    std::strcpy(s.FileName[1], "/palm/datebook.dat");
    std::strcpy(s.FileName[2], "/palm/todo.dat");
    TfmOption dlg(nullptr, s.Binding());
    // A dialog that has not been run reports no change.
    EXPECT_FALSE(dlg.IsAddrFileChanged());
    int result = RunOptions(dlg, [&](TfmOption& o) {
        // Contacts: ticked with the name it had: read from the file now.
        ClickBox(o.cbAddrFile);
        // Calendar: cleared: back to the user's own store.
        ClickBox(o.cbDateFile);
        // Tasks: ticked with a new name.
        ClickBox(o.cbTodoFile);
        o.edtTodoFile->SetText("/palm/other/todo.dat");
        // Notes: a new name typed while the box stays clear.
        o.edtMemoFile->setEnabled(true);
        // The edit had to be enabled by hand, since a clear box keeps it disabled. With the box
        // still clear the data source is the same as before, so the name is not stored and no
        // reload flag is raised.
        o.edtMemoFile->SetText("/palm/memopad.dat");
        Click(o.btnOK);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_TRUE(dlg.IsAddrFileChanged());
    EXPECT_TRUE(dlg.IsDateFileChanged());
    EXPECT_TRUE(dlg.IsTaskFileChanged());
    EXPECT_FALSE(dlg.IsNoteFileChanged());
    // TaskChanged and AddrChanged agree with the file flags here, where the file is the only
    // source that changed.
    EXPECT_TRUE(dlg.TaskChanged());
    EXPECT_TRUE(dlg.AddrChanged());
    const uint8_t use[4] = {1, 0, 1, 0};
    // The calendar keeps its name after being unticked, while the name typed for the notes is
    // dropped and the entry stays empty.
    const char* names[4] = {"/palm/address.dat", "/palm/datebook.dat", "/palm/other/todo.dat", ""};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.UseFile[i], use[i]) << i;
        EXPECT_STREQ(s.FileName[i], names[i]) << i;
    }
}

TEST_F(SetupDialogs, OptionsCancelStoresNothing) {
    OptionSettings s;
    OptionSettings before = s;
    // Supplies the colour for the panel click in the callback, so a colour is really picked before
    // the cancel.
    qb::test::ColourAnswer colour(RGB(1, 2, 3));
    TfmOption dlg(nullptr, s.Binding());
    int result = RunOptions(dlg, [&](TfmOption& o) {
        // Each of these clicks changes a control from its stored state, so a single early write
        // would break the comparison with the copy.
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
                 o.cbShowWizard, o.cbShowColor, o.cbCatMapping, o.cbSubFolder, o.cbAddrSwap, o.cbCustom,
                 o.cbAddrFile, Find<RadioButton>(o, "rbtnRemind")})
            ClickBox(b);
        o.edtAddrFile->SetText("/elsewhere.dat");
        Click(o.pnlNewColor);
        Click(o.btnCancel);
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_TRUE(s == before);
    EXPECT_FALSE(dlg.IsAddrFileChanged());
    // Counts how often the custom field mapping was applied. Ticking cbCustom and then cancelling
    // must not apply it.
    EXPECT_EQ(host.fieldMappings, 0);
}

TEST_F(SetupDialogs, OptionsColourPanelsPickAColourStartingFromTheirOwn) {
    OptionSettings s;
    TfmOption dlg(nullptr, s.Binding());
    RunOptions(dlg, [&](TfmOption& o) {
        {
            // The false makes the colour dialog end as cancelled. The RGB(9, 9, 9) it carries must
            // therefore never reach the panel.
            qb::test::ColourAnswer cancel(RGB(9, 9, 9), false);
            Click(o.pnlDiffColor);
            // Records the colour each dialog was opened with, which has to be the panel's current
            // one.
            EXPECT_EQ(cancel.offered, std::vector<COLORREF>{0xFF0000u});
            EXPECT_EQ(o.pnlDiffColor->Colour(), 0xFF0000u);
        }
        qb::test::ColourAnswer pick(RGB(200, 100, 50));
        Click(o.pnlSameColor);
        Click(o.pnlNewColor);
        // Two clicks, two dialogs, each starting from its own panel: 0 for the same colour and
        // 0x8000 for the new one.
        EXPECT_EQ(pick.offered, (std::vector<COLORREF>{0u, 0x8000u}));
        EXPECT_EQ(o.pnlSameColor->Colour(), RGB(200, 100, 50));
        Click(o.btnOK);
    });
    // RGB yields an unsigned value while the setting is signed, hence the cast. The cancelled
    // panel's setting keeps its default.
    EXPECT_EQ(s.SameColor, static_cast<int32_t>(RGB(200, 100, 50)));
    EXPECT_EQ(s.DiffColor, 0xFF0000);
    EXPECT_EQ(s.NewColor, static_cast<int32_t>(RGB(200, 100, 50)));
}

TEST_F(SetupDialogs, OptionsBrowseTestsTheChosenFile) {
    OptionSettings s;
    // The browse buttons are enabled only while their boxes are ticked.
    s.UseFile[0] = s.UseFile[1] = s.UseFile[2] = s.UseFile[3] = 1;
    std::strcpy(s.FileName[1], "/palm/datebook.dat");
    std::string good = m_dir.File("todo.dat");
    std::string bad = m_dir.File("notes.txt");
    TfmOptionConfig config;
    std::vector<std::pair<int, std::string>> checked;
    for (int i = 0; i < 4; ++i) {
        // The index is captured by value, so each test reports the data type it was installed for.
        // A result of 255 marks the file as invalid, and 2 is accepted here.
        config.checkFileType[i] = [&checked, i, bad](const char* path) -> uint8_t {
            checked.emplace_back(i, path);
            return path == bad ? 255 : 2;
        };
    }
    qb::test::MessageRecorder messages;
    TfmOption dlg(nullptr, s.Binding(), config);
    RunOptions(dlg, [&](TfmOption& o) {
        {
            qb::test::FileAnswer file(good);
            Click(o.btnTodoBrowse);
            // Stops the callback before requests[0] is read if the button opened no dialog.
            ASSERT_EQ(file.requests.size(), 1u);
            const FileRequest& r = file.requests[0];
            EXPECT_EQ(r.title, "Open Palm Desktop Task data file");
            ASSERT_EQ(r.filters.size(), 3u);
            EXPECT_EQ(r.filters[0], (std::pair<std::string, std::string>{"Palm Desktop 4.x Database File(*.dat)", "*.dat"}));
            EXPECT_EQ(r.filters[1], (std::pair<std::string, std::string>{"Palm Desktop 6.x Database File(*.mdb)", "*.mdb"}));
            EXPECT_EQ(r.filters[2], (std::pair<std::string, std::string>{"All Files(*.*)", "*.*"}));
            EXPECT_EQ(r.filterIndex, 1);
            EXPECT_EQ(r.initialName, "");
            EXPECT_TRUE(r.mustExist);
            EXPECT_EQ(r.maxPath, 259);
            EXPECT_EQ(r.owner, &o);
            EXPECT_EQ(o.edtTodoFile->Text(), good);
        }
        {
            qb::test::FileAnswer file(bad);
            Click(o.btnDateBrowse);
            // A rejected file leaves the old name in place and puts the focus on the edit, ready
            // for another try.
            EXPECT_EQ(o.edtDateFile->Text(), "/palm/datebook.dat");
            EXPECT_EQ(o.focusWidget(), o.edtDateFile);
            Click(o.btnAddrBrowse);
            Click(o.btnMemoBrowse);
            std::vector<std::string> titles;
            for (const FileRequest& r : file.requests) titles.push_back(r.title);
            EXPECT_EQ(titles, (std::vector<std::string>{"Open Palm Desktop Calendar data file",
                                                        "Open Palm Desktop Contacts data file",
                                                        "Open Palm Desktop Memos data file"}));
        }
        {
            // An empty answer is a cancel. It neither runs the file test nor shows a message,
            // which the totals below confirm.
            qb::test::FileAnswer cancel("");
            Click(o.btnDateBrowse);
            EXPECT_EQ(o.edtDateFile->Text(), "/palm/datebook.dat");
        }
        Click(o.btnOK);
    });
    // One message for each of the three rejected files: calendar, contacts and memos, in the order
    // they were clicked.
    ASSERT_EQ(messages.messages.size(), 3u);
    const char* texts[3] = {"Invalid Palm Desktop calendar database file, please try another one.",
                            "Invalid Palm Desktop contacts database file, please try another one.",
                            "Invalid Palm Desktop memo database file, please try another one."};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(messages.messages[i].text, texts[i]);
        EXPECT_EQ(messages.messages[i].caption, "Error");
        EXPECT_EQ(messages.messages[i].Icon(), MB_ICONERROR);
    }
    // Each data type's own test, once per chosen file.
    ASSERT_EQ(checked.size(), 4u);
    // The index shows that the tasks button used the tasks test. The later entries follow the
    // clicks: 1, 0, 3.
    EXPECT_EQ(checked[0], (std::pair<int, std::string>{2, good}));
    EXPECT_EQ(checked[1].first, 1);
    EXPECT_EQ(checked[2].first, 0);
    EXPECT_EQ(checked[3].first, 3);
    EXPECT_STREQ(s.FileName[2], good.c_str());
    EXPECT_TRUE(dlg.IsTaskFileChanged());
    // The bad calendar file was refused, so tick and name are what they were and nothing needs
    // loading again.
    EXPECT_FALSE(dlg.IsDateFileChanged());

    std::string path = "unchanged";
    // An index outside the four data types, a call with no answer prepared and a null target each
    // return false, and path must not be touched by any of them.
    EXPECT_FALSE(dlg.ChooseFile(5, &path));
    EXPECT_FALSE(dlg.ChooseFile(0, &path));
    EXPECT_FALSE(dlg.ChooseFile(1, nullptr));
    EXPECT_EQ(path, "unchanged");
}

TEST_F(SetupDialogs, OptionsClearingCustomFieldsForgetsTheChoicesAndAppliesTheMapping) {
    OptionSettings s;
    s.UseCustomFields = 1;
    // Fills the entries with 10 to 21, all non-zero, so a cleared entry can be told from an
    // untouched one: index 9 holds 19 and has to keep it.
    for (int i = 0; i < 12; ++i) s.CustomFieldIDs[i] = 10 + i;
    TfmOption dlg(nullptr, s.Binding());
    RunOptions(dlg, [&](TfmOption& o) {
        EXPECT_TRUE(o.cbCustom->Checked());
        EXPECT_TRUE(o.btnAddrCustom->isEnabled());
        ClickBox(o.cbCustom);
        Click(o.btnOK);
    });
    EXPECT_EQ(s.UseCustomFields, 0);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(s.CustomFieldIDs[i], 0) << i;
    EXPECT_EQ(s.CustomFieldIDs[9], 19);  // only the nine used entries
    // Forgetting the choices changes the mapping, so OK applies it once.
    EXPECT_EQ(host.fieldMappings, 1);

    // Kept on: nothing forgotten, nothing applied.
    s.UseCustomFields = 1;
    s.CustomFieldIDs[0] = 14;
    // A second dialog on the same settings. Its OK leaves the counter at 1, which shows that only
    // clearing the box triggers the mapping.
    TfmOption again(nullptr, s.Binding());
    RunOptions(again, [&](TfmOption& o) { Click(o.btnOK); });
    EXPECT_EQ(s.CustomFieldIDs[0], 14);
    EXPECT_EQ(host.fieldMappings, 1);
}

TEST_F(SetupDialogs, CustomFieldChoiceIsShownAgainWhenTheDialogIsReopened) {
    // A Palm Desktop of at least 4.1.2 is needed for the check below that all nine boxes are
    // enabled.
    MakePalmDesktop("4.1.2.0", {"Alice"});
    OptionSettings s;
    s.UseCustomFields = 1;
    s.CustomFieldIDs[0] = 4;  // "None"
    TfmOptionConfig config;
    config.propertyName = &PropertyName;
    TfmOption dlg(nullptr, s.Binding(), config);
    int opened = 0;
    RunOptions(dlg, [&](TfmOption& o) {
        // Answers the custom field dialog opened from inside the options callback. It stays
        // registered for both openings, and the counter tells them apart.
        qb::test::ModalAnswer inner([&](Form& form) {
            auto& custom = static_cast<TfmAddrCustom&>(form);
            ++opened;
            EXPECT_EQ(custom.Caption(), "Setup contact custom fields mapping");
            EXPECT_EQ(custom.gbCustom->title().toStdString(), "Contact Custom Fields Mapping  Setup ");
            ComboBox* first = Find<ComboBox>(custom, "cbCustom1");
            ComboBox* third = Find<ComboBox>(custom, "cbCustom3");
            // The list has an entry for each number from 0 to kLastProperty, hence the plus one.
            ASSERT_EQ(first->Count(), TfmAddrCustom::kLastProperty + 1);
            EXPECT_EQ(first->ItemText(0), "None");
            // Each item carries its property number plus 4: item 0 gives 4 and item 80 gives 84.
            EXPECT_EQ(first->ItemObject(0), 4);
            EXPECT_EQ(first->ItemText(10), "Children");
            EXPECT_EQ(first->ItemObject(80), 84);
            EXPECT_EQ(first->ItemIndex(), 0);
            for (int i = 0; i < TfmAddrCustom::kFields; ++i) EXPECT_TRUE(custom.cbCustom[i]->isEnabled()) << i;
            if (opened == 1) {
                // The stored 0 matches no item, unlike the 4 in the first entry, which selects
                // "None" at index 0.
                EXPECT_EQ(third->ItemIndex(), -1);  // nothing chosen yet
                third->SetItemIndex(10);
                Click(custom.btnOK);
            } else {
                EXPECT_EQ(third->ItemIndex(), 10);
                Click(custom.btnCancel);
            }
        });
        Click(o.btnAddrCustom);
        // Index 10 plus 4 gives 14, stored under 2 because the control names count from 1. The
        // inner OK writes and applies this at once, while the options dialog is still open.
        EXPECT_EQ(s.CustomFieldIDs[2], 14);
        EXPECT_EQ(host.fieldMappings, 1);
        Click(o.btnAddrCustom);
        Click(o.btnOK);
    });
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(s.CustomFieldIDs[0], 4);
    EXPECT_EQ(s.CustomFieldIDs[2], 14);
    // Neither the cancelled second opening nor the OK of the options dialog applies the mapping
    // again.
    EXPECT_EQ(host.fieldMappings, 1);
}

TEST_F(SetupDialogs, CustomFieldsFiveToNineNeedPalmDesktop412) {
    struct Case {
        const char* version;  // null: no Palm Desktop
        bool fiveToNine;
    };
    for (Case c : {Case{"4.0.0.0", false}, {"4.1.2.0", true}, {"6.2.0.30", true}, {nullptr, false}}) {
        // The test store is replaced in the last case, otherwise the Palm Desktop set up for the
        // previous version would still be found.
        if (c.version) MakePalmDesktop(c.version, {"Alice"});
        else qb::registry::SetTestStore({});
        TfmAddrCustom dlg(nullptr, 1, &PropertyName);
        for (int i = 0; i < TfmAddrCustom::kFields; ++i) {
            EXPECT_EQ(dlg.cbCustom[i]->isEnabled(), i < 4 || c.fiveToNine) << (c.version ? c.version : "none") << i;
        }
    }
}

TEST_F(SetupDialogs, CustomFieldsWithTheMapiAgentsOfferNothingAndKeepTheEntries) {
    int32_t ids[12] = {4, 14, 0, 7, 0, 0, 0, 0, 9, 55, 0, 0};
    int32_t before[12];
    std::memcpy(before, ids, sizeof ids);
    TfmAddrCustom dlg(nullptr, 2, &PropertyName);
    // SetData has to come first. Until then UpdateData returns false in both directions, and a
    // null array is refused.
    EXPECT_FALSE(dlg.UpdateData(false));  // no array yet
    EXPECT_FALSE(dlg.UpdateData(true));
    EXPECT_FALSE(dlg.SetData(nullptr));
    ASSERT_TRUE(dlg.SetData(ids));
    for (int i = 0; i < TfmAddrCustom::kFields; ++i) {
        // With mode 2 the lists stay empty, so even stored entries such as 4 and 14 select
        // nothing.
        EXPECT_EQ(dlg.cbCustom[i]->Count(), 0) << i;
        EXPECT_EQ(dlg.cbCustom[i]->ItemIndex(), -1) << i;
    }
    qb::test::ModalAnswer answer([&](Form& form) { Click(Find<Button>(form, "btnOK")); });
    EXPECT_EQ(dlg.ShowModal(), mrOk);
    // A box without a selection must leave its entry alone: the 14 stays 14 instead of becoming 0.
    // OK still applies the mapping once.
    EXPECT_EQ(std::memcmp(ids, before, sizeof ids), 0);
    EXPECT_EQ(host.fieldMappings, 1);
}

// Another program's conflict radios: its first side is Google, so "PD
// overwrites Google" stands for action 2; no sub-folders, no category mapping,
// no custom fields.
TEST_F(SetupDialogs, OptionsConfiguredForAnotherProgram) {
    TfmOptionConfig config;
    config.catMapping = false;
    config.subFolder = false;
    config.customFields = false;
    // The action belongs to the radio's entry and not to its position: slot 1 stores 2 here and
    // slot 2 stores 1.
    config.conflict[1] = {"rbtnP2G", "PD overwrites Google", 2};
    config.conflict[2] = {"rbtnG2P", "Google overwrites PD", 1};
    OptionSettings s;
    s.ConfAction = 2;
    s.EnableCat = 1;
    TfmOption dlg(nullptr, s.Binding(), config);
    RunOptions(dlg, [&](TfmOption& o) {
        // Parts switched off in the configuration are not created at all, so a lookup gives null
        // rather than a hidden control.
        EXPECT_EQ(o.findChild<QWidget*>("cbCatMapping"), nullptr);
        EXPECT_EQ(o.findChild<QWidget*>("cbSubFolder"), nullptr);
        EXPECT_EQ(o.findChild<QWidget*>("cbCustom"), nullptr);
        EXPECT_EQ(o.findChild<QWidget*>("rbtnP2O"), nullptr);
        EXPECT_TRUE(Find<RadioButton>(o, "rbtnP2G")->Checked());
        ClickBox(Find<RadioButton>(o, "rbtnG2P"));
        Click(o.btnOK);
    });
    EXPECT_EQ(s.ConfAction, 1);
    EXPECT_EQ(s.ActionAlways, 1);
    // With no category box to read, OK has to leave the setting as it was.
    EXPECT_EQ(s.EnableCat, 1);
    EXPECT_EQ(host.fieldMappings, 0);
}

}  // namespace
