// The wizard frame over the compositions of the programs that pair Lotus
// Notes, Palm Desktop, Google and ACT!: Next, Prev and Cancel on every page, what each
// stores, and when the show flag is kept. Every page of every composition is
// saved as a picture when QB_GRAB_DIR is set.
#include <functional>
#include <string>
#include <vector>

#include "common/misc/Base64.h"
#include "tests/forms/SetupFixture.h"
#include "tests/forms/WizardCompositions.h"
#include "tests/support/Controls.h"
#include "tests/support/UiHooks.h"

using namespace qb::ui;
using setuptest::SetupDialogs;
using wiztest::Settings;

namespace {

// Outlook, Lotus Notes and ACT! installed, as the wizards expect to find them.
class Wizards : public SetupDialogs {
protected:
    // The base class sets up first, then the fake installations are added. The folder returned for
    // Notes is kept because the tests build the expected default paths from it, such as the one
    // ending in /Data/names.nsf.
    void SetUp() override {
        SetupDialogs::SetUp();
        MakeOutlook("11.0.8217.0");
        notes = MakeNotes("8.5.2.0");
        act = MakeACT("10.0.2.191");
    }
    std::string notes, act;
};

// A text edit of a page and the setting it is stored into.
struct Probe {
    // The edit is found by its object name, and the function reads back the setting it should end
    // up in. A test can thus type into a page and check the result without knowing which program
    // pair it is dealing with.
    const char* edit;
    std::function<std::string(const Settings&)> stored;
};

// One row of the table that drives most tests here. The length of probes is taken as the number of
// pages, and headings is indexed by the same page number, so both lists need exactly one entry per
// page.
struct Composition {
    const char* name;
    TfmWizard* (*make)(Settings&);
    std::vector<const char*> headings;  // null: a page without heading
    std::vector<Probe> probes;          // one per page
    // Tells whether the show box is stored even when the wizard is cancelled. If false, a
    // cancelled wizard leaves the flag as it was.
    bool showFlagOnClose;
    bool debugButton = true;
};

// Built once on first use and kept until the program ends, so a pointer or reference to an entry
// stays valid in the tests.
const std::vector<Composition>& Compositions() {
    static const std::vector<Composition> all = {
        {"lnol",
         &wiztest::LnolWizard,
         {"Check Quellbright system requirements", "Specify Lotus Notes database(NSF) information",
          "Specify Lotus Notes User and Password"},
         {{"edtOLPath", [](const Settings& s) { return std::string(s.OLAppName); }},
          {"edtLNAddrPath", [](const Settings& s) { return std::string(s.LNAddrName); }},
          {"edtIDFile", [](const Settings& s) { return std::string(s.LNIDFile); }}},
         true},
        {"lnact",
         &wiztest::LnactWizard,
         {"Check Quellbright system requirements", "Specify Lotus Notes database(NSF) information",
          "Specify Lotus Notes User and Password", "Specify ACT! Access Information:"},
         {{"edtACTPath", [](const Settings& s) { return std::string(s.ACTAppName); }},
          {"edtLNDBPath", [](const Settings& s) { return std::string(s.LNDateName); }},
          {"edtLNPassword", [](const Settings& s) { return std::string(s.LNPassword); }},
          {"edtUserName", [](const Settings& s) { return std::string(s.ACTUserName); }}},
         true},
        {"lngg",
         &wiztest::LnggWizard,
         {"Check Quellbright system requirements", "Specify Google account access information",
          "Specify Lotus Notes database(NSF) information"},
         {{"edtNotesPath", [](const Settings& s) { return std::string(s.LNAppName); }},
          {"edtEmail", [](const Settings& s) { return std::string(s.GGEmail); }},
          {"edtLNDBPath", [](const Settings& s) { return std::string(s.LNDateName); }}},
         true},
        {"ggact",
         &wiztest::GgactWizard,
         {nullptr},
         {{"edtGGEmail", [](const Settings& s) { return std::string(s.GGEmail255); }}},
         false},
        {"lnpd",
         &wiztest::LnpdWizard,
         {nullptr},
         {{"edtServerName", [](const Settings& s) { return std::string(s.LNServerName); }}},
         false},
        {"pdact",
         &wiztest::PdactWizard,
         {nullptr},
         {{"edtUserName", [](const Settings& s) { return std::string(s.ACTUserName); }}},
         false,
         false},
    };
    return all;
}

// Settings under which no page asks a question.
Settings Answered() {
    Settings s;
    // The mail address goes into two fields because the compositions read different ones: "lngg"
    // uses GGEmail and "ggact" uses GGEmail255.
    std::strcpy(s.GGEmail, "me@gmail.com");
    std::strcpy(s.GGEmail255, "me@gmail.com");
    std::strcpy(s.ACTPadName, "/act/Firm.pad");
    std::strcpy(s.ACTUserName, "Alex");
    return s;
}

// Searches only the given page, as pages of one wizard could use the same edit name. The result is
// null if the table names an edit that the page lacks, and the callers use it unchecked, so the
// table and the pages have to agree.
Edit* ProbeEdit(TfmWizard& w, int page, const Composition& c) {
    return w.Page(page)->findChild<Edit*>(c.probes[static_cast<size_t>(page)].edit);
}

// The text differs per page, for example "/typed/on/page1" for page 0, so a value stored by the
// wrong page shows up in the comparison.
std::string Typed(int page) { return "/typed/on/page" + std::to_string(page + 1); }

// Types into the pages before `page` and moves on to it with Next.
void WalkTo(TfmWizard& w, const Composition& c, int page) {
    // Expects the wizard to be on its first page, and does nothing for page 0. Checking the step
    // after every click stops the walk at the page that refused, but a failed ASSERT leaves only
    // this function and the caller goes on.
    for (int k = 0; k < page; ++k) {
        ProbeEdit(w, k, c)->SetText(Typed(k).c_str());
        QTest::mouseClick(w.btnNext, Qt::LeftButton);
        ASSERT_EQ(w.Step(), k + 1) << c.name;
    }
}

TEST_F(Wizards, WizardNextStoresEachPageAndTheLastClosesWithOk) {
    for (const Composition& c : Compositions()) {
        SCOPED_TRACE(c.name);
        // Starts from settings that raise no question; a message box would be a second modal form,
        // and the callback below casts whatever form it gets to the wizard.
        Settings s = Answered();
        const int pages = static_cast<int>(c.probes.size());
        qb::test::ModalAnswer answer([&](Form& form) {
            auto& w = static_cast<TfmWizard&>(form);
            ASSERT_EQ(w.PageCount(), pages);
            EXPECT_EQ(w.Caption(), "Quellbright Wizard");
            EXPECT_EQ(w.cbShow->text().toStdString(), "Show this Quellbright Wizard at software startup.");
            EXPECT_EQ(w.btnCancel->Caption(), "&Cancel");
            // An ASSERT, because the button may be dereferenced next and a mismatch with the table
            // would make the later checks meaningless.
            ASSERT_EQ(w.btnDebug != nullptr, c.debugButton);
            if (w.btnDebug) {
                EXPECT_EQ(w.btnDebug->Caption(), "&Debug Options");
            }
            // One page: OK and Cancel; more: Prev, Next and Cancel.
            EXPECT_EQ(w.btnOK != nullptr, pages == 1);
            EXPECT_EQ(w.btnNext != nullptr, pages > 1);
            EXPECT_EQ(w.btnPrev != nullptr, pages > 1);
            // Clicked before the first page is left, and not touched again: the flag has to reach
            // the settings as 0 when the wizard closes, whichever page it closes from.
            w.cbShow->click();
            for (int k = 0; k < pages; ++k) {
                EXPECT_EQ(w.Step(), k);
                // Exactly one page is visible at a time, the one whose number is the current step.
                for (int i = 0; i < pages; ++i) EXPECT_EQ(w.Page(i)->isVisible(), i == k) << i;
                EXPECT_EQ(w.Page(k)->objectName().toStdString(), "fmWizardStep" + std::to_string(k + 1));
                if (c.headings[static_cast<size_t>(k)]) {
                    ASSERT_NE(w.Page(k)->lblHeading, nullptr);
                    EXPECT_EQ(w.Page(k)->lblHeading->Caption(), c.headings[static_cast<size_t>(k)]);
                }
                GrabWidget(&w, std::string("wizard-") + c.name + "-" + std::to_string(k + 1));
                ProbeEdit(w, k, c)->SetText(Typed(k).c_str());
                // A wizard with one page has no Next or Prev, so the checks below would follow
                // null pointers. OK stores the page and closes the form, and the loop ends with
                // this round.
                if (pages == 1) {
                    QTest::mouseClick(w.btnOK, Qt::LeftButton);
                    continue;
                }
                EXPECT_EQ(w.btnPrev->isEnabled(), k > 0);
                EXPECT_TRUE(w.btnNext->isEnabled());
                // With three pages the button reads "Next >" on pages 0 and 1 and "Finish" on page
                // 2, where the click stores the last page and closes the wizard with mrOk.
                EXPECT_EQ(w.btnNext->Caption(), k + 1 < pages ? "Next >" : "Finish");
                QTest::mouseClick(w.btnNext, Qt::LeftButton);
            }
        });
        EXPECT_EQ(RunWizard(c.make(s)), mrOk);
        for (int k = 0; k < pages; ++k) EXPECT_EQ(c.probes[static_cast<size_t>(k)].stored(s), Typed(k)) << k;
        EXPECT_EQ(s.ShowWizard, 0);
    }
}

TEST_F(Wizards, WizardCancelKeepsWhatEarlierPagesStoredAndTheShowFlagAsEachWizardSays) {
    for (const Composition& c : Compositions()) {
        const int pages = static_cast<int>(c.probes.size());
        // Cancels once on each page of each composition, which makes 3 + 4 + 3 + 1 + 1 + 1 = 13
        // runs. Every run gets its own settings, because walking through the pages writes into
        // them.
        for (int page = 0; page < pages; ++page) {
            SCOPED_TRACE(std::string(c.name) + " page " + std::to_string(page + 1));
            Settings s = Answered();
            const Settings before = s;
            // What the page showed when it was filled: a default is written
            // into an empty setting then, and stays when the wizard is
            // cancelled.
            std::string filled;
            qb::test::ModalAnswer answer([&](Form& form) {
                auto& w = static_cast<TfmWizard&>(form);
                w.cbShow->click();
                WalkTo(w, c, page);
                // Read after the page was entered and before anything is typed. This is the value
                // expected in the settings afterwards, which shows that Cancel stores nothing from
                // the page it was clicked on.
                filled = ProbeEdit(w, page, c)->Text();
                ProbeEdit(w, page, c)->SetText("/typed/then/cancelled");
                QTest::mouseClick(w.btnCancel, Qt::LeftButton);
            });
            EXPECT_EQ(RunWizard(c.make(s)), mrCancel);
            // Pages already left through Next keep what they stored; Cancel doesn't take it back.
            for (int k = 0; k < page; ++k) EXPECT_EQ(c.probes[static_cast<size_t>(k)].stored(s), Typed(k)) << k;
            EXPECT_EQ(c.probes[static_cast<size_t>(page)].stored(s), filled);
            EXPECT_EQ(s.ShowWizard, c.showFlagOnClose ? 0 : before.ShowWizard);
        }
    }
}

TEST_F(Wizards, WizardPrevNeitherStoresNorFillsAndNextFillsThePageAgain) {
    for (const Composition& c : Compositions()) {
        const int pages = static_cast<int>(c.probes.size());
        // Begins at page 1 because Prev needs a page to return to. The compositions with a single
        // page therefore run no rounds at all.
        for (int page = 1; page < pages; ++page) {
            SCOPED_TRACE(std::string(c.name) + " page " + std::to_string(page + 1));
            Settings s = Answered();
            qb::test::ModalAnswer answer([&](Form& form) {
                auto& w = static_cast<TfmWizard&>(form);
                WalkTo(w, c, page);
                Edit* here = ProbeEdit(w, page, c);
                // The text as filled from the settings. It is compared twice: with the setting
                // after Prev, and with the edit once the page is entered forward again.
                const std::string shown = here->Text();
                here->SetText("/typed/before/prev");
                QTest::mouseClick(w.btnPrev, Qt::LeftButton);
                EXPECT_EQ(w.Step(), page - 1);
                EXPECT_TRUE(w.Page(page - 1)->isVisible());
                EXPECT_FALSE(w.Page(page)->isVisible());
                // Not stored, and the page before is not filled again.
                EXPECT_EQ(c.probes[static_cast<size_t>(page)].stored(s), shown);
                EXPECT_EQ(ProbeEdit(w, page - 1, c)->Text(), Typed(page - 1));
                // Prev on the first page does nothing.
                while (w.Step() > 0) QTest::mouseClick(w.btnPrev, Qt::LeftButton);
                EXPECT_FALSE(w.btnPrev->isEnabled());
                // Called directly, since a click on the disabled button would never reach it; the
                // step must not drop below 0.
                w.PrevStep();
                EXPECT_EQ(w.Step(), 0);
                // The walk starts from page 0 again, which is why the loop above goes all the way
                // back first. Entering the page through Next replaces the text typed before Prev.
                WalkTo(w, c, page);
                // Entered forward: filled from the settings again.
                EXPECT_EQ(ProbeEdit(w, page, c)->Text(), shown);
                QTest::mouseClick(w.btnCancel, Qt::LeftButton);
            });
            EXPECT_EQ(RunWizard(c.make(s)), mrCancel);
        }
    }
}

TEST_F(Wizards, WizardPageThatRefusesKeepsItsStep) {
    struct Case {
        const char* composition;
        const char* clear;  // the edit emptied on the first page
        const char* message;
        const char* caption;
    };
    // Each row empties one edit of the first page and names the single message that should follow.
    // The "ggact" row differs from the rest: its message is a question, and the page is kept only
    // because the recorder answers it with Cancel.
    const Case cases[] = {
        {"lnol", "edtOLPath", "Invalid path for outlook.exe. Outlook executable not found.", "Error"},
        {"lnol", "edtNotesPath", "Invalid path for Lotus Notes note.exe. Lotus Notes executable not found.", "Error"},
        {"lnact", "edtACTPath", "Invalid path for ACT! by Sage. ACT! executable not found.", "Error"},
        {"lngg", "edtNotesPath", "Invalid path for Lotus Notes note.exe. Lotus Notes executable not found.", "Error"},
        {"ggact", "edtPadName",
         "Invalid ACT! database name. Quellbright can not load ACT! data correctly, are you sure to continue?",
         "Confirm"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.composition) + " " + k.clear);
        const Composition* c = nullptr;
        for (const Composition& each : Compositions()) {
            if (std::string(each.name) == k.composition) c = &each;
        }
        ASSERT_NE(c, nullptr);
        Settings s = Answered();
        qb::test::MessageRecorder messages;
        // This answer matters for the question; the error messages keep the page whatever the
        // answer. The recorder has to exist before the wizard runs, so that no real message box
        // waits for input.
        messages.answers = {IDCANCEL};
        qb::test::ModalAnswer answer([&](Form& form) {
            auto& w = static_cast<TfmWizard&>(form);
            // Searched in the whole wizard by name, because the edit to empty isn't always the one
            // the composition's probe uses: "lnol" is also tried with its second path.
            Edit* edit = w.findChild<Edit*>(k.clear);
            ASSERT_NE(edit, nullptr);
            edit->SetText("");
            // The same case works for wizards with several pages and with one, as one of the two
            // buttons is null.
            QTest::mouseClick(w.btnNext ? w.btnNext : w.btnOK, Qt::LeftButton);
            EXPECT_EQ(w.Step(), 0);
            EXPECT_TRUE(w.Page(0)->isVisible());
            // mrNone means that the refused page didn't close the wizard. Cancel is still needed
            // to end the modal run.
            EXPECT_EQ(w.ModalResult(), mrNone);
            QTest::mouseClick(w.btnCancel, Qt::LeftButton);
        });
        EXPECT_EQ(RunWizard(c->make(s)), mrCancel);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, k.message);
        EXPECT_EQ(messages.messages[0].caption, k.caption);
        EXPECT_EQ(messages.messages[0].Icon(), std::string(k.caption) == "Error" ? MB_ICONERROR : MB_ICONQUESTION);
    }
}

TEST_F(Wizards, WizardDebugButtonAndPictures) {
    Settings s = Answered();
    qb::test::ModalAnswer answer([&](Form& form) {
        auto& w = static_cast<TfmWizard&>(form);
        QTest::mouseClick(w.btnDebug, Qt::LeftButton);
        QTest::mouseClick(w.imgText, Qt::LeftButton);
        QTest::mouseClick(w.imgLogo, Qt::LeftButton);
        QTest::mouseClick(w.btnCancel, Qt::LeftButton);
    });
    RunWizard(wiztest::LnolWizard(s));
    // One click gives one call of the debug options. The two pictures open the home page once
    // each, hence two equal entries.
    EXPECT_EQ(host.debugOptions, 1);
    EXPECT_EQ(opened, (std::vector<std::string>{setuptest::kHomePage, setuptest::kHomePage}));
    // A frame can leave either picture without an action, and go without the
    // debug button.
    TfmWizardFrameConfig quiet;
    quiet.debugButton = false;
    quiet.logoOpensHomePage = false;
    auto* w = new TfmWizard(nullptr, quiet);
    // AddPage runs before the arguments of Add are evaluated, so Page(0) already exists when the
    // row is built on it. With only this page the wizard gets an OK button, which is used below.
    w->AddPage()->Add(new qb::forms::DotNetRow(w->Page(0), w->Page(0)->BlockWidth()));
    // Drops the two entries of the first wizard; otherwise the final comparison would count them
    // too.
    opened.clear();
    qb::test::ModalAnswer second([&](Form& form) {
        auto& wiz = static_cast<TfmWizard&>(form);
        // Looked up by name among the children, which proves that no such button was created at
        // all and not just that a pointer is empty.
        EXPECT_EQ(wiz.findChild<QWidget*>("btnDebug"), nullptr);
        QTest::mouseClick(wiz.imgLogo, Qt::LeftButton);
        QTest::mouseClick(wiz.imgText, Qt::LeftButton);
        QTest::mouseClick(wiz.btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(RunWizard(w), mrOk);
    EXPECT_EQ(opened, std::vector<std::string>{setuptest::kHomePage});
}

// A block that counts how often its page fills it.
class CountingBlock : public qb::forms::Block<QWidget> {
public:
    // Takes the page's full width and a height of 20 pixels; the block has no controls of its own,
    // as it exists to be counted.
    explicit CountingBlock(TfmWizardStep* page) : Block(page) { resize(page->BlockWidth(), 20); }
    // The page calls this for both directions, and only filling, with store false, is counted.
    // Returning true on a store lets Next leave the page.
    bool UpdateData(bool store, qb::forms::StorePass&) override {
        if (!store) ++fills;
        return true;
    }
    int fills = 0;
};

// Opening the wizard fills its first page once, whether it is run by
// RunWizard or shown by itself; a later page is filled as Next enters it,
// and Prev fills nothing.
TEST_F(Wizards, OpeningFillsTheFirstPageOnce) {
    // Four rounds: one page or three, each run by RunWizard and by ShowModal. Both ways have to
    // give the same counts, so neither may add a second fill when the wizard opens.
    for (int pages : {1, 3}) {
        for (bool run : {true, false}) {
            SCOPED_TRACE(std::to_string(pages) + (run ? " pages, RunWizard" : " pages, ShowModal"));
            Settings s;
            auto* w = new TfmWizard(nullptr, wiztest::ManyPages(s));
            std::vector<CountingBlock*> blocks;
            for (int k = 0; k < pages; ++k) {
                TfmWizardStep* page = w->AddPage();
                blocks.push_back(new CountingBlock(page));
                page->Add(blocks.back());
            }
            // Takes a snapshot of all counters, so that the states after opening, after Next and
            // after Prev can be compared together at the end.
            auto fills = [&] {
                std::vector<int> n;
                for (CountingBlock* b : blocks) n.push_back(b->fills);
                return n;
            };
            std::vector<std::vector<int>> seen;
            qb::test::ModalAnswer answer([&](Form& form) {
                auto& wiz = static_cast<TfmWizard&>(form);
                seen.push_back(fills());
                if (pages > 1) {
                    QTest::mouseClick(wiz.btnNext, Qt::LeftButton);
                    seen.push_back(fills());
                    QTest::mouseClick(wiz.btnPrev, Qt::LeftButton);
                    seen.push_back(fills());
                }
                QTest::mouseClick(wiz.btnCancel, Qt::LeftButton);
            });
            // Ownership differs between the two ways: RunWizard disposes of the wizard, while
            // ShowModal leaves it to the caller, who has to delete it. The blocks go with it,
            // which is why only the copied counts are used afterwards.
            if (run) {
                EXPECT_EQ(RunWizard(w), mrCancel);
            } else {
                EXPECT_EQ(w->ShowModal(), mrCancel);
                delete w;
            }
            if (pages == 1) {
                EXPECT_EQ(seen, (std::vector<std::vector<int>>{{1}}));
            } else {
                // Opening fills page 0 alone, Next adds one fill of page 1, and Prev changes
                // nothing. Page 2 is never entered and stays at 0.
                EXPECT_EQ(seen, (std::vector<std::vector<int>>{{1, 0, 0}, {1, 1, 0}, {1, 1, 0}}));
            }
        }
    }
}

TEST_F(Wizards, AFirstStartShowsWhatIsInstalledAndKeepsTheDefaultsWhenCancelled) {
    // The order matters: the second round removes the notebook file and nothing puts it back, so
    // the round that needs the file has to come first.
    for (bool notebook : {true, false}) {
        SCOPED_TRACE(notebook ? "with a notebook" : "without a notebook");
        if (!notebook) qb::fs::RemoveFile(notes + "/Data/notebook.nsf");
        Settings s;
        qb::test::ModalAnswer answer([&](Form& form) {
            auto& w = static_cast<TfmWizard&>(form);
            auto edit = [&](const char* name) { return qb::test::Control<Edit>(&w, name)->Text(); };
            auto* olVersion = qb::test::Control<Label>(&w, "lblOLVersion");
            auto* lnVersion = qb::test::Control<Label>(&w, "lblNotesVersion");
            EXPECT_EQ(edit("edtOLPath"), m_dir.File("Office/OUTLOOK.EXE"));
            EXPECT_EQ(olVersion->Caption(), "11.0.8217.0");
            EXPECT_EQ(qb::forms::LabelColour(olVersion), RGB(0, 0, 255));
            // The lookup ignores case and gives the name as it is spelled on disk, so the
            // comparison also holds on a file system that distinguishes case.
            EXPECT_EQ(edit("edtNotesPath"), qb::fs::ResolveNoCase(notes + "/Notes.exe"));
            EXPECT_EQ(lnVersion->Caption(), "8.5.2.0");
            EXPECT_EQ(qb::forms::LabelColour(lnVersion), RGB(0, 0, 255));
            for (const char* box : {"cbSyncAddr", "cbSyncDate", "cbSyncTask", "cbSyncNote"})
                EXPECT_TRUE(qb::test::Control<CheckBox>(&w, box)->Checked()) << box;
            QTest::mouseClick(w.btnNext, Qt::LeftButton);
            EXPECT_EQ(edit("edtLNAddrPath"), notes + "/Data/names.nsf");
            // No mail database is proposed, whereas the address book and, if its file exists, the
            // notebook are.
            EXPECT_EQ(edit("edtLNDBPath"), "");
            EXPECT_EQ(edit("edtLNNotePath"), notebook ? notes + "/Data/notebook.nsf" : "");
            QTest::mouseClick(w.btnNext, Qt::LeftButton);
            EXPECT_EQ(edit("edtIDFile"), notes + "/Data/user.id");
            QTest::mouseClick(w.btnCancel, Qt::LeftButton);
        });
        EXPECT_EQ(RunWizard(wiztest::LnolWizard(s)), mrCancel);
        // The defaults of the pages filled stay in the settings.
        EXPECT_EQ(std::string(s.OLAppName), m_dir.File("Office/OUTLOOK.EXE"));
        EXPECT_EQ(std::string(s.LNAddrName), notes + "/Data/names.nsf");
        EXPECT_EQ(std::string(s.LNIDFile), notes + "/Data/user.id");
    }
}

TEST_F(Wizards, WithoutACTRegisteredThePathIsEmptyAndNextSaysSo) {
    // Replaces the registry contents prepared in SetUp with an empty store, so the lookup of the
    // program finds nothing.
    qb::registry::SetTestStore({});
    Settings s;
    qb::test::MessageRecorder messages;
    qb::test::ModalAnswer answer([&](Form& form) {
        auto& w = static_cast<TfmWizard&>(form);
        EXPECT_EQ(qb::test::Control<Edit>(&w, "edtACTPath")->Text(), "");
        auto* version = qb::test::Control<Label>(&w, "lblACTVersion");
        EXPECT_EQ(version->Caption(), "Unknown");
        // Red marks a version that couldn't be determined; one that was found is shown in blue, as
        // the first-start test checks.
        EXPECT_EQ(qb::forms::LabelColour(version), RGB(255, 0, 0));
        QTest::mouseClick(w.btnNext, Qt::LeftButton);
        EXPECT_EQ(w.Step(), 0);
        QTest::mouseClick(w.btnCancel, Qt::LeftButton);
    });
    RunWizard(wiztest::LnactWizard(s));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Invalid path for ACT! by Sage. ACT! executable not found.");
}

TEST_F(Wizards, NotesAndPalmDesktopOnOnePageWriteTheDefaultsAndStoreThePasswordAsTyped) {
    Settings s;
    // Both password flags start set, so the zeros expected at the end can only come from the page.
    s.LNNeedPassword = 1;
    s.LNSavePassword = 1;
    // A recognisable value in every slot: with no user to choose, storing the page must leave all
    // of them at 7.
    for (int32_t& id : s.PDUserID) id = 7;
    qb::test::ModalAnswer answer([&](Form& form) {
        auto& w = static_cast<TfmWizard&>(form);
        auto edit = [&](const char* name) { return qb::test::Control<Edit>(&w, name); };
        auto box = [&](const char* name) { return qb::test::Control<CheckBox>(&w, name); };
        EXPECT_EQ(edit("edtNotesPath")->Text(), qb::fs::ResolveNoCase(notes + "/Notes.exe"));
        EXPECT_EQ(edit("edtIDFile")->Text(), notes + "/Data/user.id");
        EXPECT_EQ(edit("edtLNAddrPath")->Text(), m_dir.File("Local/Lotus/Notes/Data/names.nsf"));
        EXPECT_TRUE(box("cbAddrLocal")->Checked());
        EXPECT_TRUE(edit("edtLNAddrPath")->isEnabled());
        // No mail database yet: its box is clear and its edit takes no input.
        EXPECT_FALSE(box("cbMailDBName")->Checked());
        EXPECT_FALSE(edit("edtLNDBPath")->isEnabled());
        EXPECT_EQ(qb::test::Control<Label>(&w, "lblUserName")->Caption(), "User Name:");
        EXPECT_NE(w.findChild<QWidget*>("Label3"), nullptr);
        // No Palm Desktop here.
        auto* version = qb::test::Control<Label>(&w, "lblPDVer");
        EXPECT_EQ(version->Caption(), "Not Found.");
        EXPECT_EQ(qb::forms::LabelColour(version), RGB(255, 0, 0));
        EXPECT_EQ(qb::test::Control<ComboBox>(&w, "cbUser")->Count(), 0);
        GrabWidget(&w, "wizard-lnpd-first-start");
        // Typed while the edit is still enabled. Clearing the password box next unticks and
        // disables the save box and disables the edit, yet the text stays in it and is stored with
        // the page.
        edit("edtLNPassword")->SetText("secret");
        ClickBox(box("cbLNPassword"));
        EXPECT_FALSE(box("cbLNSavePassword")->Checked());
        EXPECT_FALSE(box("cbLNSavePassword")->isEnabled());
        EXPECT_FALSE(edit("edtLNPassword")->isEnabled());
        QTest::mouseClick(w.btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(RunWizard(wiztest::LnpdWizard(s)), mrOk);
    EXPECT_EQ(s.LNNeedPassword, 0);
    EXPECT_EQ(s.LNSavePassword, 0);
    EXPECT_STREQ(s.LNPassword, "secret");
    EXPECT_EQ(std::string(s.LNIDFile), notes + "/Data/user.id");
    // Without a user to choose the user ids stay.
    for (int32_t id : s.PDUserID) EXPECT_EQ(id, 7);
}

TEST_F(Wizards, PalmDesktopACTWizardTakesAnEmptyLoginWithoutAQuestion) {
    Settings s;
    std::strcpy(s.ACTPadName, "/act/Firm.pad");
    std::strcpy(s.ACTUserName, "Alex");
    qb::test::MessageRecorder messages;
    qb::test::ModalAnswer answer([&](Form& form) {
        auto& w = static_cast<TfmWizard&>(form);
        EXPECT_EQ(w.btnDebug, nullptr);
        EXPECT_EQ(qb::test::Control<GroupBox>(&w, "gbACTLogin")->title().toStdString(), " ACT! Login Information ");
        auto* dotNet = qb::test::Control<Label>(&w, "lblDotNet");
        // Depends on the machine running the test, so the expected caption comes from the same
        // check instead of being fixed.
        EXPECT_EQ(dotNet->Caption(), IsDotNet20Installed() ? "OK" : "Not Found!");
        QTest::mouseClick(qb::test::Control<Label>(&w, "lblPad"), Qt::LeftButton);
        QTest::mouseClick(w.imgText, Qt::LeftButton);
        // Both login fields are emptied. The "ggact" page asks a question about an empty database
        // name, but this wizard accepts it silently, stores both fields as empty and closes with
        // mrOk.
        qb::test::Control<Edit>(&w, "edtPadName")->SetText("");
        qb::test::Control<Edit>(&w, "edtUserName")->SetText("");
        QTest::mouseClick(w.btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(RunWizard(wiztest::PdactWizard(s)), mrOk);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_STREQ(s.ACTPadName, "");
    EXPECT_STREQ(s.ACTUserName, "");
    // Only the link opens a page: the pictures have no action here.
    EXPECT_EQ(opened, std::vector<std::string>{QB_HOME_PAGE_URL "act-pad.htm"});
}

}  // namespace
