// Groups the start-up wizards share: the Palm Desktop information (version
// and user), the Outlook information (version, profile, sub-folders) and the
// data types to synchronise; with the helpers behind them.
#pragma once

#include <cstdint>

#include "platform/ui/Controls.h"

class CxList;

namespace qb::forms {

// "Not Found." when the version cannot be had.
inline constexpr const char* kNotFound = "Not Found.";

// The version of "palm.exe" in the Palm Desktop folder as "%d.%d.%d.%d";
// false with "Not Found." when the folder or the version is missing.
bool GetPalmDesktopVersionText(char* out, int size);
// Outlook's version as "%d.%d.%d.%d"; false with "Not Found.".
bool GetOutlookVersionText(char* out, int size);

// Empties the combo and, when the list has users (tagPmUserInfo), adds each by
// name with the entry as its object and selects the one of the stored id
// (qb::core::PickUserIndex). Returns the selected index, -1 for none.
int FillUserCombo(qb::ui::ComboBox* combo, CxList* users, int32_t storedId);
// The id of the selected user; false when none is selected.
bool SelectedUserID(const qb::ui::ComboBox* combo, uint32_t* id);

// " Palm Desktop Information ": "Version:" lblPDVer, "Select A Palm User:"
// cbUser (a drop-down list).
class PalmInfoGroup : public qb::ui::GroupBox {
public:
    PalmInfoGroup(QWidget* parent, int width);
    // The Palm Desktop version, blue when found, red when not.
    void ShowVersion();

    qb::ui::Label* lblPDVer;
    qb::ui::ComboBox* cbUser;
};

// "Microsoft Outlook Information ": "Version:" lblOLVer, "Outlook Profile:"
// with the fixed text "Default", cbSubFolder "Sync Outlook Sub-Folders".
class OutlookInfoGroup : public qb::ui::GroupBox {
public:
    OutlookInfoGroup(QWidget* parent, int width);
    // Outlook's version, blue when found, red when not.
    void ShowVersion();

    qb::ui::Label* lblOLVer;
    qb::ui::Label* lblProfile;
    qb::ui::CheckBox* cbSubFolder;
};

// " Sync Selection ": one box per data type (contacts, calendar, tasks,
// notes: cbSyncAddr, cbSyncDate, cbSyncTask, cbSyncNote) in two columns; a
// data type without a caption has no box.
class SyncSelectionGroup : public qb::ui::GroupBox {
public:
    SyncSelectionGroup(QWidget* parent, int width, const char* const captions[4]);

    qb::ui::CheckBox* cbSync[4] = {};
};

}  // namespace qb::forms
