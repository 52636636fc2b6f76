// The stand-in "Outlook.Application" automation server as a program's main()
// registers it, for the rows of the programs that reach Outlook through its
// object model.
#pragma once

#include "platform/com/activation.h"
#include "standins/outlookapp/OutlookApp.h"
#include "tests/support/ProgramRow.h"

namespace qb::test {

// The demo row's mainBefore and mainAfter register the stand-in server (with
// the component library) and take it away again.
inline void UseOutlookServer(DemoRow& demo) {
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
