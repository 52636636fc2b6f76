// A program's real main window run in-process by a test, as a fresh start
// makes it: the program-wide globals of its profile, what the program sets up
// around its window, the window of its pair with every dialog connected, and
// every side loaded; the messages of that start kept apart. Stopping it ends
// it as the program ends (its settings written).
#pragma once

#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/agent/CxAgentDataReader.h"
#include "common/forms/TfmMain.h"
#include "common/forms/core/AppGlobals.h"
#include "demo/DemoRecords.h"
#include "tests/support/Controls.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/QtApp.h"
#include "tests/support/UiHooks.h"

namespace qb::test {

class DemoWindow {
public:
    // One program: its profile, its pair, its dialogs, and what it sets up
    // before its window is made (undone after the window is gone).
    struct Program {
        std::function<qb::core::AppProfile()> profile;
        std::function<qb::core::PairSpec()> spec;
        std::function<void(TfmMain&)> connectDialogs;
        std::function<void()> before = [] {};
        std::function<void()> after = [] {};
    };

    // The stand-in agents are taken from agentFolder while the window lives.
    DemoWindow(Program program, const char* agentFolder) : m_program(std::move(program)) {
        EnsureQtApp();
        CxAgentDataReader::SetAgentFolder(agentFolder);
    }
    ~DemoWindow() { Close(); }
    DemoWindow(const DemoWindow&) = delete;
    DemoWindow& operator=(const DemoWindow&) = delete;

    // An environment variable the program finds while the window lives.
    void SetEnv(const char* name, const std::string& value) {
        m_env.push_back(std::make_unique<ScopedEnv>(name, value));
    }

    void Start() {
        qb::core::InitAppGlobals(m_program.profile());
        m_program.before();
        main = std::make_unique<TfmMain>(nullptr, m_program.spec());
        m_program.connectDialogs(*main);
        main->Create();
        main->Show();
        main->LoadAllData();
        startUp = std::move(messages.messages);
        messages.messages.clear();
    }
    void Stop() {
        if (!main) return;
        main.reset();  // writes the settings
        m_program.after();
        qb::core::FreeAppGlobals();
    }
    // Stops the window, and the program's surroundings are as before.
    void Close() {
        Stop();
        CxAgentDataReader::SetAgentFolder(nullptr);
        m_env.clear();
    }

    template <class W>
    W* C(const std::string& name) {
        return Control<W>(main.get(), name);
    }
    qb::demo::DemoCounts Counts(qb::core::DataType t) const {
        const int* c = main->Core().Counts(t);
        return qb::demo::DemoCounts{c[0], c[1], c[2], c[3]};
    }
    // The messages shown since the last look ("caption: text").
    std::vector<std::string> Told() {
        std::vector<std::string> out;
        for (const qb::ui::MessageRequest& m : messages.messages) out.push_back(m.caption + ": " + m.text);
        messages.messages.clear();
        return out;
    }
    // A button click with every conflict answered by the given radio; the
    // messages it showed. With a picture name, each conflict's dialog is
    // pictured as "<form>_<picture>".
    std::vector<std::string> Click(const char* button, const char* winner, const std::string& picture = "") {
        ModalAnswer answer([&](qb::ui::Form& form) {
            if (!picture.empty()) qb::ui::GrabWidget(&form, form.objectName().toStdString() + "_" + picture);
            QTest::mouseClick(Control<qb::ui::RadioButton>(&form, winner), Qt::LeftButton);
            QTest::mouseClick(Control<qb::ui::Button>(&form, "btnOK"), Qt::LeftButton);
        });
        messages.messages.clear();
        QTest::mouseClick(C<qb::ui::Button>(button), Qt::LeftButton);
        return Told();
    }

    MessageRecorder messages;
    std::vector<qb::ui::MessageRequest> startUp;  // what the start showed
    std::unique_ptr<TfmMain> main;

private:
    Program m_program;
    std::vector<std::unique_ptr<ScopedEnv>> m_env;
};

}  // namespace qb::test
