// The Palm Desktop 4.1.x stores read files that users pick by hand. Any input
// either fails to load, leaving nothing in the store, or loads, saves, and
// loads again to a store that saves the same bytes. A load accounts for
// every byte of the file: the same bytes with one more or one fewer at the
// end never load.
#include <cstdint>
#include <string>

#include "common/palm/PalmAddrEx.h"
#include "common/palm/PalmDateEx.h"
#include "common/palm/PalmMemoEx.h"
#include "common/palm/PalmTodoEx.h"
#include "fuzz/FuzzTempFile.h"
#include "platform/win/files.h"

namespace {

std::string Read(const std::string& path) {
    std::string s;
    if (!qb::fs::ReadWholeFile(path, &s)) __builtin_trap();
    return s;
}

template <typename Util>
bool Loads(const std::string& path) {
    Util util;
    return util.Load(path.c_str());
}

template <typename Util>
void Check(const std::string& in, const uint8_t* data, size_t size) {
    const std::string first = qb::fuzz::TempFolder() + "first.dat";
    const std::string other = qb::fuzz::TempFolder() + "other.dat";
    Util util;
    if (!util.Load(in.c_str())) {
        if (util.GetRecords()->GetCount() != 0 || util.IsLoaded()) __builtin_trap();
        return;
    }
    std::string longer(reinterpret_cast<const char*>(data), size);
    longer.push_back('\0');
    if (!qb::fuzz::WriteInput("other.dat", reinterpret_cast<const uint8_t*>(longer.data()), longer.size()) ||
        Loads<Util>(other))
        __builtin_trap();
    if (size > 0 && (!qb::fuzz::WriteInput("other.dat", data, size - 1) || Loads<Util>(other))) __builtin_trap();
    if (!qb::fuzz::WriteInput("first.dat", nullptr, 0)) __builtin_trap();
    // More rows than the row count can hold are loaded but never saved.
    bool saved = util.SaveAs(first.c_str());
    if (saved != (util.GetRecords()->GetCount() <= PmExDBUtil::kMaxRows)) __builtin_trap();
    if (!saved) return;
    Util again;
    if (!again.Load(first.c_str())) __builtin_trap();
    if (again.GetRecords()->GetCount() != util.GetRecords()->GetCount()) __builtin_trap();
    // The save names the file it writes: saved again under the same name,
    // the bytes are the same.
    std::string bytes = Read(first);
    if (!again.SaveAs(first.c_str()) || Read(first) != bytes) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!qb::fuzz::WriteInput("in.dat", data, size)) return 0;
    const std::string in = qb::fuzz::TempFolder() + "in.dat";
    Check<PmAddrExUtil>(in, data, size);
    Check<PmDateExUtil>(in, data, size);
    Check<PmMemoExUtil>(in, data, size);
    Check<PmTodoExUtil>(in, data, size);
    return 0;
}
