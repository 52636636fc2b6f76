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

bool GetPalmDesktopVersionText(char* out, int size) {
    if (!out || size <= 0) return false;
    qb::CopyText(out, static_cast<size_t>(size), kNotFound);
    char folder[MAX_PATH] = "";
    if (GetPalmDesktopPath(folder, sizeof folder) != 0) return false;
    // The program file's name may differ in case on a store written on Windows.
    std::string exe = qb::fs::Join(folder, "palm.exe");
    std::string versionFile = qb::fs::ResolveNoCase(exe + ".version");
    if (qb::fs::FileExists(versionFile)) exe = versionFile.substr(0, versionFile.size() - 8);
    int v[4] = {0, 0, 0, 0};
    if (!GetFileVersion(exe.c_str(), &v[0], &v[1], &v[2], &v[3])) return false;
    char text[64];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", v[0], v[1], v[2], v[3]);
    qb::CopyText(out, static_cast<size_t>(size), text);
    return true;
}

bool GetOutlookVersionText(char* out, int size) {
    if (!out || size <= 0) return false;
    if (GetOutlookVersion(out, size)) return true;
    qb::CopyText(out, static_cast<size_t>(size), kNotFound);
    return false;
}

int FillUserCombo(ComboBox* combo, CxList* users, int32_t storedId) {
    if (!combo) return -1;
    combo->ClearItems();
    if (!users || users->GetCount() == 0) return -1;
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

bool SelectedUserID(const ComboBox* combo, uint32_t* id) {
    if (!combo || combo->ItemIndex() < 0) return false;
    auto* user = reinterpret_cast<const tagPmUserInfo*>(combo->ItemObject(combo->ItemIndex()));
    if (!user) return false;
    if (id) *id = user->nUserID;
    return true;
}

PalmInfoGroup::PalmInfoGroup(QWidget* parent, int width)
    : GroupBox(parent, "gbPalmInfo", " Palm Desktop Information ") {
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

void PalmInfoGroup::ShowVersion() {
    char text[64];
    bool found = GetPalmDesktopVersionText(text, sizeof text);
    SetStateLabel(lblPDVer, text, found);
}

OutlookInfoGroup::OutlookInfoGroup(QWidget* parent, int width)
    : GroupBox(parent, "gbOutlookInfo", "Microsoft Outlook Information ") {
    auto* version = new Label(this, "lblOLVersion", "Version:");
    version->move(12, 26);
    lblOLVer = new Label(this, "lblOLVer", "");
    lblOLVer->move(140, 26);
    auto* profile = new Label(this, "lblOLProfile", "Outlook Profile:");
    profile->move(12, 50);
    lblProfile = new Label(this, "lblProfile", "Default");
    lblProfile->move(140, 50);
    cbSubFolder = new CheckBox(this, "cbSubFolder", "Sync Outlook Sub-Folders");
    cbSubFolder->setGeometry(12, 72, width - 24, 22);
    resize(width, 104);
}

void OutlookInfoGroup::ShowVersion() {
    char text[64];
    bool found = GetOutlookVersionText(text, sizeof text);
    SetStateLabel(lblOLVer, text, found);
}

SyncSelectionGroup::SyncSelectionGroup(QWidget* parent, int width, const char* const captions[4])
    : GroupBox(parent, "gbSyncSelection", " Sync Selection ") {
    static const char* const kNames[4] = {"cbSyncAddr", "cbSyncDate", "cbSyncTask", "cbSyncNote"};
    int shown = 0;
    int column = (width - 24) / 2;
    for (int i = 0; i < 4; ++i) {
        if (!captions || !captions[i]) continue;
        cbSync[i] = new CheckBox(this, kNames[i], captions[i]);
        cbSync[i]->setGeometry(12 + (shown % 2) * column, 24 + (shown / 2) * 24, column - 8, 22);
        ++shown;
    }
    int rows = (shown + 1) / 2;
    resize(width, 24 + rows * 24 + 8);
}

GoogleLoginGroup::GoogleLoginGroup(QWidget* parent, int width, const char* saveEmailCaption,
                                   const char* savePasswordCaption)
    : GroupBox(parent, "gbGoogleLogin", " Google Login Information ") {
    // The record keeps 63 characters of each.
    constexpr int kLoginChars = 63;
    auto* email = new Label(this, "lblEmail", "Email:");
    email->move(12, 28);
    edtEmail = new Edit(this, "edtEmail");
    edtEmail->SetMaxLength(kLoginChars);
    edtEmail->setGeometry(90, 24, width - 90 - 12, 22);
    auto* password = new Label(this, "lblPassword", "Password:");
    password->move(12, 56);
    edtPassword = new Edit(this, "edtPassword");
    edtPassword->SetMaxLength(kLoginChars);
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword->setGeometry(90, 52, width - 90 - 12, 22);
    const int column = (width - 24) / 2;
    cbSaveEmail = new CheckBox(this, "cbSaveEmail", saveEmailCaption);
    cbSaveEmail->setGeometry(90, 80, column - 8, 22);
    cbSavePassword = new CheckBox(this, "cbSavePassword", savePasswordCaption);
    cbSavePassword->setGeometry(90 + column - 8, 80, width - 90 - column - 4, 22);
    resize(width, 110);
}

void GoogleLoginGroup::Show(const GoogleLoginBinding& b) {
    if (b.email) edtEmail->SetText(std::string(b.email.data, strnlen(b.email.data, b.email.size)).c_str());
    if (b.password) edtPassword->SetText(std::string(b.password.data, strnlen(b.password.data, b.password.size)).c_str());
    if (b.saveEmail) cbSaveEmail->SetChecked(*b.saveEmail != 0);
    if (b.savePassword) cbSavePassword->SetChecked(*b.savePassword != 0);
}

bool GoogleLoginGroup::Store(const GoogleLoginBinding& b) {
    if (b.saveEmail) *b.saveEmail = cbSaveEmail->Checked() ? 1 : 0;
    if (b.savePassword) *b.savePassword = cbSavePassword->Checked() ? 1 : 0;
    return qb::core::StoreLogin(edtEmail->Text(), edtPassword->Text(), b.email, b.password);
}

ACTLoginGroup::ACTLoginGroup(QWidget* parent, int width, const char* userEditName, bool padLink, bool opportunities)
    : GroupBox(parent, "gbACTLogin", " ACT! Login Information ") {
    // The record keeps 255 characters of the database file, 63 of the user
    // and of the password.
    constexpr int kPathChars = 255;
    constexpr int kLoginChars = 63;
    const int edit = width - 90 - 12;
    auto* pad = new Label(this, "lblPadName", "PAD:");
    pad->move(12, 28);
    edtPadName = new Edit(this, "edtPadName");
    edtPadName->SetMaxLength(kPathChars);
    edtPadName->setGeometry(90, 24, edit - 34, 22);
    btnPadBrowse = new Button(this, "btnPadBrowse", "...");
    btnPadBrowse->setGeometry(90 + edit - 30, 24, 30, 22);
    btnPadBrowse->onClick = [this] { btnPadBrowseClick(); };
    int y = 52;
    if (padLink) {
        auto* link = new LinkLabel(this, "lblPad", "What is ACT! PAD?");
        link->move(90, y + 2);
        link->onClick = [this] { lblPadClick(); };
        lblPad = link;
        y += 24;
    }
    auto* user = new Label(this, "lblUser", "User:");
    user->move(12, y + 4);
    edtUser = new Edit(this, userEditName);
    edtUser->SetMaxLength(kLoginChars);
    edtUser->setGeometry(90, y, edit, 22);
    y += 28;
    auto* password = new Label(this, "lblPassword", "Password:");
    password->move(12, y + 4);
    edtPassword = new Edit(this, "edtPassword");
    edtPassword->SetMaxLength(kLoginChars);
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword->setGeometry(90, y, edit, 22);
    y += 28;
    const int column = (width - 24) / 2;
    cbSaveUser = new CheckBox(this, "cbSaveUser", "Save User Name");
    cbSaveUser->setGeometry(90, y, column - 8, 22);
    cbSavePassword = new CheckBox(this, "cbSavePassword", "Save Password");
    cbSavePassword->setGeometry(90 + column - 8, y, width - 90 - column - 4, 22);
    y += 28;
    if (opportunities) {
        cbOpp = new CheckBox(this, "cbOpp", "Sync ACT! Opportunities as Tasks");
        cbOpp->setGeometry(12, y, width - 24, 22);
        cbOpp->onClick = [this] { cbOppClick(); };
        y += 24;
        cbOppNotes = new CheckBox(this, "cbOppNotes", "Convert Non-supported opportuniities fileds to Task notes");
        cbOppNotes->setGeometry(30, y, width - 42, 22);
        y += 28;
    }
    resize(width, y + 4);
}

void ACTLoginGroup::Show(const ACTLoginBinding& b) {
    if (b.database) edtPadName->SetText(b.database.Text().c_str());
    if (b.user) edtUser->SetText(b.user.Text().c_str());
    if (b.password) edtPassword->SetText(b.password.Text().c_str());
    if (b.saveUser) cbSaveUser->SetChecked(*b.saveUser != 0);
    if (b.savePassword) cbSavePassword->SetChecked(*b.savePassword != 0);
    if (cbOpp && b.opportunities) cbOpp->SetChecked(*b.opportunities != 0);
    if (cbOppNotes && b.oppNotes) cbOppNotes->SetChecked(*b.oppNotes != 0);
    cbOppClick();
}

bool ACTLoginGroup::Store(const ACTLoginBinding& b) {
    if (b.saveUser) *b.saveUser = cbSaveUser->Checked() ? 1 : 0;
    if (b.savePassword) *b.savePassword = cbSavePassword->Checked() ? 1 : 0;
    if (cbOpp && b.opportunities) *b.opportunities = cbOpp->Checked() ? 1 : 0;
    if (cbOppNotes && b.oppNotes) *b.oppNotes = cbOppNotes->Checked() ? 1 : 0;
    // The edits already hold no more than the record keeps.
    const std::string texts[3] = {edtPadName->Text(), edtUser->Text(), edtPassword->Text()};
    const qb::core::TextSlot targets[3] = {b.database, b.user, b.password};
    return qb::core::StoreLogin(texts, targets);
}

void ACTLoginGroup::btnPadBrowseClick() {
    FileRequest request;
    request.owner = window();
    request.filters = {{"ACT! Database File (*.pad)", "*.pad"}};
    request.initialName = edtPadName->Text();
    if (request.initialName.empty()) request.initialName = qb::act::DefaultDatabase();
    request.maxPath = 259;
    std::string path;
    if (ChooseFile(request, &path)) edtPadName->SetText(path.c_str());
}

void ACTLoginGroup::cbOppClick() {
    if (cbOpp && cbOppNotes) SetEnabled(cbOppNotes, cbOpp->Checked());
}

void ACTLoginGroup::lblPadClick() { OpenWebAddress(kACTPadPage); }

DotNetRow::DotNetRow(QWidget* parent, int width) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlDotNet"));
    auto* caption = new Label(this, "lblDotNetCaption", "Microsoft .NET Framework 2.0: ");
    caption->move(8, 4);
    lblDotNet = new Label(this, "lblDotNet", "");
    lblDotNet->move(8 + TextWidth(caption) + 4, 4);
    resize(width, 24);
}

void DotNetRow::ShowState() {
    const bool found = IsDotNet20Installed();
    SetStateLabel(lblDotNet, found ? "OK" : "Not Found!", found);
}

}  // namespace qb::forms
