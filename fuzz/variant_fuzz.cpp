// Text values from automation objects and database rows are converted to
// numbers, flags and dates. The input is taken as UTF-8 text and also as raw
// UTF-16 units.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/com/variant.h"
#include "platform/win/codepage.h"

namespace {

void Check(BSTR text) {
    VARIANT src;
    VariantInit(&src);
    src.vt = VT_BSTR;
    src.bstrVal = text;
    static const VARTYPE kTargets[] = {VT_I1, VT_I2, VT_I4, VT_I8, VT_UI1, VT_UI4, VT_UI8,
                                       VT_R4, VT_R8, VT_DATE, VT_BOOL, VT_BSTR};
    for (VARTYPE t : kTargets) {
        VARIANT out;
        VariantInit(&out);
        if (VariantChangeType(&out, &src, 0, t) == S_OK) {
            if (out.vt != t) __builtin_trap();
            if (t == VT_DATE) {
                // A date read from text prints and reads back to the same second.
                VARIANT shown, back;
                VariantInit(&shown);
                VariantInit(&back);
                if (VariantChangeType(&shown, &out, 0, VT_BSTR) != S_OK) __builtin_trap();
                if (VariantChangeType(&back, &shown, 0, VT_DATE) != S_OK) __builtin_trap();
                if (std::fabs(back.date - out.date) > 1.0 / 86400) __builtin_trap();
                VariantClear(&shown);
            }
        }
        VariantClear(&out);
    }
    VariantClear(&src);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string wide = qb::cp::Utf8ToUtf16(std::string(reinterpret_cast<const char*>(data), size));
    Check(SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size())));
    std::u16string raw(size / 2, u'\0');
    if (size >= 2) std::memcpy(raw.data(), data, raw.size() * 2);
    Check(SysAllocStringLen(raw.data(), static_cast<UINT>(raw.size())));
    return 0;
}
