// A small pair of stores for the program's tests with its real connectors:
// a Palm Desktop 4.1.x user folder made from fixture bytes, a seeded
// stand-in Outlook store, a registry store naming Palm Desktop's folder and
// OUTLOOK.EXE, and an empty data folder for the program, all below one
// temporary folder.
//
// What the two sides hold (pinned "today": Wednesday 12 March 2008):
//
//   type      same on both sides       in conflict                 new in Palm Desktop     new in Outlook
//   contacts  Ann Lee, Eve Marsh (fax) Bob Stone (title differs)   Carl Palm               Dora Outlook, Finn Outlook
//   calendar  Dentist (Tue 11 March)   Meeting (location differs)  Palm this week (13th),  Outlook this week (14th)
//                                                                  Palm in April (1 April)
//   tasks     File taxes               Water plants (priority)     Palm task               Outlook task
//   notes     Shopping                 Door code (body differs)    Palm memo               Outlook note
//
// Environment(): the QB_* variables that point the program at the pair, set
// for the life of the returned object and restored afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/palm/PalmTime.h"
#include "platform/win/files.h"
#include "standins/outlook/OutlookSeed.h"
#include "standins/outlook/OutlookStore.h"
#include "tests/mapi/MapiTestSupport.h"
#include "tests/palm41/Palm41Fixtures.h"
#include "tests/palm6/Palm6Fixture.h"
#include "tools/palm6db/Palm6Schema.h"

namespace olpdtest {

// Wednesday 12 March 2008 as a whole OLE day, and its week (Sunday 9th to
// Saturday 15th).
constexpr int32_t kToday = 39519;
constexpr int32_t kSunday = 39516;
constexpr int32_t kSaturday = 39522;

constexpr const char kPalmUser[] = "Smith";

// The Outlook side of the pair as the stand-in store's seed text.
inline const char kOutlookSeed[] = R"(
[Contact]
FirstName = Ann
LastName = Lee
Email1Address = ann@example.com
CompanyName = Lee & Partner
BusinessTelephoneNumber = 555-0100

[Contact]
FirstName = Bob
LastName = Stone
Email1Address = bob@example.com
JobTitle = Builder

[Contact]
FirstName = Dora
LastName = Outlook
Email1Address = dora@example.com

[Contact]
FirstName = Eve
LastName = Marsh
Email1Address = eve@example.com
HomeTelephoneNumber = 555-0200
BusinessFaxNumber = 555-0299

[Contact]
FirstName = Finn
LastName = Outlook
Email1Address = finn@example.com

[Appointment]
Subject = Dentist
Location = Main Street 5
Start = 2008-03-11 09:30
End = 2008-03-11 10:00

[Appointment]
Subject = Meeting
Location = Room 2
Start = 2008-03-12 14:00
End = 2008-03-12 15:00

[Appointment]
Subject = Outlook this week
Start = 2008-03-14 08:00
End = 2008-03-14 09:00

[Task]
Subject = File taxes
Importance = 1

[Task]
Subject = Water plants
Importance = 1

[Task]
Subject = Outlook task
Importance = 1

[Note]
Body = Shopping\r\nMilk\r\nBread

[Note]
Body = Door code\r\n1234

[Note]
Body = Outlook note
)";

class FixturePair {
public:
    // Writes every store below root (an existing, empty folder).
    explicit FixturePair(const std::string& root) : m_root(root) {
        qb::fs::CreateDirectories(DataFolder());
        WritePalmFiles();
        WriteOutlookStore();
        WriteRegistry();
    }

    std::string DesktopFolder() const { return m_root + "/Palm"; }
    std::string UserFolder() const { return DesktopFolder() + "/" + kPalmUser + "/"; }
    std::string AddrFile() const { return UserFolder() + "address/address.dat"; }
    std::string DateFile() const { return UserFolder() + "datebook/datebook.dat"; }
    std::string TodoFile() const { return UserFolder() + "todo/todo.dat"; }
    std::string MemoFile() const { return UserFolder() + "memopad/memopad.dat"; }
    std::string OutlookStore() const { return m_root + "/Outlook.db"; }
    std::string RegistryFile() const { return m_root + "/registry.ini"; }
    std::string DataFolder() const { return m_root + "/data"; }
    // The program's own folder below the data folder.
    std::string ProgramFolder() const { return DataFolder() + "/torvane/Quellbright_OL_PD/"; }

    // Points the program at the pair until the result goes.
    std::vector<std::unique_ptr<qb::test::ScopedEnv>> Environment() const {
        std::vector<std::unique_ptr<qb::test::ScopedEnv>> env;
        env.push_back(std::make_unique<qb::test::ScopedEnv>("QB_REGISTRY_FILE", RegistryFile()));
        env.push_back(std::make_unique<qb::test::ScopedEnv>("QB_COMMON_APPDATA", DataFolder()));
        env.push_back(std::make_unique<qb::test::ScopedEnv>("QB_OUTLOOK_STORE", OutlookStore()));
        return env;
    }

    // The program's settings file with these lines in its section.
    void WriteSettings(const std::string& lines) const {
        qb::fs::CreateDirectories(ProgramFolder());
        qb::fs::WriteFileAtomic(ProgramFolder() + "torvane.ini", "[Quellbright_OL_PD]\r\n" + lines);
    }

    // Turns the Palm Desktop side into a Palm Desktop 6 user: the user's
    // four databases take the place of the 4.1.x files, and the registry
    // says version 6. Each database holds the Palm Desktop-only item of its
    // type (Carl Palm, Palm this week, Palm task, Palm memo).
    void UsePalmDesktop6() const {
        for (const std::string& file : {AddrFile(), DateFile(), TodoFile(), MemoFile()}) qb::fs::RemoveFile(file);
        std::string error;
        ASSERT_TRUE(qb::palm6::CreateDatabaseSet(UserFolder(), true, &error)) << error;
        const std::string thursday = std::to_string(PalmTime(3, 13, 10, 0));
        const std::string thursdayEnd = std::to_string(PalmTime(3, 13, 11, 0));
        const std::pair<qb::palm6::Database, std::string> rows[] = {
            {qb::palm6::Database::kAddress,
             "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [First Name], "
             "[Last Name]) VALUES (9003, 0, 0, 0, '0', 'Carl', 'Palm')"},
            {qb::palm6::Database::kDateBook,
             "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [Start Time], "
             "[End Time], [Untimed], [Summary]) VALUES (3, 0, 0, 0, '0', '" + thursday + "', '" + thursdayEnd +
                 "', 0, 'Palm this week')"},
            {qb::palm6::Database::kTodolist,
             "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [Description], "
             "[Due Date], [Completed], [Priority]) VALUES (23, 0, 0, 0, '0', 'Palm task', '0', 0, 3)"},
            {qb::palm6::Database::kMemoPad,
             "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [Note]) "
             "VALUES (13, 0, 0, 0, '0', 'Palm memo')"},
        };
        for (const auto& [db, sql] : rows) {
            qb::test::RawDb raw(Palm6File(db));
            ASSERT_TRUE(raw.Exec("INSERT INTO Category VALUES (0, 'Unfiled', 0, 0)")) << raw.LastError();
            ASSERT_TRUE(raw.Exec(sql)) << raw.LastError();
        }
        WriteRegistry("60000");
    }
    // A Palm Desktop 6 database of the user.
    std::string Palm6File(qb::palm6::Database db) const {
        return UserFolder() + qb::palm6::SubFolderOf(db) + "/" + qb::palm6::FileNameOf(db);
    }

    // A Palm time of a local date and time.
    static int32_t PalmTime(int month, int day, int hour, int minute, int year = 2008) {
        return PmTime::MakeLocal(year, month, day, hour, minute, 0);
    }

private:
    // Fills the row header the way the stores number their rows.
    template <class Row>
    static void Number(Row& row, int32_t id, size_t index, uint32_t fieldsPerRow) {
        row.h.id = id;
        row.h.serial = 4096 + static_cast<int32_t>(index);
        row.h.fieldIndex = static_cast<int32_t>(index * fieldsPerRow);
        row.h.category = 0;
    }

    static palm41::AddrRow Contact(const char* first, const char* last, const char* email) {
        palm41::AddrRow r;
        r.first = first;
        r.last = last;
        r.phones[4] = email;  // the slot labelled "E-mail"
        return r;
    }

    // An event of one day, from h1:m1 to h2:m2.
    static palm41::DateRow Event(const char* text, int month, int day, int h1, int m1, int h2, int m2,
                                 const char* location) {
        palm41::DateRow r;
        r.description = text;
        r.start = PalmTime(month, day, h1, m1);
        r.end = PalmTime(month, day, h2, m2);
        r.location = location;
        return r;
    }

    void Write(const std::string& path, palm41::ExFile f) const {
        qb::fs::CreateDirectories(path.substr(0, path.rfind('/')));
        f.fileName = path;
        palmtest::WriteFile(path, palm41::ExFileBytes(f));
    }

    void WritePalmFiles() const {
        palm41::ExFile addr = palm41::CanonicalAddr("");
        std::vector<palm41::AddrRow> contacts;
        contacts.push_back(Contact("Ann", "Lee", "ann@example.com"));
        contacts.back().company = "Lee & Partner";
        contacts.back().phones[0] = "555-0100";
        contacts.push_back(Contact("Bob", "Stone", "bob@example.com"));
        contacts.back().title = "Mason";
        contacts.push_back(Contact("Carl", "Palm", "carl@example.com"));
        contacts.push_back(Contact("Eve", "Marsh", "eve@example.com"));
        contacts.back().phones[1] = "555-0200";
        contacts.back().phones[2] = "555-0299";  // the slot labelled "Fax"
        addr.rows.clear();
        for (size_t i = 0; i < contacts.size(); ++i) {
            Number(contacts[i], 9001 + static_cast<int32_t>(i), i, addr.schema.fieldsPerRow);
            addr.rows.push_back(palm41::AddrFields(contacts[i]));
        }
        Write(AddrFile(), addr);

        palm41::ExFile date = palm41::CanonicalDate("");
        std::vector<palm41::DateRow> events = {
            Event("Dentist", 3, 11, 9, 30, 10, 0, "Main Street 5"),
            Event("Meeting", 3, 12, 14, 0, 15, 0, "Room 1"),
            Event("Palm this week", 3, 13, 10, 0, 11, 0, ""),
            Event("Palm in April", 4, 1, 10, 0, 11, 0, ""),
        };
        date.rows.clear();
        for (size_t i = 0; i < events.size(); ++i) {
            Number(events[i], static_cast<int32_t>(i) + 1, i, date.schema.fieldsPerRow);
            date.rows.push_back(palm41::DateFields(events[i]));
        }
        Write(DateFile(), date);

        palm41::ExFile todo = palm41::CanonicalTodo("");
        std::vector<palm41::TodoRow> tasks(3);
        tasks[0].description = "File taxes";
        tasks[0].priority = 3;  // normal, as Outlook's importance 1
        tasks[1].description = "Water plants";
        tasks[1].priority = 1;  // high: Outlook has it normal
        tasks[2].description = "Palm task";
        tasks[2].priority = 3;
        todo.rows.clear();
        for (size_t i = 0; i < tasks.size(); ++i) {
            Number(tasks[i], 21 + static_cast<int32_t>(i), i, todo.schema.fieldsPerRow);
            todo.rows.push_back(palm41::TodoFields(tasks[i]));
        }
        Write(TodoFile(), todo);

        palm41::ExFile memo = palm41::CanonicalMemo("");
        std::vector<palm41::MemoRow> memos(3);
        memos[0].text = "Shopping\r\nMilk\r\nBread";
        memos[1].text = "Door code\r\n4711";
        memos[2].text = "Palm memo";
        memo.rows.clear();
        for (size_t i = 0; i < memos.size(); ++i) {
            Number(memos[i], 11 + static_cast<int32_t>(i), i, memo.schema.fieldsPerRow);
            memo.rows.push_back(palm41::MemoFields(memos[i]));
        }
        Write(MemoFile(), memo);
    }

    void WriteOutlookStore() const {
        qb::standin::OutlookStore store;
        ASSERT_TRUE(store.Open(OutlookStore())) << store.LastError();
        std::string error;
        ASSERT_TRUE(qb::standin::SeedFromText(store, kOutlookSeed, &error)) << error;
        store.Close();
    }

    void WriteRegistry(const std::string& palmVersion = "40102") const {
        std::string office = m_root + "/office";
        qb::fs::CreateDirectories(office);
        qb::fs::WriteFileAtomic(office + "/OUTLOOK.EXE", "");
        qb::fs::WriteFileAtomic(office + "/OUTLOOK.EXE.version", "16.0.4266.1001\n");
        std::string text;
        text += "[HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop\\Core]\r\n";
        text += "DesktopPath=" + DesktopFolder() + "\r\n";
        text += "PDVersion=" + palmVersion + "\r\n";
        text += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\OUTLOOK.EXE]\r\n";
        text += "Path=" + office + "/\r\n";
        qb::fs::WriteFileAtomic(RegistryFile(), text);
    }

    std::string m_root;
};

}  // namespace olpdtest
