// Going through a start-up wizard as a user does, whether it has one page
// ("&OK") or several ("Next >" ... "Finish"): on each page as it shows, the
// test's look and input, then the button that stores the page and goes on.
#pragma once

#include <QTest>
#include <functional>

#include "common/forms/TfmWizard.h"
#include "platform/ui/Form.h"

namespace qb::test {

// onPage gets the wizard and the step (0 for the first page) of each page
// shown; a page that refuses to be stored keeps the wizard, and the walk ends
// there. Whether the wizard went past its last page (it closed with OK).
inline bool FinishWizard(qb::ui::Form& form, const std::function<void(TfmWizard&, int step)>& onPage = {}) {
    auto& wizard = static_cast<TfmWizard&>(form);
    for (int step = 0; step < wizard.PageCount(); ++step) {
        if (wizard.Step() != step) return false;
        if (onPage) onPage(wizard, step);
        qb::ui::Button* go = wizard.btnOK ? wizard.btnOK : wizard.btnNext;
        QTest::mouseClick(go, Qt::LeftButton);
    }
    return wizard.ModalResult() == qb::ui::mrOk;
}

}  // namespace qb::test
