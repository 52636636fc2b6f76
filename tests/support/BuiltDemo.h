// The demo data built once (for a test suite) and kept aside, so that every
// test starts from it and what a test wrote is put back after it. The
// registry store names absolute paths, so the demo stays where it was built
// and a copy keeps it as it was.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/agent/CxAgentDataReader.h"
#include "demo/DemoBuilder.h"
#include "platform/win/oletime.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/TempDir.h"

namespace qb::test {

class BuiltDemo {
public:
    // The day the demo is built for and its tests run on.
    static SYSTEMTIME Today() {
        SYSTEMTIME st{};
        GetLocalTime(&st);
        return st;
    }
    // Builds the demo for that day; the agents in agentFolder write its
    // Google, ACT! and Lotus Notes stores. The passwords of its settings are
    // sealed with the key of KeyFile().
    bool Build(const char* agentFolder, const SYSTEMTIME& today, std::string* error) {
        CxAgentDataReader::SetAgentFolder(agentFolder);
        bool ok;
        {
            ScopedEnv key("QB_USER_KEY_FILE", KeyFile());
            ok = qb::demo::BuildDemo(Folder(), today, error);
        }
        CxAgentDataReader::SetAgentFolder(nullptr);
        if (ok) std::filesystem::copy(Folder(), m_dir.File("kept"), std::filesystem::copy_options::recursive);
        return ok;
    }
    std::string Folder() const { return m_dir.File("demo"); }
    // The user key that opens the passwords of the demo's settings (point
    // QB_USER_KEY_FILE at it).
    std::string KeyFile() const { return m_dir.File("keys/user.key"); }
    // Puts a folder of the demo (a path below Folder()) back as built.
    void Restore(const std::string& folder) const {
        std::filesystem::remove_all(folder);
        std::filesystem::copy(m_dir.File("kept") + folder.substr(Folder().size()), folder,
                              std::filesystem::copy_options::recursive);
    }

private:
    TempDir m_dir;
};

// The demo of a test suite: built for today when the suite starts (a
// failure is the suite's), dropped when it ends.
class SuiteDemo {
public:
    static void Build(const char* agentFolder) {
        s_built = std::make_unique<BuiltDemo>();
        std::string error;
        s_ok = s_built->Build(agentFolder, BuiltDemo::Today(), &error);
        if (!s_ok) ADD_FAILURE() << error;
    }
    static void Drop() { s_built.reset(); }
    static bool Ok() { return s_ok; }
    static const BuiltDemo& Demo() { return *s_built; }

private:
    static inline std::unique_ptr<BuiltDemo> s_built;
    static inline bool s_ok = false;
};

}  // namespace qb::test
