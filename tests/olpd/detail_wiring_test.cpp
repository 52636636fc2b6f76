// The program's main window with its own dialogs and its own detail opener:
// the field-mapping command and button with the label dialog, a double-click on a list row and on
// an event of the calendar wizard. The connectors are in-memory fakes; only
// their connector objects and the program's hooks are real.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/Olpd.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmAddrFieldMap.h"
#include "common/forms/TfmOLDateDetail.h"
#include "common/forms/TfmOLNoteDetail.h"
#include "common/forms/TfmPDAddrDetail.h"
#include "common/forms/TfmPDDateDetail.h"
#include "common/forms/TfmSyncDate.h"
#include "common/forms/TfmSyncDateData.h"
#include "common/forms/core/AppGlobals.h"
#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmDateInfo.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"
#include "tests/support/FakeDateSides.h"
#include "tests/support/Controls.h"
#include "tests/support/ProgramFakes.h"
#include "tests/support/QtApp.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiHooks.h"

namespace {

using namespace qb::ui;

// Stand-ins for the Palm facades: the views only keep them.
template <class T>
T* StandIn() {
    alignas(64) static char object[64];
    return reinterpret_cast<T*>(object);
}

// The program's pair with fake connectors carrying stand-ins of the Palm
// facades (the MAPI agents have none); the detail opener is the program's
// own, the mapping is only counted (the fakes have no facade).
class ProgramWithFakes : public qb::test::ProgramFakes {
public:
    qb::core::PairSpec Spec() {
        native[0][qb::core::kContacts] = StandIn<PmAddrInfo>();
        native[0][qb::core::kCalendar] = StandIn<PmDateInfo>();
        qb::core::PairSpec spec = ProgramFakes::Spec(MakeOlpdSpec());
        spec.applyFieldMapping = [this](qb::core::SideBase*, qb::core::SideBase*) { ++mappingApplied; };
        spec.applyCustomLabels = [this](qb::core::SideBase*, qb::core::SideBase*) { ++labelsApplied; };
        return spec;
    }

    int mappingApplied = 0;
    int labelsApplied = 0;
};

class OlpdWiring : public ::testing::Test {
protected:
    void SetUp() override {
        qb::test::EnsureQtApp();
        setenv("QB_COMMON_APPDATA", dir.Path().c_str(), 1);
        setenv("QB_REGISTRY_FILE", dir.File("no-registry.ini").c_str(), 1);
        qb::core::InitAppGlobals(MakeOlpdProfile());
        PmAddrInfo::ResetAddrGeneration();

        // A Palm contact carrying its old-generation item, as the facade
        // lists it; an Outlook contact without a private record.
        palmItem = std::make_unique<tagPmAddrItem>();
        palmItem->nGeneration = 1;
        qb::CopyText(palmItem->Rec.Old.szFirstName, "Ann");
        qb::CopyText(palmItem->Rec.Old.szLastName, "Lee");
        tagCommAddrRec palm{};
        qb::CopyText(palm.szFirstName, "Ann");
        qb::CopyText(palm.szLastName, "Lee");
        palm.pBlob = palmItem.get();
        palm.dwBlobSize = sizeof(tagPmAddrItem);
        factory.addrSeed[0] = {palm};
        tagCommAddrRec outlook{};
        qb::CopyText(outlook.szFirstName, "Bob");
        factory.addrSeed[1] = {outlook};

        tagCommNoteRec note{};
        qb::CopyText(note.szSubject, "Shopping");
        factory.noteSeed[1] = {note};

        palmEvent = std::make_unique<tagPmDateItem>();
        palmEvent->nGeneration = 1;
        qb::CopyText(palmEvent->Rec.Old.szDescription, "Palm event");
        tagCommDateRec event = qb::test::MarchEvent("Palm event", 10, kSourcePalm);
        event.pBlob = palmEvent.get();
        event.dwBlobSize = sizeof(tagPmDateItem);
        factory.dateSeed[0] = {event};
        factory.dateSeed[1] = {qb::test::MarchEvent("Outlook event", 11, kSourceOutlook)};
    }
    void TearDown() override {
        main.reset();
        qb::core::FreeAppGlobals();
        PmAddrInfo::ResetAddrGeneration();
        unsetenv("QB_COMMON_APPDATA");
        unsetenv("QB_REGISTRY_FILE");
    }
    void Start(const std::string& settings = "") {
        std::string folder = dir.File("torvane/Quellbright_OL_PD");
        qb::fs::CreateDirectories(folder);
        qb::fs::WriteFileAtomic(folder + "/torvane.ini", "[Quellbright_OL_PD]\r\n" + settings);
        main = std::make_unique<TfmMain>(nullptr, factory.Spec());
        ConnectDialogs(*main);
        main->Create();
        main->LoadAllData();
    }
    template <class W>
    W* C(const std::string& name) {
        return qb::test::Control<W>(main.get(), name);
    }
    static void DoubleClickRow(ListView* list, int row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        ASSERT_NE(item, nullptr);
        QRect r = list->visualItemRect(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }

    qb::test::TempDir dir;
    qb::test::MessageRecorder messages;  // the start-up's "no Palm users"
    ProgramWithFakes factory;
    std::unique_ptr<tagPmAddrItem> palmItem;
    std::unique_ptr<tagPmDateItem> palmEvent;
    std::unique_ptr<TfmMain> main;
};

TEST_F(OlpdWiring, MenuAndButtonOpenTheFieldMappingDialogAndOnlyOkAppliesIt) {
    Start("OLMode=1\r\n");
    const int appliedAtLoad = factory.mappingApplied;
    const int labelsAtLoad = factory.labelsApplied;
    std::vector<std::string> shown;
    bool ok = true;
    qb::test::ModalAnswer answer([&](Form& form) {
        shown.push_back(form.objectName().toStdString());
        if (form.objectName() == "fmCustomLabel") {
            QTest::mouseClick(form.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
            return;
        }
        auto* m = dynamic_cast<TfmAddrFieldMap*>(&form);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->parentWidget(), main.get());
        // Both contacts connectors are there: both pages offer fields.
        auto* palmFields = m->findChild<ComboBox*>("cbOLCustom1");
        auto* outlookFields = m->findChild<ComboBox*>("cbPDCustom1");
        ASSERT_NE(palmFields, nullptr);
        ASSERT_NE(outlookFields, nullptr);
        EXPECT_GT(palmFields->Count(), 1);
        EXPECT_GT(outlookFields->Count(), 1);
        if (ok) {
            // The labels reach the Outlook connector at once.
            QTest::mouseClick(m->LabelButton(1), Qt::LeftButton);
            EXPECT_EQ(factory.labelsApplied, labelsAtLoad + 1);
            palmFields->SetItemIndex(1);  // the first Palm Desktop field
            m->btnOKClick();
        } else {
            m->SetModalResult(mrCancel);
        }
    });
    C<MenuItem>("miToolFieldMapping")->onClick();
    EXPECT_EQ(factory.mappingApplied, appliedAtLoad + 1);
    EXPECT_EQ(AppSettings.OLCustomID[0], 1);  // "First Name"

    ok = false;
    QTest::mouseClick(C<Button>("btnFieldMap"), Qt::LeftButton);
    EXPECT_EQ(factory.mappingApplied, appliedAtLoad + 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"fmAddrFieldMap", "fmCustomLabel", "fmAddrFieldMap"}));
    EXPECT_EQ(factory.labelsApplied, labelsAtLoad + 1);
}

TEST_F(OlpdWiring, DoubleClickOnAListRowOpensTheViewOfItsSideAndType) {
    Start();
    main->show();
    std::vector<std::string> shown;
    std::string palmName;
    void* record = nullptr;
    qb::test::ModalAnswer answer([&](Form& form) {
        shown.push_back(form.objectName().toStdString());
        EXPECT_EQ(form.parentWidget(), main.get());
        if (auto* v = dynamic_cast<TfmPDAddrDetail*>(&form)) {
            record = v->Record();
            palmName = v->edtFirstName->Text() + " " + v->edtLastName->Text();
        }
        if (auto* v = dynamic_cast<TfmOLNoteDetail*>(&form)) {
            record = v->Record();
            EXPECT_EQ(v->memNotes->Text(), "");  // no Outlook utility: empty
        }
        form.SetModalResult(mrCancel);
    });
    C<PageControl>("spMain")->SetActivePage(C<TabSheet>("tAddr"));
    QCoreApplication::processEvents();
    DoubleClickRow(C<ListView>("lvPDAddr"), 0);
    EXPECT_EQ(record, C<ListView>("lvPDAddr")->RowData(0));
    EXPECT_EQ(palmName, "Ann Lee");

    C<PageControl>("spMain")->SetActivePage(C<TabSheet>("tNote"));
    QCoreApplication::processEvents();
    DoubleClickRow(C<ListView>("lvOLNote"), 0);
    EXPECT_EQ(record, C<ListView>("lvOLNote")->RowData(0));
    EXPECT_EQ(shown, (std::vector<std::string>{"fmPDAddrDetail", "fmOLNoteDetail"}));
}

TEST_F(OlpdWiring, DoubleClickOnAnEventOfTheCalendarWizardOpensItsSidesView) {
    Start("DateSyncMode=3\r\n");  // two-way: the events of both sides are listed
    std::vector<std::string> shown;
    std::vector<std::string> events;
    qb::test::ModalAnswer answer([&](Form& form) {
        shown.push_back(form.objectName().toStdString());
        if (auto* w = dynamic_cast<qb::forms::TfmSyncDate*>(&form)) {
            // Every date: straight on to the event page.
            QTest::mouseClick(w->findChild<QPushButton*>("btnNext"), Qt::LeftButton);
            ListView* lv = w->fmSyncDateData->lvDate;
            for (int row = 0; row < lv->RowCount(); ++row) DoubleClickRow(lv, row);
            w->SetModalResult(mrCancel);
            return;
        }
        if (auto* v = dynamic_cast<TfmPDDateDetail*>(&form)) events.push_back("PD " + v->edtDesc->Text());
        if (auto* v = dynamic_cast<TfmOLDateDetail*>(&form)) events.push_back("OL " + v->edtDesc->Text());
        form.SetModalResult(mrCancel);
    });
    main->RunCalendarWizard();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "fmSyncDate");
    // The Palm event is shown with the Palm calendar facade; the Outlook one
    // has no utility (as with the MAPI agents) and opens empty.
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (std::vector<std::string>{"OL ", "PD Palm event"}));
}

}  // namespace
