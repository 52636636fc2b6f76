// Helpers of the Notes connector tests: a connector whose protected steps the
// tests reach, the parameter file's bytes built from its documented layout,
// and INI reads.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/lotus/CxLNCommon.h"
#include "platform/notes/notesfixture.h"
#include "platform/notes/notesstore.h"
#include "platform/win/files.h"
#include "platform/win/profile.h"
#include "tests/support/Command.h"

namespace qb::test {

// int32 count; per entry int32 key, int32 type 8, int32 length, the bytes.
inline std::string ParamBytes(const std::vector<std::pair<int32_t, std::string>>& entries) {
    std::string out;
    auto put = [&](int32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
    };
    put(static_cast<int32_t>(entries.size()));
    for (const auto& [key, text] : entries) {
        put(key);
        put(8);
        put(static_cast<int32_t>(text.size()));
        out += text;
    }
    return out;
}

inline std::string IniValue(const std::string& file, const char* section, const char* key) {
    std::string v;
    return qb::profile::Read(file, section, key, &v) ? v : std::string("<missing>");
}

// Entry n of an agent's error file; n = 0: the count.
inline std::string ErrorEntry(const std::string& file, int n) {
    return IniValue(file, "Error", n ? ("Error." + std::to_string(n)).c_str() : "Error.Count");
}

// text with the first from replaced by to; text unchanged (and a failure
// recorded) when from is not in it.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The text of one document of a database dump, from its header to the next;
// "<missing>" when the dump has no such document.
inline std::string DocumentOf(const std::string& dump, int id) {
    std::string head = "[Document " + std::to_string(id) + "]\n";
    size_t at = dump.find(head);
    if (at == std::string::npos) return "<missing>";
    size_t end = dump.find("\n\n[", at + head.size());
    return dump.substr(at + head.size(), end == std::string::npos ? std::string::npos : end + 1 - at - head.size());
}

// A seed fixture of the stand-in Notes databases (standins/notes/seed).
inline std::string SeedText(const char* name) {
    std::string text;
    EXPECT_TRUE(qb::fs::ReadWholeFile(std::string(QB_SEED_DIR) + "/" + name, &text)) << name;
    return text;
}

// The readable text of a stand-in database.
inline std::string DumpOf(const std::string& path) {
    qb::notes::Store store;
    if (store.Open(path) != LNSTATUS_OK) return "<cannot open " + path + ">";
    return qb::notes::DumpToText(store);
}

}  // namespace qb::test
