// The record managers' match decision as a plain walk of the list in order,
// the reference that the indexed MatchRec must agree with (property tests and
// the matching benchmark).
#pragma once

#include <cstdint>
#include <vector>

namespace qb::test {

template <class Mgr, class Rec>
int LiteralMatch(Mgr& mgr, const Rec* rec, Rec** match, int* index) {
    if (!rec) return -1;
    int nKeys = 0, nCompare = 0;
    const int32_t* keys = mgr.GetKeyFields(&nKeys);
    const int32_t* compare = mgr.GetCompareFields(&nCompare);
    *match = nullptr;
    int result = 2, candidate = -1, pos = 0;
    for (Rec* q = mgr.GetFirstRec(); q; q = mgr.GetNextRec(), ++pos) {
        if (q == rec) {
            *match = q;
            *index = pos;
            return 1;
        }
        if (Mgr::CompareFields(rec, q, keys, nKeys)) {
            *match = q;
            if (Mgr::CompareFields(rec, q, compare, nCompare)) {
                *index = pos;
                return 1;
            }
            result = 3;
            candidate = pos;
        }
    }
    *index = candidate >= 0 ? candidate : pos;
    return result;
}

// CompareAll as the literal walk: status and partner of every record of a.
template <class Mgr, class Rec>
void LiteralCompareAll(Mgr& a, Mgr& b) {
    std::vector<Rec*> recs;
    for (Rec* r = a.GetFirstRec(); r; r = a.GetNextRec()) recs.push_back(r);
    for (Rec* r : recs) {
        Rec* m = nullptr;
        int index = 0;
        int s = LiteralMatch(b, static_cast<const Rec*>(r), &m, &index);
        r->nStatus = s == 2 ? 1 : (s == 3 ? 2 : 0);
        r->pPartner = m;
    }
}

}  // namespace qb::test
