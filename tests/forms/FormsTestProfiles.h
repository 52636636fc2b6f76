// Conflict dialog profiles of two programs, as they fill them: the Outlook /
// Palm Desktop program (Palm Desktop first, and first in the rows) and the
// Google / Palm Desktop program (Google first, but Palm Desktop in the first
// row, the calendar page without its tab, choice 2 at the start).
#pragma once

#include "common/forms/TfmConfAlert.h"

namespace qb::test {

inline qb::forms::ConfAlertProfile OutlookPalmAlert() {
    qb::forms::ConfAlertProfile p;
    p.radios[0] = {"rbtnO2P", "Microsoft Outlook overwrites Palm Desktop", 2};
    p.radios[1] = {"rbtnP2O", "Palm Desktop overwrites Microsoft Outlook", 1};
    p.rowCaption[0] = "Palm Desktop";
    p.rowCaption[1] = "Microsoft Outlook";
    return p;
}

inline qb::forms::ConfAlertProfile GooglePalmAlert() {
    qb::forms::ConfAlertProfile p;
    p.radios[0] = {"rbtnG2P", "Google overwrites Palm Desktop", 1};
    p.radios[1] = {"rbtnP2G", "Palm Desktop overwrites Google", 2};
    p.rowCaption[0] = "Palm Desktop";
    p.rowCaption[1] = "Google";
    p.initialAction = 2;
    p.tabVisible[1] = false;
    p.secondSideFirst = true;
    return p;
}

}  // namespace qb::test
