// Palm Desktop 6 databases are files users bring along: their rows may hold
// any value of any type (a damaged file, another program's writes). The four
// facades load such rows into Palm records and common records without
// reading out of bounds, and list no more records than the table holds.
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmDataModule.h"
#include "common/palm/PalmDateInfo.h"
#include "common/palm/PalmMemoInfo.h"
#include "common/palm/PalmTodoInfo.h"
#include "fuzz/FuzzRows.h"
#include "fuzz/FuzzTempFile.h"
#include "platform/win/files.h"
#include "tools/palm6db/Palm6Schema.h"

namespace {

using qb::palm6::Database;

// The empty databases, made once.
const std::string& Templates() {
    static const std::string folder = [] {
        std::string f = qb::fuzz::TempFolder() + "templates";
        std::string error;
        if (!qb::palm6::CreateDatabaseSet(f, false, &error)) __builtin_trap();
        return f;
    }();
    return folder;
}

// A text member holds its NUL.
template <size_t N>
void CheckText(const char (&text)[N]) {
    if (!std::memchr(text, 0, N)) __builtin_trap();
}

template <class Facade, class Check>
void Load(const std::string& path, int rows, Check check) {
    Facade facade;
    if (!facade.LoadFromFile(path.c_str())) return;
    if (facade.GetItemCount() > rows) __builtin_trap();
    auto* mgr = facade.GetCommMgr();
    for (auto* rec = mgr->GetFirstRec(); rec; rec = mgr->GetNextRec()) check(*rec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TdmMain* dataModule = new TdmMain();
    (void)dataModule;
    qb::fuzz::RowFiller input(data, size);
    int rows[4] = {};
    std::string paths[4];
    int i = 0;
    for (Database db : qb::palm6::kAllDatabases) {
        std::string bytes;
        if (!qb::fs::ReadWholeFile(Templates() + "/" + qb::palm6::FileNameOf(db), &bytes)) __builtin_trap();
        paths[i] = qb::fuzz::TempFolder() + qb::palm6::FileNameOf(db);
        std::filesystem::remove(paths[i] + "-journal");
        if (!qb::fuzz::WriteInput(qb::palm6::FileNameOf(db), reinterpret_cast<const uint8_t*>(bytes.data()),
                                  bytes.size()))
            __builtin_trap();
        sqlite3* handle = nullptr;
        // Keys mostly hold integers, so most rows are taken.
        auto keys = [&input](sqlite3_stmt* st, int index, const std::string& column) {
            if ((column != "Record ID" && column != "ID") || input.Byte() % 4 == 0) return false;
            sqlite3_bind_int(st, index, input.Byte());
            return true;
        };
        if (sqlite3_open_v2(paths[i].c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            input.Fill(handle, "Category", input.Byte() % 4, keys);
            rows[i] = input.Fill(handle, "Main", input.Byte() % 8, keys);
        }
        sqlite3_close(handle);
        ++i;
    }
    Load<PmAddrInfo>(paths[0], rows[0], [](const tagCommAddrRec& r) {
        CheckText(r.szFirstName);
        CheckText(r.szLastName);
        CheckText(r.szNote);
    });
    Load<PmDateInfo>(paths[1], rows[1], [](const tagCommDateRec& r) {
        CheckText(r.szDescription);
        CheckText(r.szNote);
    });
    Load<PmMemoInfo>(paths[2], rows[2], [](const tagCommNoteRec& r) {
        CheckText(r.szSubject);
        CheckText(r.szNote);
    });
    Load<PmTodoInfo>(paths[3], rows[3], [](const tagCommTaskRec& r) {
        CheckText(r.szSubject);
        CheckText(r.szNote);
    });
    return 0;
}
