// A user who runs the calendar sync wizard through: takes the range it
// offers when it opens on its range page, takes every event the wizard
// lists, lets the transfer run to its end and finishes; any other dialog on
// the way (a conflict) is answered with OK, after choosing the winner radio
// when one is named. A wizard that lists no event is cancelled. What the
// wizard showed is kept for the test.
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
            if (!winner.empty())
                if (auto* radio = form.findChild<qb::ui::RadioButton*>(QString::fromStdString(winner)))
                    radio->SetChecked(true);
            form.SetModalResult(qb::ui::mrOk);
            return;
        }
        openedAtStep = w->Step();
        if (w->Step() == 0) w->btnNext->click();
        qb::ui::ListView* list = w->fmSyncDateData->lvDate;
        for (int i = 0; i < list->RowCount(); ++i) actions.push_back(list->Cell(i, 4));
        if (list->RowCount() == 0) {
            w->btnCancel->click();
            return;
        }
        if (picture) picture(*w, "events");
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
    std::string winner;  // the conflict dialog's radio to choose; empty: its own choice
    bool finished = false;
    std::function<void(qb::ui::Form&, const char* stage)> picture;  // optional
};

}  // namespace qb::test
