// The stand-in Outlook store is an SQLite file that the agents and the
// object-model stand-in read in place of Outlook: its rows may hold any
// value of any type. Reading every folder's items and user properties never
// reads out of bounds, and a folder lists only its own items.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/FuzzRows.h"
#include "fuzz/FuzzTempFile.h"
#include "standins/outlook/OutlookStore.h"

using qb::standin::OlFolder;
using qb::standin::OutlookStore;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = qb::fuzz::TempFolder() + "Outlook.db";
    std::filesystem::remove(path);
    const OlFolder folders[] = {OlFolder::Contacts, OlFolder::Calendar, OlFolder::Tasks, OlFolder::Notes};
    int64_t ids[4] = {};
    {
        OutlookStore store;
        if (!store.Open(path)) __builtin_trap();
        for (int i = 0; i < 4; ++i) ids[i] = store.DefaultFolder(folders[i]);
    }
    qb::fuzz::RowFiller input(data, size);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) __builtin_trap();
    for (int i = 0; i < 4; ++i) {
        // Mostly the folder's own items, sometimes another's.
        const int64_t folder = ids[i];
        input.Fill(db, qb::standin::ItemTable(folders[i]), input.Byte() % 6,
                   [&](sqlite3_stmt* st, int index, const std::string& column) {
                       if (column != "FolderID" || input.Byte() % 4 == 0) return false;
                       sqlite3_bind_int64(st, index, folder);
                       return true;
                   });
    }
    input.Fill(db, "UserProperties", input.Byte() % 6);
    input.Fill(db, "Folders", input.Byte() % 3);
    sqlite3_close(db);

    OutlookStore store;
    if (!store.Open(path)) return 0;
    for (int i = 0; i < 4; ++i) {
        for (const auto& item : store.Items(ids[i])) {
            if (item.folderId != ids[i]) __builtin_trap();
            for (const auto& [name, value] : item.props) (void)item.Text(name);
            store.UserProperties(item.entryId);
            qb::standin::OlItem again;
            store.GetItem(item.entryId, &again);
        }
        for (const auto& sub : store.SubFolders(ids[i])) store.Items(sub.id);
    }
    return 0;
}
