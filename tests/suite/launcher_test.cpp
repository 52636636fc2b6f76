// The suite launcher driven as a user drives it: the two application lists,
// the pair's picture, "Start Now" with the pair's program, help and links,
// and the mode kept in the launcher's settings.
#include <gtest/gtest.h>

#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "QBSuite/TfmMain.h"
#include "QBSuite/core/SuiteModes.h"
#include "platform/ui/Form.h"
#include "platform/win/files.h"
#include "platform/win/process.h"
#include "platform/win/shell.h"
#include "tests/support/Controls.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/QtApp.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiHooks.h"

namespace {

using qb::suite::TfmMain;
using qb::test::Control;

// One picture for each of the ten pairs. ShownPictures returns names in this order and looks each
// one up in the window.
const char* const kPictures[] = {"imgOLPD", "imgOLGG", "imgOLACT", "imgLNOL", "imgGGPD",
                                 "imgPDACT", "imgLNGG", "imgGGACT", "imgLNPD", "imgLNACT"};

// Records what "Start Now" asks the process layer to start, and starts
// nothing.
class StartRecorder {
public:
    // The hook keeps a pointer to this object, so the recorder must stay where it is until its
    // destructor takes the hook out. Answering true makes the launcher believe that the program
    // started.
    StartRecorder() {
        qb::proc::SetDetachedStartHook([this](const qb::proc::StartInfo& info, std::string*) {
            started.push_back(info);
            return true;
        });
    }
    // An empty hook gives the real start back; tests without a recorder depend on that.
    ~StartRecorder() { qb::proc::SetDetachedStartHook({}); }
    std::vector<qb::proc::StartInfo> started;
};

// Gives each test its own data folder, program folder and recorders. The members are built in the
// order they are declared and before the constructor's body runs, so programFolder can be used
// there.
class Launcher : public ::testing::Test {
protected:
    Launcher() {
        // Qt needs its application object before the first widget is made.
        qb::test::EnsureQtApp();
        qb::fs::CreateDirectories(programFolder);
        // Stands in for the system's opener: it notes the target and reports success, so no
        // browser or help viewer comes up during a test.
        qb::shell::SetOpenHook([this](const std::string& target) {
            opened.push_back(target);
            return true;
        });
    }
    // The hook points into this object and has to go before its members do.
    ~Launcher() override { qb::shell::SetOpenHook({}); }

    std::unique_ptr<TfmMain> Open() {
        auto window = std::make_unique<TfmMain>(nullptr, programFolder);
        window->Show();
        // Handles the events that showing the window has queued, so the checks and clicks meet a
        // finished window.
        QCoreApplication::processEvents();
        return window;
    }
    std::string IniPath() const { return dir.File("common/torvane/QBSuite/torvane.ini"); }
    void WriteSettings(const std::string& text) const {
        // The launcher may not have run yet, so the folder is made here before the file is
        // written.
        qb::fs::CreateDirectories(dir.File("common/torvane/QBSuite"));
        qb::fs::WriteFileAtomic(IniPath(), text);
    }
    // The result of the read is not checked; the callers search the text for what they expect and
    // fail if it is not there.
    std::string ReadSettings(const std::string& path) const {
        std::string text;
        qb::fs::ReadWholeFile(path, &text);
        return text;
    }

    static qb::ui::ComboBox* List(TfmMain& w, int which) {
        return Control<qb::ui::ComboBox>(&w, which == 1 ? "cbApp1" : "cbApp2");
    }
    static std::vector<std::string> Entries(TfmMain& w, int which) {
        std::vector<std::string> names;
        qb::ui::ComboBox* list = List(w, which);
        for (int i = 0; i < list->Count(); ++i) names.push_back(list->ItemText(i));
        return names;
    }
    // Picks an entry as the user does; a test failure when it is not listed.
    static void Pick(TfmMain& w, int which, const std::string& name) {
        qb::ui::ComboBox* list = List(w, which);
        const int index = list->findText(QString::fromStdString(name));
        ASSERT_GE(index, 0) << name << " is not in Application " << which;
        // Qt signals a changed index whether code or the user changed it, so the launcher reacts
        // as it does to a real choice.
        list->setCurrentIndex(index);
    }
    // Chooses a in Application 1 and b in Application 2, whatever the lists
    // held before.
    static void ChoosePair(TfmMain& w, const std::string& a, const std::string& b) {
        // Application 1 lists everything but Application 2's choice: move
        // that out of the way first.
        if (List(w, 2)->Text() == a) {
            // Example: the lists show Palm Desktop and Microsoft Outlook, and Outlook with Google
            // Apps is wanted. Application 2 moves from Outlook to its first other entry, Google
            // Apps, which puts Outlook back into Application 1's list. Entries returns a copy, so
            // refilling the list does not disturb the loop.
            for (const std::string& other : Entries(w, 2)) {
                if (other != a) {
                    Pick(w, 2, other);
                    break;
                }
            }
        }
        // The names must differ: once a is chosen here, Application 2 no longer lists it, and
        // picking it there would fail.
        Pick(w, 1, a);
        if (List(w, 2)->Text() != b) Pick(w, 2, b);
    }
    // The names of the pair pictures that show.
    static std::vector<std::string> ShownPictures(TfmMain& w) {
        std::vector<std::string> shown;
        for (const char* name : kPictures) {
            // isHidden asks about the picture's own state; isVisible would also be false when only
            // the window around it is not shown.
            if (!Control<QWidget>(&w, name)->isHidden()) shown.push_back(name);
        }
        return shown;
    }
    static void Click(TfmMain& w, const char* button) {
        // With no position given, the click lands in the middle of the widget, so this serves for
        // pictures and link labels as well as buttons.
        QTest::mouseClick(Control<QWidget>(&w, button), Qt::LeftButton);
    }

    // Declared first because the members below take their paths from it, and so destroyed last,
    // after they are done with the folder.
    qb::test::TempDir dir;
    // Sends the launcher's settings into the test's own folder, so a test neither reads nor
    // changes those of the user who runs it.
    qb::test::ScopedEnv dataFolder{"QB_COMMON_APPDATA", dir.File("common")};
    // Where the launcher and its programs lie: a folder with blanks.
    const std::string programFolder = dir.File("Program Files/Torvane Quellbright/");
    // Collects the message boxes the launcher raises; an empty list at the end of a test means
    // that no error was shown.
    qb::test::MessageRecorder messages;
    // The targets given to the open hook, in the order of the clicks.
    std::vector<std::string> opened;
};

// No settings file exists here, so the launcher falls back to mode 1.
TEST_F(Launcher, TheWindowOpensOnTheFirstPairWithFourApplicationsInEachList) {
    auto w = Open();
    EXPECT_EQ(w->Caption(), "Torvane Quellbright Suite");
    EXPECT_EQ(w->ClientWidth(), 724);
    EXPECT_EQ(w->ClientHeight(), 417);
    EXPECT_EQ(w->BorderStyle(), qb::ui::Form::Border::Dialog);
    EXPECT_EQ(Control<qb::ui::Label>(w.get(), "Label1")->Caption(), "Application 1:");
    EXPECT_EQ(Control<qb::ui::Label>(w.get(), "Label2")->Caption(), "Application 2:");
    EXPECT_EQ(Control<qb::ui::GroupBox>(w.get(), "GroupBox1")->title(), " Choose Applications To Synchronize ");
    EXPECT_EQ(Control<qb::ui::Button>(w.get(), "btnStart")->Caption(), "Start Now");
    EXPECT_EQ(Control<qb::ui::Button>(w.get(), "btnHelp")->Caption(), "Help");
    EXPECT_EQ(Control<qb::ui::Button>(w.get(), "btnExit")->Caption(), "Exit");
    EXPECT_EQ(Control<qb::ui::LinkLabel>(w.get(), "lblHome")->Caption(),
              "Get more information about the synchronization ");
    EXPECT_EQ(List(*w, 1)->Text(), "Palm Desktop");
    EXPECT_EQ(List(*w, 2)->Text(), "Microsoft Outlook");
    // There are five applications, and each list leaves out the one chosen in the other, so four
    // remain.
    EXPECT_EQ(Entries(*w, 1),
              (std::vector<std::string>{"Palm Desktop", "Google Apps", "Sage ACT!", "Lotus Notes"}));
    EXPECT_EQ(Entries(*w, 2),
              (std::vector<std::string>{"Microsoft Outlook", "Google Apps", "Sage ACT!", "Lotus Notes"}));
    EXPECT_EQ(ShownPictures(*w), std::vector<std::string>{"imgOLPD"});

    // Choosing Google Apps in Application 1 takes it out of Application 2,
    // which keeps its choice.
    Pick(*w, 1, "Google Apps");
    EXPECT_EQ(List(*w, 2)->Text(), "Microsoft Outlook");
    EXPECT_EQ(Entries(*w, 2),
              (std::vector<std::string>{"Microsoft Outlook", "Palm Desktop", "Sage ACT!", "Lotus Notes"}));
    // Application 1's entries depend only on Application 2's choice, which did not change, so they
    // stay as they were.
    EXPECT_EQ(Entries(*w, 1),
              (std::vector<std::string>{"Palm Desktop", "Google Apps", "Sage ACT!", "Lotus Notes"}));
    // Google Apps stands first and Outlook second here, the reverse of the order in which mode 3
    // opens them; the mode does not depend on the order.
    EXPECT_EQ(w->Mode(), 3);
    EXPECT_EQ(ShownPictures(*w), std::vector<std::string>{"imgOLGG"});
}

// Every pair in both orders: the same mode, picture and program.
TEST_F(Launcher, EachPairInEitherOrderGivesItsModePictureAndProgram) {
    // Five applications make 5 * 4 / 2 = 10 pairs, one for each mode. The names are written out
    // here and not taken from the launcher's table, so a slip in that table is noticed.
    struct Pair {
        const char* a;
        const char* b;
        int mode;
        const char* picture;
        const char* program;
    } pairs[] = {
        {"Palm Desktop", "Microsoft Outlook", 1, "imgOLPD", "QBOLPD"},
        {"Palm Desktop", "Google Apps", 2, "imgGGPD", "QBGGPD"},
        {"Microsoft Outlook", "Google Apps", 3, "imgOLGG", "QBOLGG"},
        {"Palm Desktop", "Sage ACT!", 4, "imgPDACT", "QBPDACT"},
        {"Microsoft Outlook", "Sage ACT!", 5, "imgOLACT", "QBOLACT"},
        {"Google Apps", "Sage ACT!", 6, "imgGGACT", "QBGGACT"},
        {"Lotus Notes", "Sage ACT!", 7, "imgLNACT", "QBLNACT"},
        {"Lotus Notes", "Google Apps", 8, "imgLNGG", "QBLNGG"},
        {"Palm Desktop", "Lotus Notes", 9, "imgLNPD", "QBLNPD"},
        {"Lotus Notes", "Microsoft Outlook", 10, "imgLNOL", "QBLNOL"},
    };
    StartRecorder starts;
    // One window goes through all twenty choices, so each starts from the lists that the choice
    // before it left behind.
    auto w = Open();
    for (const Pair& pair : pairs) {
        for (const bool swapped : {false, true}) {
            const std::string first = swapped ? pair.b : pair.a, second = swapped ? pair.a : pair.b;
            SCOPED_TRACE(first + " + " + second);
            ChoosePair(*w, first, second);
            EXPECT_EQ(List(*w, 1)->Text(), first);
            EXPECT_EQ(List(*w, 2)->Text(), second);
            EXPECT_EQ(List(*w, 1)->Count(), 4);
            EXPECT_EQ(List(*w, 2)->Count(), 4);
            EXPECT_EQ(w->Mode(), pair.mode);
            EXPECT_EQ(ShownPictures(*w), std::vector<std::string>{pair.picture});
            // Emptied before the click, so the count below belongs to this pair alone.
            starts.started.clear();
            Click(*w, "btnStart");
            ASSERT_EQ(starts.started.size(), 1u);
            // The program alone, by its full path in the launcher's folder.
            const std::string path = programFolder + pair.program;
            EXPECT_EQ(starts.started[0].program, path);
            // The path has a blank in "Program Files". It must arrive as one argument, the
            // program's own name, with nothing after it.
            EXPECT_EQ(starts.started[0].argv, std::vector<std::string>{path});
            EXPECT_TRUE(starts.started[0].workingFolder.empty());
        }
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(Launcher, AStoredModeOutsideOneToTenOpensTheFirstPair) {
    // The first rows have no usable mode: no file, no key, an empty value, a word, numbers on both
    // sides of 1 to 10 and one too large for 32 bits. The last has a good value in a section that
    // does not count.
    struct Stored {
        const char* text;  // null: no settings file
        int mode;
        const char* app1;
        const char* app2;
        const char* picture;
    } cases[] = {
        {nullptr, 1, "Palm Desktop", "Microsoft Outlook", "imgOLPD"},
        {"[QBSuite]\r\nOther=4\r\n", 1, "Palm Desktop", "Microsoft Outlook", "imgOLPD"},
        {"[QBSuite]\r\nMode=\r\n", 1, "Palm Desktop", "Microsoft Outlook", "imgOLPD"},
        {"[QBSuite]\r\nMode=x\r\n", 1, "Palm Desktop", "Microsoft Outlook", "imgOLPD"},
        {"[QBSuite]\r\nMode=0\r\n", 1, "Palm Desktop", "Microsoft Outlook", "imgOLPD"},
        {"[QBSuite]\r\nMode=-1\r\n", 1, "Palm Desktop", "Microsoft Outlook", "imgOLPD"},
        {"[QBSuite]\r\nMode=11\r\n", 1, "Palm Desktop", "Microsoft Outlook", "imgOLPD"},
        {"[QBSuite]\r\nMode=99999999999\r\n", 1, "Palm Desktop", "Microsoft Outlook", "imgOLPD"},
        {"[QBSuite]\r\nMode=9\r\n", 9, "Palm Desktop", "Lotus Notes", "imgLNPD"},
        {"[QBSuite]\r\nMode=10\r\n", 10, "Lotus Notes", "Microsoft Outlook", "imgLNOL"},
        {"[Other]\r\nMode=9\r\n", 1, "Palm Desktop", "Microsoft Outlook", "imgOLPD"},
    };
    StartRecorder starts;
    for (const Stored& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no file)");
        // Done for each row, so one without a file really starts with none, wherever it stands in
        // the table.
        std::remove(IniPath().c_str());
        if (c.text) WriteSettings(c.text);
        auto w = Open();
        EXPECT_EQ(w->Mode(), c.mode);
        EXPECT_EQ(List(*w, 1)->Text(), c.app1);
        EXPECT_EQ(List(*w, 2)->Text(), c.app2);
        EXPECT_EQ(ShownPictures(*w), std::vector<std::string>{c.picture});
        starts.started.clear();
        Click(*w, "btnStart");
        ASSERT_EQ(starts.started.size(), 1u);
        // The start must follow the mode that is shown, not the bad text in the file. The names
        // ProgramFile gives are pinned by the literal ones in the test of the pairs.
        EXPECT_EQ(starts.started[0].program, programFolder + qb::suite::ProgramFile(c.mode));
    }
}

TEST_F(Launcher, ClosingWithoutStartingStoresTheShownPairsMode) {
    {
        // The braces end the window's life before the file is read and a second window opens on
        // it.
        auto w = Open();
        // Chosen in the reverse of mode 8's own order. Only the mode number is stored, so the next
        // window shows Lotus Notes first.
        ChoosePair(*w, "Google Apps", "Lotus Notes");
        Click(*w, "btnExit");
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_NE(ReadSettings(IniPath()).find("[QBSuite]"), std::string::npos);
    EXPECT_NE(ReadSettings(IniPath()).find("Mode=8"), std::string::npos);
    // The next start shows the pair in the order of its mode.
    auto w = Open();
    EXPECT_EQ(w->Mode(), 8);
    EXPECT_EQ(List(*w, 1)->Text(), "Lotus Notes");
    EXPECT_EQ(List(*w, 2)->Text(), "Google Apps");
    EXPECT_EQ(ShownPictures(*w), std::vector<std::string>{"imgLNGG"});
}

TEST_F(Launcher, WithoutADataFolderTheProgramFoldersSettingsFileIsUsed) {
    // The common data folder is a file: no folder can be made below it.
    ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File("blocked"), ""));
    // Takes the place of the fixture's data folder for this test, and must be set before the
    // window opens and looks for its settings.
    qb::test::ScopedEnv blocked("QB_COMMON_APPDATA", dir.File("blocked"));
    const std::string fallback = programFolder + "torvane.ini";
    // Mode 5 differs from the fallback of 1, so seeing it proves that this file was read and not
    // merely named.
    ASSERT_TRUE(qb::fs::WriteFileAtomic(fallback, "[QBSuite]\r\nMode=5\r\n"));
    {
        auto w = Open();
        EXPECT_EQ(w->SettingsFile(), fallback);
        EXPECT_EQ(w->Mode(), 5);
        // Moves to mode 7, so the check after closing can tell a newly written file from the one
        // prepared above.
        ChoosePair(*w, "Sage ACT!", "Lotus Notes");
        // Closing the window directly has to store the mode just as the Exit button does.
        w->close();
    }
    EXPECT_NE(ReadSettings(fallback).find("Mode=7"), std::string::npos);
    EXPECT_TRUE(messages.messages.empty());
}

// The real start: the program in a folder with blanks runs with no
// arguments, the launcher does not wait for it and can start another.
TEST_F(Launcher, StartNowStartsTheProgramsOfTheLaunchersFolderWithoutWaiting) {
    // A file that does not exist yet. The scripts wait for it to appear, which keeps both of them
    // running while the test looks at them.
    const std::string gate = dir.File("gate");
    struct Program {
        int mode;
        const char* name;
    } programs[] = {{1, "QBOLPD"}, {10, "QBLNOL"}};
    // Each tells its path and argument count, then runs until the gate opens
    // (or half a minute) and leaves a mark.
    for (const Program& p : programs) {
        const std::string path = programFolder + qb::suite::ProgramFile(p.mode);
        const std::string out = dir.File(p.name);
        // The script writes its path and argument count to a .tmp file and then renames it, so the
        // test never reads a half-written .txt. Its loop ends after 600 * 0.05 = 30 seconds even
        // if the gate never opens, so a failed test leaves nothing running for long.
        ASSERT_TRUE(qb::fs::WriteFileAtomic(
            path, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$#\" > '" + out + ".tmp'; mv '" + out + ".tmp' '" + out +
                      ".txt'\nn=0; while [ ! -e '" + gate + "' ] && [ $n -lt 600 ]; do sleep 0.05; n=$((n+1)); done\n" +
                      "touch '" + out + ".done'\n"));
        // The file has just been written as plain text and needs the execute permission before it
        // can be started.
        ASSERT_EQ(::chmod(path.c_str(), 0755), 0);
    }
    auto w = Open();
    // No StartRecorder in this test, so the click really starts a process: the program of mode 1,
    // since there are no settings.
    Click(*w, "btnStart");
    ChoosePair(*w, "Lotus Notes", "Microsoft Outlook");
    Click(*w, "btnStart");
    EXPECT_TRUE(messages.messages.empty());
    // Both run at once, each told nothing but its own path.
    for (const Program& p : programs) {
        SCOPED_TRACE(p.name);
        const std::string out = dir.File(p.name);
        // Waits up to 2000 * 10 ms = 20 seconds, less than the 30 a script holds out.
        for (int i = 0; i < 2000 && !qb::fs::FileExists(out + ".txt"); ++i) usleep(10000);
        std::string text;
        ASSERT_TRUE(qb::fs::ReadWholeFile(out + ".txt", &text));
        // The full path came through with its blank, and the 0 says that no arguments followed.
        EXPECT_EQ(text, programFolder + p.name + "\n0\n");
        // No mark yet means that the script is still in its loop. The second program could be
        // started all the same, so the launcher did not wait for the first.
        EXPECT_FALSE(qb::fs::FileExists(out + ".done"));
    }
    EXPECT_TRUE(w->isVisible());
    // Let them end before their folder goes.
    qb::fs::WriteFileAtomic(gate, "");
    for (const Program& p : programs) {
        const std::string done = dir.File(std::string(p.name) + ".done");
        // Without this wait the temporary folder could be removed while a script still has its
        // mark to write.
        for (int i = 0; i < 2000 && !qb::fs::FileExists(done); ++i) usleep(10000);
        EXPECT_TRUE(qb::fs::FileExists(done)) << p.name;
    }
}

TEST_F(Launcher, AProgramThatCannotStartIsSaidNamingTheFileAndTheReason) {
    const std::string notExecutable = programFolder + qb::suite::ProgramFile(2);
    ASSERT_TRUE(qb::fs::WriteFileAtomic(notExecutable, "#!/bin/sh\n"));
    // The file exists but nobody may execute it, which gives a different reason from that of the
    // missing program of mode 1.
    ASSERT_EQ(::chmod(notExecutable.c_str(), 0644), 0);
    auto w = Open();
    Click(*w, "btnStart");  // mode 1: not there
    ChoosePair(*w, "Palm Desktop", "Google Apps");
    Click(*w, "btnStart");
    // One message for each click; the lines below index into the list, so the count is asserted.
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0].text,
              "The program \"" + programFolder + "QBOLPD\" could not be started: No such file or directory.");
    EXPECT_EQ(messages.messages[1].text,
              "The program \"" + notExecutable + "\" could not be started: Permission denied.");
    for (const qb::ui::MessageRequest& m : messages.messages) {
        EXPECT_EQ(m.caption, "Error");
        EXPECT_EQ(m.Icon(), qb::ui::MB_ICONERROR);
    }
    // Nothing else changed.
    EXPECT_EQ(w->Mode(), 2);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(Launcher, HelpOpensTheHelpFileOrSaysItIsMissingAndThePicturesOpenTheWebPages) {
    auto w = Open();
    Click(*w, "btnHelp");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "The help file \"" + programFolder + "QBSuite.chm\" could not be opened.");
    EXPECT_EQ(messages.messages[0].caption, "Error");
    // The open hook accepts any target, so the launcher itself must have noticed that the file is
    // missing and not have asked for it to be opened.
    EXPECT_TRUE(opened.empty());

    ASSERT_TRUE(qb::fs::WriteFileAtomic(programFolder + "QBSuite.chm", "help"));
    Click(*w, "btnHelp");
    Click(*w, "imgTop");
    Click(*w, "lblHome");
    // Still the one message from the first click: now that the help file exists, the second click
    // opens it without complaint.
    EXPECT_EQ(messages.messages.size(), 1u);
    // Help, the top picture and the link, in the order they were clicked.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], programFolder + "QBSuite.chm");
    EXPECT_EQ(opened[1], QB_SUITE_PAGE_URL);
    EXPECT_EQ(opened[2], QB_HOME_PAGE_URL);
}

// Pictures of the window for whoever looks at QB_GRAB_DIR.
TEST_F(Launcher, PicturesOfTwoPairs) {
    auto w = Open();
    qb::ui::GrabWidget(w.get(), "QBSuite_OLPD");
    ChoosePair(*w, "Lotus Notes", "Sage ACT!");
    // Lets the window repaint with the new pair before it is grabbed.
    QCoreApplication::processEvents();
    qb::ui::GrabWidget(w.get(), "QBSuite_LNACT");
    // The only check here; the grabbed pictures are for the eye.
    EXPECT_EQ(ShownPictures(*w), std::vector<std::string>{"imgLNACT"});
}

// Two ids that make no pair leave the mode as it was.
TEST(SuiteModes, OnlyTheTablesPairsHaveAMode) {
    using namespace qb::suite;
    // Seven ids are tried for five applications, so some belong to none, and each id also meets
    // itself.
    for (int a = 0; a <= 6; ++a) {
        for (int b = 0; b <= 6; ++b) {
            // A pair needs two different ids that are both known; for anything else ModeOfApps
            // answers 0, which is no mode.
            const bool pair = a != b && FindSuiteApp(a) && FindSuiteApp(b);
            EXPECT_EQ(ModeOfApps(a, b) != 0, pair) << a << ", " << b;
        }
    }
    // The way back: the two applications in a mode's row must lead to that same mode, so no two
    // rows may hold the same pair.
    for (int mode = kFirstMode; mode <= kLastMode; ++mode) {
        const SuiteMode& row = ModeRow(mode);
        EXPECT_EQ(ModeOfApps(row.app1, row.app2), mode);
    }
    // Modes just below and just above the range give the program of mode 1, in line with the
    // window, which opens the first pair for such a stored mode.
    EXPECT_EQ(ProgramFile(0), "QBOLPD");
    EXPECT_EQ(ProgramFile(11), "QBOLPD");
}

}  // namespace
