// Agents write their progress into a status file whose first line the wait
// window shows. Any file: the message becomes that line, without its line
// break, cut to the message buffer and at a NUL byte; an empty line leaves
// the message as it was.
#include <cstdint>
#include <cstring>
#include <string>

#include "common/widgets/CxCommWaitWindow.h"
#include "fuzz/FuzzTempFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!qb::fuzz::WriteInput("status.dat", data, size)) return 0;
    const std::string path = qb::fuzz::TempFolder() + "status.dat";
    CxCommWaitWindow window;
    window.SetMessageText("Loading...");
    window.SetStatusFileName(path.c_str());
    window.Tick();
    const std::string shown = window.Take().message;

    std::string line(reinterpret_cast<const char*>(data), size);
    size_t end = line.find('\n');
    if (end != std::string::npos) line.resize(end + 1);
    if (line.size() > CxCommWaitWindow::kMessageSize - 1) line.resize(CxCommWaitWindow::kMessageSize - 1);
    line.resize(std::strlen(line.c_str()));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (shown != (line.empty() ? std::string("Loading...") : line)) __builtin_trap();
    if (shown.size() >= CxCommWaitWindow::kMessageSize) __builtin_trap();
    return 0;
}
