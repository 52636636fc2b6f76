/*
 * Builds the launcher's window and keeps its mode, lists and picture in agreement. The stored mode
 * is split into two application ids, which fill the lists; a choice in either list changes one id,
 * and the two ids are turned back into a mode and its picture. The start button derives the
 * program's path from that mode. The constructor must have made every picture before the mode is
 * first shown, and destruction writes the mode through the same settings object that read it.
 */
#include "QBSuite/TfmMain.h"

#include <QSignalBlocker>
#include <exception>

#include "QBSuite/SuitePictures.h"
#include "QBSuite/core/SuiteModes.h"
#include "QBSuite/core/SuiteSettings.h"
#include "common/misc/CxIniUtil.h"
#include "common/misc/WinUtil.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/QtText.h"
#include "platform/win/files.h"
#include "platform/win/process.h"

#ifndef QB_SUITE_PAGE_URL
// Unless the build names a page of its own, the banner opens the same page as the link at the
// bottom.
#define QB_SUITE_PAGE_URL QB_HOME_PAGE_URL
#endif

using namespace qb::ui;

namespace qb::suite {
namespace {

constexpr int kTopHeight = 100;
// Where the pair pictures lie in the group box, all at the same place.
constexpr int kPictureLeft = 236;
constexpr int kPictureTop = 22;
constexpr int kPictureWidth = 448;
constexpr int kPictureHeight = 206;

// The palette alone changes nothing visible on a plain child widget; Qt paints its background only
// with autoFillBackground on.
void SetWhite(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

TfmMain::TfmMain(QWidget* owner, std::string programFolder)
    : Form(owner, "fmMain", kSuiteTitle, Border::Dialog), m_programFolder(std::move(programFolder)) {
    // File names are later appended to this folder as they are, so it needs its closing separator.
    if (m_programFolder.empty()) {
        char folder[MAX_PATH] = "";
        GetModuleFolder(nullptr, folder);
        m_programFolder = folder;
    }
    SetPosition(Position::ScreenCenter);
    QWidget* c = Client();

    pTop = new Panel(c, "pTop");
    pTop->SetColour(RGB(255, 255, 255));
    pTop->setGeometry(0, 0, kClientWidth, kTopHeight);
    imgTop = new Image(pTop, "imgTop");
    imgTop->setGeometry(0, 0, 540, kTopHeight);
    imgTop->SetPicture(BannerPicture(540, kTopHeight));
    imgTop->setCursor(Qt::PointingHandCursor);
    imgTop->onClick = [this] { imgTopClick(); };
    btnHelp = new Button(pTop, "btnHelp", "Help");
    btnHelp->setGeometry(556, 38, 75, 25);
    btnHelp->onClick = [this] { btnHelpClick(); };
    btnExit = new Button(pTop, "btnExit", "Exit");
    btnExit->setGeometry(638, 38, 75, 25);
    btnExit->onClick = [this] { btnExitClick(); };

    GroupBox1 = new GroupBox(c, "GroupBox1", " Choose Applications To Synchronize ");
    GroupBox1->setGeometry(12, kTopHeight + 10, kClientWidth - 24, 242);
    SetWhite(GroupBox1);
    Label1 = new Label(GroupBox1, "Label1", "Application 1:");
    Label1->move(20, 48);
    cbApp1 = new ComboBox(GroupBox1, "cbApp1");
    cbApp1->setGeometry(20, 66, 196, 24);
    cbApp1->onChange = [this] { cbApp1Change(); };
    Label2 = new Label(GroupBox1, "Label2", "Application 2:");
    Label2->move(20, 120);
    cbApp2 = new ComboBox(GroupBox1, "cbApp2");
    cbApp2->setGeometry(20, 138, 196, 24);
    cbApp2->onChange = [this] { cbApp2Change(); };

    // One picture per mode, all at the same place; at most one shows.
    for (int i = 0; i < kModeCount; ++i) {
        const SuiteMode& row = SuiteModes()[i];
        // The table's picture name becomes the control's name, which is the key PictureOfMode
        // searches by.
        auto* picture = new Image(GroupBox1, row.picture);
        picture->setGeometry(kPictureLeft, kPictureTop, kPictureWidth, kPictureHeight);
        picture->SetPicture(PairPicture(row, kPictureWidth, kPictureHeight));
        picture->hide();
    }
    // These lookups work only after the loop has made the pictures. The numbers are modes, not row
    // indexes, so renumbering the table means changing them too.
    imgOLPD = PictureOfMode(1);
    imgGGPD = PictureOfMode(2);
    imgOLGG = PictureOfMode(3);
    imgPDACT = PictureOfMode(4);
    imgOLACT = PictureOfMode(5);
    imgGGACT = PictureOfMode(6);
    imgLNACT = PictureOfMode(7);
    imgLNGG = PictureOfMode(8);
    imgLNPD = PictureOfMode(9);
    imgLNOL = PictureOfMode(10);

    btnStart = new Button(c, "btnStart", "Start Now");
    btnStart->setGeometry(kClientWidth - 12 - 170, kClientHeight - 56, 170, 42);
    QFont big(QStringLiteral("Tahoma"));
    big.setBold(true);
    big.setPixelSize(17);
    btnStart->setFont(big);
    QPalette blue = btnStart->palette();
    blue.setColor(QPalette::ButtonText, QColor(0, 0, 255));
    btnStart->setPalette(blue);
    btnStart->onClick = [this] { btnStartClick(); };
    SetDefaultButton(btnStart);

    lblHome = new LinkLabel(c, "lblHome", "Get more information about the synchronization ");
    QFont link(QStringLiteral("Verdana"));
    link.setPixelSize(11);
    link.setUnderline(true);
    lblHome->setFont(link);
    lblHome->adjustSize();
    lblHome->move(14, kClientHeight - 28);
    lblHome->onClick = [this] { lblHomeClick(); };

    // Hooked up once the controls exist, because FormCreate refills both lists and shows a
    // picture.
    onCreate = [this] { FormCreate(); };
    onDestroy = [this] { FormDestroy(); };
    SetClientSize(kClientWidth, kClientHeight);
}

// The handler has to run here, while m_ini and m_mode still exist; by the time the base destructor
// runs, this class's members are gone.
TfmMain::~TfmMain() { RunDestroyHandler(); }

// A mode out of range finds mode 1's picture, since ModeRow clamps it. Callers use the result
// without a null test, so each picture name in the table must belong to a control made in the
// constructor.
Image* TfmMain::PictureOfMode(int32_t mode) const {
    return findChild<Image*>(QString::fromLatin1(ModeRow(mode).picture));
}

std::string TfmMain::SettingsFile() const { return m_ini ? m_ini->GetIniFile() : std::string(); }

void TfmMain::FormCreate() {
    // The program folder's file first; the data folder's when it can be had.
    m_ini = std::make_unique<CxIniUtil>(nullptr, m_programFolder.c_str(), "torvane.ini");
    // Without a data folder this names the program folder's file again, so the path stays as it
    // was.
    m_ini->SetIniFile(SuiteSettingsFile(m_programFolder).c_str());
    m_mode = LoadSuiteSettings(*m_ini);
    RefreshWindow();
}

// If FormCreate never ran there is no m_ini, and the stored mode is left alone.
void TfmMain::FormDestroy() {
    // Stored whether or not a program was started.
    if (m_ini) SaveSuiteSettings(*m_ini, m_mode);
}

// Takes the app1 and app2 columns, not the order of the pair's name: mode 1 is called "Outlook and
// Palm Desktop" but puts Palm Desktop in Application 1.
void TfmMain::ModeToApps() {
    const SuiteMode& row = ModeRow(m_mode);
    m_app1 = row.app1;
    m_app2 = row.app2;
}

void TfmMain::FillAppList(ComboBox* list) {
    // While this is set AppChosen returns at once, so changes made by the refill are not taken for
    // the user's choice.
    m_refilling = true;
    list->ClearItems();
    for (int i = 0; i < kAppCount; ++i) {
        const SuiteApp& app = SuiteApps()[i];
        // Each item carries the address of its table row, which stays valid because the table is
        // static.
        list->AddItem(app.name, reinterpret_cast<intptr_t>(&app));
    }
    m_refilling = false;
}

// Takes which as the list whose choice stands and rebuilds the opposite one. With Outlook in
// Application 1, UpdateAppList(1) fills cbApp2 with all five, removes Outlook and selects m_app2
// among the remaining four.
void TfmMain::UpdateAppList(int which) {
    ComboBox* list = which == 1 ? cbApp2 : cbApp1;
    const int32_t other = which == 1 ? m_app1 : m_app2;
    const int32_t own = which == 1 ? m_app2 : m_app1;
    FillAppList(list);
    // FillAppList has just cleared the flag, so it is set again for the removal and the selection.
    m_refilling = true;
    {
        QSignalBlocker quiet(list);
        // Runs backwards because a removal shifts the rows behind it down by one index.
        for (int i = list->Count() - 1; i >= 0; --i) {
            const auto* app = reinterpret_cast<const SuiteApp*>(list->ItemObject(i));
            if (app && app->id == other) list->removeItem(i);
        }
    }
    for (int i = 0; i < list->Count(); ++i) {
        const auto* app = reinterpret_cast<const SuiteApp*>(list->ItemObject(i));
        if (app && app->id == own) list->SetItemIndex(i);
    }
    m_refilling = false;
}

// An unknown pair gives 0 and leaves the previous mode and picture in place. All pictures are
// hidden before one is shown, as they lie on top of each other.
void TfmMain::AppsToMode() {
    const int32_t mode = ModeOfApps(m_app1, m_app2);
    if (mode != 0) m_mode = mode;
    for (int i = 0; i < kModeCount; ++i) PictureOfMode(i + 1)->hide();
    PictureOfMode(m_mode)->show();
}

// The ids must be set first: both list updates read them to decide what to leave out and what to
// select.
void TfmMain::RefreshWindow() {
    ModeToApps();
    UpdateAppList(1);
    UpdateAppList(2);
    AppsToMode();
}

void TfmMain::AppChosen(int which) {
    if (m_refilling) return;
    ComboBox* list = which == 1 ? cbApp1 : cbApp2;
    const int index = list->ItemIndex();
    // With nothing selected the ids keep their values, and the steps below just restore a matching
    // window.
    if (index >= 0) {
        if (const auto* app = reinterpret_cast<const SuiteApp*>(list->ItemObject(index)))
            (which == 1 ? m_app1 : m_app2) = app->id;
    }
    // Only the opposite list needs a refill, since this list leaves out the other id, which has
    // not changed. Choosing Google here while the other list shows Outlook removes Google there
    // and leads to mode 3.
    UpdateAppList(which);
    AppsToMode();
}

void TfmMain::cbApp1Change() { AppChosen(1); }
void TfmMain::cbApp2Change() { AppChosen(2); }

bool TfmMain::StartProgram() {
    // The program alone, by its full path, with no arguments and no shell:
    // a folder with blanks is one path, not several words.
    const std::string path = m_programFolder + ProgramFile(m_mode);
    qb::proc::StartInfo info;
    info.program = path;
    info.argv = {path};
    info.hidden = false;
    std::string error;
    if (qb::proc::StartDetached(info, &error)) return true;
    const std::string text = "The program \"" + path + "\" could not be started: " + error + ".";
    MessageBox(this, text.c_str(), "Error", MB_OK | MB_ICONERROR);
    return false;
}

void TfmMain::btnStartClick() { StartProgram(); }

void TfmMain::btnHelpClick() {
    const std::string path = m_programFolder + kSuiteHelpFile;
    // The desktop's handler says nothing of a file that is not there.
    if (qb::fs::FileExists(path) && RunProgram(path.c_str())) return;
    // Reached when the file is missing as well as when RunProgram reports failure.
    const std::string text = "The help file \"" + path + "\" could not be opened.";
    MessageBox(this, text.c_str(), "Error", MB_OK | MB_ICONERROR);
}

void TfmMain::btnExitClick() { close(); }

void TfmMain::imgTopClick() { RunProgram(QB_SUITE_PAGE_URL); }

void TfmMain::lblHomeClick() { RunProgram(QB_HOME_PAGE_URL); }

int RunSuite(const std::function<void(TfmMain&)>& loop, const std::string& programFolder) {
    // Declared outside the try so that the handlers can use it as the message box's owner. It
    // stays null if the constructor throws, and deleting null does nothing.
    TfmMain* main = nullptr;
    try {
        main = new TfmMain(nullptr, programFolder);
        main->Show();
        if (loop) loop(*main);
    } catch (const std::exception& e) {
        MessageBox(main, e.what(), kSuiteTitle, MB_OK | MB_ICONERROR);
    } catch (...) {
        MessageBox(main, "", kSuiteTitle, MB_OK | MB_ICONERROR);
    }
    delete main;  // stores the mode
    return 0;
}

}  // namespace qb::suite
