// A user who runs the calendar sync wizard through: takes the whole calendar
// when it opens on the range page, every event the wizard lists (cancels it when it lists none), lets the transfer run to its
// end and finishes; any other
// dialog on the way (a conflict) is answered with OK. What the wizard showed
// is kept for the test.
#pragma once

#include <QElapsedTimer>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "common/forms/TfmSyncDate.h"
#include "common/forms/TfmSyncDateData.h"
#include "platform/ui/Form.h"

namespace qb::test {

struct CalendarWizardRun {
    // The answer to every modal form (for a ModalAnswer).
    void operator()(qb::ui::Form& form) {
        auto* w = dynamic_cast<qb::forms::TfmSyncDate*>(&form);
        if (!w) {
            ++conflicts;
            form.SetModalResult(qb::ui::mrOk);
            return;
        }
        openedAtStep = w->Step();
        // Opened on the range page (Start): every event, on to the list.
        if (w->Step() == 0) w->btnNext->click();
        qb::ui::ListView* list = w->fmSyncDateData->lvDate;
        for (int i = 0; i < list->RowCount(); ++i) actions.push_back(list->Cell(i, 4));
        if (picture) picture(*w, "events");
        // Nothing to synchronise: the user cancels.
        if (list->RowCount() == 0) {
            w->btnCancel->click();
            return;
        }
        w->btnNext->click();
        QElapsedTimer t;
        t.start();
        while (!w->TransferDone() && t.elapsed() < 20000) QTest::qWait(10);
        if (!w->TransferDone()) return;  // finished stays false
        if (picture) picture(*w, "done");
        w->btnNext->click();  // Finish
        finished = true;
    }

    int openedAtStep = -1;
    std::vector<std::string> actions;  // the action column of the listed events
    int conflicts = 0;
    bool finished = false;
    std::function<void(qb::ui::Form&, const char* stage)> picture;  // optional
};

}  // namespace qb::test
