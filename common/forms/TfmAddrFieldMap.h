// The contact field-mapping dialog: for each custom contact field of one side,
// which contact field of the other side feeds it, on one page per side. What
// each page lists and which settings it edits comes from the program's
// configuration, so every sync program shows the same dialog with its own
// sides, texts and field tables. A page's label button opens the custom-label
// dialog for that page's side.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/forms/TfmCustomLabel.h"
#include "common/forms/core/FieldMapRules.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/PageControl.h"

// One page of the dialog: the custom fields of one side, each with a combo
// listing the other side's contact fields.
struct TfmFieldMapPage {
    std::string name;            // the tab sheet, e.g. "tGG"
    std::string caption;         // its tab, e.g. "Outlook Contacts Field Mapping"
    std::string intro;           // "In this sheet, you may choose ..."
    std::string heading;         // e.g. "Palm Desktop Fields ==> Outlook User-Defined Fields"
    std::string comboName;       // the combos are <comboName>1, <comboName>2 ...
    std::string labelWord = "Custom";  // their labels read "<labelWord> 1:" ...
    int count = 9;               // custom fields (and settings)
    int shown = -1;              // rows shown, the others hidden; -1: all
    int32_t* ids = nullptr;      // count field-id settings, edited in place
    qb::core::FieldTable fields; // what the combos offer; empty: they stay unfilled
    std::string labelButton;     // e.g. "btnOLLabel"; empty: no label button
    std::string labelButtonCaption;
    int labelSide = 0;           // the side its label dialog edits; 0: the button does nothing
    bool enabled = true;         // false: the tab shows, the page's controls cannot be used
};

struct TfmAddrFieldMapConfig {
    std::string heading;  // e.g. "Set Palm Desktop and Outlook Contacts Custom Field Mapping"
    std::string line1;
    std::string line2 = "custom fields. Otherwise, the custom fields will be sync with the options you specified here.";
    std::vector<TfmFieldMapPage> pages;  // in tab order
    int firstPage = 0;                   // the page shown first
    TfmCustomLabelConfig labels;         // for the label buttons
};

// A page of nine custom fields over the ids settings, without a label button.
TfmFieldMapPage FieldMapPage(std::string name, std::string caption, std::string intro, std::string heading,
                             std::string comboName, int32_t* ids, qb::core::FieldTable fields);
// One side of a pair as the dialog names it.
struct PairFieldMapSide {
    std::string name;         // "Google": "Google Contacts Field Mapping" ...
    std::string sheet;        // its page: "tGG"
    std::string code;         // its combos cb<code>Custom1-9 and label button btn<code>Label: "GG"
    std::string fields;       // its fields as the other page's heading names them: "Google Contact Fields"
    std::string customFields;  // its custom fields as its page's heading names them: "Google Contact Custom Fields"
    std::string labelFields;   // and as the label dialog does: "Google Contact custom fields"
    int32_t* ids = nullptr;         // its nine custom-field settings (the other side's field ids)
    qb::core::FieldTable offered;   // its fields, which the other side's page offers
    char (*labels)[32] = nullptr;   // its nine custom labels
    std::string customWord = "custom";  // its page's intro: "... mapped to Google Contacts custom fields."
    std::string labelWord = "Custom";   // its combos' labels: "Custom 1:" ...
};

// The dialog of a pair: the first side's page (the second side's fields into
// first.ids), then the second side's page (the first side's fields into
// second.ids) with the button that edits the second side's labels (side 1 of
// the label dialog); when the first side has labels too, its page has their
// button (side 2). firstPage is the page shown first. The heading names the
// first side first.
TfmAddrFieldMapConfig PairFieldMapConfig(const PairFieldMapSide& first, const PairFieldMapSide& second,
                                         int firstPage = 0);

// The other side of a pair with Palm Desktop; its offered fields are what the
// Palm Desktop page offers.
using PalmPairFieldMapSide = PairFieldMapSide;

// The dialog of a pair with Palm Desktop: the Palm Desktop page (the other
// side's fields into palmIDs, PDCustomID1-9), then the other side's page (the
// Palm Desktop fields, palmFields, into its settings) with the button that
// edits its labels; firstPage is the page shown first.
TfmAddrFieldMapConfig PalmPairFieldMapConfig(const PalmPairFieldMapSide& other, int32_t* palmIDs,
                                             qb::core::FieldTable palmFields, int firstPage = 0);

class TfmAddrFieldMap : public qb::ui::Form {
public:
    TfmAddrFieldMap(QWidget* owner, TfmAddrFieldMapConfig config);

    // false: each combo filled from its page's field table, the stored id
    // selected; true: the id of each combo's selected item stored (a combo
    // without a selection, as with a side that has no field table, keeps its
    // setting). Always true.
    bool UpdateData(bool store);
    // Empties the combo, adds "[Not Set]" (0) and the table's fields, and
    // selects the stored id (the last item carrying it, else "[Not Set]").
    // Nothing for a null combo or an empty table.
    void FillFieldCombo(qb::ui::ComboBox* combo, const qb::core::FieldTable& fields, int32_t id);
    // The selected item's field id; false (id unchanged) for a null combo or
    // no selection.
    bool GetFieldID(const qb::ui::ComboBox* combo, int32_t* id) const;

    void btnOKClick();
    // Opens the page about the synchronised fields (the profile's
    // syncFieldsPage, else its home page).
    void lblRefClick();
    // The custom-label dialog for the page's side; on OK the main window
    // hands the labels to its connector.
    void btnLabelClick(int page);

    int PageCount() const { return static_cast<int>(m_pages.size()); }
    qb::ui::TabSheet* Sheet(int page) const;
    // Combo n (0-based) of a page; null outside.
    qb::ui::ComboBox* Combo(int page, int n) const;
    qb::ui::Button* LabelButton(int page) const;

    qb::ui::Panel* pTop;
    qb::ui::Image* imgPicture;
    qb::ui::Label* lblHeading;
    qb::ui::Label* lblLine1;
    qb::ui::Label* lblLine2;
    qb::ui::LinkLabel* lblRef;
    qb::ui::PageControl* pMap;
    qb::ui::Button* btnOK;
    qb::ui::Button* btnCancel;

private:
    struct Page {
        qb::ui::TabSheet* sheet = nullptr;
        std::vector<qb::ui::Label*> labels;
        std::vector<qb::ui::ComboBox*> combos;
        qb::ui::Button* labelButton = nullptr;
    };
    TfmAddrFieldMapConfig m_config;
    std::vector<Page> m_pages;
};
