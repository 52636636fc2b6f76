// The check every agent connector's record-file reader gets: a file loads
// whole or not at all, and what loads writes back and reads back as many
// records.
#pragma once

#include <cstdint>

#include "fuzz/FuzzTempFile.h"

namespace qb::fuzz {

template <class Conn>
void CheckRecordFile(const uint8_t* data, size_t size) {
    Conn conn;
    conn.SetTempFilePath(TempFolder().c_str());
    if (!WriteInput(conn.GetFileName(), data, size)) return;
    if (!conn.LoadFromFile(nullptr)) {
        if (conn.GetRecCount() != 0 || conn.GetDataMgr()->GetFirstRec()) __builtin_trap();  // nothing kept
        return;
    }
    if (!conn.SaveToFile("copy.dat")) __builtin_trap();
    Conn again;
    again.SetTempFilePath(TempFolder().c_str());
    if (!again.LoadFromFile("copy.dat") || again.GetRecCount() != conn.GetRecCount()) __builtin_trap();
}

}  // namespace qb::fuzz
