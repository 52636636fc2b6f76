// Checks the agent connector tests of every family share: parameter files as
// bytes, record files that round trip, the files a run leaves behind, the
// stop request of a destroyed connector, and a late agent's end.
#pragma once

#include <gtest/gtest.h>

#include <dirent.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/files.h"
#include "platform/win/profile.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/TempDir.h"

namespace qb::test {

// The parameter file a connector's BuildParams makes, as bytes.
template <class Parser, class Conn>
std::string ParamFileBytes(const Conn& conn, const TempDir& dir) {
    Parser params;
    conn.BuildParams(params);
    std::string path = dir.File("param.dat");
    EXPECT_TRUE(params.SaveToFile(path.c_str()));
    std::string bytes;
    EXPECT_TRUE(qb::fs::ReadWholeFile(path, &bytes));
    return bytes;
}

// One text entry of a parameter file: key, type 8, length, bytes.
inline Bytes& TextEntry(Bytes& b, int32_t key, const std::string& text) { return b.I32(key).I32(8).Text(text); }

// A record file loaded by a connector and saved again is the same file.
template <class Conn>
void ExpectRoundTrip(const std::string& file) {
    TempDir dir;
    Conn conn;
    conn.SetTempFilePath(dir.Folder().c_str());
    ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File(conn.GetFileName()), file));
    ASSERT_TRUE(conn.LoadFromFile(nullptr));
    ASSERT_TRUE(conn.SaveToFile("copy.dat"));
    std::string written;
    ASSERT_TRUE(qb::fs::ReadWholeFile(dir.File("copy.dat"), &written));
    EXPECT_EQ(written, file);
}

// Every file below a folder, whole, by path.
inline void ReadAllFiles(const std::string& folder, std::map<std::string, std::string>* files) {
    DIR* d = opendir(folder.c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        std::string path = folder + "/" + name;
        std::string bytes;
        if (qb::fs::ReadWholeFile(path, &bytes)) {
            (*files)[path] = bytes;
        } else {
            ReadAllFiles(path, files);
        }
    }
    closedir(d);
}

// No file below the folder holds a secret; true when the debug log there
// holds the line.
inline bool NoSecretsAndLogged(const std::string& folder, const std::vector<std::string>& secrets,
                               const std::string& logLine) {
    std::map<std::string, std::string> files;
    ReadAllFiles(folder, &files);
    bool logged = false;
    for (const auto& [path, bytes] : files) {
        for (const std::string& secret : secrets) EXPECT_EQ(bytes.find(secret), std::string::npos) << path;
        if (path.find("appdebug.log") != std::string::npos) logged = bytes.find(logLine) != std::string::npos;
    }
    return logged;
}

// The run-state files a destroyed connector may find, and whether it asks
// for a stop.
struct RunStateCase {
    const char* name;
    const char* runState;  // null: no file
    bool stopWritten;
};
inline std::vector<RunStateCase> RunStateCases() {
    return {{"running", "[Status]\r\nRunning=1\r\n", true},
            {"not running", "[Status]\r\nRunning=0\r\n", false},
            {"no running key", "[Status]\r\nStop=0\r\n", false},
            {"no file", nullptr, false}};
}

// Waits (up to ten seconds) until the agent of a run-state file has ended;
// whether it has.
inline bool AgentEnded(const std::string& runState) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (GetPrivateProfileIntA("Status", "Running", 1, runState.c_str()) != 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return GetPrivateProfileIntA("Status", "Running", 1, runState.c_str()) == 0;
}

// The message of an error file counted back from its last (0: the last).
inline std::string ErrorMessage(const std::string& errorFile, int back) {
    char text[1024] = {};
    int count = static_cast<int>(GetPrivateProfileIntA("Error", "Error.Count", 0, errorFile.c_str()));
    GetPrivateProfileStringA("Error", ("Error." + std::to_string(count - back)).c_str(), "", text, sizeof text,
                             errorFile.c_str());
    return text;
}

}  // namespace qb::test
