// Options dialogs with the blocks of the programs that pair Lotus Notes,
// Palm Desktop, Google and ACT!: tabs that show their values without taking
// input, the Palm Desktop file tabs that take input only for some data types,
// and the reload flags the Notes, Google and ACT! blocks set.
#include <QTabBar>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/forms/SetupFixture.h"
#include "tests/forms/WizardCompositions.h"
#include "tests/support/Controls.h"
#include "tests/support/UiHooks.h"

using namespace qb::ui;
using namespace qb::forms;
using setuptest::SetupDialogs;
using wiztest::Settings;

namespace {

// Drives the options dialogs headless, from the stored settings to what OK writes back. Each test
// builds a Settings value and a dialog bound to it, and RunDialog fills the controls with
// UpdateData(false), registers the callback that plays the user, and returns the modal result. The
// callback has to end the dialog itself, here by clicking OK. The dialogs write straight into the
// caller's Settings, so that object must outlive them, and the tests then compare it with a copy
// and read the reload flags through IsChanged.
int RunDialog(TfmOption* dialog, const std::function<void(TfmOption&)>& act) {
    dialog->UpdateData(false);
    qb::test::ModalAnswer answer([&](Form& form) { act(static_cast<TfmOption&>(form)); });
    return dialog->ShowModal();
}

// Picks a tab the way a user does.
void ClickTab(PageControl* pages, int index) {
    // The click goes to the tab bar itself rather than to SetActivePage, so the test also shows
    // that a user can reach a page whose controls are disabled. The ASSERT leaves only this
    // function; the calling test goes on.
    auto* bar = pages->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// The common starting point. LNAddrName is left unset, so a Notes block fills in its default
// address book, and a test that wants an unchanged round trip has to set it first. ConfAction 2
// decides which conflict radio is ticked at the start.
Settings Stored() {
    Settings s;
    std::strcpy(s.LNServerName, "Primary1/Org");
    std::strcpy(s.LNUserName, "Alex");
    std::strcpy(s.LNDateName, "Primary1/Org!!mail/alex.nsf");
    std::strcpy(s.ACTPadName, "/act/Firm.pad");
    std::strcpy(s.ACTUserName, "Alex");
    std::strcpy(s.ACTPassword, "pw");
    s.ACTSaveUser = 1;
    s.Opp = 1;
    s.ConfAction = 2;
    return s;
}

TEST_F(SetupDialogs, OptionsTabWithoutInputShowsItsValuesAndGivesThemBackUnchanged) {
    Settings s = Stored();
    // Taken before the dialog exists, because filling the controls may already write a default
    // into the settings.
    Settings before = s;
    std::unique_ptr<TfmOption> dialog(wiztest::LnactOptions(s));
    const int result = RunDialog(dialog.get(), [&](TfmOption& o) {
        auto* tabs = qb::test::Control<OptionTabs>(&o, "pOption");
        EXPECT_EQ(tabs->ActivePage()->objectName(), "tLN");
        EXPECT_EQ(tabs->Page(0)->Caption(), "Lotus Notes Specific Options");
        EXPECT_EQ(tabs->Page(1)->Caption(), "ACT! Specific Options");
        // Stored ConfAction 2 maps to this radio in the Notes and ACT! dialog.
        EXPECT_TRUE(qb::test::Control<RadioButton>(&o, "rbtnA2L")->Checked());
        GrabWidget(&o, "options-lnact-1");
        // The ACT! tab can be chosen; its controls show the stored values
        // and take no input.
        ClickTab(tabs, 1);
        EXPECT_EQ(tabs->ActivePage()->objectName(), "tACT");
        // Input is a property of each tab: the ACT! page has none while the Notes page beside it
        // keeps its own.
        EXPECT_FALSE(tabs->TabInput(tabs->Page(1)));
        EXPECT_TRUE(tabs->TabInput(tabs->Page(0)));
        GrabWidget(&o, "options-lnact-2");
        auto* user = qb::test::Control<Edit>(&o, "edtACTUser");
        EXPECT_EQ(user->Text(), "Alex");
        EXPECT_FALSE(user->isEnabled());
        EXPECT_EQ(qb::test::Control<Edit>(&o, "edtACTPassword")->echoMode(), QLineEdit::Password);
        auto* opp = qb::test::Control<CheckBox>(&o, "cbOpp");
        EXPECT_TRUE(opp->Checked());
        EXPECT_FALSE(opp->isEnabled());
        EXPECT_EQ(opp->text().toStdString(), "Synchronize ACT! Opportunites with Lotus Notes Tasks");
        // A click does nothing there.
        QTest::mouseClick(opp, Qt::LeftButton, {}, QPoint(6, opp->height() / 2));
        // The click lands six pixels from the left edge at half height, on the tick box itself. An
        // enabled box would have toggled to unticked, so a box that is still ticked proves the
        // click was ignored.
        EXPECT_TRUE(opp->Checked());
        Click(o.btnOK);
    });
    EXPECT_EQ(result, mrOk);
    // The four indexes are the data types. The default path written by the fill does not count as
    // a change of connection, so no type is loaded again.
    for (int t = 0; t < 4; ++t) EXPECT_FALSE(dialog->IsChanged(t)) << t;
    // The default address book was written into the empty setting by the
    // fill (Notes itself is not installed here).
    std::strcpy(before.LNAddrName, m_dir.File("Local/Lotus/Notes/Data/names.nsf").c_str());
    // OK stores ActionAlways along with the conflict rule: any rule other than 0 gives 1, and the
    // rule here is 2. The expected copy needs the same value.
    before.ActionAlways = 1;
    // Comparing the whole struct also covers the ACT! fields behind the disabled tab, which OK
    // must hand back as they were.
    EXPECT_TRUE(s == before);
}

TEST_F(SetupDialogs, OptionsReloadFlagsFollowTheNotesAndACTBlocksNotTheColours) {
    struct Case {
        const char* what;
        std::function<void(TfmOption&)> edit;
        bool reload;
    };
    const Case cases[] = {
        {"nothing", [](TfmOption&) {}, false},
        {"a colour", [](TfmOption& o) {
             // Answers the colour dialog that the click opens, so it must be alive during the
             // click. It lasts only for this callback.
             qb::test::ColourAnswer colour(RGB(1, 2, 3));
             QTest::mouseClick(o.pnlNewColor, Qt::LeftButton);
         }, false},
        {"the conflict rule", [](TfmOption& o) { qb::test::Control<RadioButton>(&o, "rbtnRemind")->click(); }, false},
        {"the Notes user", [](TfmOption& o) { qb::test::Control<Edit>(&o, "edtUserName")->SetText("Sam"); }, true},
        {"the Domino server", [](TfmOption& o) { qb::test::Control<Edit>(&o, "edtServerName")->SetText("P2"); }, true},
        {"the Notes password", [](TfmOption& o) { qb::test::Control<Edit>(&o, "edtLNPassword")->SetText("x"); },
         true},
    };
    // Every case gets new settings and a new dialog, so neither an edit nor a raised flag can
    // carry over into the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings s = Stored();
        std::unique_ptr<TfmOption> dialog(wiztest::LnactOptions(s));
        RunDialog(dialog.get(), [&](TfmOption& o) {
            c.edit(o);
            Click(o.btnOK);
        });
        // All four flags are expected to agree, since the Notes connection serves every data type:
        // "Sam" as user raises four flags, a new colour or conflict rule raises none.
        for (int t = 0; t < 4; ++t) EXPECT_EQ(dialog->IsChanged(t), c.reload) << t;
    }
    // The ACT! login of a dialog where it takes input.
    Settings s = Stored();
    // In the Notes and ACT! dialog the login is greyed and cannot be edited, so this half uses the
    // Palm Desktop and ACT! dialog. Its user field is named edtUser, not edtACTUser.
    std::unique_ptr<TfmOption> dialog(wiztest::PdactOptions(s));
    RunDialog(dialog.get(), [&](TfmOption& o) {
        qb::test::Control<Edit>(&o, "edtUser")->SetText("Sam");
        Click(o.btnOK);
    });
    for (int t = 0; t < 4; ++t) EXPECT_TRUE(dialog->IsChanged(t)) << t;
    EXPECT_STREQ(s.ACTUserName, "Sam");
}

TEST_F(SetupDialogs, PalmFileTabsTakeInputOnlyWhereTheMaskSays) {
    Settings s = Stored();
    // Both the contacts and the calendar file are switched on, so that the greyed calendar tab has
    // a tick and a name to show and to preserve.
    s.UseFile[0] = 1;
    s.UseFile[1] = 1;
    std::strcpy(s.FileName[0], "/palm/address.dat");
    std::strcpy(s.FileName[1], "/palm/datebook.dat");
    std::unique_ptr<TfmOption> dialog(wiztest::PdactOptions(s));
    RunDialog(dialog.get(), [&](TfmOption& o) {
        auto* files = qb::test::Control<PalmFileGroup>(&o, "pcMain");
        const char* tabs[4] = {"tAddr", "tDate", "tTodo", "tMemo"};
        // The page order is also the index order of UseFile, FileName, cbFile and edtFile:
        // contacts, calendar, tasks, memos.
        for (int t = 0; t < 4; ++t) EXPECT_EQ(files->Page(t)->objectName(), tabs[t]);
        EXPECT_EQ(files->ActivePageIndex(), 0);
        EXPECT_TRUE(files->cbFile[0]->isEnabled());
        EXPECT_TRUE(files->edtFile[0]->isEnabled());
        EXPECT_EQ(qb::test::Control<GroupBox>(&o, "gbACTLogin")->title().toStdString(), " ACT! Sync Information ");
        GrabWidget(&o, "options-pdact-1");
        // The calendar tab shows its file, greyed.
        ClickTab(files, 1);
        EXPECT_EQ(files->ActivePageIndex(), 1);
        EXPECT_TRUE(files->cbFile[1]->Checked());
        // Ticked yet disabled: the state comes from UseFile[1], and the tab merely refuses input.
        EXPECT_FALSE(files->cbFile[1]->isEnabled());
        EXPECT_EQ(files->edtFile[1]->Text(), "/palm/datebook.dat");
        EXPECT_FALSE(files->edtFile[1]->isEnabled());
        GrabWidget(&o, "options-pdact-2");
        // Two filters only in this dialog.
        qb::test::FileAnswer file("");
        // A null target returns false before any file dialog opens. The second call does open one,
        // and the empty answer stands for a cancel, which is why exactly one request is recorded.
        EXPECT_FALSE(files->ChooseFile(1, nullptr));
        std::string path;
        EXPECT_FALSE(files->ChooseFile(1, &path));
        ASSERT_EQ(file.requests.size(), 1u);
        EXPECT_EQ(file.requests[0].filters.size(), 2u);
        // Unticking the contacts file keeps its name.
        ClickBox(files->cbFile[0]);
        Click(o.btnOK);
    });
    // Only the tick is written as 0. The name stays in FileName[0], so ticking the box later
    // brings the same file back.
    EXPECT_EQ(s.UseFile[0], 0);
    EXPECT_STREQ(s.FileName[0], "/palm/address.dat");
    // OK also passes over the disabled calendar tab, and its tick and name must survive that.
    EXPECT_EQ(s.UseFile[1], 1);
    EXPECT_STREQ(s.FileName[1], "/palm/datebook.dat");
    // The contacts come from the user's store again: they are read again.
    EXPECT_TRUE(dialog->AddrChanged());
    EXPECT_FALSE(dialog->DateChanged());
}

TEST_F(SetupDialogs, NestedTabsWithoutInputKeepThePalmDesktopFiles) {
    Settings s = Stored();
    s.UseFile[0] = 1;
    std::strcpy(s.FileName[0], "/palm/address.dat");
    s.AddrSwapName = 1;
    const Settings before = s;
    // The dialog is put together by hand here, with the Palm Desktop file tabs nested inside an
    // outer tab. It stays a raw pointer while the tabs are added and is owned by the unique_ptr
    // further down.
    auto* dialog = new TfmOption(nullptr, wiztest::OptionView(s),
                                 wiztest::OptionLook("rbtnP2L", "Palm Desktop overwrites Notes", "rbtnL2P",
                                                     "Notes overwrites Palm Desktop"));
    OptionTabs* tabs = dialog->AddTabs();
    TabSheet* pd = tabs->AddTab("tPD", "Palm Desktop Specific Options");
    PalmFileBinding files;
    // The binding holds pointers into s, so the group reads and writes these settings directly.
    for (int t = 0; t < 4; ++t) {
        files.useFile[t] = &s.UseFile[t];
        files.fileName[t] = qb::core::TextSlot(s.FileName[t]);
    }
    files.addrSwapName = &s.AddrSwapName;
    PalmFileConfig look;
    look.name = "pcMain";
    look.inputTabs = 1;
    look.customFields = false;
    tabs->Add(pd, new PalmFileGroup(pd, tabs->BlockWidth(), files, look));
    // Closes the outer tab to input. The contacts box inside the nested group is then expected to
    // be disabled as well.
    tabs->SetTabInput(pd, false);
    TabSheet* ln = tabs->AddTab("tLN", "Lotus Notes Specific Options");
    tabs->Add(ln, new NotesConnectionGroup(ln, tabs->BlockWidth(), s.Notes(), wiztest::NotesDefaults()));
    // The Notes page is opened although it was added second, so the callback has to click tab 0 to
    // reach the Palm Desktop files.
    tabs->SetActivePage(ln);
    std::unique_ptr<TfmOption> owner(dialog);
    RunDialog(dialog, [&](TfmOption& o) {
        GrabWidget(&o, "options-lnpd-1");
        ClickTab(tabs, 0);
        GrabWidget(&o, "options-lnpd-2");
        auto* box = qb::test::Control<CheckBox>(&o, "cbAddrFile");
        EXPECT_TRUE(box->Checked());
        EXPECT_FALSE(box->isEnabled());
        EXPECT_TRUE(qb::test::Control<CheckBox>(&o, "cbAddrSwap")->Checked());
        Click(o.btnOK);
    });
    // Compares all four use flags at once, so a tick lost or gained on any nested tab shows up.
    EXPECT_EQ(std::memcmp(s.UseFile, before.UseFile, sizeof s.UseFile), 0);
    EXPECT_STREQ(s.FileName[0], before.FileName[0]);
    EXPECT_EQ(s.AddrSwapName, 1);
    for (int t = 0; t < 4; ++t) EXPECT_FALSE(dialog->IsChanged(t)) << t;
}

TEST_F(SetupDialogs, EachOptionsDialogReloadsNothingWithoutAChangeAndEverythingForAnotherConnection) {
    struct Case {
        const char* name;
        TfmOption* (*make)(Settings&);
        const char* checkedRadio;  // for the stored ConfAction 2
        std::vector<const char*> input;  // edits whose change loads every data type again
        std::vector<const char*> shownOnly;  // edits on a tab without input
    };
    // Each row names its own radio because ConfAction 2 stands for a different pair of sides in
    // each dialog. Only the second row has a greyed field to check.
    const Case cases[] = {
        {"lnol", &wiztest::LnolOptions, "rbtnO2L", {"edtServerName", "edtLNAddrPath"}, {}},
        {"lngg", &wiztest::LnggOptions, "rbtnG2L", {"edtUserName", "edtNotesPath"}, {"edtGGEmail"}},
        {"ggact", &wiztest::GgactOptions, "rbtnA2G", {"edtGGPassword", "edtACTUser", "edtPadName"}, {}},
    };
    auto stored = [] {
        Settings s = Stored();
        // Every Notes path set, so that the fill writes no default.
        std::strcpy(s.LNAppName, "/lotus/notes/Notes.exe");
        std::strcpy(s.LNAddrName, "/lotus/data/names.nsf");
        std::strcpy(s.GGEmail, "me@gmail.com");
        std::strcpy(s.GGEmail255, "me@gmail.com");
        // This is the value OK stores for ConfAction 2. With it set beforehand, the settings must
        // come back exactly equal to the copy, without adjustments.
        s.ActionAlways = 1;
        return s;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            Settings s = stored();
            const Settings before = s;
            std::unique_ptr<TfmOption> dialog(c.make(s));
            RunDialog(dialog.get(), [&](TfmOption& o) {
                EXPECT_EQ(o.Caption(), "Quellbright Options ...");
                EXPECT_TRUE(qb::test::Control<RadioButton>(&o, c.checkedRadio)->Checked());
                GrabWidget(&o, std::string("options-") + c.name + "-1");
                // A dialog may have no outer tabs. The lookup then gives null and the second page
                // is skipped.
                if (auto* tabs = o.findChild<OptionTabs*>("pOption")) {
                    ClickTab(tabs, 1);
                    GrabWidget(&o, std::string("options-") + c.name + "-2");
                }
                for (const char* name : c.shownOnly) {
                    auto* edit = qb::test::Control<Edit>(&o, name);
                    EXPECT_FALSE(edit->isEnabled()) << name;
                    // Greyed must not mean blank: the field has to be disabled and still show its
                    // stored value.
                    EXPECT_FALSE(edit->Text().empty()) << name;
                }
                Click(o.btnOK);
            });
            for (int t = 0; t < 4; ++t) EXPECT_FALSE(dialog->IsChanged(t)) << t;
            EXPECT_TRUE(s == before);
        }
        // One field is edited per dialog, which proves that each of them is enough by itself to
        // raise all four flags.
        for (const char* name : c.input) {
            SCOPED_TRACE(name);
            Settings s = stored();
            std::unique_ptr<TfmOption> dialog(c.make(s));
            RunDialog(dialog.get(), [&](TfmOption& o) {
                qb::test::Control<Edit>(&o, name)->SetText("changed");
                Click(o.btnOK);
            });
            for (int t = 0; t < 4; ++t) EXPECT_TRUE(dialog->IsChanged(t)) << t;
        }
    }
}

}  // namespace
