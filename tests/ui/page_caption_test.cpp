// A page's tab caption changed from code.
#include <gtest/gtest.h>

#include <QTabBar>

#include "platform/ui/Form.h"
#include "platform/ui/PageControl.h"
#include "tests/support/QtApp.h"

using namespace qb::ui;

TEST(PageControl, CaptionChangedFromCodeShowsOnItsTabOnly) {
    qb::test::EnsureQtApp();
    Form form(nullptr, "fmHost");
    auto* pc = new PageControl(form.Client(), "pAddr");
    TabSheet* work = pc->AddPage("tWorkAddr", "Work");
    TabSheet* home = pc->AddPage("tHomeAddr", "Home");
    int changes = 0;
    // The counter is attached after both pages exist, so it would catch only a change raised by
    // the caption calls below.
    pc->onChange = [&] { ++changes; };
    auto* bar = pc->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);

    pc->SetPageCaption(work, "Address");
    // A null page must be accepted and change nothing: both captions, both tab texts and the
    // active page are compared after this call.
    pc->SetPageCaption(nullptr, "ignored");
    EXPECT_EQ(work->Caption(), "Address");
    EXPECT_EQ(bar->tabText(0).toStdString(), "Address");
    EXPECT_EQ(home->Caption(), "Home");
    EXPECT_EQ(bar->tabText(1).toStdString(), "Home");
    EXPECT_EQ(pc->ActivePage(), work);
    EXPECT_EQ(changes, 0);
}
