// The main window on the screen it gets: the first window fits the screen's
// free area, with Exit and Sync All on it, and at its smallest size every
// text on every page can still be read. The pictures of each page go to
// QB_GRAB_DIR. The same tests run again at 150 % scale (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScreen>
#include <cstdlib>
#include <string>

#include "QuellbrightOLPD/src/Olpd.h"
#include "common/forms/TfmMain.h"
#include "platform/win/files.h"
#include "tests/support/ProgramFakes.h"
#include "tests/support/Controls.h"
#include "tests/support/QtApp.h"
#include "tests/support/Readable.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiHooks.h"

namespace {

class WindowFit : public ::testing::Test {
protected:
    void SetUp() override {
        qb::test::EnsureQtApp();
        setenv("QB_COMMON_APPDATA", dir.Path().c_str(), 1);
        setenv("QB_REGISTRY_FILE", dir.File("no-registry.ini").c_str(), 1);
        qb::fs::CreateDirectories(dir.File("torvane/Quellbright_OL_PD"));
        qb::fs::WriteFileAtomic(dir.File("torvane/Quellbright_OL_PD/torvane.ini"),
                                "[Quellbright_OL_PD]\r\nShowWizard=0\r\n");
    }
    void TearDown() override {
        unsetenv("QB_COMMON_APPDATA");
        unsetenv("QB_REGISTRY_FILE");
    }
    // "1x" or "1.5x": the scale the pictures were taken at.
    static std::string Scale(const QWidget& w) {
        const qreal r = w.devicePixelRatioF();
        return r == 1.0 ? "1x" : std::to_string(r).substr(0, 3) + "x";
    }
    // Every page shown in turn: its picture, and what cannot be read on it.
    static void CheckPages(TfmMain& main, const std::string& size) {
        auto* pages = qb::test::Control<qb::ui::PageControl>(&main, "spMain");
        for (int i = 0; i < pages->PageCount(); ++i) {
            pages->SetActivePageIndex(i);
            QCoreApplication::processEvents();
            const std::string page = pages->Page(i)->objectName().toStdString();
            qb::ui::GrabWidget(&main, "fmMain_" + Scale(main) + "_" + size + "_" + page);
            for (const std::string& problem : qb::test::UnreadableTexts(&main))
                ADD_FAILURE() << size << ", page " << page << ": " << problem;
        }
    }

    qb::test::TempDir dir;
    qb::test::MessageRecorder messages;
    qb::test::ProgramFakes factory;
};

TEST_F(WindowFit, TheFirstWindowFitsTheScreenAndReadsAtEverySize) {
    bool looped = false;
    RunOlpd(factory.Spec(MakeOlpdSpec()), [&](TfmMain& main) {
        looped = true;
        QCoreApplication::processEvents();
        const QRect area = main.screen()->availableGeometry();
        EXPECT_TRUE(area.contains(main.frameGeometry()))
            << "screen " << area.width() << "x" << area.height() << ", window " << main.frameGeometry().width()
            << "x" << main.frameGeometry().height() << " at " << main.frameGeometry().x() << ","
            << main.frameGeometry().y();
        // What ends the program and what runs every pass are on it.
        for (const char* name : {"btnExit", "btnHelp", "btnSyncAll"}) {
            QWidget* w = qb::test::Control<QWidget>(&main, name);
            ASSERT_NE(w, nullptr) << name;
            EXPECT_TRUE(main.rect().contains(QRect(w->mapTo(&main, QPoint(0, 0)), w->size()))) << name;
        }
        CheckPages(main, "first");
        // The smallest size the window lets itself be made.
        int width = 0, height = 0;
        ASSERT_FALSE(main.onCanResize(width, height));
        ASSERT_TRUE(main.SetSize(width, height));
        QCoreApplication::processEvents();
        EXPECT_EQ(main.width(), width);
        EXPECT_EQ(main.height(), height);
        CheckPages(main, "smallest");
    });
    EXPECT_TRUE(looped);
}

}  // namespace
