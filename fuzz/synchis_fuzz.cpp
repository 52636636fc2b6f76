// The history loader reads "synchis.dat", which users copy between machines.
// Any input either loads whole, and then saves back to the same bytes (an
// empty file as an empty history), or is set aside unchanged with a notice
// and nothing loaded.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/model/SyncHistoryMgr.h"
#include "fuzz/FuzzTempFile.h"
#include "platform/win/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string folder = qb::fuzz::TempFolder() + "history";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (!qb::fs::CreateDirectories(folder)) return 0;
    const std::string in = folder + "/synchis.dat", out = folder + "/out.dat";
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (!qb::fs::WriteFileAtomic(in, input)) return 0;
    SyncHistoryMgr mgr;
    std::string read;
    if (!mgr.LoadFromFile(in.c_str())) {
        if (mgr.GetCount() != 0 || !mgr.TakeLoadNotice(nullptr) || qb::fs::FileExists(in)) __builtin_trap();
        int kept = 0;
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            std::string bytes;
            if (!qb::fs::ReadWholeFile(e.path().string(), &bytes) || bytes != input) __builtin_trap();
            ++kept;
        }
        if (kept != 1) __builtin_trap();
        return 0;
    }
    if (mgr.TakeLoadNotice(nullptr)) __builtin_trap();
    if (!mgr.SaveToFile(out.c_str()) || !qb::fs::ReadWholeFile(out, &read)) __builtin_trap();
    if (read != (size == 0 ? std::string(4, '\0') : input)) __builtin_trap();
    return 0;
}
