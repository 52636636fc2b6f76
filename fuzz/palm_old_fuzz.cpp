// The old-generation .dat readers read files that users pick by hand. Any
// input either fails to load or loads, saves and loads again to the same
// records.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "common/palm/PalmAddr.h"
#include "common/palm/PalmDate.h"
#include "common/palm/PalmMemo.h"
#include "common/palm/PalmTodo.h"

namespace {

const std::string& Folder() {
    static std::string folder = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qbfuzz.XXXXXX").string();
        char* made = mkdtemp(tmpl.data());
        if (!made) std::abort();
        return std::string(made);
    }();
    return folder;
}

void Put(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

template <typename Util>
void Check(const std::string& in, const std::string& out) {
    Util util;
    if (!util.Load(in.c_str())) {
        if (util.GetRecords()->GetCount() != 0) __builtin_trap();
        return;
    }
    Put(out, nullptr, 0);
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
    std::string in = Folder() + "/in.dat";
    std::string out = Folder() + "/out.dat";
    Put(in, data, size);
    Check<PmAddrUtil>(in, out);
    Check<PmDateUtil>(in, out);
    Check<PmMemoUtil>(in, out);
    Check<PmTodoUtil>(in, out);
    return 0;
}
