// Every program's contact field-mapping dialog: its texts and the settings
// each page edits, and the dialog as the menu and the Contacts page open it
// on the running window: an unknown stored field shows as "[Not Set]", OK
// stores each page's choice and hands the mapping to the connectors, the
// label button edits the labels.
#include <QTest>
#include <string>
#include <vector>

#include "common/forms/TfmAddrFieldMap.h"
#include "common/forms/TfmCustomLabel.h"
#include "common/forms/TfmMain.h"
#include "tests/support/Controls.h"
#include "tests/support/ProgramSuites.h"

namespace {

// The label dialog a page's label button opens.
struct LabelRow {
    // The title and the first line as the opened label dialog must show them, checked again once
    // the dialog is really on screen.
    std::string title, line1;
    // Points at the labels' own storage instead of holding a copy, so reading through it after OK
    // shows what the dialog stored. Each label has 32 bytes, which is 31 characters and the
    // terminator.
    char (*labels)[32];
};
// A page with labels of its own brings its own title and line as well; otherwise all three come
// from the row that the pages share. The two sources are never mixed.
LabelRow LabelsOf(const qb::test::FieldMapRow& f, const qb::test::FieldMapPageRow& p) {
    if (p.labels) return {p.labelTitle, p.labelLine1, p.labels};
    return {f.labelTitle, f.labelLine1, f.labels};
}

}  // namespace

TEST_P(ProgramFieldMap, TheDialogsTextsAndTheSettingsEachPageEdits) {
    const qb::test::FieldMapRow& f = Row().fieldMap;
    // A program without the dialog leaves config empty, so this must come before the first call of
    // it.
    if (!f.config) GTEST_SKIP() << "no field-mapping dialog";
    const TfmAddrFieldMapConfig c = f.config(true);
    EXPECT_EQ(c.heading, f.heading);
    EXPECT_EQ(c.line1, f.line1);
    EXPECT_EQ(c.firstPage, f.firstPage);
    // Must stop the test on a mismatch, because the loops below use one index for both lists.
    ASSERT_EQ(c.pages.size(), f.pages.size());
    for (size_t i = 0; i < c.pages.size(); ++i) {
        const TfmFieldMapPage& p = c.pages[i];
        const qb::test::FieldMapPageRow& want = f.pages[i];
        SCOPED_TRACE(want.name);
        const std::pair<std::string, std::string> texts[] = {
            {p.name, want.name},           {p.caption, want.caption},   {p.intro, want.intro},
            {p.heading, want.heading},     {p.comboName, want.comboName}, {p.labelWord, want.labelWord},
            {p.labelButton, want.labelButton}, {p.labelButtonCaption, want.labelButtonCaption},
        };
        for (const auto& [actual, expected] : texts) EXPECT_EQ(actual, expected);
        // Compares addresses, not ids: the page has to edit the very array the row names, since a
        // copy with equal contents would never reach the settings.
        EXPECT_EQ(p.ids, want.ids);
        EXPECT_EQ(p.count, want.count);
        EXPECT_EQ(p.enabled, want.enabled);
        EXPECT_TRUE(static_cast<bool>(p.fields));
    }
    // One side of the label dialog per label button that opens one.
    size_t buttons = 0;
    for (size_t i = 0; i < c.pages.size(); ++i) {
        if (f.pages[i].labelButton.empty()) continue;
        // Such a button carries side 0 and is left out of the count, so the label dialog needs no
        // entry for it.
        if (!f.pages[i].labelDialog) {
            EXPECT_EQ(c.pages[i].labelSide, 0) << f.pages[i].name;
            continue;
        }
        ++buttons;
        const LabelRow want = LabelsOf(f, f.pages[i]);
        const TfmCustomLabelSide* side = nullptr;
        // The side is looked up by its number, not by its position, so the order of the list does
        // not matter.
        for (const TfmCustomLabelSide& s : c.labels.sides)
            if (s.side == c.pages[i].labelSide) side = &s;
        ASSERT_NE(side, nullptr) << f.pages[i].name;
        EXPECT_EQ(side->title, want.title);
        EXPECT_EQ(side->line1, want.line1);
        // Again an address: the dialog must write into the labels that belong to this page.
        EXPECT_EQ(side->labels, want.labels);
    }
    // Catches what the loop cannot see: a side that no button leads to, or two buttons sharing one
    // side, which would give 2 buttons but 1 side.
    EXPECT_EQ(c.labels.sides.size(), buttons);
    // A side without its contacts connector offers no fields.
    for (const TfmFieldMapPage& p : f.config(false).pages) EXPECT_FALSE(static_cast<bool>(p.fields)) << p.name;
}

TEST_P(ProgramFieldMap, TheCommandsOpenItAndOkStoresEachPagesChoiceAndTheLabels) {
    const qb::test::FieldMapRow& f = Row().fieldMap;
    if (!f.config) GTEST_SKIP() << "no field-mapping dialog";
    ASSERT_GE(f.pages.size(), 1u);
    WriteStarted();
    // Lives outside the callbacks because the wrapped function below counts into it by reference
    // for as long as the program runs.
    int applied = 0;
    const qb::core::PairSpec spec = Row().spec();
    const bool emptyKeeps = f.config(true).labels.emptyKeepsLabel;
    // Count what reaches the connectors.
    adjust = [&](qb::core::PairSpec& spec) {
        // The capture copies the original function before the assignment replaces it, so the
        // wrapper counts the call and then passes it on. The spec here is the parameter, the one
        // the program will run with, not the constant copy above.
        spec.applyFieldMapping = [&applied, real = spec.applyFieldMapping](qb::core::SideBase* a, qb::core::SideBase* b) {
            ++applied;
            if (real) real(a, b);
        };
    };
    EXPECT_TRUE(RunProgram([&](TfmMain& main) {
        int32_t* ids = f.pages[0].ids;
        ids[2] = 9999;  // no field has it
        int32_t chosen = -1;
        int labelDialogs = 0;
        std::vector<LabelRow> edited;
        // One handler answers both dialogs. The click on a label button inside the mapping branch
        // opens the label dialog, so this function is entered a second time before the first call
        // has returned.
        qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
            if (form.objectName() == "fmCustomLabel") {
                ++labelDialogs;
                auto& l = static_cast<TfmCustomLabel&>(form);
                // An ASSERT in here leaves only this handler, not the test; it keeps back() from
                // being called on an empty list.
                ASSERT_FALSE(edited.empty());
                EXPECT_EQ(l.lblTitle->Caption(), edited.back().title);
                EXPECT_EQ(l.lblLine1->Caption(), edited.back().line1);
                // Three labels for three cases: label 0 is too long and must be cut from 40 to 31
                // characters, label 1 is an ordinary text, and label 3 is emptied.
                l.edtCustomLabel[0]->setText(QString(40, QChar('x')));
                l.edtCustomLabel[1]->setText("Shoe size");
                l.edtCustomLabel[3]->clear();
                QTest::mouseClick(l.btnOK, Qt::LeftButton);
                return;
            }
            ASSERT_EQ(form.objectName(), "fmAddrFieldMap");
            auto& map = static_cast<TfmAddrFieldMap&>(form);
            EXPECT_EQ(map.Caption(), "Contacts Custom Field Mapping");
            EXPECT_EQ(map.lblHeading->Caption(), f.heading);
            EXPECT_EQ(map.lblLine1->Caption(), f.line1);
            EXPECT_EQ(map.pMap->ActivePage()->objectName().toStdString(), f.pages[f.firstPage].name);
            ASSERT_EQ(map.PageCount(), static_cast<int>(f.pages.size()));
            for (int p = 0; p < map.PageCount(); ++p) {
                const qb::test::FieldMapPageRow& page = f.pages[p];
                EXPECT_EQ(map.Sheet(p)->Caption(), page.caption);
                EXPECT_EQ(qb::test::Control<qb::ui::Label>(&map, page.name + "Intro")->Caption(), page.intro);
                EXPECT_EQ(qb::test::Control<qb::ui::Label>(&map, page.name + "Heading")->Caption(), page.heading);
                EXPECT_EQ(map.Combo(p, 0)->Count(), page.offered) << page.name;
                // The combo boxes are named from 1 up to the count. With a count of 4, the name
                // ending in 4 must exist and the one ending in 5 must not.
                EXPECT_TRUE(qb::test::HasControl(&map, page.comboName + std::to_string(page.count))) << page.name;
                EXPECT_FALSE(qb::test::HasControl(&map, page.comboName + std::to_string(page.count + 1)))
                    << page.name;
                EXPECT_EQ(map.Sheet(p)->isEnabled(), page.enabled) << page.name;
                if (!page.labelButton.empty()) {
                    EXPECT_EQ(map.LabelButton(p)->text().toStdString(), page.labelButtonCaption);
                    // A button of no dialog opens none, whether it can be
                    // clicked or not.
                    const int before = labelDialogs;
                    // Has to be added before the click, because the label dialog compares its
                    // texts with the last entry while the click is still being handled.
                    if (page.labelDialog) edited.push_back(LabelsOf(f, page));
                    // A disabled button ignores a simulated click, which would prove nothing, so
                    // its handler is then called directly.
                    if (page.labelDialog || map.LabelButton(p)->isEnabled())
                        QTest::mouseClick(map.LabelButton(p), Qt::LeftButton);
                    else
                        map.btnLabelClick(p);
                    EXPECT_EQ(labelDialogs, before + (page.labelDialog ? 1 : 0)) << page.name;
                }
            }
            // Names count from 1 but Combo() and ids count from 0, so the name ending in 3 belongs
            // to ids[2], which holds the unknown 9999.
            auto* unknown = qb::test::Control<qb::ui::ComboBox>(&map, f.pages[0].comboName + "3");
            EXPECT_EQ(unknown->Text(), "[Not Set]");
            qb::ui::ComboBox* second = map.Combo(0, 1);
            second->SetItemIndex(1);
            // The id kept with the item, not its position, is what OK must store.
            chosen = second->ItemObject(1);
            qb::ui::GrabWidget(&map, "fmAddrFieldMap_" + Row().name);
            QTest::mouseClick(map.btnOK, Qt::LeftButton);
        });
        ASSERT_NE(main.miToolFieldMapping, nullptr);
        main.miToolFieldMapping->onClick();
        // Holds the total against the expected openings, so a label dialog opened at any other
        // moment is noticed too.
        EXPECT_EQ(labelDialogs, static_cast<int>(edited.size()));
        bool anyLabels = false;
        for (const qb::test::FieldMapPageRow& page : f.pages)
            anyLabels = anyLabels || (!page.labelButton.empty() && page.labelDialog);
        if (anyLabels) EXPECT_GE(labelDialogs, 1);
        // The unknown 9999 was shown as not set, and OK stores it as such, which is 0.
        EXPECT_EQ(ids[2], 0);
        EXPECT_EQ(ids[1], chosen);
        // Without this, the check above would also pass if the chosen item were itself the empty
        // choice.
        EXPECT_NE(chosen, 0);
        for (const LabelRow& l : edited) {
            SCOPED_TRACE(l.title);
            EXPECT_EQ(std::string(l.labels[0]), std::string(31, 'x'));
            EXPECT_STREQ(l.labels[1], "Shoe size");
            // The row's config decides what an emptied label means: it either becomes empty or
            // keeps its earlier text.
            if (!emptyKeeps) EXPECT_STREQ(l.labels[3], "");
            else EXPECT_STRNE(l.labels[3], "");
        }
        EXPECT_GE(applied, 1);

        // The Contacts page's button opens it with the stored choices;
        // Cancel keeps them.
        applied = 0;
        qb::test::ModalAnswer cancel([&](qb::ui::Form& form) {
            auto& map = static_cast<TfmAddrFieldMap&>(form);
            qb::ui::ComboBox* second = map.Combo(0, 1);
            EXPECT_EQ(second->ItemObject(second->ItemIndex()), chosen);
            // Makes a change for Cancel to discard; otherwise the unchanged id below would show
            // nothing.
            second->SetItemIndex(2);
            QTest::mouseClick(map.btnCancel, Qt::LeftButton);
        });
        // A program without such a button on its Contacts page opens the dialog from the menu
        // again.
        const std::string button = spec.type[qb::core::kContacts].fieldMapButton;
        if (button.empty()) main.miToolFieldMapping->onClick();
        else QTest::mouseClick(qb::test::Control<qb::ui::Button>(&main, button), Qt::LeftButton);
        EXPECT_EQ(ids[1], chosen);
        // Programs differ in whether Cancel still hands the mapping over, so the row says which is
        // expected. Only whether it happened counts, not how often.
        EXPECT_EQ(applied > 0, f.appliedOnCancel);
    }));
}
