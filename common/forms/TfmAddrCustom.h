// The contact custom-field dialog of the options dialog: for each of the nine
// contact custom fields the Outlook contact property the user picks. Edits a
// nine-entry array (the program's run-time custom field ids); each entry is a
// property number + 4, so "None" is 4, and 0 while nothing was chosen.
#pragma once

#include <cstdint>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

// Names an Outlook contact property by number ("None" for 0; empty or null
// for a number without a property).
using PropertyNameFn = const char* (*)(uint32_t number);

class TfmAddrCustom : public qb::ui::Form {
public:
    static constexpr int kFields = 9;
    // The highest property number offered.
    static constexpr int kLastProperty = 80;

    // olMode: how Outlook is reached (1 the object model, which alone offers
    // properties; 2 the MAPI agents leave the lists empty).
    TfmAddrCustom(QWidget* owner, int32_t olMode, PropertyNameFn propertyName);

    // Keeps the array (kFields entries) and fills the lists; false without one.
    bool SetData(int32_t* ids);
    // false: the entries into the lists; true: the lists' choices into the
    // entries (a list without a choice keeps its entry). False when no array
    // was set.
    bool UpdateData(bool store);

    void FormCreate();
    // Fills a list with the properties and selects the value's item.
    void FillCombo(qb::ui::ComboBox* combo, int32_t value);
    // The selected item's value; false when none is selected.
    bool GetComboValue(const qb::ui::ComboBox* combo, int32_t* value) const;
    void btnOKClick();

    qb::ui::GroupBox* gbCustom;
    qb::ui::ComboBox* cbCustom[kFields];  // cbCustom1 ... cbCustom9
    qb::ui::Button* btnOK;
    qb::ui::Button* btnCancel;

private:
    int32_t* m_ids = nullptr;
    int32_t m_olMode;
    PropertyNameFn m_propertyName;
};
