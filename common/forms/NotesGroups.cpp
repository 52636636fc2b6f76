/*
 * Three blocks of Lotus Notes settings for dialogs: database paths, password with ID file, and a
 * full connection group. Each constructor builds and places the controls, and UpdateData moves
 * values between them and the slots of the binding: store true writes the controls to the
 * settings, false shows the settings. On showing, defaults are put into empty settings first, so
 * the edits show them too. The browse handlers write the chosen path into an edit, which reaches
 * the settings at the next storing UpdateData.
 */
#include "common/forms/NotesGroups.h"

#include <string>

#include "common/misc/WinUtil.h"

namespace qb::forms {

using namespace qb::ui;

namespace {

// The file chooser's filter of each Notes file.
constexpr const char* kAddrBookFilter[2] = {"Lotus Notes Contacts Database file (names.nsf)", "*.nsf"};
constexpr const char* kNotebookFilter[2] = {"Lotus Notes Notebook Database file (notebook.nsf)", "*.nsf"};
// Each pair holds the description, then the pattern, in the order BrowseForPath is given them.
constexpr const char* kIDFileFilter[2] = {"Lotus Notes user ID file (user.id)", "*.id"};

// A caption that may need two lines.
Label* WrappedLabel(QWidget* parent, const char* name, const char* caption, int x, int y, int width) {
    auto* label = new Label(parent, name, caption);
    // Auto-sizing is turned off so that the fixed width holds and a long caption wraps inside the
    // height of 34.
    label->SetAutoSize(false);
    label->setWordWrap(true);
    label->setGeometry(x, y, width, 34);
    return label;
}

}  // namespace

// Stacks the rows from top to bottom, with y as the top of the next one. The notebook row is built
// only when the config asks for it, and the final height follows: 146 without it, 198 with it.
NotesDatabaseGroup::NotesDatabaseGroup(QWidget* parent, int width, const NotesBinding& binding,
                                       const NotesDefaults& defaults, const NotesDatabaseConfig& config)
    : Block(parent), m_binding(binding), m_defaults(defaults), m_config(config) {
    setObjectName(QStringLiteral("pnlLNDatabases"));
    lblHelp = new LinkLabel(this, config.linkName, config.linkCaption);
    lblHelp->move(4, 0);
    lblHelp->onClick = [this] { LinkClick(); };
    int y = 26;
    auto* addr = new Label(this, "lblLNAddrPath", "Local address book path (example: some path\\name.nsf)");
    addr->move(4, y);
    y += 20;
    PathEdit addrRow = MakePathEdit(this, "edtLNAddrPath", "btnLNAddrBrowse", binding.addrBook, 4, y, width - 4);
    edtLNAddrPath = addrRow.edit;
    btnLNAddrBrowse = addrRow.browse;
    btnLNAddrBrowse->onClick = [this] { btnLNAddrBrowseClick(); };
    y += 32;
    WrappedLabel(this, "lblLNDBPath", config.mailCaption, 4, y, width - 8);
    // The step of 36 clears the caption's full height of 34, even when its text needs one line.
    y += 36;
    edtLNDBPath = new Edit(this, "edtLNDBPath");
    LimitToSlot(edtLNDBPath, binding.mailDB);
    // This row has no browse button; 36 is left free at its right, so the edit ends at width - 40.
    edtLNDBPath->setGeometry(4, y, width - 8 - 36, 22);
    y += 32;
    if (config.notebook) {
        auto* note = new Label(this, "lblLNNotePath", "Notebook path (example: some path\\notebook.nsf)");
        note->move(4, y);
        y += 20;
        PathEdit noteRow = MakePathEdit(this, "edtLNNotePath", "btnLNNoteBrowse", binding.notebook, 4, y, width - 4);
        edtLNNotePath = noteRow.edit;
        btnLNNoteBrowse = noteRow.browse;
        btnLNNoteBrowse->onClick = [this] { btnLNNoteBrowseClick(); };
        y += 32;
    }
    resize(width, y);
}

// Always returns true, so this block never refuses its input, and the pass is left unused.
bool NotesDatabaseGroup::UpdateData(bool store, StorePass&) {
    const NotesBinding& b = m_binding;
    if (store) {
        StoreText(edtLNAddrPath, b.addrBook);
        StoreText(edtLNDBPath, b.mailDB);
        StoreText(edtLNNotePath, b.notebook);
        return true;
    }
    // Comes before ShowText, which would otherwise show the empty setting instead of the default.
    DefaultIntoEmpty(b.addrBook, m_defaults.addrBook);
    ShowText(edtLNAddrPath, b.addrBook);
    ShowText(edtLNDBPath, b.mailDB);
    // The edit is null when the config leaves out the notebook, and then its default is not put
    // into the setting either.
    if (edtLNNotePath) {
        DefaultIntoEmpty(b.notebook, m_defaults.notebook);
        ShowText(edtLNNotePath, b.notebook);
    }
    return true;
}

void NotesDatabaseGroup::btnLNAddrBrowseClick() {
    // The default lookup goes along with the edit, as it does in the other browse handlers.
    BrowseForPath(edtLNAddrPath, m_defaults.addrBook, kAddrBookFilter[0], kAddrBookFilter[1]);
}

void NotesDatabaseGroup::btnLNNoteBrowseClick() {
    BrowseForPath(edtLNNotePath, m_defaults.notebook, kNotebookFilter[0], kNotebookFilter[1]);
}

void NotesDatabaseGroup::LinkClick() { OpenWebAddress(m_config.helpPage); }

// Places the password controls in one row and the ID file in a second. The password edit is
// masked, and its check box has no click handler here, so ticking it does not enable or disable
// anything.
NotesPasswordGroup::NotesPasswordGroup(QWidget* parent, int width, const NotesBinding& binding,
                                       const NotesDefaults& defaults)
    : Block(parent), m_binding(binding), m_defaults(defaults) {
    setObjectName(QStringLiteral("pnlLNPassword"));
    cbLNPassword = new CheckBox(this, "cbLNPassword", "Password Required:");
    cbLNPassword->setGeometry(4, 0, 140, 22);
    edtLNPassword = new Edit(this, "edtLNPassword");
    LimitToSlot(edtLNPassword, binding.password);
    edtLNPassword->setEchoMode(QLineEdit::Password);
    edtLNPassword->setGeometry(150, 0, 160, 22);
    cbLNSavePassword = new CheckBox(this, "cbLNSavePassword", "Save the Password");
    // Fills the rest of the row: 322 + (width - 326) ends 4 before the right edge.
    cbLNSavePassword->setGeometry(322, 0, width - 326, 22);
    auto* id = new Label(this, "lblIDFile", "User ID File:");
    id->move(4, 36);
    PathEdit idRow = MakePathEdit(this, "edtIDFile", "btnIDFileBrowse", binding.idFile, 150, 32, width - 4);
    edtIDFile = idRow.edit;
    btnIDFileBrowse = idRow.browse;
    btnIDFileBrowse->onClick = [this] { btnIDFileBrowseClick(); };
    resize(width, 62);
}

// Stores or shows the two texts and two boxes, and always returns true. Only the ID file has a
// default; an empty password stays empty.
bool NotesPasswordGroup::UpdateData(bool store, StorePass&) {
    const NotesBinding& b = m_binding;
    if (store) {
        StoreText(edtIDFile, b.idFile);
        StoreText(edtLNPassword, b.password);
        StoreBox(cbLNPassword, b.needPassword);
        StoreBox(cbLNSavePassword, b.savePassword);
        return true;
    }
    DefaultIntoEmpty(b.idFile, m_defaults.idFile);
    ShowText(edtIDFile, b.idFile);
    ShowBox(cbLNPassword, b.needPassword);
    ShowBox(cbLNSavePassword, b.savePassword);
    ShowText(edtLNPassword, b.password);
    return true;
}

void NotesPasswordGroup::btnIDFileBrowseClick() {
    BrowseForPath(edtIDFile, m_defaults.idFile, kIDFileFilter[0], kIDFileFilter[1]);
}

// Builds the connection group in one column of rows, with captions at kLeft and edits at kEdit.
// The ID file row is optional, and the link below it moves up when it is missing: the group is 278
// high without that row and 308 with it.
NotesConnectionGroup::NotesConnectionGroup(QWidget* parent, int width, const NotesBinding& binding,
                                           const NotesDefaults& defaults, const NotesConnectionConfig& config)
    : Block(parent, "gbLNInfo", " Lotus Notes Information "),
      m_binding(binding),
      m_defaults(defaults),
      m_config(config) {
    constexpr int kLeft = 12;
    constexpr int kEdit = 150;
    const int right = width - 12;
    int y = 24;
    auto* path = new Label(this, "lblNotesPath", "Notes Path:");
    path->move(kLeft, y + 4);
    PathEdit notes = MakePathEdit(this, "edtNotesPath", "btnNotesBrowse", binding.appName, kEdit, y, right);
    edtNotesPath = notes.edit;
    btnNotesBrowse = notes.browse;
    btnNotesBrowse->onClick = [this] { btnNotesBrowseClick(); };
    y += 30;
    cbAddrLocal = new CheckBox(this, "cbAddrLocal", "Sync Local Contacts DB (names.nsf)");
    cbAddrLocal->setGeometry(kLeft, y, right - kLeft, 22);
    cbAddrLocal->onClick = [this] { cbAddrLocalClick(); };
    y += 24;
    // Indented by 18 to show that the path belongs to the check box above it.
    PathEdit addr = MakePathEdit(this, "edtLNAddrPath", "btnLNAddrBrowse", binding.addrBook, kLeft + 18, y, right);
    edtLNAddrPath = addr.edit;
    btnLNAddrBrowse = addr.browse;
    btnLNAddrBrowse->onClick = [this] { btnLNAddrBrowseClick(); };
    y += 30;
    cbMailDBName = new CheckBox(this, "cbMailDBName", "Specify Mail Database Absolute Path ([your maildb].nsf)");
    cbMailDBName->setGeometry(kLeft, y, right - kLeft, 22);
    cbMailDBName->onClick = [this] { cbMailDBNameClick(); };
    y += 24;
    edtLNDBPath = new Edit(this, "edtLNDBPath");
    LimitToSlot(edtLNDBPath, binding.mailDB);
    // Starts at 30 and ends at right - 36, the same right limit that the server and user name
    // edits are given.
    edtLNDBPath->setGeometry(kLeft + 18, y, right - kLeft - 18 - 36, 22);
    y += 30;
    edtServerName = CaptionedEdit(this, "lblServerName", "Domino Server Name:", "edtServerName", binding.server, kLeft,
                                  kEdit, y, right - 36);
    y += 28;
    edtUserName =
        CaptionedEdit(this, "lblUserName", config.userCaption, "edtUserName", binding.user, kLeft, kEdit, y, right - 36);
    y += 28;
    cbLNPassword = new CheckBox(this, "cbLNPassword", "Password Required:");
    cbLNPassword->setGeometry(kLeft, y, kEdit - kLeft - 4, 22);
    // Without this config flag the box can be ticked freely and the password controls do not
    // follow it.
    if (config.passwordClick) cbLNPassword->onClick = [this] { cbLNPasswordClick(); };
    edtLNPassword = new Edit(this, "edtLNPassword");
    LimitToSlot(edtLNPassword, binding.password);
    edtLNPassword->setEchoMode(QLineEdit::Password);
    edtLNPassword->setGeometry(kEdit, y, 150, 22);
    cbLNSavePassword = new CheckBox(this, "cbLNSavePassword", "Save the Password");
    cbLNSavePassword->setGeometry(kEdit + 160, y, right - kEdit - 160, 22);
    y += 30;
    if (config.idFile) {
        auto* id = new Label(this, "lblIDFile", "User ID File:");
        id->move(kLeft, y + 4);
        PathEdit idRow = MakePathEdit(this, "edtIDFile", "btnIDFileBrowse", binding.idFile, kEdit, y, right);
        edtIDFile = idRow.edit;
        btnIDFileBrowse = idRow.browse;
        btnIDFileBrowse->onClick = [this] { btnIDFileBrowseClick(); };
        y += 30;
    }
    lblHelp = new LinkLabel(this, config.linkName, "How to Configure Lotus Notes Data Options?");
    lblHelp->move(kLeft, y + 2);
    lblHelp->onClick = [this] { LinkClick(); };
    y += 26;
    resize(width, y + 4);
}

// Showing fills in defaults, then the edits, then the boxes and the enabled state that depends on
// them. Storing first writes the boxes, then hands the six login texts over together, and stores
// the ID file last.
bool NotesConnectionGroup::UpdateData(bool store, StorePass& pass) {
    const NotesBinding& b = m_binding;
    // edits and targets are parallel arrays: entry i of one belongs to entry i of the other. A new
    // or moved entry must change in both, and the counts of 6 below must follow, or a text would
    // land in the wrong setting.
    Edit* const edits[6] = {edtNotesPath, edtLNAddrPath, edtLNDBPath, edtLNPassword, edtServerName, edtUserName};
    const qb::core::TextSlot targets[6] = {b.appName, b.addrBook, b.mailDB, b.password, b.server, b.user};
    if (!store) {
        DefaultIntoEmpty(b.appName, m_defaults.exe);
        // Without an ID file box an empty lookup is passed, so the default ID file is not used for
        // a setting that this dialog does not show.
        DefaultIntoEmpty(b.idFile, edtIDFile ? m_defaults.idFile : TextLookup());
        DefaultIntoEmpty(b.addrBook, m_defaults.addrBook);
        for (int i = 0; i < 6; ++i) ShowText(edits[i], targets[i]);
        ShowText(edtIDFile, b.idFile);
        // Ticked when there is a path, which includes a default just put in above. The click
        // handler is then called so that the edit and its button match the box.
        cbAddrLocal->SetChecked(!b.addrBook.Text().empty());
        cbAddrLocalClick();
        cbMailDBName->SetChecked(!b.mailDB.Text().empty());
        cbMailDBNameClick();
        ShowBox(cbLNPassword, b.needPassword);
        ShowBox(cbLNSavePassword, b.savePassword);
        // Whatever the box shows, the password takes input when the dialog opens.
        SetEnabled(edtLNPassword, true);
        SetEnabled(cbLNSavePassword, true);
        return true;
    }
    StoreBox(cbLNPassword, b.needPassword);
    StoreBox(cbLNSavePassword, b.savePassword);
    std::string texts[6];
    // The texts are collected first because StoreLogin takes all six at once and gives one answer
    // for the whole login. If only the server name differs, that one answer still marks all pages
    // as changed.
    for (int i = 0; i < 6; ++i) texts[i] = edits[i]->Text();
    // Another program, database, server or login gives other data on every page.
    if (qb::core::StoreLogin(texts, targets)) pass.SetAllChanged();
    // Kept apart from the login texts, so a new ID file alone does not mark the pages as changed.
    StoreText(edtIDFile, b.idFile);
    return true;
}

void NotesConnectionGroup::cbLNPasswordClick() {
    const bool on = cbLNPassword->Checked();
    SetEnabled(edtLNPassword, on);
    SetEnabled(cbLNSavePassword, on);
    // A password that is not required need not be saved, so the save box is cleared as well as
    // disabled. Ticking the box again enables it but does not bring the tick back.
    if (!on) cbLNSavePassword->SetChecked(false);
}

// Runs on a click and also from UpdateData, so the enabled state has one source: the box.
void NotesConnectionGroup::cbAddrLocalClick() {
    const bool on = cbAddrLocal->Checked();
    SetEnabled(edtLNAddrPath, on);
    SetEnabled(btnLNAddrBrowse, on);
}

void NotesConnectionGroup::cbMailDBNameClick() { SetEnabled(edtLNDBPath, cbMailDBName->Checked()); }

void NotesConnectionGroup::btnNotesBrowseClick() {
    BrowseForPath(edtNotesPath, m_defaults.exe, kNotesExeFilter[0], kNotesExeFilter[1]);
}

void NotesConnectionGroup::btnLNAddrBrowseClick() {
    BrowseForPath(edtLNAddrPath, m_defaults.addrBook, kAddrBookFilter[0], kAddrBookFilter[1]);
}

void NotesConnectionGroup::btnIDFileBrowseClick() {
    BrowseForPath(edtIDFile, m_defaults.idFile, kIDFileFilter[0], kIDFileFilter[1]);
}

void NotesConnectionGroup::LinkClick() { OpenWebAddress(m_config.helpPage); }

}  // namespace qb::forms
