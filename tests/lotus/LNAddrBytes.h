// "LNAddr.dat" built from its documented layout, for the tests and the fuzz
// seeds: int32 count, then per record int32 action, int32 kind, the ID, the
// texts of ids 2 to 44, the note, the category, ten custom values, ten custom
// labels (each an int32 length and the bytes) and two doubles.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/support/ExchangeBytes.h"

namespace qb::test {

struct LNAddrFileRec {
    int32_t action = 0;
    int32_t kind = 0;
    std::map<int, std::string> text;  // Notes field ids 1 to 44, 51 (note) and 52 (category)
    std::string custom[10];
    std::string label[10];
    double birth = 0;
    double anniversary = 0;
};

inline std::string LNAddrRecordBytes(const LNAddrFileRec& r) {
    Bytes b;
    b.I32(r.action).I32(r.kind);
    auto text = [&](int id) {
        auto it = r.text.find(id);
        b.Text(it == r.text.end() ? std::string() : it->second);
    };
    for (int id = 1; id <= 44; ++id) text(id);
    text(51);
    text(52);
    for (const std::string& s : r.custom) b.Text(s);
    for (const std::string& s : r.label) b.Text(s);
    b.F64(r.birth).F64(r.anniversary);
    return b.str();
}

inline std::string LNAddrFileBytes(const std::vector<LNAddrFileRec>& recs) {
    std::string out = Bytes().I32(static_cast<int32_t>(recs.size())).str();
    for (const LNAddrFileRec& r : recs) out += LNAddrRecordBytes(r);
    return out;
}

// A record with a distinct text in every field.
inline LNAddrFileRec FullLNAddrRec(int seed) {
    LNAddrFileRec r;
    r.text[1] = std::to_string(4 * seed);
    for (int id = 2; id <= 44; ++id) r.text[id] = "f" + std::to_string(id) + "-" + std::to_string(seed);
    r.text[51] = "note line 1\r\nnote line 2";
    r.text[52] = "Business";
    for (int i = 0; i < 10; ++i) {
        r.custom[i] = "custom " + std::to_string(i + 1);
        r.label[i] = "label " + std::to_string(i + 1);
    }
    r.birth = 25628.0;        // 1970-03-01
    r.anniversary = 36526.0;  // 2000-01-01
    return r;
}

}  // namespace qb::test
