// Texts that travel from a common record back into a native record whose
// field is wider: where the common text fills its own field and the native
// text begins with it, the native text was cut on its way to the common
// record and stays whole.
#pragma once

#include <cstring>
#include <string_view>

#include "platform/win/strutil.h"

namespace qb::agent {

// dst (capacity dstCap) receives src, a text of a field of srcCap bytes.
inline void CopyKeepingCut(char* dst, size_t dstCap, const char* src, size_t srcCap) {
    size_t n = strnlen(src, srcCap);
    if (srcCap > 0 && n == srcCap - 1 && strnlen(dst, dstCap) > n && std::strncmp(dst, src, n) == 0) return;
    qb::CopyText(dst, dstCap, std::string_view(src, n));
}

template <size_t N, size_t M>
void CopyKeepingCut(char (&dst)[N], const char (&src)[M]) {
    CopyKeepingCut(dst, N, src, M);
}

}  // namespace qb::agent
