// The start-up wizard, driven headless against Palm Desktop and Outlook
// installations made by the tests.
#include "common/forms/DialogParts.h"
#include "common/forms/SetupGroups.h"
#include "common/forms/TfmWizard.h"
#include "common/misc/CxList.h"
#include "tests/forms/SetupFixture.h"
#include "tests/support/UiHooks.h"

using namespace qb::ui;
using qb::forms::LabelColour;
using setuptest::SetupDialogs;

namespace {

// The wizard's part of the program's settings.
struct WizardSettings {
    // The defaults are what the switch tests start from: wizard shown, no subfolder, all four data
    // types on.
    uint8_t ShowWizard = 1;
    uint8_t SubFolder = 0;
    int32_t PDUserID[4] = {0, 0, 0, 0};
    // Index 0 is addresses and 1 dates, as the tests show: clicking cbSyncDate clears Sync[1],
    // clicking cbSyncAddr clears Sync[0]. PDUserID is bound with the same index.
    uint8_t Sync[4] = {1, 1, 1, 1};

    // Gives the wizard pointers to this object's own fields, so the object must outlive the wizard
    // and must not be moved while one is bound. In return the tests read the outcome straight from
    // the struct after ShowModal.
    TfmWizardBinding Binding() {
        TfmWizardBinding b;
        b.showWizard = &ShowWizard;
        b.subFolder = &SubFolder;
        for (int i = 0; i < 4; ++i) {
            b.pdUserID[i] = &PDUserID[i];
            b.sync[i] = &Sync[i];
        }
        return b;
    }
};

TEST_F(SetupDialogs, WizardWithoutPalmDesktopOrOutlookSaysNotFoundInRed) {
    WizardSettings s;
    // Two ids are set and the others stay 0, so that both a cleared and a newly filled slot would
    // show up below.
    s.PDUserID[0] = 42;
    s.PDUserID[1] = 43;
    int result = -1;
    // The handler must exist before ShowModal, which does not return until the dialog is closed.
    // Its click on btnOK is what ends that call.
    qb::test::ModalAnswer answer([&](Form& dlg) {
        auto& wiz = static_cast<TfmWizard&>(dlg);
        EXPECT_EQ(wiz.Caption(), "Quellbright Wizard");
        EXPECT_EQ(wiz.lblPDVer->Caption(), "Not Found.");
        EXPECT_EQ(LabelColour(wiz.lblPDVer), RGB(255, 0, 0));
        EXPECT_EQ(wiz.lblOLVer->Caption(), "Not Found.");
        EXPECT_EQ(LabelColour(wiz.lblOLVer), RGB(255, 0, 0));
        EXPECT_EQ(wiz.cbUser->Count(), 0);
        EXPECT_EQ(wiz.cbUser->ItemIndex(), -1);
        Click(wiz.btnOK);
    });
    TfmWizard wiz(nullptr, s.Binding());
    result = wiz.ShowModal();
    EXPECT_EQ(result, mrOk);
    // No user to choose: the ids stay as they were.
    EXPECT_EQ(s.PDUserID[0], 42);
    EXPECT_EQ(s.PDUserID[1], 43);
    EXPECT_EQ(s.PDUserID[2], 0);
}

// No users: the message names the folder searched and where it came from,
// for a folder without users as for none at all.
TEST_F(SetupDialogs, NoPalmUsersNamesTheFolderSearched) {
    qb::test::MessageRecorder messages;
    const std::string desktop = MakePalmDesktop("4.1.4.0", {});
    // An ASSERT, because the message checks below say nothing about an empty user list if the
    // library did not load.
    ASSERT_TRUE(LoadUserDataDll());
    // The result is true even though no user was found: the empty list is reported by the message,
    // not by the return value.
    EXPECT_TRUE(LoadPalmUsers());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              "Can not find any Palm users in your desktop environment.\r\n\r\nThe Palm Desktop folder searched was \"" +
                  desktop +
                  "\" (from DesktopPath of HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop\\Core in the "
                  "registry store of the tests).");
    EXPECT_EQ(messages.messages[0].caption, "Error");
    EXPECT_EQ(GetPalmUserList()->GetCount(), 0u);
    // A folder with a user: nothing to say.
    messages.messages.clear();
    // Same call, now with one user. The recorded messages were emptied first, so the check below
    // sees only what this second call says.
    MakePalmDesktop("4.1.4.0", {"Alice"});
    EXPECT_TRUE(LoadPalmUsers());
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(SetupDialogs, WizardShowsTheFoundVersionsInBlueAndStoresTheChosenUserForEveryDataType) {
    // Names and ids run in parallel: Alice is 1001, Bob 1002 and Carol 1003, at list indexes 0, 1
    // and 2.
    MakePalmDesktop("4.1.4.0", {"Alice", "Bob", "Carol"}, {1001, 1002, 1003});
    MakeOutlook("11.0.8217.0");
    // Has to follow MakePalmDesktop, which creates the users, and precede the wizards that list
    // them.
    LoadUsers();
    struct Case {
        // The id in the settings before the wizard opens; selected is the list index it must lead
        // to. For 1003 that is index 2, Carol, and OK writes 1003 to all four slots.
        int32_t stored;
        int selected;
        int pick;  // the user the test chooses (-1: keep)
        int32_t storedAfter;
    };
    // 0 selects the first user; an unknown id too.
    for (Case c : {Case{0, 0, -1, 1001}, {1003, 2, -1, 1003}, {4711, 0, -1, 1001}, {1001, 0, 1, 1002}}) {
        WizardSettings s;
        s.PDUserID[0] = c.stored;
        // 77 belongs to none of the three users. It shows that the selection follows slot 0 and
        // that a differing id in a later slot is overwritten on OK.
        s.PDUserID[3] = 77;
        qb::test::ModalAnswer answer([&](Form& dlg) {
            auto& wiz = static_cast<TfmWizard&>(dlg);
            EXPECT_EQ(wiz.lblPDVer->Caption(), "4.1.4.0");
            EXPECT_EQ(LabelColour(wiz.lblPDVer), RGB(0, 0, 255));
            EXPECT_EQ(wiz.lblOLVer->Caption(), "11.0.8217.0");
            EXPECT_EQ(LabelColour(wiz.lblOLVer), RGB(0, 0, 255));
            ASSERT_EQ(wiz.cbUser->Count(), 3);
            EXPECT_EQ(wiz.cbUser->ItemText(0), "Alice");
            EXPECT_EQ(wiz.cbUser->ItemText(2), "Carol");
            EXPECT_EQ(wiz.cbUser->ItemIndex(), c.selected) << c.stored;
            // In the last case 1001 first selects index 0; picking index 1 (Bob) must then store
            // 1002.
            if (c.pick >= 0) wiz.cbUser->SetItemIndex(c.pick);
            Click(wiz.btnOK);
        });
        TfmWizard wiz(nullptr, s.Binding());
        EXPECT_EQ(wiz.ShowModal(), mrOk);
        // Checks every slot, so the two that began as 0 and the one that began as 77 must all end
        // with the same id.
        for (int32_t id : s.PDUserID) EXPECT_EQ(id, c.storedAfter) << c.stored;
    }
}

TEST_F(SetupDialogs, WizardStoresTheSwitchesOnOkOnly) {
    WizardSettings s;
    // Flips three boxes from whatever state they are in: date and show go from on to off,
    // subfolder from off to on. One lambda serves both runs only because Cancel leaves the
    // settings at their defaults.
    auto change = [](TfmWizard& wiz) {
        ClickBox(wiz.cbSyncDate);
        ClickBox(wiz.cbShow);
        ClickBox(wiz.cbSubFolder);
    };
    {
        // The inner scope destroys this answer and its wizard before the second pair is created.
        qb::test::ModalAnswer answer([&](Form& dlg) {
            auto& wiz = static_cast<TfmWizard&>(dlg);
            EXPECT_EQ(wiz.cbShow->text().toStdString(), "Show this Quellbright Wizard at software startup.");
            EXPECT_TRUE(wiz.cbShow->Checked());
            EXPECT_FALSE(wiz.cbSubFolder->Checked());
            for (CheckBox* cb : {wiz.cbSyncAddr, wiz.cbSyncDate, wiz.cbSyncTask, wiz.cbSyncNote}) {
                EXPECT_TRUE(cb->Checked());
            }
            change(wiz);
            Click(wiz.btnCancel);
        });
        TfmWizard wiz(nullptr, s.Binding());
        EXPECT_EQ(wiz.ShowModal(), mrCancel);
        // The boxes were flipped before Cancel, yet the bound values are untouched: changes stay
        // in the controls until OK.
        EXPECT_EQ(s.ShowWizard, 1);
        EXPECT_EQ(s.SubFolder, 0);
        EXPECT_EQ(s.Sync[1], 1);
    }
    qb::test::ModalAnswer answer([&](Form& dlg) {
        auto& wiz = static_cast<TfmWizard&>(dlg);
        change(wiz);
        Click(wiz.btnOK);
    });
    // Built from the same settings, still at their defaults, so the same three clicks now give the
    // opposite values.
    TfmWizard wiz(nullptr, s.Binding());
    EXPECT_EQ(wiz.ShowModal(), mrOk);
    EXPECT_EQ(s.ShowWizard, 0);
    EXPECT_EQ(s.SubFolder, 1);
    const uint8_t sync[4] = {1, 0, 1, 1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.Sync[i], sync[i]) << i;
}

TEST_F(SetupDialogs, WizardLeadsToTheDebugOptionsAndItsPicturesOpenTheHomePage) {
    WizardSettings s;
    // None of the first three clicks closes the wizard, so one session covers them all and Cancel
    // ends it.
    qb::test::ModalAnswer answer([&](Form& dlg) {
        auto& wiz = static_cast<TfmWizard&>(dlg);
        Click(wiz.btnDebug);
        Click(wiz.imgText);
        Click(wiz.imgLogo);
        Click(wiz.btnCancel);
    });
    TfmWizard wiz(nullptr, s.Binding());
    wiz.ShowModal();
    EXPECT_EQ(host.debugOptions, 1);
    // Two entries, one per picture; comparing the whole vector also rules out an extra page being
    // opened.
    EXPECT_EQ(opened, (std::vector<std::string>{setuptest::kHomePage, setuptest::kHomePage}));
}

// A block of a program's own: the account it logs in with.
class AccountBlock : public qb::forms::Block<GroupBox> {
public:
    // The account string is only pointed to, so it must outlive the block. The name "gbLogin" is
    // what the test looks the group up by.
    AccountBlock(QWidget* parent, int width, std::string* account)
        : Block(parent, "gbLogin", " Login Information "), m_account(account) {
        resize(width, 60);
        edtEmail = new Edit(this, "edtEmail");
        edtEmail->setGeometry(100, 24, 200, 22);
    }
    // Called with store false it fills the edit from the account, with store true it copies the
    // edit back. It returns true in both directions, so this block never objects to the input.
    bool UpdateData(bool store, qb::forms::StorePass&) override {
        if (store) *m_account = edtEmail->Text();
        else edtEmail->SetText(m_account->c_str());
        return true;
    }
    Edit* edtEmail;

private:
    std::string* m_account;
};

// A program whose wizard has no Outlook group, two data types, pictures that
// open nothing and a group of its own after the Palm Desktop group.
TEST_F(SetupDialogs, AWizardConfiguredAndExtendedByAnotherProgram) {
    WizardSettings s;
    TfmWizardConfig config;
    config.outlookInfo = false;
    // A null caption leaves that data type out altogether: no check box is made, and cbSyncTask
    // stays null.
    config.syncCaption[2] = nullptr;
    config.syncCaption[3] = nullptr;
    config.logosOpenHomePage = false;
    std::string account = "me@example.com";
    TfmWizard wiz(nullptr, s.Binding(), config);
    // The page exists as soon as the wizard is constructed, so a block can be added before
    // ShowModal.
    TfmWizardStep* page = wiz.Page(0);
    ASSERT_NE(page, nullptr);
    auto* own = new AccountBlock(page, page->BlockWidth(), &account);
    // Looks the position up instead of fixing it: were gbPalmInfo at index 0, the block would go
    // in at 1, ahead of what followed it.
    page->Insert(page->IndexOf(Find<QWidget>(wiz, "gbPalmInfo")) + 1, own);
    qb::test::ModalAnswer answer([&](Form& dlg) {
        auto& w = static_cast<TfmWizard&>(dlg);
        EXPECT_EQ(w.findChild<QWidget*>("gbOutlookInfo"), nullptr);
        // Without the Outlook group its members are null, so code that works with a configured
        // wizard has to check them before use.
        EXPECT_EQ(w.lblOLVer, nullptr);
        EXPECT_EQ(w.cbSubFolder, nullptr);
        EXPECT_EQ(w.cbSyncTask, nullptr);
        EXPECT_EQ(w.findChild<QWidget*>("cbSyncNote"), nullptr);
        EXPECT_EQ(own->edtEmail->Text(), "me@example.com");
        // Its group sits between the Palm Desktop group and the data types.
        QWidget* palm = Find<QWidget>(w, "gbPalmInfo");
        QWidget* login = Find<QWidget>(w, "gbLogin");
        QWidget* sync = Find<QWidget>(w, "gbSyncSelection");
        // In Qt, bottom() is y + height - 1: a group at y 10 with height 50 has bottom 59, and the
        // next may start at 60. The check therefore allows touching groups but no overlap.
        EXPECT_GT(login->y(), palm->geometry().bottom());
        EXPECT_GT(sync->y(), login->geometry().bottom());
        // y() is relative to a widget's own parent, so the position of cbShow is first mapped to
        // the wizard to be comparable with that of btnOK.
        EXPECT_GT(w.btnOK->y(), Find<QWidget>(w, "cbShow")->mapTo(&w, QPoint(0, 0)).y());
        Click(w.imgText);
        ClickBox(w.cbSyncAddr);
        own->edtEmail->SetText("you@example.com");
        Click(w.btnOK);
    });
    EXPECT_EQ(wiz.ShowModal(), mrOk);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(account, "you@example.com");
    EXPECT_EQ(s.Sync[0], 0);
    // With no subfolder box to read, OK leaves this setting as it was.
    EXPECT_EQ(s.SubFolder, 0);
}

TEST_F(SetupDialogs, PalmDesktopVersionTextNeedsTheFolderAndTheProgramsVersion) {
    char text[64];
    // On failure the buffer is still filled, with "Not Found.", so a caller can show the text
    // without looking at the result.
    EXPECT_FALSE(qb::forms::GetPalmDesktopVersionText(text, sizeof text));
    EXPECT_STREQ(text, "Not Found.");
    // A folder with a user but no program version still counts as not found.
    MakePalmDesktop("", {"Alice"});
    EXPECT_FALSE(qb::forms::GetPalmDesktopVersionText(text, sizeof text));
    EXPECT_STREQ(text, "Not Found.");
    std::string desktop = MakePalmDesktop("", {"Alice"});
    // Supplies the missing version next to the users; its content must come back unchanged.
    qb::fs::WriteFileAtomic(desktop + "/Palm.EXE.version", "6.2.0.30");
    EXPECT_TRUE(qb::forms::GetPalmDesktopVersionText(text, sizeof text));
    EXPECT_STREQ(text, "6.2.0.30");
}

}  // namespace
