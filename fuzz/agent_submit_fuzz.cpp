// The stand-in agents read the data file of a submit that a connector wrote.
// The first byte picks the record layout (the MAPI and Google data types);
// the rest is the file. A file is read whole or not at all, and what was read
// writes back into a file that reads as the same records.
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/google/records/CxGRecords.h"
#include "common/mapi/records/CxMAPIRecords.h"
#include "fuzz/FuzzTempFile.h"
#include "platform/win/files.h"
#include "standins/agentkit/AgentFiles.h"
#include "standins/agentkit/AgentSession.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const qb::agent::Layout* layouts[] = {&qb::mapi::AddrLayout(),   &qb::mapi::DateLayout(),
                                          &qb::mapi::TaskLayout(),   &qb::mapi::NoteLayout(),
                                          &qb::google::AddrLayout(), &qb::google::TaskLayout(),
                                          &qb::google::NoteLayout()};
    const qb::agent::Layout& layout = *layouts[data[0] % (sizeof layouts / sizeof layouts[0])];
    const std::string& folder = qb::fuzz::TempFolder();
    if (!qb::fuzz::WriteInput("submit.dat", data + 1, size - 1)) return 0;

    qb::standin::AgentSession session;
    session.Setup(folder, "", "", folder, "appdebug.log", 0, false);
    std::vector<qb::standin::RecordBuffer> records;
    if (!qb::standin::ReadDataFile(session, folder + "submit.dat", layout, &records)) {
        if (!records.empty()) __builtin_trap();  // nothing kept of a damaged file
        return 0;
    }
    // The records as they are written: a text ends at its first NUL, so a
    // text that held one comes back as its part before it, and the bytes
    // written from what was read again are the same.
    auto encode = [&](const std::vector<qb::standin::RecordBuffer>& recs) {
        std::string bytes;
        qb::agent::AppendCount(bytes, static_cast<int32_t>(recs.size()));
        for (const auto& rec : recs) qb::agent::AppendRecord(bytes, layout, rec.data());
        return bytes;
    };
    const std::string bytes = encode(records);
    if (!qb::fs::WriteFileAtomic(folder + "again.dat", bytes)) return 0;
    std::vector<qb::standin::RecordBuffer> again;
    if (!qb::standin::ReadDataFile(session, folder + "again.dat", layout, &again) || again.size() != records.size())
        __builtin_trap();
    if (encode(again) != bytes) __builtin_trap();
    return 0;
}
