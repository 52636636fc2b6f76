// Agent programs read the parameter file that a program wrote: every count
// and length in it is checked against what remains.
#include <cstdint>
#include <string>

#include "common/agent/CxAgentParamParser.h"
#include "fuzz/FuzzTempFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!qb::fuzz::WriteInput("params.dat", data, size)) return 0;
    std::string path = qb::fuzz::TempFolder() + "params.dat";
    CxAgentParamParser params;
    if (!params.LoadFromFile(path.c_str())) {
        if (params.GetCount() != 0) __builtin_trap();  // a refused file leaves nothing
        return 0;
    }
    // What was read writes and reads back alike.
    std::string copy = qb::fuzz::TempFolder() + "copy.dat";
    if (!params.SaveToFile(copy.c_str())) return 0;
    CxAgentParamParser again;
    if (!again.LoadFromFile(copy.c_str()) || again.GetCount() != params.GetCount()) __builtin_trap();
    for (uint32_t i = 0; i < params.GetCount(); ++i) {
        const tagCxAgentParam* a = params.GetAt(i);
        const tagCxAgentParam* b = again.GetAt(i);
        if (a->nKey != b->nKey || a->nType != b->nType || params.GetText(a->nKey) != again.GetText(b->nKey))
            __builtin_trap();
    }
    return 0;
}
