/*
 * Builds the blocks that setup dialogs are put together from and moves their values between
 * controls and settings. A constructor lays out the controls and keeps pointers to the bound
 * settings, which must therefore outlive the group. UpdateData(false) then fills the controls and
 * UpdateData(true) writes them back. The two login groups can refuse a store by returning false,
 * which they do before they write anything, and they mark all data as changed through the
 * StorePass when the login differs. The free functions look up program versions and tie the user
 * combo to the entries of a user list.
 */
#include "common/forms/SetupGroups.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/ACT/ACTDatabase.h"
#include "common/forms/DataPageView.h"
#include "common/forms/DialogParts.h"
#include "common/forms/PalmUsers.h"
#include "common/forms/core/DialogRules.h"
#include "common/misc/Base64.h"
#include "common/misc/CxList.h"
#include "common/misc/WinUtil.h"
#include "common/palm/PalmComm.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"
#include "platform/ui/Prompts.h"

namespace qb::forms {

using namespace qb::ui;

// The fallback text goes into out first, so each later failure can simply return false and still
// leave something to show. A null out or a size of zero or less is refused with nothing written.
bool GetPalmDesktopVersionText(char* out, int size) {
    if (!out || size <= 0) return false;
    qb::CopyText(out, static_cast<size_t>(size), kNotFound);
    char folder[MAX_PATH] = "";
    // Zero means success here, unlike the bool results of the other calls.
    if (GetPalmDesktopPath(folder, sizeof folder) != 0) return false;
    // The program file's name may differ in case on a store written on Windows.
    std::string exe = qb::fs::Join(folder, "palm.exe");
    // A matching ".version" file shows how the name is really spelled on disk. Cutting its
    // 8-character suffix gives the program path, so a found "Palm.exe.version" yields "Palm.exe".
    // Without such a file the lower-case path is used as it is.
    std::string versionFile = qb::fs::ResolveNoCase(exe + ".version");
    if (qb::fs::FileExists(versionFile)) exe = versionFile.substr(0, versionFile.size() - 8);
    int v[4] = {0, 0, 0, 0};
    if (!GetFileVersion(exe.c_str(), &v[0], &v[1], &v[2], &v[3])) return false;
    // Four ints of at most 11 characters each, three dots and the terminator need 48 bytes, so the
    // text is not cut here; only the copy into out can shorten it.
    char text[64];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", v[0], v[1], v[2], v[3]);
    qb::CopyText(out, static_cast<size_t>(size), text);
    return true;
}

// The fallback is written after the failed call, so it replaces anything that call may have left
// in out.
bool GetOutlookVersionText(char* out, int size) {
    if (!out || size <= 0) return false;
    if (GetOutlookVersion(out, size)) return true;
    qb::CopyText(out, static_cast<size_t>(size), kNotFound);
    return false;
}

// The combo items hold pointers to the list's own entries, not copies, so the list must stay alive
// and unchanged for as long as the combo is read. A null or empty list leaves an empty combo and
// gives -1.
int FillUserCombo(ComboBox* combo, CxList* users, int32_t storedId) {
    if (!combo) return -1;
    combo->ClearItems();
    if (!users || users->GetCount() == 0) return -1;
    // Filled in the same order as the combo items, because the index picked from ids is used
    // directly as the item index.
    std::vector<uint32_t> ids;
    for (void* p = users->GetFirst(); p; p = users->GetNext()) {
        auto* user = static_cast<tagPmUserInfo*>(p);
        ids.push_back(user->nUserID);
        combo->AddItem(user->szUserName, reinterpret_cast<intptr_t>(user));
    }
    int index = qb::core::PickUserIndex(ids, storedId);
    combo->SetItemIndex(index);
    return index;
}

// Reads the id through the entry pointer that FillUserCombo stored, so that entry must still
// exist. A null id is allowed and only asks whether a user is selected; on false, id is left
// untouched.
bool SelectedUserID(const ComboBox* combo, uint32_t* id) {
    if (!combo || combo->ItemIndex() < 0) return false;
    auto* user = reinterpret_cast<const tagPmUserInfo*>(combo->ItemObject(combo->ItemIndex()));
    if (!user) return false;
    if (id) *id = user->nUserID;
    return true;
}

namespace {

// "edt" + prefix + stem and the like.
std::string Named(const char* kind, const char* prefix, const char* stem) {
    // A null prefix counts as empty: "lbl", "ACT" and "User" give "lblACTUser", and without a
    // prefix "lblUser".
    return std::string(kind) + (prefix ? prefix : "") + stem;
}

}  // namespace

PalmInfoGroup::PalmInfoGroup(QWidget* parent, int width, int32_t* const userIDs[4])
    : Block(parent, "gbPalmInfo", " Palm Desktop Information ") {
    // A null array or a null entry leaves that slot unbound, and storing skips it.
    for (int i = 0; i < 4; ++i) m_userIDs[i] = userIDs ? userIDs[i] : nullptr;
    auto* version = new Label(this, "lblPDVersion", "Version:");
    version->move(12, 26);
    lblPDVer = new Label(this, "lblPDVer", "");
    lblPDVer->move(140, 26);
    auto* user = new Label(this, "lblPDUser", "Select A Palm User:");
    user->move(12, 56);
    cbUser = new ComboBox(this, "cbUser");
    cbUser->setGeometry(140, 52, width - 140 - 12, 24);
    resize(width, 88);
}

// The text is usable even when the lookup fails, so the result only decides how the label is
// coloured.
void PalmInfoGroup::ShowVersion() {
    char text[64];
    bool found = GetPalmDesktopVersionText(text, sizeof text);
    SetStateLabel(lblPDVer, text, found);
}

void PalmInfoGroup::FillUserCombo() {
    // The qualified name is needed because the method hides the free function of the same name.
    // Only the first slot chooses the selection; when it is unbound, 0 is passed as the stored id.
    qb::forms::FillUserCombo(cbUser, GetPalmUserList(), m_userIDs[0] ? *m_userIDs[0] : 0);
}

bool PalmInfoGroup::UpdateData(bool store, StorePass&) {
    if (!store) {
        ShowVersion();
        FillUserCombo();
        return true;
    }
    uint32_t id = 0;
    // With nothing selected, for example because the user list is empty, the stored ids are not
    // overwritten.
    if (SelectedUserID(cbUser, &id)) {
        for (int32_t* p : m_userIDs) {
            if (p) *p = static_cast<int32_t>(id);
        }
    }
    return true;
}

// The box exists only when subFolder is bound; otherwise cbSubFolder stays null and the group is
// 24 pixels lower in height. UpdateData passes both pointers on unchecked, so ShowBox and StoreBox
// have to accept null.
OutlookInfoGroup::OutlookInfoGroup(QWidget* parent, int width, uint8_t* subFolder)
    : Block(parent, "gbOutlookInfo", "Microsoft Outlook Information "), m_subFolder(subFolder) {
    auto* version = new Label(this, "lblOLVersion", "Version:");
    version->move(12, 26);
    lblOLVer = new Label(this, "lblOLVer", "");
    lblOLVer->move(140, 26);
    auto* profile = new Label(this, "lblOLProfile", "Outlook Profile:");
    profile->move(12, 50);
    lblProfile = new Label(this, "lblProfile", "Default");
    lblProfile->move(140, 50);
    int height = 80;
    if (subFolder) {
        cbSubFolder = new CheckBox(this, "cbSubFolder", "Sync Outlook Sub-Folders");
        cbSubFolder->setGeometry(12, 72, width - 24, 22);
        height = 104;
    }
    resize(width, height);
}

void OutlookInfoGroup::ShowVersion() {
    char text[64];
    bool found = GetOutlookVersionText(text, sizeof text);
    SetStateLabel(lblOLVer, text, found);
}

bool OutlookInfoGroup::UpdateData(bool store, StorePass&) {
    if (store) {
        StoreBox(cbSubFolder, m_subFolder);
        return true;
    }
    ShowVersion();
    ShowBox(cbSubFolder, m_subFolder);
    return true;
}

// Works in two passes, since one caption that is too wide moves all boxes into a single column:
// the first creates and measures them, the second places them. With a width of 320 a column is 148
// wide, and a box wanting more than 140 forces one column.
SyncSelectionGroup::SyncSelectionGroup(QWidget* parent, int width, const char* const captions[4],
                                       uint8_t* const sync[4])
    : Block(parent, "gbSyncSelection", " Sync Selection ") {
    static const char* const kNames[4] = {"cbSyncAddr", "cbSyncDate", "cbSyncTask", "cbSyncNote"};
    int shown = 0;
    // Two columns, or one when a caption does not fit into its half.
    int columns = 2;
    const int column = (width - 24) / 2;
    for (int i = 0; i < 4; ++i) {
        m_sync[i] = sync ? sync[i] : nullptr;
        if (!captions || !captions[i]) continue;
        cbSync[i] = new CheckBox(this, kNames[i], captions[i]);
        if (cbSync[i]->sizeHint().width() > column - 8) columns = 1;
    }
    // shown counts only the boxes that exist, so a data type without a caption leaves no gap.
    for (CheckBox* box : cbSync) {
        if (!box) continue;
        if (columns == 2) box->setGeometry(12 + (shown % 2) * column, 24 + (shown / 2) * 24, column - 8, 22);
        else box->setGeometry(12, 24 + shown * 24, width - 24, 22);
        ++shown;
    }
    // Rounds up: three boxes in two columns give (3 + 1) / 2 = 2 rows and a height of 80, in one
    // column 3 rows and 104.
    int rows = (shown + columns - 1) / columns;
    resize(width, 24 + rows * 24 + 8);
}

// Box and slot share the index, so a missing box does not shift the others. Its null pointer is
// passed on like the rest.
bool SyncSelectionGroup::UpdateData(bool store, StorePass&) {
    for (int i = 0; i < 4; ++i) {
        if (store) StoreBox(cbSync[i], m_sync[i]);
        else ShowBox(cbSync[i], m_sync[i]);
    }
    return true;
}

GoogleLoginGroup::GoogleLoginGroup(QWidget* parent, int width, const GoogleLoginBinding& binding,
                                   const GoogleLoginConfig& config)
    : Block(parent, "gbGoogleLogin", " Google Login Information "), m_binding(binding), m_config(config) {
    const char* p = config.prefix;
    const int right = width - 12;
    int y = 24;
    int emailRight = right;
    if (config.emailHint) {
        lblEmailHint = new Label(this, Named("lbl", p, "EmailHint").c_str(), config.emailHint);
        // The hint takes the right end of the row and the edit stops 8 pixels before it. With a
        // width of 400 and a hint 100 wide, the edit ends at 280 and the hint runs from 288 to
        // 388.
        emailRight -= lblEmailHint->width() + 8;
        lblEmailHint->move(emailRight + 8, y + 4);
    }
    edtEmail = CaptionedEdit(this, Named("lbl", p, "Email"), "Email:", Named("edt", p, "Email"), binding.email, 12, 90,
                             y, emailRight);
    y += 28;
    edtPassword = CaptionedEdit(this, Named("lbl", p, "Password"), "Password:", Named("edt", p, "Password"),
                                binding.password, 12, 90, y, right, true);
    y += 28;
    cbSaveEmail = new CheckBox(this, Named("cb", p, "SaveEmail").c_str(), config.saveEmailCaption);
    cbSavePassword = new CheckBox(this, Named("cb", p, "SavePassword").c_str(), config.savePasswordCaption);
    y = PlaceSwitches(cbSaveEmail, cbSavePassword, 90, y, right);
    resize(width, y + 2);
}

bool GoogleLoginGroup::UpdateData(bool store, StorePass& pass) {
    const GoogleLoginBinding& b = m_binding;
    if (!store) {
        ShowText(edtEmail, b.email);
        ShowText(edtPassword, b.password);
        ShowBox(cbSaveEmail, b.saveEmail);
        ShowBox(cbSavePassword, b.savePassword);
        return true;
    }
    // Asked before the first store, so a refusal leaves the switches and the login as they were.
    if (m_config.askEmptyEmail && edtEmail->Text().empty() &&
        !pass.Confirm("Invalid Google account Email address. Quellbright can not load Google data correctly, are you "
                      "sure to continue?",
                      edtEmail))
        return false;
    // Changing only the switches does not mark the data as changed; that depends on the login
    // comparison below.
    StoreBox(cbSaveEmail, b.saveEmail);
    StoreBox(cbSavePassword, b.savePassword);
    // Another account (or password) gives other data on every page.
    if (qb::core::StoreLogin(edtEmail->Text(), edtPassword->Text(), b.email, b.password)) pass.SetAllChanged();
    return true;
}

// The y position runs down the group and each optional part advances it only when it is built, so
// parts left out leave no gap. Their pointers then stay null.
ACTLoginGroup::ACTLoginGroup(QWidget* parent, int width, const ACTLoginBinding& binding, const ACTLoginConfig& config)
    : Block(parent, "gbACTLogin", config.caption), m_binding(binding), m_config(config) {
    const char* p = config.prefix;
    const int right = width - 12;
    auto* pad = new Label(this, "lblPadName", "PAD:");
    pad->move(12, 28);
    PathEdit database = MakePathEdit(this, "edtPadName", "btnPadBrowse", binding.database, 90, 24, right);
    edtPadName = database.edit;
    btnPadBrowse = database.browse;
    btnPadBrowse->onClick = [this] { btnPadBrowseClick(); };
    int y = 52;
    if (config.padLink) {
        // Held as a plain Label so that both kinds are placed and kept in lblPad the same way.
        Label* link;
        if (config.padLinkOpens) {
            auto* opener = new LinkLabel(this, "lblPad", "What is ACT! PAD?");
            opener->onClick = [this] { lblPadClick(); };
            link = opener;
        } else {
            // Looks like a link and opens nothing.
            link = new Label(this, "lblPad", "What is ACT! PAD?");
            link->SetTextColour(kFoundColour);
            link->setCursor(Qt::PointingHandCursor);
        }
        link->move(90, y + 2);
        lblPad = link;
        y += 24;
    }
    edtUser = CaptionedEdit(this, Named("lbl", p, "User"), "User:", Named("edt", p, config.userName), binding.user, 12,
                            90, y, right);
    y += 28;
    edtPassword = CaptionedEdit(this, Named("lbl", p, "Password"), "Password:", Named("edt", p, "Password"),
                                binding.password, 12, 90, y, right, true);
    y += 28;
    cbSaveUser = new CheckBox(this, Named("cb", p, "SaveUser").c_str(), config.saveUserCaption);
    cbSavePassword = new CheckBox(this, Named("cb", p, "SavePassword").c_str(), config.savePasswordCaption);
    y = PlaceSwitches(cbSaveUser, cbSavePassword, 90, y, right);
    if (config.opportunities) {
        cbOpp = new CheckBox(this, "cbOpp", config.oppCaption);
        cbOpp->setGeometry(12, y, width - 24, 22);
        cbOpp->onClick = [this] { cbOppClick(); };
        y += 24;
        cbOppNotes = new CheckBox(this, "cbOppNotes", config.oppNotesCaption);
        // Indented by 18 pixels to show that it depends on cbOpp; the right edges still line up at
        // width - 12.
        cbOppNotes->setGeometry(30, y, width - 42, 22);
        y += 28;
    }
    resize(width, y + 4);
}

bool ACTLoginGroup::UpdateData(bool store, StorePass& pass) {
    const ACTLoginBinding& b = m_binding;
    if (!store) {
        ShowText(edtPadName, b.database);
        ShowText(edtUser, b.user);
        ShowText(edtPassword, b.password);
        ShowBox(cbSaveUser, b.saveUser);
        ShowBox(cbSavePassword, b.savePassword);
        ShowBox(cbOpp, b.opportunities);
        ShowBox(cbOppNotes, b.oppNotes);
        // The enabled state of cbOppNotes follows the value just shown, so it is set here without
        // waiting for a click.
        cbOppClick();
        return true;
    }
    // At most one question is asked: the user is checked only when the database is filled in. With
    // both empty, confirming the database question goes straight on to the store. An empty
    // password is not asked about.
    if (m_config.askEmpty) {
        if (edtPadName->Text().empty()) {
            if (!pass.Confirm("Invalid ACT! database name. Quellbright can not load ACT! data correctly, are you sure "
                              "to continue?",
                              edtPadName))
                return false;
        } else if (edtUser->Text().empty()) {
            if (!pass.Confirm("Invalid ACT! user name. Quellbright can not load ACT! data correctly, are you sure to "
                              "continue?",
                              edtUser))
                return false;
        }
    }
    StoreBox(cbSaveUser, b.saveUser);
    StoreBox(cbSavePassword, b.savePassword);
    StoreBox(cbOpp, b.opportunities);
    StoreBox(cbOppNotes, b.oppNotes);
    // The edits already hold no more than the record keeps.
    const std::string texts[3] = {edtPadName->Text(), edtUser->Text(), edtPassword->Text()};
    // Must keep the order of texts, entry for entry.
    const qb::core::TextSlot targets[3] = {b.database, b.user, b.password};
    // Another database or login gives other data on every page.
    if (qb::core::StoreLogin(texts, targets)) pass.SetAllChanged();
    return true;
}

void ACTLoginGroup::btnPadBrowseClick() {
    BrowseForPath(
        edtPadName,
        [](char* buffer, int size) { return size > 0 && FindDefaultACTDatabase(buffer, static_cast<size_t>(size)); },
        "ACT! Database File (*.pad)", "*.pad");
}

// UpdateData calls this even when the opportunity boxes were not built, hence the null checks.
// Only the enabled state of cbOppNotes changes here, not its tick.
void ACTLoginGroup::cbOppClick() {
    if (cbOpp && cbOppNotes) SetEnabled(cbOppNotes, cbOpp->Checked());
}

void ACTLoginGroup::lblPadClick() { OpenWebAddress(kACTPadPage); }

DotNetRow::DotNetRow(QWidget* parent, int width, const char* caption) : Block(parent) {
    setObjectName(QStringLiteral("pnlDotNet"));
    auto* label = new Label(this, "lblDotNetCaption", caption);
    label->move(8, 4);
    lblDotNet = new Label(this, "lblDotNet", "");
    // Starts 4 pixels after the measured caption, so captions of different lengths fit without
    // fixed positions.
    lblDotNet->move(8 + TextWidth(label) + 4, 4);
    resize(width, 24);
}

void DotNetRow::ShowState() {
    const bool found = IsDotNet20Installed();
    SetStateLabel(lblDotNet, found ? "OK" : "Not Found!", found);
}

// The state is looked up again on each load; a store has nothing to write and succeeds.
bool DotNetRow::UpdateData(bool store, StorePass&) {
    if (!store) ShowState();
    return true;
}

}  // namespace qb::forms
