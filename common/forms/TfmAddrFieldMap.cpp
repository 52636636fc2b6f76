/*
 * Turns a description of pages into a tabbed dialog that edits arrays of field ids in place. The
 * free functions compose that description for a pair of programs; the constructor builds one tab
 * for each page and keeps its controls in m_pages at the same index as the page in m_config, which
 * the other methods rely on. The combos start empty: UpdateData(false) has to be called to fill
 * them and select the stored ids, and OK calls UpdateData(true) to write the selections back. The
 * id arrays belong to the caller and must outlive the dialog.
 */
#include "common/forms/TfmAddrFieldMap.h"

#include <algorithm>

#include "common/forms/DialogParts.h"
#include "common/forms/core/AppGlobals.h"
#include "common/forms/core/AppHost.h"
#include "common/misc/WinUtil.h"

using namespace qb::ui;

namespace {
constexpr int kWidth = 800;
constexpr int kTopHeight = 56;
constexpr int kRowHeight = 28;
constexpr int kFirstRow = 62;
}  // namespace

// Leaves the row count at the struct's default of nine, so ids must point to at least nine entries
// or be null. A null ids gives a page whose combos are neither filled nor stored.
TfmFieldMapPage FieldMapPage(std::string name, std::string caption, std::string intro, std::string heading,
                             std::string comboName, int32_t* ids, qb::core::FieldTable fields) {
    TfmFieldMapPage page;
    page.name = std::move(name);
    page.caption = std::move(caption);
    page.intro = std::move(intro);
    page.heading = std::move(heading);
    page.comboName = std::move(comboName);
    page.ids = ids;
    page.fields = std::move(fields);
    return page;
}

// The two sides cross over: each page stores into its own side's ids but offers the other side's
// fields. With Palm Desktop first and Google second, the first page stores Google field ids in the
// Palm Desktop settings, and the second page stores Palm Desktop field ids in the Google settings.
TfmAddrFieldMapConfig PairFieldMapConfig(const PairFieldMapSide& first, const PairFieldMapSide& second,
                                         int firstPage) {
    const std::string& a = first.name;
    const std::string& b = second.name;
    TfmAddrFieldMapConfig c;
    c.heading = "Set " + a + " and " + b + " Contacts Custom Field Mapping";
    c.line1 = "If the custom field mapping information is not set, the " + a +
              " Contacts custom fields will be sync with " + b + " Contacts";
    TfmFieldMapPage one = FieldMapPage(
        first.sheet, a + " Contacts Field Mapping",
        "In this sheet, you may choose which " + b + " Contacts fields should be mapped to " + a + " Contacts " +
            first.customWord + " fields.",
        second.fields + " ==> " + first.customFields, "cb" + first.code + "Custom", first.ids, second.offered);
    one.labelWord = first.labelWord;
    TfmFieldMapPage two = FieldMapPage(
        second.sheet, b + " Contacts Field Mapping",
        "In this sheet, you may choose which " + a + " Contacts fields should be mapped to " + b + " Contacts " +
            second.customWord + " fields.",
        first.fields + " ==> " + second.customFields, "cb" + second.code + "Custom", second.ids, first.offered);
    two.labelWord = second.labelWord;
    two.labelButton = "btn" + second.code + "Label";
    two.labelButtonCaption = "Edit " + b + " Contacts Custom Labels";
    // The label dialog's own number for this side (0 would be none).
    two.labelSide = 1;
    // The number 1 ties this entry to labelSide above: btnLabelClick passes labelSide to the label
    // dialog and to the host, so the two must stay equal. The same holds for the number 2 below.
    c.labels.sides = {{1, "Set " + b + " Custom Field Labels",
                       "When convert " + a + " fields to " + second.labelFields +
                           ", you may specify the label information",
                       second.labels}};
    // Without labels on the first side its page keeps an empty labelButton, and the constructor
    // then creates no button there.
    if (first.labels) {
        // The first side's labels have a button of their own.
        one.labelButton = "btn" + first.code + "Label";
        one.labelButtonCaption = "Edit " + a + " Contacts Custom Labels";
        one.labelSide = 2;
        c.labels.sides.push_back({2, "Set " + a + " Custom Field Labels",
                                  "When convert " + b + " fields to " + first.labelFields +
                                      ", you may specify the label information",
                                  first.labels});
    }
    // The pages are copied into the configuration here, so changes to one and two have to come
    // before this line.
    c.pages = {one, two};
    c.firstPage = firstPage;
    return c;
}

TfmAddrFieldMapConfig PalmPairFieldMapConfig(const PalmPairFieldMapSide& other, int32_t* palmIDs,
                                             qb::core::FieldTable palmFields, int firstPage) {
    // The members left out of this list keep their defaults. That leaves labels null, so the Palm
    // Desktop page gets no label button, and its rows read "Custom 1:" to "Custom 9:".
    const PairFieldMapSide palm{"Palm Desktop", "tPD", "PD", "Palm Desktop Fields", "Palm Desktop Custom Fields", "",
                                palmIDs, std::move(palmFields)};
    return PairFieldMapConfig(palm, other, firstPage);
}

TfmAddrFieldMap::TfmAddrFieldMap(QWidget* owner, TfmAddrFieldMapConfig config)
    : Form(owner, "fmAddrFieldMap", "Contacts Custom Field Mapping", Border::Dialog), m_config(std::move(config)) {
    SetPosition(Position::OwnerCenter);
    QWidget* c = Client();
    pTop = new Panel(c, "pTop");
    pTop->SetColour(RGB(255, 255, 255));
    pTop->setGeometry(0, 0, kWidth, kTopHeight);
    imgPicture = new Image(pTop, "imgPicture");
    imgPicture->setGeometry(10, 6, 44, 44);
    imgPicture->SetPicture(qb::forms::EmblemPicture(44));
    lblHeading = new Label(pTop, "lblHeading", m_config.heading.c_str());
    lblHeading->SetBold(true);
    lblHeading->move(64, 20);

    int y = kTopHeight + 10;
    lblLine1 = new Label(c, "lblLine1", m_config.line1.c_str());
    lblLine1->move(16, y);
    lblLine2 = new Label(c, "lblLine2", m_config.line2.c_str());
    lblLine2->move(16, y + 18);
    lblRef = new LinkLabel(c, "lblRef", "More about sync fields ...");
    lblRef->move(kWidth - 180, y + 40);
    lblRef->onClick = [this] { lblRefClick(); };

    // All pages share one page control, so its height follows the page with the most rows and
    // leaves room for a label button as soon as one page has one.
    int rows = 0;
    bool anyButton = false;
    for (const TfmFieldMapPage& p : m_config.pages) {
        rows = std::max(rows, p.count);
        anyButton = anyButton || !p.labelButton.empty();
    }
    // Nine rows and a button give 62 + 9 * 28 + 40 = 354; without a button the last term is 8 and
    // the height 322. The 32 added below is for the page control beyond its page.
    int pageHeight = kFirstRow + rows * kRowHeight + (anyButton ? 40 : 8);
    y += 62;
    pMap = new PageControl(c, "pMap");
    pMap->setGeometry(8, y, kWidth - 16, pageHeight + 32);

    for (size_t pi = 0; pi < m_config.pages.size(); ++pi) {
        const TfmFieldMapPage& p = m_config.pages[pi];
        Page page;
        page.sheet = pMap->AddPage(p.name.c_str(), p.caption.c_str());
        auto* intro = new Label(page.sheet, (p.name + "Intro").c_str(), p.intro.c_str());
        intro->move(12, 10);
        auto* heading = new Label(page.sheet, (p.name + "Heading").c_str(), p.heading.c_str());
        heading->SetBold(true);
        heading->move(12, 34);
        // A negative count builds a page without rows instead of placing the label button above
        // the first row.
        int count = std::max(p.count, 0);
        for (int n = 0; n < count; ++n) {
            std::string number = std::to_string(n + 1);
            auto* label = new Label(page.sheet, ("lbl" + p.comboName + number).c_str(),
                                    (p.labelWord + " " + number + ":").c_str());
            label->move(24, kFirstRow + n * kRowHeight + 4);
            auto* combo = new ComboBox(page.sheet, (p.comboName + number).c_str());
            combo->setGeometry(110, kFirstRow + n * kRowHeight, 320, 24);
            // Rows from index p.shown on are hidden, not left out: with shown at 4, rows 5 to 9
            // still get combos, which UpdateData fills and stores like the visible ones. The label
            // button therefore also keeps its place below all the rows.
            bool shown = p.shown < 0 || n < p.shown;
            label->setVisible(shown);
            combo->setVisible(shown);
            page.labels.push_back(label);
            page.combos.push_back(combo);
        }
        if (!p.labelButton.empty()) {
            page.labelButton = new Button(page.sheet, p.labelButton.c_str(), p.labelButtonCaption.c_str());
            page.labelButton->setGeometry(110, kFirstRow + count * kRowHeight + 8, 320, 26);
            // The handler runs long after this loop has ended, so it captures a copy of the page
            // index and looks the page up again in btnLabelClick.
            int index = static_cast<int>(pi);
            page.labelButton->onClick = [this, index] { btnLabelClick(index); };
        }
        // A disabled page still shows its tab; its controls take no input.
        if (!p.enabled) page.sheet->setEnabled(false);
        m_pages.push_back(std::move(page));
    }
    // A first page out of range is ignored, and the page control keeps its own choice of active
    // page.
    if (m_config.firstPage >= 0 && m_config.firstPage < PageCount()) pMap->SetActivePageIndex(m_config.firstPage);

    y += pageHeight + 32 + 14;
    btnOK = new Button(c, "btnOK", "&OK");
    btnOK->setGeometry(kWidth - 204, y, 90, 26);
    btnOK->onClick = [this] { btnOKClick(); };
    btnCancel = new Button(c, "btnCancel", "&Cancel");
    btnCancel->setGeometry(kWidth - 102, y, 90, 26);
    btnCancel->SetModalResult(mrCancel);
    SetDefaultButton(btnOK);
    SetCancelButton(btnCancel);
    SetClientSize(kWidth, y + 38);
}

TabSheet* TfmAddrFieldMap::Sheet(int page) const {
    return page >= 0 && page < PageCount() ? m_pages[page].sheet : nullptr;
}

ComboBox* TfmAddrFieldMap::Combo(int page, int n) const {
    if (page < 0 || page >= PageCount()) return nullptr;
    const std::vector<ComboBox*>& combos = m_pages[page].combos;
    return n >= 0 && n < static_cast<int>(combos.size()) ? combos[n] : nullptr;
}

Button* TfmAddrFieldMap::LabelButton(int page) const {
    return page >= 0 && page < PageCount() ? m_pages[page].labelButton : nullptr;
}

void TfmAddrFieldMap::FillFieldCombo(ComboBox* combo, const qb::core::FieldTable& fields, int32_t id) {
    // This check comes before ClearItems, so a missing table leaves the combo untouched. On a
    // newly built dialog that means no items and no selection, and OK then keeps the stored id.
    if (!combo || !fields) return;
    std::vector<qb::core::FieldChoice> choices = qb::core::FieldChoices(fields);
    combo->ClearItems();
    for (const qb::core::FieldChoice& choice : choices) combo->AddItem(choice.text.c_str(), choice.id);
    // The index is looked up in the same list that filled the combo, so the items have to be added
    // in the order of choices.
    combo->SetItemIndex(qb::core::FieldChoiceIndex(choices, id));
}

bool TfmAddrFieldMap::GetFieldID(const ComboBox* combo, int32_t* id) const {
    if (!combo || combo->ItemIndex() < 0) return false;
    if (id) *id = static_cast<int32_t>(combo->ItemObject(combo->ItemIndex()));
    return true;
}

bool TfmAddrFieldMap::UpdateData(bool store) {
    for (int pi = 0; pi < PageCount(); ++pi) {
        const TfmFieldMapPage& p = m_config.pages[pi];
        if (!p.ids) continue;
        // The loop runs over the combos that were built, which is p.count of them, so the ids
        // array needs at least that many entries.
        for (int n = 0; n < static_cast<int>(m_pages[pi].combos.size()); ++n) {
            if (!store) FillFieldCombo(m_pages[pi].combos[n], p.fields, p.ids[n]);
            else GetFieldID(m_pages[pi].combos[n], &p.ids[n]);
        }
    }
    return true;
}

void TfmAddrFieldMap::btnOKClick() {
    if (UpdateData(true)) SetModalResult(mrOk);
}

void TfmAddrFieldMap::lblRefClick() {
    const qb::core::AppProfile& profile = qb::core::GetAppProfile();
    // Both branches are strings held by the profile, so page refers to one of them without a copy.
    const std::string& page = profile.syncFieldsPage.empty() ? profile.homePage : profile.syncFieldsPage;
    RunProgram(page.c_str());
}

void TfmAddrFieldMap::btnLabelClick(int page) {
    if (page < 0 || page >= PageCount()) return;
    int side = m_config.pages[page].labelSide;
    // Side 0 means the page has no labels to edit, so no dialog opens.
    if (side == 0) return;
    auto* dialog = new TfmCustomLabel(this, m_config.labels);
    dialog->SetSide(side);
    if (dialog->ShowModal() == mrOk) {
        // The labels go to the host as soon as the label dialog ends with OK. Cancelling the
        // mapping dialog afterwards does not take them back, unlike the field choices, which wait
        // for its own OK.
        if (qb::core::AppHost* host = qb::core::GetAppHost()) host->ApplyCustomLabelsFor(side);
    }
    delete dialog;
}
