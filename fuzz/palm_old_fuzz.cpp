// The old-generation .dat readers read files that users pick by hand. Any
// input either fails to load or loads, saves and loads again to the same
// records. A load accounts for every byte of the file: the same bytes with
// one more or one fewer at the end never load.
#include <cstdint>
#include <cstring>
#include <string>

#include "common/palm/PalmAddr.h"
#include "common/palm/PalmDate.h"
#include "common/palm/PalmMemo.h"
#include "common/palm/PalmTodo.h"
#include "fuzz/FuzzTempFile.h"

namespace {

template <typename Util>
bool Loads(const std::string& path) {
    Util util;
    return util.Load(path.c_str());
}

template <typename Util>
void Check(const uint8_t* data, size_t size) {
    const std::string in = qb::fuzz::TempFolder() + "in.dat";
    const std::string out = qb::fuzz::TempFolder() + "out.dat";
    const std::string other = qb::fuzz::TempFolder() + "other.dat";
    Util util;
    if (!util.Load(in.c_str())) {
        if (util.GetRecords()->GetCount() != 0) __builtin_trap();
        return;
    }
    std::string longer(reinterpret_cast<const char*>(data), size);
    longer.push_back('\0');
    if (!qb::fuzz::WriteInput("other.dat", reinterpret_cast<const uint8_t*>(longer.data()), longer.size()) ||
        Loads<Util>(other))
        __builtin_trap();
    if (size > 0 && (!qb::fuzz::WriteInput("other.dat", data, size - 1) || Loads<Util>(other))) __builtin_trap();

    if (!qb::fuzz::WriteInput("out.dat", nullptr, 0)) __builtin_trap();
    if (!util.SaveAs(out.c_str())) __builtin_trap();
    Util again;
    if (!again.Load(out.c_str())) __builtin_trap();
    PmDataMgr* a = util.GetRecords();
    PmDataMgr* b = again.GetRecords();
    if (a->GetCount() != b->GetCount()) __builtin_trap();
    for (uint32_t i = 0; i < a->GetCount(); ++i)
        if (std::memcmp(a->GetAt(i), b->GetAt(i), a->GetRecordSize()) != 0) __builtin_trap();
    if (util.GetHeaderText() != again.GetHeaderText()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!qb::fuzz::WriteInput("in.dat", data, size)) return 0;
    Check<PmAddrUtil>(data, size);
    Check<PmDateUtil>(data, size);
    Check<PmMemoUtil>(data, size);
    Check<PmTodoUtil>(data, size);
    return 0;
}
