// A form built the way the programs build theirs, driven headless: controls
// found by their names, a dialog opened from a button and answered through
// the modal hook, a message box recorded.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/ui/Align.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PieChart.h"
#include "platform/ui/Prompts.h"
#include "tests/support/QtApp.h"
#include "tests/support/UiHooks.h"

using namespace qb::ui;

namespace {

// A conflict dialog: two rows, three radios, two check boxes, OK and Cancel.
class SampleAlert : public Form {
public:
    explicit SampleAlert(QWidget* owner) : Form(owner, "fmConfAlert", "Conflict Records Alert", Border::Dialog) {
        SetPosition(Position::ScreenCenter);
        SetClientSize(520, 300);
        auto* label = new Label(Client(), "Label1", "Conflict records found, please select the action.");
        label->move(12, 10);
        pcData = new PageControl(Client(), "pcData");
        pcData->setGeometry(12, 32, 496, 130);
        for (auto [name, caption] : {std::pair{"tAddr", "Contacts"}, {"tDate", "Calendar"}}) {
            TabSheet* page = pcData->AddPage(name, caption);
            // The second letter of the page's name picks the list's name: tAddr has an A there and
            // gets lvAddr, tDate has a D and gets lvDate.
            auto* list = new ListView(page, name[1] == 'A' ? "lvAddr" : "lvDate");
            SetAlign(list, Align::Client);
            list->AddColumn("Software", 140);
            list->AddColumn("Description", 200);
        }
        rbtnO2P = new RadioButton(Client(), "rbtnO2P", "Microsoft Outlook overwrites Palm Desktop");
        rbtnO2P->setGeometry(12, 170, 300, 20);
        rbtnP2O = new RadioButton(Client(), "rbtnP2O", "Palm Desktop overwrites Microsoft Outlook");
        rbtnP2O->setGeometry(12, 192, 300, 20);
        rbtnNothing = new RadioButton(Client(), "rbtnNothing", "Do Nothing");
        rbtnNothing->setGeometry(12, 214, 300, 20);
        cbThis = new CheckBox(Client(), "cbThis", "Apply this rule to this synchronization");
        cbThis->setGeometry(12, 240, 300, 20);
        auto* ok = new Button(Client(), "btnOK", "OK");
        ok->setGeometry(330, 262, 80, 26);
        ok->onClick = [this] {
            // Code 3 is the fallback: P2O checked gives 1, O2P gives 2, and anything else,
            // including no radio at all, gives 3. The choices are copied into members before the
            // modal result is set, so the caller finds them once ShowModal returns.
            action = rbtnP2O->Checked() ? 1 : rbtnO2P->Checked() ? 2 : 3;
            applyThis = cbThis->Checked();
            SetModalResult(mrOk);
        };
        auto* cancel = new Button(Client(), "btnCancel", "Cancel");
        cancel->setGeometry(420, 262, 80, 26);
        // Cancel has a fixed modal result and no handler, so action and applyThis keep their
        // initial values when the dialog is left this way.
        cancel->SetModalResult(mrCancel);
        SetCancelButton(cancel);
        // The default choice is made in onCreate, not directly in the constructor; it matches
        // action's initial value of 1.
        onCreate = [this] { rbtnP2O->SetChecked(true); };
    }
    // Shows a single page. The wanted page is made active first, so the loop does not hide the tab
    // of the page that is active at that moment.
    void ShowOnly(int page) {
        pcData->SetActivePageIndex(page);
        for (int i = 0; i < pcData->PageCount(); ++i) pcData->SetTabVisible(pcData->Page(i), i == page);
    }

    PageControl* pcData;
    RadioButton *rbtnO2P, *rbtnP2O, *rbtnNothing;
    CheckBox* cbThis;
    int action = 1;
    bool applyThis = false;
};

// The main window of the sample. Its counter and last results are public so that a test can read
// what the menu item and the Options button did.
class SampleMain : public Form {
public:
    SampleMain() : Form(nullptr, "fmMain", "Quellbright for Outlook and Palm Desktop") {
        auto* menu = new MenuBar(this, "mnuMain");
        Menu* file = menu->AddMenu("miFile", "&File");
        file->AddItem("miFileSync", "Synchronize ...", [this] { ++syncs; });
        file->AddSeparator();
        file->AddItem("miFileExit", "E&xit", [this] { close(); });
        Menu* view = menu->AddMenu("miView", "&View");
        miViewBoard = view->AddItem("miViewBoard", "Dashboard");
        SetMainMenu(menu);
        SetClientSize(800, 560);

        auto* pTop = new Panel(Client(), "pTop");
        pTop->SetColour(RGB(255, 255, 255));
        pTop->resize(800, 50);
        SetAlign(pTop, Align::Top);
        auto* title = new Label(pTop, "lblTitle", "Quellbright");
        title->SetBold(true);
        title->move(16, 16);
        sbMain = new StatusBar(Client(), "sbMain");
        SetAlign(sbMain, Align::Bottom);
        // A child of the client area, not of the status bar, so the alignment of sbMain does not
        // carry it along; the onResize handler below puts it in place.
        pbSync = new ProgressBar(Client(), "pbSync");
        pbSync->SetPosition(60);
        spMain = new PageControl(Client(), "spMain");
        SetAlign(spMain, Align::Client);
        TabSheet* board = spMain->AddPage("tDashBoard", "Dashboard");
        TabSheet* addr = spMain->AddPage("tAddr", "Contacts");
        spMain->AddPage("tHistory", "Synchronization History");

        auto* group = new GroupBox(board, "pAddrBoard", "Contacts");
        group->setGeometry(20, 15, 360, 200);
        auto* mode = new ComboBox(group, "cbAddrMode");
        mode->setGeometry(12, 24, 220, 24);
        mode->AddItem("Palm Desktop to Outlook", 1);
        mode->AddItem("Outlook to Palm Desktop", 2);
        mode->AddItem("Two-way Synchronization", 3);
        // Index 2 is the third entry, whose value is 3; indexes count from 0 while the values
        // given to AddItem start at 1.
        mode->SetItemIndex(2);
        auto* chart = new PieChart(group, "AddrChart");
        chart->setGeometry(12, 54, 336, 136);
        chart->AddSlice("Same Records", 12, 0x99C983);
        chart->AddSlice("Conflict Records", 3, 0x617DFA);
        chart->AddSlice("New in Palm Desktop", 5, 0xEDAB9A);
        chart->AddSlice("New in Outlook", 4, 0x5FF5F0);
        auto* home = new LinkLabel(board, "lblHome", "Quellbright home page");
        home->move(20, 240);
        auto* btnOptions = new Button(board, "btnAddrOption", "Options");
        btnOptions->setGeometry(400, 20, 90, 26);
        // The dialog lives on the stack until the handler ends, so its action can still be read
        // after ShowModal has returned. lastAction is stored for Cancel too; the message box
        // follows OK alone.
        btnOptions->onClick = [this] {
            SampleAlert alert(this);
            alert.ShowOnly(1);
            lastResult = alert.ShowModal();
            lastAction = alert.action;
            if (lastResult == mrOk) MessageBox(this, "Synchronization completed successfully. ", "Information",
                                               MB_OK | MB_ICONINFORMATION);
        };
        auto* date = new DatePicker(board, "dtpFrom");
        date->setGeometry(400, 60, 120, 24);
        date->SetDateTime(39512.0);
        auto* memo = new Memo(board, "memLog");
        memo->setGeometry(400, 100, 300, 100);
        memo->AddLine("Start synchronizing Calendar records ...");

        auto* split = new Splitter(addr, "splAddr");
        SetAlign(split, Align::Client);
        for (const char* name : {"lvPDAddr", "lvOLAddr"}) {
            auto* list = new ListView(split, name);
            list->SetCheckBoxes(true);
            list->AddColumn("Name", 160);
            list->AddColumn("Company", 120);
            for (int i = 0; i < 4; ++i) list->AddRow(("Contact " + std::to_string(i)).c_str());
            list->onRowColour = [](int row) { return row % 2 ? RGB(0, 128, 0) : RGB(0, 0, 255); };
        }
        onResize = [this] { pbSync->LayOver(sbMain); };
    }

    MenuItem* miViewBoard;
    StatusBar* sbMain;
    ProgressBar* pbSync;
    PageControl* spMain;
    int syncs = 0;
    int lastResult = -1;
    // 0 lies outside the codes 1 to 3 that the dialog stores, so a test can tell that no dialog
    // has run yet.
    int lastAction = 0;
};

TEST(SampleForm, ControlsAreFoundByTheirNamesAndLaidOut) {
    qb::test::EnsureQtApp();
    SampleMain form;
    form.Show();
    // Pending layout and resize events must be delivered before the geometries below are compared;
    // the progress bar is placed by onResize.
    QCoreApplication::processEvents();
    for (const char* name : {"pTop", "sbMain", "pbSync", "spMain", "cbAddrMode", "AddrChart", "lvPDAddr", "lvOLAddr",
                             "lblHome", "btnAddrOption", "dtpFrom", "memLog", "tHistory"}) {
        EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
    }
    EXPECT_NE(form.findChild<MenuItem*>("miFileSync"), nullptr);
    // The status bar along the bottom with the progress bar over it, the page
    // control between it and the top panel.
    QWidget* client = form.Client();
    // QRect::bottom() is top + height - 1, hence the - 1 here and in the comparison of the page
    // control with the status bar.
    EXPECT_EQ(form.sbMain->geometry().bottom(), client->height() - 1);
    EXPECT_EQ(form.pbSync->geometry(), form.sbMain->geometry().adjusted(2, 1, -2, -1));
    EXPECT_EQ(form.spMain->geometry().top(), 50);
    EXPECT_EQ(form.spMain->geometry().bottom(), form.sbMain->geometry().top() - 1);
    form.findChild<MenuItem*>("miFileSync")->trigger();
    EXPECT_EQ(form.syncs, 1);
    GrabWidget(&form, "SampleMainForm");
}

// The click runs the whole exchange before it returns: the Options handler opens the dialog, the
// hook clicks its controls and OK, and the handler stores the results. Recorder and hook must
// therefore exist before the click.
TEST(SampleForm, ADialogOpenedByAButtonIsAnsweredThroughItsControls) {
    qb::test::EnsureQtApp();
    SampleMain form;
    form.Show();
    qb::test::MessageRecorder messages;
    std::vector<std::string> shown;
    qb::test::ModalAnswer answer([&](Form& dlg) {
        shown.push_back(dlg.objectName().toStdString());
        auto* pc = dlg.findChild<PageControl*>("pcData");
        // Only the calendar page shows, with its tab.
        EXPECT_EQ(pc->ActivePageIndex(), 1);
        EXPECT_TRUE(pc->TabRowVisible());
        EXPECT_FALSE(pc->TabVisible(pc->Page(0)));
        auto* nothing = dlg.findChild<RadioButton*>("rbtnNothing");
        EXPECT_FALSE(nothing->Checked());
        // x = 6 aims at the left end of the 300-pixel-wide control, so the click does not depend
        // on how far the caption reaches towards the centre.
        QTest::mouseClick(nothing, Qt::LeftButton, {}, QPoint(6, nothing->height() / 2));
        auto* cb = dlg.findChild<CheckBox*>("cbThis");
        QTest::mouseClick(cb, Qt::LeftButton, {}, QPoint(6, cb->height() / 2));
        QTest::mouseClick(dlg.findChild<Button*>("btnOK"), Qt::LeftButton);
    });
    QTest::mouseClick(form.findChild<Button*>("btnAddrOption"), Qt::LeftButton);
    // The expectations inside the hook count for nothing if it does not run; this line proves that
    // it ran once, for the conflict dialog.
    ASSERT_EQ(shown, std::vector<std::string>{"fmConfAlert"});
    EXPECT_EQ(form.lastResult, mrOk);
    // Choosing Do Nothing has to clear the default P2O radio, or the handler would have stored 1
    // instead of 3.
    EXPECT_EQ(form.lastAction, 3);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Synchronization completed successfully. ");
    EXPECT_EQ(messages.messages[0].caption, "Information");
    EXPECT_EQ(messages.messages[0].Icon(), MB_ICONINFORMATION);
}

}  // namespace
