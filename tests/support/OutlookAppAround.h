// What the main() of a program with an Outlook side sets up around its run:
// the stand-in automation server "Outlook.Application" (over the stand-in
// Outlook store), there while the window lives.
#pragma once

#include "platform/com/activation.h"
#include "standins/outlookapp/OutlookApp.h"
#include "tests/support/ProgramRow.h"

namespace qb::test {

inline void AroundOutlookApp(DemoRow& demo) {
    demo.mainBefore = [] {
        CoInitialize(nullptr);
        qb::standin::olapp::Register();
    };
    demo.mainAfter = [] {
        qb::standin::olapp::Unregister();
        CoUninitialize();
    };
}

}  // namespace qb::test
