// The error dump dialog, the debug options dialog and the about box, driven
// headless.
#include <memory>

#include "common/forms/TfmAbout.h"
#include "common/forms/TfmDebug.h"
#include "common/forms/TfmDump.h"
#include "common/forms/DialogParts.h"
#include "tests/forms/SetupFixture.h"

using namespace qb::ui;
using setuptest::SetupDialogs;

namespace {

// The checks run inside the ModalAnswer handler, because ShowDumpDialog() does not return until
// the dialog closes. The click on btnOK at the end of the handler closes it, and the names
// collected in shown then prove that exactly one dialog came up.
TEST_F(SetupDialogs, DumpShowsTheSupportAddressAndWhereTheLogLies) {
    std::string folder = DataFolder();
    std::vector<std::string> shown;
    qb::test::ModalAnswer answer([&](Form& dlg) {
        shown.push_back(dlg.objectName().toStdString());
        EXPECT_EQ(dlg.Caption(), "Handle Quellbright Exception");
        EXPECT_EQ(Find<LinkLabel>(dlg, "lblSupport")->Caption(), setuptest::kSupport);
        EXPECT_EQ(Find<Label>(dlg, "lblSorry")->Caption(),
                  "We're sorry that an unhandled exception occurred in Quellbright. ");
        EXPECT_EQ(Find<Label>(dlg, "lblDebugNote")->Caption(),
                  "It is very appreciated if you can include the debug information in your error report.");
        EXPECT_EQ(Find<GroupBox>(dlg, "gbDebugInfo")->title().toStdString(), " Debug Information ");
        EXPECT_EQ(Find<Edit>(dlg, "edtFolder")->Text(), folder);
        EXPECT_TRUE(Find<Edit>(dlg, "edtFolder")->isReadOnly());
        // The log name is appended with no separator in between, so the folder text has to end in
        // its own.
        EXPECT_EQ(Find<Edit>(dlg, "edtFile")->Text(), folder + "appdebug.log");
        EXPECT_TRUE(Find<Button>(dlg, "btnFolder")->isEnabled());
        EXPECT_TRUE(Find<Button>(dlg, "btnFile")->isEnabled());
        EXPECT_EQ(Find<Button>(dlg, "btnExit")->Caption(), "Quit Quellbright");
        Click(Find<Button>(dlg, "btnOK"));
    });
    ShowDumpDialog(nullptr);
    EXPECT_EQ(shown, std::vector<std::string>{"fmDump"});
    // OK only closes the dialog. The request to close the program belongs to btnExit.
    EXPECT_EQ(host.closeRequests, 0);
}

TEST_F(SetupDialogs, DumpWithoutADataFolderLeavesTheLogFieldsEmptyAndTheirButtonsOff) {
    // The section is taken away before the dialog is built, so its fields are filled with no data
    // folder known.
    SetAppSection(nullptr);
    TfmDump dlg(nullptr);
    dlg.Create();
    EXPECT_EQ(dlg.edtFolder->Text(), "");
    EXPECT_EQ(dlg.edtFile->Text(), "");
    EXPECT_FALSE(dlg.btnFolder->isEnabled());
    EXPECT_FALSE(dlg.btnFile->isEnabled());
    // Empty log fields do not make the storing pass fail.
    EXPECT_TRUE(dlg.UpdateData(true));
}

TEST_F(SetupDialogs, DumpOpensTheFolderTheLogTheMailLinkAndTheHomePage) {
    std::string folder = DataFolder();
    qb::test::MessageRecorder messages;
    TfmDump dlg(nullptr);
    // Show() returns at once, unlike ShowModal(), so each click can be followed directly by its
    // checks and no ModalAnswer is needed.
    dlg.Show();

    Click(dlg.btnFolder);
    // The opened list keeps growing through the test: 1 entry after the folder, still 1 after the
    // missing log, 2 after the log, 3 after the mail link and 5 after both pictures. The sizes are
    // asserted before an entry is indexed, so a missing entry stops the test instead of reading
    // past the end.
    ASSERT_EQ(opened, std::vector<std::string>{folder});

    // No log yet: said so, nothing opened.
    Click(dlg.btnFile);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Debug log file doesn't exist");
    EXPECT_EQ(messages.messages[0].caption, "Error");
    EXPECT_EQ(messages.messages[0].Icon(), MB_ICONINFORMATION);
    EXPECT_EQ(opened.size(), 1u);

    // The file appears while the dialog is already on screen, and the same button now opens it.
    // Whether the log exists must therefore be tested at the click, not when the dialog is filled.
    qb::fs::WriteFileAtomic(folder + "appdebug.log", "line\n");
    Click(dlg.btnFile);
    EXPECT_EQ(messages.messages.size(), 1u);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], folder + "appdebug.log");

    Click(dlg.lblSupport);
    ASSERT_EQ(opened.size(), 3u);
    // Spaces in the subject are percent-encoded: "Quellbright Error Report" becomes
    // "Quellbright%20Error%20Report".
    EXPECT_EQ(opened[2], "mailto:support@quellbright.example?subject=Quellbright%20Error%20Report");

    Click(dlg.imgText);
    Click(dlg.imgLogo);
    ASSERT_EQ(opened.size(), 5u);
    EXPECT_EQ(opened[3], setuptest::kHomePage);
    EXPECT_EQ(opened[4], setuptest::kHomePage);
}

TEST_F(SetupDialogs, DumpLeadsToTheDebugOptionsAndQuitAsksTheMainWindowToClose) {
    int result = -1;
    {
        // This handler lives only in the inner block, so it is gone before the second half of the
        // test sets up its own.
        qb::test::ModalAnswer answer([&](Form& dlg) {
            Click(Find<Button>(dlg, "btnDebug"));
            EXPECT_EQ(host.debugOptions, 1);
            // The debug options are requested through the host and the dump dialog stays modal,
            // which is why btnExit can still be clicked after it.
            EXPECT_TRUE(dlg.IsShowingModal());
            Click(Find<Button>(dlg, "btnExit"));
        });
        TfmDump dlg(nullptr);
        result = dlg.ShowModal();
    }
    // Quit ends the dialog with mrCancel. The wish to close the program reaches the main window
    // through the host's closeRequests and cannot be read from the result.
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(host.closeRequests, 1);
    // Without a host nothing is asked of anybody.
    qb::core::SetAppHost(nullptr);
    qb::test::ModalAnswer answer([&](Form& dlg) {
        Click(Find<Button>(dlg, "btnDebug"));
        Click(Find<Button>(dlg, "btnExit"));
    });
    ShowDumpDialog(nullptr);
    // Both counters still hold the 1 from the first half: the buttons have to work without a host,
    // and nothing may reach the one that was taken out.
    EXPECT_EQ(host.debugOptions, 1);
    EXPECT_EQ(host.closeRequests, 1);
}

TEST_F(SetupDialogs, DumpMailUsesTheProgramsSubject) {
    // A copy of the current profile is changed in one field and set again, so the support address
    // stays the same and only the subject differs.
    qb::core::AppProfile profile = qb::core::GetAppProfile();
    profile.errorReportSubject = "Quellbright for Google and Palm Desktop Error Report";
    qb::core::InitAppGlobals(profile);
    TfmDump dlg(nullptr);
    dlg.Show();
    Click(dlg.lblSupport);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0],
              "mailto:support@quellbright.example?subject=Quellbright%20for%20Google%20and%20Palm%20Desktop%20Error%20Report");
}

TEST_F(SetupDialogs, DebugOptionsShowTheStoredSwitchAndLevel) {
    std::string folder = DataFolder();
    // Each case gives the stored switch, the stored level and the list row expected for it. Levels
    // 0 and 1 have rows of their own, while 2, 3 and the out-of-range 9 all land on row 2, "Low".
    struct Case {
        uint8_t enable;
        int32_t level;
        int index;
    };
    for (Case c : {Case{1, 0, 0}, {0, 1, 1}, {1, 2, 2}, {0, 3, 2}, {1, 9, 2}}) {
        // The dialog gets pointers to these copies, so c keeps the starting values for the
        // comparison at the end of the loop.
        uint8_t enable = c.enable;
        int32_t level = c.level;
        TfmDebug dlg(nullptr, {&enable, &level});
        dlg.Create();
        EXPECT_EQ(dlg.Caption(), "Quellbright Debug Log Options");
        EXPECT_EQ(dlg.cbEnable->Checked(), c.enable != 0) << c.level;
        EXPECT_EQ(dlg.cbEnable->text().toStdString(), "Enable Debug Log");
        ASSERT_EQ(dlg.cbxLevel->Count(), 3);
        EXPECT_EQ(dlg.cbxLevel->ItemIndex(), c.index) << c.level;
        EXPECT_EQ(dlg.cbxLevel->ItemText(0), "Critical - Only log critical error information.");
        EXPECT_EQ(dlg.cbxLevel->ItemText(1), "High - Log high level debug information.");
        EXPECT_EQ(dlg.cbxLevel->ItemText(2), "Low - Log very detail debug information.");
        // The item objects hold the level to store, which is not the row number: row 2 carries 3.
        // Code that stored ItemIndex() would write 2 for "Low".
        EXPECT_EQ(dlg.cbxLevel->ItemObject(0), 0);
        EXPECT_EQ(dlg.cbxLevel->ItemObject(1), 1);
        EXPECT_EQ(dlg.cbxLevel->ItemObject(2), 3);
        EXPECT_EQ(dlg.edtFolder->Text(), folder);
        EXPECT_EQ(dlg.edtFile->Text(), folder + "appdebug.log");
        // Filling stored nothing.
        EXPECT_EQ(enable, c.enable);
        EXPECT_EQ(level, c.level);
    }
}

TEST_F(SetupDialogs, DebugOptionsOkStoresAndAppliesToTheRunningLog) {
    // A stored level 2 opens on "Low" and OK stores 3.
    uint8_t enable = 1;
    int32_t level = 2;
    // The running log starts off and at level 0, the opposite of what is expected later, so the
    // checks below can only pass if OK applied the new values.
    GetDebugUtil().EnableDebug(false);
    GetDebugUtil().SetDebugLevel(0);
    qb::test::ModalAnswer answer([&](Form& dlg) { Click(Find<Button>(dlg, "btnOK")); });
    {
        TfmDebug dlg(nullptr, {&enable, &level});
        EXPECT_EQ(dlg.ShowModal(), mrOk);
    }
    EXPECT_EQ(enable, 1);
    EXPECT_EQ(level, 3);
    EXPECT_TRUE(GetDebugUtil().IsEnabled());
    EXPECT_EQ(GetDebugUtil().GetDebugLevel(), 3);
    EXPECT_TRUE(GetDebugUtil().Wants(3));

    // Unticking stops every entry above level 0 at once.
    qb::test::ModalAnswer untick([&](Form& dlg) {
        // The first OK left enable at 1, so the box opens ticked and one click clears it. The
        // older handler is still alive here, and the newer one has to answer this dialog.
        ClickBox(Find<CheckBox>(dlg, "cbEnable"));
        Find<ComboBox>(dlg, "cbxLevel")->SetItemIndex(1);
        Click(Find<Button>(dlg, "btnOK"));
    });
    {
        TfmDebug dlg(nullptr, {&enable, &level});
        EXPECT_EQ(dlg.ShowModal(), mrOk);
    }
    EXPECT_EQ(enable, 0);
    EXPECT_EQ(level, 1);
    // The level is 1, so an enabled log would take level 1 entries. With the switch off only level
    // 0 still gets through.
    EXPECT_FALSE(GetDebugUtil().Wants(1));
    EXPECT_TRUE(GetDebugUtil().Wants(0));
}

TEST_F(SetupDialogs, DebugOptionsCancelChangesNothing) {
    uint8_t enable = 0;
    int32_t level = 1;
    GetDebugUtil().EnableDebug(false);
    GetDebugUtil().SetDebugLevel(1);
    qb::test::ModalAnswer answer([&](Form& dlg) {
        // Both controls are moved away from the stored values, so a Cancel that stored or applied
        // anything would show up in the four checks below.
        ClickBox(Find<CheckBox>(dlg, "cbEnable"));
        Find<ComboBox>(dlg, "cbxLevel")->SetItemIndex(2);
        Click(Find<Button>(dlg, "btnCancel"));
    });
    TfmDebug dlg(nullptr, {&enable, &level});
    EXPECT_EQ(dlg.ShowModal(), mrCancel);
    EXPECT_EQ(enable, 0);
    EXPECT_EQ(level, 1);
    EXPECT_FALSE(GetDebugUtil().IsEnabled());
    EXPECT_EQ(GetDebugUtil().GetDebugLevel(), 1);
}

TEST_F(SetupDialogs, AboutBoxClosesWithOkAndItsPicturesOpenTheHomePage) {
    int result = -1;
    qb::test::ModalAnswer answer([&](Form& dlg) {
        EXPECT_EQ(dlg.Caption(), "About Quellbright");
        Click(Find<Image>(dlg, "imgText"));
        Click(Find<Image>(dlg, "imgLogo"));
        EXPECT_EQ(Find<Button>(dlg, "btnOK")->Caption(), "OK");
        Click(Find<Button>(dlg, "btnOK"));
    });
    TfmAbout about(nullptr);
    result = about.ShowModal();
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(opened, (std::vector<std::string>{setuptest::kHomePage, setuptest::kHomePage}));
    // The form is a local object and outlives its modal run, so its labels can still be looked up
    // by name, "lblWarning1" to "lblWarning4". findChild() gives null for a missing one.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NE(about.findChild<Label*>(("lblWarning" + std::to_string(i)).c_str()), nullptr) << i;
    }
}

}  // namespace
