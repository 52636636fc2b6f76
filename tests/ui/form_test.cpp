/*
 * Checks how forms live, close, resize and lay out their children, and how message boxes and
 * choosers are answered without a user. Scoped hook objects such as ModalAnswer and
 * MessageRecorder supply the answers, so they must exist before the call they are meant for. One
 * test installs no hook and runs the real modal loop, ended by a timer queued beforehand. Resizing
 * and embedding tests process pending events before they read sizes, because Qt delivers part of
 * that work later.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "platform/ui/Align.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Prompts.h"
#include "tests/support/QtApp.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiHooks.h"

using namespace qb::ui;

namespace {

// A small dialog: OK runs its handler, which sets the result; Cancel has the
// modal result Cancel of its own.
struct OkCancelDialog : Form {
    // Offers both ways to end a dialog: OK sets the result from its handler, while Cancel carries
    // its result as a property. The buttons are children of the client area.
    OkCancelDialog() : Form(nullptr, "fmOkCancel", "Confirm", Border::Dialog) {
        SetClientSize(240, 80);
        btnOK = new Button(Client(), "btnOK", "OK");
        btnOK->setGeometry(20, 40, 80, 25);
        btnOK->onClick = [this] {
            ++okClicks;
            SetModalResult(mrOk);
        };
        btnCancel = new Button(Client(), "btnCancel", "Cancel");
        btnCancel->setGeometry(120, 40, 80, 25);
        btnCancel->SetModalResult(mrCancel);
        // Ties the Esc key to this button.
        SetCancelButton(btnCancel);
        onCreate = [this] { ++creates; };
    }
    Button* btnOK;
    Button* btnCancel;
    int okClicks = 0;
    int creates = 0;
};

TEST(Form, ModalResultsThroughTheHook) {
    qb::test::EnsureQtApp();
    struct Case {
        const char* what;
        // Plays the user: it receives the form while it is shown and acts on it.
        std::function<void(Form&)> answer;
        int expected;
    };
    const Case cases[] = {
        {"OK button", [](Form& f) { QTest::mouseClick(f.findChild<Button*>("btnOK"), Qt::LeftButton); }, mrOk},
        {"Cancel button", [](Form& f) { QTest::mouseClick(f.findChild<Button*>("btnCancel"), Qt::LeftButton); },
         mrCancel},
        {"title-bar close", [](Form& f) { f.close(); }, mrCancel},
        {"Esc key", [](Form& f) { QTest::keyClick(&f, Qt::Key_Escape); }, mrCancel},
        {"no answer", [](Form&) {}, mrCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OkCancelDialog dlg;
        bool wasVisible = false;
        // Made anew for each case. ShowModal hands the form to this callback, and a callback that
        // does nothing still ends in mrCancel, as the last case shows.
        qb::test::ModalAnswer answer([&](Form& f) {
            // Has to be read in here, since the form is hidden again by the time ShowModal
            // returns.
            wasVisible = f.isVisible();
            c.answer(f);
        });
        EXPECT_EQ(dlg.ShowModal(), c.expected);
        EXPECT_TRUE(wasVisible);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.creates, 1);
    }
}

TEST(Form, RealModalLoopEndsWithCancelWhenClosed) {
    qb::test::EnsureQtApp();
    OkCancelDialog dlg;
    // Queued before ShowModal, which blocks; the timer fires once the modal loop is processing
    // events. Without it the loop would have nothing to end it.
    QTimer::singleShot(0, &dlg, [&] { dlg.close(); });
    EXPECT_EQ(dlg.ShowModal(), mrCancel);
    // Runs the same dialog a second time: the earlier mrCancel must not stick, and the create
    // handler must not run again.
    QTimer::singleShot(0, &dlg, [&] { dlg.btnOK->click(); });
    EXPECT_EQ(dlg.ShowModal(), mrOk);
    EXPECT_EQ(dlg.okClicks, 1);
    EXPECT_EQ(dlg.creates, 1);
}

TEST(Form, CreateAndDestroyHandlersRunOnce) {
    qb::test::EnsureQtApp();
    int creates = 0, destroys = 0;
    {
        Form form(nullptr, "fmPlain");
        form.onCreate = [&] { ++creates; };
        form.onDestroy = [&] { ++destroys; };
        // Called directly, then followed by Show and by a second call: three occasions to run the
        // handler, of which only the first may count. The enclosing block destroys the form before
        // the counts are compared.
        form.Create();
        form.Show();
        form.Create();
    }
    EXPECT_EQ(creates, 1);
    EXPECT_EQ(destroys, 1);
}

TEST(Form, DestroyingTheOwnerDestroysOwnedForms) {
    qb::test::EnsureQtApp();
    int destroys = 0;
    auto* owner = new Form(nullptr, "fmOwner");
    auto* owned = new Form(owner, "fmOwned", "", Form::Border::Dialog);
    owned->onDestroy = [&] { ++destroys; };
    // Having an owner ties its lifetime to that form but doesn't turn it into a child inside it.
    EXPECT_TRUE(owned->isWindow());
    delete owner;
    EXPECT_EQ(destroys, 1);
}

TEST(Form, CanResizeRefusesSmallSizes) {
    qb::test::EnsureQtApp();
    Form form(nullptr, "fmMain");
    // Returns true to accept a size. Otherwise it raises the values to the minimum and returns
    // false.
    form.onCanResize = [](int& w, int& h) {
        if (w >= 800 && h >= 600) return true;
        w = std::max(w, 800);
        h = std::max(h, 600);
        return false;
    };
    int resizes = 0;
    form.onResize = [&] { ++resizes; };
    EXPECT_TRUE(form.SetSize(900, 700));
    form.Show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.size(), QSize(900, 700));
    // Refused outright: the handler changes 700 by 500 to 800 by 600, yet the form keeps its 900
    // by 700 and doesn't take the corrected size.
    EXPECT_FALSE(form.SetSize(700, 500));
    EXPECT_EQ(form.size(), QSize(900, 700));
    // A resize that did happen (the user dragging the frame) is put back.
    int before = resizes;
    form.resize(640, 480);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.size(), QSize(900, 700));
    // Neither the unwanted resize nor the one that undoes it reaches onResize.
    EXPECT_EQ(resizes, before);
    form.resize(1000, 750);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.size(), QSize(1000, 750));
    // Only an increase is required, as the number of resize events isn't fixed.
    EXPECT_GT(resizes, before);
}

TEST(Form, KeyPressReachesTheFormOnlyForItsOwnKeys) {
    qb::test::EnsureQtApp();
    Form form(nullptr, "fmKeys");
    auto* edit = new Edit(form.Client(), "edtName");
    edit->setGeometry(10, 10, 100, 20);
    std::string keys;
    form.onKeyPress = [&](char& k) { keys += k; };
    form.Show();
    QCoreApplication::processEvents();
    form.setFocus();
    // Without the Shift modifier the key arrives as a lower-case letter.
    QTest::keyClick(&form, Qt::Key_P);
    EXPECT_EQ(keys, "p");
    // A key typed into the edit belongs to the edit.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Q);
    EXPECT_EQ(keys, "p");
    EXPECT_EQ(edit->Text(), "q");
}

TEST(Form, EmbeddedFormFillsItsPanel) {
    qb::test::EnsureQtApp();
    Form shell(nullptr, "fmShell");
    shell.SetClientSize(400, 300);
    auto* pMain = new Panel(shell.Client(), "pMain");
    // Both numbers are placeholders, since Align::Client sets the width and the height.
    pMain->resize(10, 200);
    SetAlign(pMain, Align::Client);
    auto* page = new Form(&shell, "fmPage", "", Form::Border::None);
    int created = 0;
    page->onCreate = [&] { ++created; };
    // Embedded before the shell is shown; the page then becomes visible together with its panel,
    // and its create handler runs once.
    page->EmbedIn(pMain);
    shell.Show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->isWindow());
    EXPECT_EQ(page->parentWidget(), pMain);
    EXPECT_EQ(page->geometry(), pMain->rect());
    EXPECT_EQ(created, 1);
    shell.SetClientSize(500, 320);
    QCoreApplication::processEvents();
    // The new size passes from the client area to the panel and on to the page.
    EXPECT_EQ(page->size(), QSize(500, 320));
}

TEST(Form, AlignedChildrenShareTheContainer) {
    qb::test::EnsureQtApp();
    Form form(nullptr, "fmAlign");
    form.SetClientSize(300, 200);
    auto* top = new Panel(form.Client(), "pTop");
    // Only the height of 40 matters for a panel aligned to the top; its width of 10 is replaced by
    // the container's.
    top->resize(10, 40);
    auto* bottom = new Panel(form.Client(), "sbMain");
    bottom->resize(10, 20);
    auto* left = new Panel(form.Client(), "pLeft");
    left->resize(50, 10);
    auto* client = new Panel(form.Client(), "pMain");
    // Aligned in the reverse of the order in which room is given out. Top and bottom still get the
    // full width first, left gets the 200 - 40 - 20 = 140 between them, and client takes the
    // remaining 300 - 50 = 250.
    SetAlign(client, Align::Client);
    SetAlign(left, Align::Left);
    SetAlign(bottom, Align::Bottom);
    SetAlign(top, Align::Top);
    EXPECT_EQ(top->geometry(), QRect(0, 0, 300, 40));
    EXPECT_EQ(bottom->geometry(), QRect(0, 180, 300, 20));
    EXPECT_EQ(left->geometry(), QRect(0, 40, 50, 140));
    EXPECT_EQ(client->geometry(), QRect(50, 40, 250, 140));
    // A hidden child takes no room.
    top->hide();
    // Lays the children out again without the hidden panel: left and client move up to 0 and grow
    // to 200 - 20 = 180.
    ArrangeAligned(form.Client());
    EXPECT_EQ(client->geometry(), QRect(50, 0, 250, 180));
}

TEST(Form, MainMenuSitsAboveTheClientArea) {
    qb::test::EnsureQtApp();
    Form form(nullptr, "fmMenu");
    auto* menu = new QMenuBar();
    menu->addMenu(QStringLiteral("&File"));
    form.SetMainMenu(menu);
    form.SetClientSize(320, 200);
    EXPECT_GT(form.Client()->y(), 0);
    // The client size excludes the menu bar, so the form itself has to be taller than 200.
    EXPECT_EQ(form.ClientHeight(), 200);
    EXPECT_EQ(form.ClientWidth(), 320);
}

TEST(Form, GrabDirGetsAPngOfEveryShownForm) {
    qb::test::EnsureQtApp();
    qb::test::TempDir dir;
    const char* old = std::getenv("QB_GRAB_DIR");
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    setenv("QB_GRAB_DIR", dir.Path().c_str(), 1);
    {
        OkCancelDialog dlg;
        qb::test::ModalAnswer answer([](Form& f) { f.close(); });
        dlg.ShowModal();
    }
    // Puts the variable back for later tests in the same process. If it was not set before, it is
    // removed, not left empty.
    if (old) setenv("QB_GRAB_DIR", saved.c_str(), 1);
    else unsetenv("QB_GRAB_DIR");
    // The image is named after the form.
    QImage png(QString::fromStdString(dir.File("fmOkCancel.png")));
    ASSERT_FALSE(png.isNull());
    EXPECT_GE(png.width(), 240);
}

TEST(Prompts, MessagesAreRecordedAndAnswered) {
    qb::test::EnsureQtApp();
    qb::test::MessageRecorder rec;
    // Answers are used in order. The first box takes this IDNO; the second finds none left and
    // gets IDOK.
    rec.answers.push_back(IDNO);
    EXPECT_EQ(MessageBox(nullptr, "Delete \xe9t\xe9?", "Question", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "Error occurred when loading.", "Error", MB_OK | MB_ICONERROR), IDOK);
    ASSERT_EQ(rec.messages.size(), 2u);
    EXPECT_EQ(rec.messages[0].text, "Delete \xe9t\xe9?");
    EXPECT_EQ(rec.messages[0].Icon(), MB_ICONQUESTION);
    EXPECT_EQ(rec.messages[0].Buttons(), MB_YESNO);
    EXPECT_EQ(rec.messages[1].caption, "Error");
    EXPECT_EQ(rec.messages[1].Icon(), MB_ICONERROR);
}

TEST(Prompts, FileAndColourChoosersGoThroughTheirHooks) {
    qb::test::EnsureQtApp();
    {
        qb::test::FileAnswer answer("/data/Address.dat");
        FileRequest req;
        req.title = "Open Palm Desktop Contacts data file";
        req.filters = {{"Palm Desktop 4.x Database File(*.dat)", "*.dat"}, {"All Files(*.*)", "*.*"}};
        std::string path;
        EXPECT_TRUE(ChooseFile(req, &path));
        EXPECT_EQ(path, "/data/Address.dat");
        ASSERT_EQ(answer.requests.size(), 1u);
        EXPECT_EQ(answer.requests[0].title, req.title);
        // A path longer than the limit allows is not taken.
        answer.path = "/" + std::string(300, 'x');
        // Filled in beforehand to show that a refused choice leaves the caller's string alone. The
        // path above has 301 characters.
        path = "unchanged";
        EXPECT_FALSE(ChooseFile(req, &path));
        EXPECT_EQ(path, "unchanged");
        answer.path.clear();
        // An empty path counts as no choice made.
        EXPECT_FALSE(ChooseFile(req, &path));
    }
    {
        qb::test::ColourAnswer answer(RGB(1, 2, 3));
        COLORREF c = RGB(255, 0, 0);
        EXPECT_TRUE(ChooseColour(nullptr, &c));
        EXPECT_EQ(c, RGB(1, 2, 3));
        // The colour goes in as well as out: the chooser is offered the caller's current one to
        // start from.
        EXPECT_EQ(answer.offered.front(), RGB(255, 0, 0));
        answer.ok = false;
        EXPECT_FALSE(ChooseColour(nullptr, &c));
        // After a cancelled choice the variable still holds the colour from the first one.
        EXPECT_EQ(c, RGB(1, 2, 3));
    }
}

}  // namespace

namespace {

// A window larger than its screen's free area, or placed off it, is made to
// fit when it is first shown: the whole window, title bar included, on the
// screen.
TEST(Form, AFirstShownWindowFitsItsScreen) {
    qb::test::EnsureQtApp();
    struct Case {
        const char* name;
        QSize size;
        QPoint at;
    } cases[] = {
        {"too large", QSize(5000, 4000), QPoint(0, 0)},
        {"off the right and bottom", QSize(400, 300), QPoint(100000, 100000)},
        {"above and left of it", QSize(400, 300), QPoint(-500, -500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form form(nullptr, "fmBig", "Big");
        form.resize(c.size);
        form.move(c.at);
        form.show();
        QCoreApplication::processEvents();
        const QRect area = form.screen()->availableGeometry();
        // Compares the frame, which includes the title bar and borders, with the part of the
        // screen left free by the desktop.
        EXPECT_TRUE(area.contains(form.frameGeometry()))
            << form.frameGeometry().x() << "," << form.frameGeometry().y() << " " << form.frameGeometry().width()
            << "x" << form.frameGeometry().height();
        EXPECT_LE(form.width(), form.ScreenRoom().width());
        EXPECT_LE(form.height(), form.ScreenRoom().height());
        // Windows of 400 by 300 already fit and must keep their size; the 5000 by 4000 one has to
        // shrink, so it is left out here.
        if (c.size.width() < area.width()) EXPECT_EQ(form.size(), c.size);  // only moved
    }
}

}  // namespace
