/*
 * Drives the UI controls through a live Qt application, with synthesized mouse and key events for
 * what a user does and setter calls for what code does. The widget tests start with a Host, whose
 * client widget becomes the parent of the controls, then compare state, handler counters or the
 * pixels of a grabbed image. Handlers are lambdas that capture the test's local counters by
 * reference. Geometry is only dependable after layout has run, so pending events are processed
 * before an item or tab rectangle is used as a click target. The text conversion test and the
 * empty pie test call plain functions and need no form.
 */
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTest>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PieChart.h"
#include "platform/ui/QtText.h"
#include "tests/support/QtApp.h"

using namespace qb::ui;

namespace {

// A shown form to put controls on.
struct Host {
    Host() : form(nullptr, "fmHost") {
        form.SetClientSize(500, 400);
        form.Show();
    }
    QWidget* Client() { return form.Client(); }
    // Declared before the form on purpose: members are initialised in declaration order, and a
    // QWidget can't be constructed until the application object exists.
    bool app = (qb::test::EnsureQtApp(), true);
    Form form;
};

// Asks the list's own style where it draws the check box of a row, so the click lands on it
// whatever style is in use. The result is in viewport coordinates, because visualRect is, and so
// it can go straight to a click on the viewport. The row must already be laid out.
QPoint CheckIndicatorCentre(ListView* list, int row) {
    QModelIndex index = list->model()->index(row, 0);
    QStyleOptionViewItem opt;
    opt.initFrom(list->viewport());
    opt.rect = list->visualRect(index);
    // The style reserves room for the check box only when this feature is set. The text is
    // described as well, since the indicator and the text are placed together.
    opt.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    opt.text = index.data().toString();
    QRect r = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, list);
    return r.center();
}

TEST(ListView, ARealClickTogglesTheCheckBox) {
    Host host;
    auto* list = new ListView(host.Client(), "lvPDAddr");
    list->setGeometry(10, 10, 400, 200);
    // Qt keeps a child added to an already visible parent hidden until it is shown.
    list->show();
    list->SetCheckBoxes(true);
    list->AddColumn("Name", 150);
    list->AddColumn("Phone", 100);
    // The addresses of these three locals serve as row data, so each row has a distinct pointer to
    // compare later.
    int a = 1, b = 2, c = 3;
    for (int* p : {&a, &b, &c}) {
        int row = list->AddRow(("Row " + std::to_string(*p)).c_str(), p);
        list->SetCell(row, 1, "555");
    }
    // Lets the pending show and layout events run; before that the row rectangles can't be relied
    // on.
    QCoreApplication::processEvents();
    QPoint box = CheckIndicatorCentre(list, 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box);
    // The neighbours are checked too: a click on row 1 must leave rows 0 and 2 alone.
    EXPECT_FALSE(list->Checked(0));
    EXPECT_TRUE(list->Checked(1));
    EXPECT_FALSE(list->Checked(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box);
    EXPECT_FALSE(list->Checked(1));
    // Item data and cells stay with their rows.
    EXPECT_EQ(list->RowData(2), &c);
    // Rows count from 0 and the labels from 1, so the third pointer, with value 3, gives "Row 3"
    // at row 2.
    EXPECT_EQ(list->Cell(2, 0), "Row 3");
    EXPECT_EQ(list->Cell(2, 1), "555");
    // A row past the end gives null instead of failing.
    EXPECT_EQ(list->RowData(7), nullptr);
}

TEST(ListView, DoubleClickSelectsTheWholeRowAndRunsTheHandler) {
    Host host;
    auto* list = new ListView(host.Client(), "lvHistory");
    list->setGeometry(10, 10, 400, 200);
    list->show();
    list->AddColumn("Start", 120);
    list->AddColumn("End", 120);
    list->AddRow("a");
    list->AddRow("b");
    // No row has the index -2, so a handler that never ran can't pass for one that saw row 1.
    int seen = -2, clicks = 0;
    list->onDblClick = [&] {
        ++clicks;
        // Read inside the handler, which proves that the row is already selected by the time the
        // handler runs.
        seen = list->SelectedRow();
    };
    QCoreApplication::processEvents();
    // Double-click the second column of row 1: the whole row is selected.
    QRect cell = list->visualRect(list->model()->index(1, 1));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(seen, 1);
    // One row of two columns makes two selected indexes. A count of 1 would mean that only the
    // clicked cell was selected.
    EXPECT_EQ(list->selectionModel()->selectedIndexes().size(), 2);
}

TEST(ListView, ARightClickOpensItsPopupMenu) {
    Host host;
    auto* list = new ListView(host.Client(), "lvHistory");
    list->setGeometry(10, 10, 300, 150);
    list->AddColumn("Description", 200);
    list->AddRow("one");
    QMenu popup;
    popup.addAction(QStringLiteral("Delete History"));
    list->SetPopupMenu(&popup);
    QCoreApplication::processEvents();
    QPoint at(20, 10);
    // The event carries the same point twice, in viewport coordinates and in screen coordinates.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    // sendEvent returns only after the event is handled. The menu must therefore be opened without
    // waiting for it to close, or the visibility check below would come too late.
    QCoreApplication::sendEvent(list->viewport(), &event);
    EXPECT_TRUE(popup.isVisible());
    popup.close();
}

TEST(Controls, ImagesShowPicturesAndRunTheirHandler) {
    Host host;
    auto* img = new Image(host.Client(), "imgLogo");
    img->setGeometry(0, 0, 40, 30);
    // A file that can't be loaded is reported by the return value, and the control stays usable
    // for SetPicture.
    EXPECT_FALSE(img->LoadPicture("/nonexistent/logo.png"));
    // The picture has exactly the size of the control, so no scaling or border can alter the pixel
    // read from the middle.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 192));
    img->SetPicture(picture);
    EXPECT_EQ(img->grab().toImage().pixel(20, 15), qRgb(0, 128, 192));
    int clicks = 0;
    img->onClick = [&] { ++clicks; };
    QTest::mouseClick(img, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST(ListView, RowColourHandlerDecidesTheTextColour) {
    Host host;
    auto* list = new ListView(host.Client(), "lvOLAddr");
    list->setGeometry(0, 0, 300, 120);
    list->show();
    list->AddColumn("Name", 290);
    list->AddRow("WWWWWWWWWWWW");
    list->AddRow("WWWWWWWWWWWW");
    QFont font = list->font();
    // Antialiasing blends the edges of glyphs with the background. Without it, the text has pixels
    // of exactly the requested colour, which the comparison below depends on.
    font.setStyleStrategy(QFont::NoAntialias);
    list->setFont(font);
    list->onRowColour = [](int row) { return row == 0 ? RGB(0, 0, 255) : RGB(0, 160, 0); };
    QCoreApplication::processEvents();
    // Leaves no current row, so that its focus look can't disturb the colours being tested.
    list->selectionModel()->clearCurrentIndex();
    QImage img = list->viewport()->grab().toImage();
    // Searches the row's rectangle for one pixel of exactly this colour. The image was grabbed
    // from the viewport, so visualRect's coordinates fit it directly.
    auto hasColour = [&](int row, QRgb want) {
        QRect r = list->visualRect(list->model()->index(row, 0));
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (img.pixel(x, y) == want) return true;
        return false;
    };
    // RGB builds a COLORREF, with red in the lowest byte, while an image pixel is a QRgb, with
    // blue there; ToRgb converts between them.
    EXPECT_TRUE(hasColour(0, ToRgb(RGB(0, 0, 255))));
    EXPECT_FALSE(hasColour(0, ToRgb(RGB(0, 160, 0))));
    EXPECT_TRUE(hasColour(1, ToRgb(RGB(0, 160, 0))));
}

TEST(ListView, MultiLineTextShowsOnOneLineAndIsKeptWhole) {
    Host host;
    auto* list = new ListView(host.Client(), "lvPDNote");
    list->AddColumn("Description", 200);
    // Holds all three kinds of line break. Each becomes a single space on display, and the pair
    // \r\n counts as one break, not two.
    list->AddRow("Shopping list\r\nMilk\nBread\rEggs");
    list->AddRow("one line");
    list->SetCell(1, 0, "Gift ideas\r\nBooks");
    list->SetCell(1, 0, "plain again");
    QCoreApplication::processEvents();
    auto* first = list->topLevelItem(0);
    // The item's own text is what the user sees, while Cell gives back the text as it was stored,
    // breaks included.
    EXPECT_EQ(first->text(0), QStringLiteral("Shopping list Milk Bread Eggs"));
    EXPECT_EQ(list->Cell(0, 0), "Shopping list\r\nMilk\nBread\rEggs");
    // A later single-line text leaves nothing of the earlier one behind.
    EXPECT_EQ(list->Cell(1, 0), "plain again");
    // One line high, like its single-line neighbour.
    EXPECT_EQ(list->visualItemRect(first).height(), list->visualItemRect(list->topLevelItem(1)).height());
}

// A column whose text needs more room than it was given is widened to it,
// the check box of the first column included; a wide enough one stays.
TEST(ListView, ColumnsWidenToTheirWidestTextAndNeverShrink) {
    Host host;
    auto* list = new ListView(host.Client(), "lvHistory");
    list->setGeometry(10, 10, 480, 200);
    list->SetCheckBoxes(true);
    list->AddColumn("Sync Start Time", 40);
    list->AddColumn("Description", 60);
    list->AddColumn("Number of Records", 300);
    const int row = list->AddRow("03/14/2025 10:22:33 PM");
    list->SetCell(row, 1, "Two-way, contacts, calendar, tasks and notes");
    list->SetCell(row, 2, "7");
    // Called after the cells are filled, because the widths are worked out from the texts present
    // at that moment.
    list->WidenColumnsToText();
    const QFontMetrics metrics(list->font());
    // The extra 12 pixels make sure that the column allows for the check box and not just for the
    // bare text.
    EXPECT_GT(list->columnWidth(0), metrics.horizontalAdvance(QStringLiteral("03/14/2025 10:22:33 PM")) + 12);
    EXPECT_GE(list->columnWidth(0), list->TextWidth(0));
    EXPECT_GE(list->columnWidth(1),
              metrics.horizontalAdvance(QStringLiteral("Two-way, contacts, calendar, tasks and notes")));
    // The text "7" needs far less than 300 pixels, and the width that was given is kept.
    EXPECT_EQ(list->columnWidth(2), 300);
}

TEST(Controls, ChangesFromCodeRunNoHandler) {
    Host host;
    int comboRuns = 0, radioRuns = 0, checkRuns = 0, editRuns = 0, dateRuns = 0, memoRuns = 0;
    auto* combo = new ComboBox(host.Client(), "cbGlobalMode");
    combo->setGeometry(10, 10, 200, 24);
    // Attached before the first item is added, so that filling the list is covered as well as
    // selecting from it.
    combo->onChange = [&] { ++comboRuns; };
    combo->AddItem("Palm Desktop to Outlook", 1);
    combo->AddItem("Outlook to Palm Desktop", 2);
    combo->AddItem("Two-way Synchronization", 3);
    EXPECT_EQ(combo->ItemIndex(), -1);  // adding items selects nothing
    combo->SetItemIndex(2);
    // The number passed to AddItem travels with the item: index 2 is the third entry, whose number
    // is 3.
    EXPECT_EQ(combo->ItemObject(combo->ItemIndex()), 3);
    // An index of -1 clears the selection. This, emptying the list and filling it again must all
    // stay silent.
    combo->SetItemIndex(-1);
    combo->ClearItems();
    combo->AddItem("only", 7);

    auto* r1 = new RadioButton(host.Client(), "rbtnAddrP2O", "Palm Desktop to Outlook");
    auto* r2 = new RadioButton(host.Client(), "rbtnAddrO2P", "Outlook to Palm Desktop");
    r1->setGeometry(10, 50, 200, 20);
    r2->setGeometry(10, 75, 200, 20);
    r1->onClick = [&] { ++radioRuns; };
    r2->onClick = [&] { ++radioRuns; };
    r1->SetChecked(true);
    // Checking r2 also unchecks r1, so this one call changes two buttons, and neither handler may
    // run.
    r2->SetChecked(true);
    EXPECT_FALSE(r1->Checked());
    // Clearing the checked radio leaves the group without a choice.
    r2->SetChecked(false);
    // Qt itself refuses to uncheck the checked button of an exclusive group, so SetChecked has to
    // do more than pass the value on.
    EXPECT_FALSE(r1->Checked());
    EXPECT_FALSE(r2->Checked());

    auto* check = new CheckBox(host.Client(), "cbThis", "Apply this rule");
    check->onClick = [&] { ++checkRuns; };
    check->SetChecked(true);
    auto* edit = new Edit(host.Client(), "edtFolder");
    edit->onChange = [&] { ++editRuns; };
    edit->SetText("C:\\data");
    auto* date = new DatePicker(host.Client(), "dtpFrom");
    date->onChange = [&] { ++dateRuns; };
    date->SetDateTime(39448.0);
    auto* memo = new Memo(host.Client(), "memLog");
    memo->onChange = [&] { ++memoRuns; };
    memo->SetText("a\r\nb");
    // Appending a line changes the text just as replacing it does, and is held to the same rule.
    memo->AddLine("c");

    // The counters only ever go up, so a sum of 0 means that every one of them is 0.
    EXPECT_EQ(comboRuns + radioRuns + checkRuns + editRuns + dateRuns + memoRuns, 0);
}

TEST(Controls, UserActionsRunTheHandlers) {
    Host host;
    auto* combo = new ComboBox(host.Client(), "cbAddrMode");
    combo->setGeometry(10, 10, 200, 24);
    int comboRuns = 0;
    combo->onChange = [&] { ++comboRuns; };
    combo->AddItem("one", 1);
    combo->AddItem("two", 2);
    // Starts from the first entry, so that the Down key has a next one to move to: index 0 becomes
    // 1, whose number is 2.
    combo->SetItemIndex(0);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(comboRuns, 1);
    EXPECT_EQ(combo->ItemObject(combo->ItemIndex()), 2);

    auto* r1 = new RadioButton(host.Client(), "rbtnP2O", "P2O");
    auto* r2 = new RadioButton(host.Client(), "rbtnO2P", "O2P");
    r1->setGeometry(10, 50, 100, 20);
    r2->setGeometry(10, 75, 100, 20);
    int r2Runs = 0;
    r2->onClick = [&] { ++r2Runs; };
    r1->SetChecked(true);
    // Aims 6 pixels from the left edge, at the round indicator. A radio button reacts only over
    // its indicator and label, and the middle of a 100 pixel wide control may lie beyond a short
    // label.
    QTest::mouseClick(r2, Qt::LeftButton, {}, QPoint(6, r2->height() / 2));
    EXPECT_EQ(r2Runs, 1);
    EXPECT_TRUE(r2->Checked());
    EXPECT_FALSE(r1->Checked());

    auto* check = new CheckBox(host.Client(), "cbAll", "all");
    check->setGeometry(10, 100, 100, 20);
    int checkRuns = 0;
    check->onClick = [&] { ++checkRuns; };
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
    EXPECT_EQ(checkRuns, 1);
    EXPECT_TRUE(check->Checked());

    auto* edit = new Edit(host.Client(), "edtCustomLabel1");
    edit->setGeometry(10, 130, 100, 20);
    int editRuns = 0;
    edit->onChange = [&] { ++editRuns; };
    QTest::keyClicks(edit, "ab");
    // The handler runs once for each key typed, not once for the whole entry.
    EXPECT_EQ(editRuns, 2);
    EXPECT_EQ(edit->Text(), "ab");

    auto* link = new LinkLabel(host.Client(), "lblHome", "www.example.com");
    link->move(10, 160);
    int linkRuns = 0;
    link->onClick = [&] { ++linkRuns; };
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(linkRuns, 1);
}

TEST(Controls, TextCrossesTheEdgeInTheAnsiCodePage) {
    qb::test::EnsureQtApp();
    // Byte 0xE9 is an accented e and byte 0x80 the euro sign, as in Windows code page 1252. In
    // Latin-1 the second would be a control character, so this pair tells the two encodings apart.
    EXPECT_EQ(ToQt("Caf\xe9 \x80"), QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac"));
    EXPECT_EQ(FromQt(QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac")), "Caf\xe9 \x80");
    // A character with no place in the code page becomes one question mark, even though it takes
    // three bytes in UTF-8.
    EXPECT_EQ(FromQt(QString::fromUtf8("\xe4\xb8\xad")), "?");
    EXPECT_EQ(ToRgb(RGB(0x11, 0x22, 0x33)), qRgb(0x11, 0x22, 0x33));
    // A COLORREF keeps red in the low byte, so red 0x11, green 0x22 and blue 0x33 read as
    // 0x332211.
    EXPECT_EQ(FromQColor(QColor(0x11, 0x22, 0x33)), 0x332211u);
}

TEST(Controls, MemoDatePickerAndProgressBar) {
    Host host;
    auto* memo = new Memo(host.Client(), "memLog");
    // An empty memo counts as having no lines, not one empty line.
    EXPECT_EQ(memo->LineCount(), 0);
    memo->AddLine("Start synchronizing Calendar records ...");
    memo->AddLine(std::string(80, '=').c_str());
    EXPECT_EQ(memo->LineCount(), 2);
    // The long line comes back in one piece, so line numbers follow the lines added and not any
    // wrapping on screen.
    EXPECT_EQ(memo->Line(1), std::string(80, '='));
    memo->SetText("one\r\ntwo");
    EXPECT_EQ(memo->Text(), "one\r\ntwo");
    // SetText replaces the two earlier lines; had it appended, there would be more than two.
    EXPECT_EQ(memo->LineCount(), 2);

    auto* date = new DatePicker(host.Client(), "dtpTo");
    date->SetDateTime(39448.75);  // 2008-01-01 18:00
    EXPECT_EQ(date->text(), QStringLiteral("01/01/2008"));
    // The control displays only the date but keeps the time of day: the fraction 0.75 is 18 of 24
    // hours.
    EXPECT_DOUBLE_EQ(date->DateTime(), 39448.75);
    SYSTEMTIME st = date->GetSystemTime();
    EXPECT_EQ(st.wYear, 2008);
    // Days of the week count from Sunday as 0.
    EXPECT_EQ(st.wDayOfWeek, 2);  // a Tuesday
    EXPECT_EQ(st.wHour, 18);

    auto* bar = new StatusBar(host.Client(), "sbMain");
    bar->setGeometry(0, 380, 500, 20);
    auto* pb = new ProgressBar(host.Client(), "pbSync");
    pb->LayOver(bar);
    // The bar is inset by 2 pixels at the sides and 1 above and below: 0 + 2, 380 + 1, 500 - 4 and
    // 20 - 2. Both controls have the same parent, so their coordinates compare directly.
    EXPECT_EQ(pb->geometry(), QRect(2, 381, 496, 18));
    pb->SetPosition(40);
    EXPECT_EQ(pb->Position(), 40);
    bar->SetText("Ready");
    EXPECT_EQ(bar->Text(), "Ready");
}

TEST(Controls, TimerRunsItsHandler) {
    Host host;
    auto* t = new Timer(&host.form, "tmStart", 10, false);
    int runs = 0;
    t->onTimer = [&] {
        ++runs;
        // Stops the timer from within its own handler, which keeps the count at 1 however long the
        // test goes on.
        t->SetEnabled(false);
    };
    EXPECT_FALSE(t->Enabled());
    t->SetEnabled(true);
    // Processes events until the first run or for 2 seconds at most. A timeout shows up in the
    // count checked next.
    QTest::qWaitFor([&] { return runs > 0; }, 2000);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(t->Enabled());
}

TEST(PageControl, TabsHideWhileTheirPagesShow) {
    Host host;
    auto* pc = new PageControl(host.Client(), "pcData");
    pc->setGeometry(0, 0, 400, 300);
    TabSheet* pages[] = {pc->AddPage("tAddr", "Contacts"), pc->AddPage("tDate", "Calendar"),
                         pc->AddPage("tTodo", "Tasks"), pc->AddPage("tMemo", "Notes")};
    int changes = 0;
    pc->onChange = [&] { ++changes; };
    // Reaches the tab bar inside the control, because the tabs' visibility and rectangles are only
    // available there.
    auto* bar = pc->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    QCoreApplication::processEvents();

    // One page shown with its tab, the others and their tabs hidden.
    pc->SetActivePage(pages[1]);
    // Page 1 was made active before its neighbours' tabs go. Hiding the current tab would make a
    // QTabBar move on to another one.
    for (TabSheet* p : pages) pc->SetTabVisible(p, p == pages[1]);
    EXPECT_EQ(pc->ActivePageIndex(), 1);
    EXPECT_TRUE(pc->TabRowVisible());
    EXPECT_TRUE(pages[1]->isVisible());
    EXPECT_FALSE(pages[0]->isVisible());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bar->isTabVisible(i), i == 1);

    // A wizard: no tabs at all, the page still shows and fills the control.
    pc->SetTabVisible(pages[1], false);
    // Page 2's tab is hidden already, so a page can be made active without a visible tab.
    pc->SetActivePage(pages[2]);
    EXPECT_FALSE(pc->TabRowVisible());
    EXPECT_TRUE(pages[2]->isVisible());
    // Pages and tabs have changed several times by now, but only from code, which runs no handler.
    EXPECT_EQ(changes, 0);

    // A click on a tab changes the page and runs the handler.
    for (TabSheet* p : pages) pc->SetTabVisible(p, true);
    pc->SetActivePage(pages[0]);
    QCoreApplication::processEvents();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
    EXPECT_EQ(pc->ActivePageIndex(), 3);
    EXPECT_TRUE(pages[3]->isVisible());
    EXPECT_EQ(changes, 1);
}

TEST(PageControl, ATabHiddenWhileShownLeavesNoGap) {
    Host host;
    auto* pc = new PageControl(host.Client(), "spMain");
    pc->setGeometry(0, 0, 600, 300);
    TabSheet* pages[] = {pc->AddPage("tBoard", "Dashboard"), pc->AddPage("tAddr", "Contacts"),
                         pc->AddPage("tDate", "Calendar"), pc->AddPage("tHistory", "Synchronization History")};
    auto* bar = pc->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    QCoreApplication::processEvents();
    // A data type switched off once the window shows: its tab goes, the next
    // one moves up to the one before.
    pc->SetTabVisible(pages[2], false);
    QCoreApplication::processEvents();
    bar->repaint();
    // The right edge of a QRect is its last pixel, so tabs that touch differ by 1: if tab 1 ended
    // at 159, tab 3 would start at 160.
    EXPECT_EQ(bar->tabRect(3).left(), bar->tabRect(1).right() + 1);
}

TEST(Menus, ItemsKeepTheirChecksAndRunHandlers) {
    Host host;
    auto* bar = new MenuBar(&host.form, "mnuMain");
    host.form.SetMainMenu(bar);
    Menu* view = bar->AddMenu("miView", "&View");
    int clicks = 0;
    MenuItem* board = view->AddItem("miViewBoard", "Dashboard", [&] { ++clicks; });
    MenuItem* addr = view->AddItem("miViewAddr", "Contact");
    board->SetChecked(true);
    addr->SetChecked(false);
    // Items can be found by name from the form, which means they belong to its tree of objects.
    EXPECT_EQ(host.form.findChild<MenuItem*>("miViewAddr"), addr);
    board->trigger();
    EXPECT_EQ(clicks, 1);
    // Triggering runs the handler but doesn't flip the check, as Qt would do for a checkable
    // action. Both the item's own value and Qt's state must still be what the code set.
    EXPECT_TRUE(board->Checked());
    EXPECT_TRUE(board->isChecked());
    // This item has no handler; triggering it does nothing and leaves it unchecked.
    addr->trigger();
    EXPECT_FALSE(addr->isChecked());
    addr->SetEnabled(false);
    EXPECT_FALSE(addr->isEnabled());
}

TEST(PieChart, EverySliceShowsItsColourAtItsCentre) {
    Host host;
    auto* pie = new PieChart(host.Client(), "AddrChart");
    pie->setGeometry(0, 0, 360, 220);
    // The values add up to 100, so each one is also its slice's percentage. The colours are
    // COLORREFs: 0x99C983 is red 0x83, green 0xC9 and blue 0x99.
    const struct {
        const char* label;
        double value;
        COLORREF colour;
    } slices[] = {{"Same Records", 40, 0x99C983},
                  {"Conflict Records", 10, 0x617DFA},
                  {"New in Palm Desktop", 25, 0xEDAB9A},
                  {"New in Outlook", 25, 0x5FF5F0}};
    for (const auto& s : slices) pie->AddSlice(s.label, s.value, s.colour);
    QImage img = pie->grab().toImage();
    std::vector<SliceArc> arcs = pie->Arcs();
    RECT box = pie->Layout().pie;
    ASSERT_GT(box.right - box.left, 100);
    for (int i = 0; i < 4; ++i) {
        POINT c = SliceCentre(box, arcs[i]);
        EXPECT_EQ(img.pixel(c.x, c.y), ToRgb(slices[i].colour)) << slices[i].label;
        // SliceAt is the way back from SliceCentre: the point computed for slice i must be found
        // in slice i.
        EXPECT_EQ(SliceAt(box, arcs, c.x, c.y), i);
    }
    // The legend shows each slice's colour.
    RECT legend = pie->Layout().legend;
    // The four rows are centred in the legend's height, so half of the space left over lies above
    // the first. The offsets used below, 6 across and 9 down, fall inside a row's colour mark.
    int rowsTop = legend.top + ((legend.bottom - legend.top) - 4 * kLegendRowHeight) / 2;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(img.pixel(legend.left + 6, rowsTop + i * kLegendRowHeight + 9), ToRgb(slices[i].colour))
            << slices[i].label;
    }
    // The first slice starts at twelve o'clock and runs clockwise.
    EXPECT_EQ(arcs[0].start16, 90 * 16);
    EXPECT_EQ(arcs[0].span16, -5760 * 40 / 100);
    // The last slice ends exactly one full turn after the first began, so rounding leaves no gap.
    EXPECT_EQ(arcs[3].start16 + arcs[3].span16, 90 * 16 - 5760);

    // New values only change the slices.
    pie->SetValue(1, 0);
    // A slice set to 0 loses its arc but keeps its place, so the indexes of the others don't
    // shift.
    EXPECT_EQ(pie->Arcs()[1].span16, 0);
    EXPECT_EQ(pie->SliceCount(), 4);
}

TEST(PieChart, NoValuesLeaveAnEmptyPie) {
    std::vector<PieSlice> slices(4);
    // With all values at zero there is no total to take shares of, and every span must come out as
    // 0.
    for (SliceArc a : SliceArcs(slices)) EXPECT_EQ(a.span16, 0);
    slices[2].value = 5;
    slices[1].value = -3;  // negative counts as nothing
    std::vector<SliceArc> arcs = SliceArcs(slices);
    EXPECT_EQ(arcs[1].span16, 0);
    // The only positive value takes the whole circle; the -3 must not reduce the total.
    EXPECT_EQ(arcs[2].span16, -5760);
    RECT box{0, 0, 100, 100};
    // This point is 30 pixels above the centre of a circle of radius 50, so it is inside. The
    // corner tested next is about 71 pixels away, outside the pie though inside its box, and gives
    // -1.
    EXPECT_EQ(SliceAt(box, arcs, 50, 20), 2);
    EXPECT_EQ(SliceAt(box, arcs, 0, 0), -1);
}

}  // namespace
