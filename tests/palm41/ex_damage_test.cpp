// Damaged 4.1.x files: every load fails with its log line, reads nothing past
// the end, leaves the file untouched and offers nothing to save.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/palm/PalmAddrEx.h"
#include "common/palm/PalmDateEx.h"
#include "common/palm/PalmMemoEx.h"
#include "common/palm/PalmTodoEx.h"
#include "tests/palm41/Palm41Fixtures.h"

using namespace palm41;
using palmtest::LogCapture;
using palmtest::ReadFile;
using palmtest::WriteFile;

namespace {

// Damages canonical store files in one chosen place and checks that the load refuses them, that
// the log says why and that the file on disk keeps its bytes. A Kind ties a fixture to the store
// class that reads it and to the line that store logs on failure, so the same loops can run over
// all four stores. Each damage is a function of the path, because the path is stored in the file
// and shifts all offsets behind it. The checks follow one order: write the file, start capturing
// the log, load, try to save, and compare the bytes last.
struct Kind {
    const char* name;
    std::function<ExFile(const std::string&)> canonical;
    std::function<std::unique_ptr<PmExDBUtil>()> make;
    const char* failureLine;
};

// The four kinds live at namespace scope because the damage cases keep pointers and references to
// them.
const Kind kAddr{"contacts", CanonicalAddr, [] { return std::make_unique<PmAddrExUtil>(); },
                 "Can not load Palm Desktop Contacts: "};
const Kind kDate{"calendar", CanonicalDate, [] { return std::make_unique<PmDateExUtil>(); },
                 "Load Palm Desktop Calendar failed: "};
const Kind kMemo{"memos", CanonicalMemo, [] { return std::make_unique<PmMemoExUtil>(); },
                 "Load Palm Desktop Memos failed: "};
const Kind kTodo{"to-dos", CanonicalTodo, [] { return std::make_unique<PmTodoExUtil>(); },
                 "Load Palm Desktop Tasks failed: "};

// One damaged file: the bytes are made only when the test knows the path, and the kind names the
// store that tries to load them, which may differ from the store the file was made for.
struct Damage {
    const char* name;
    const Kind* kind;
    std::function<std::string(const std::string& path)> bytes;
    std::vector<std::string> lines;  // expected in the log besides the load's own line
};

// A length at or past the end returns the whole string, so a cut only damages a file when n is
// smaller than its size.
std::string Cut(const std::string& s, size_t n) { return s.substr(0, n); }

// Offset of the description's end in a canonical file: the 52 fixed bytes
// and the path (shorter than 255 characters).
size_t AfterName(const std::string& path) { return 52 + 1 + path.size(); }

TEST(ExDamage, DamagedFilesFailCleanly) {
    // Builds the canonical file, changes its picture and only then makes the bytes, so lengths and
    // counts that follow from the picture agree with the change. Damage that must contradict them
    // is made in the finished bytes or through totalOverride.
    auto edit = [](const Kind& k, std::function<void(ExFile&)> change) {
        // The reference leads to the namespace-scope Kind passed in, so it stays valid after edit
        // has returned; the change itself is copied into the closure.
        return [&k, change](const std::string& p) {
            ExFile f = k.canonical(p);
            change(f);
            return ExFileBytes(f);
        };
    };
    auto canonical = [](const Kind& k) { return [&k](const std::string& p) { return ExFileBytes(k.canonical(p)); }; };
    // The cases follow the order in which the file is read, from the magic text to the rows. Most
    // cuts are the offset of a part plus a few bytes: 26 is 24 bytes before the tag and half of
    // the tag. The record count override 0xFFFFFFE0 is 73 times 58835168, a whole number of rows,
    // so it gets past the multiple check and must be stopped by the file size.
    const Damage cases[] = {
        {"empty file", &kMemo, [](const std::string&) { return std::string(); },
         {"Incorrect database magic code: ", "Failed to check magic code."}},
        {"magic cut short", &kAddr, [&](const std::string& p) { return Cut(ExFileBytes(CanonicalAddr(p)), 20); },
         {"Incorrect database magic code: PalmSG Databas", "Failed to check magic code."}},
        {"memo tag on the contacts store", &kAddr, edit(kAddr, [](ExFile& f) { f.tag = kMemoTag; }),
         {"Incorrect database version:" + std::to_string(static_cast<int32_t>(kMemoTag)),
          "Failed to check database version."}},
        {"old-generation tag", &kTodo, edit(kTodo, [](ExFile& f) { f.tag = 0x54440100; }),
         {"Incorrect database version:1413742848"}},
        {"calendar file on the to-do store", &kTodo, canonical(kDate), {"Incorrect database version:1145176576"}},
        {"tag cut short", &kDate, [&](const std::string& p) { return Cut(ExFileBytes(CanonicalDate(p)), 26); },
         {"Failed to read database version.", "Failed to check database version."}},
        {"reserved block 1 cut short", &kMemo,
         [&](const std::string& p) { return Cut(ExFileBytes(CanonicalMemo(p)), 28 + 3); },
         {"Failed to read reserved 1 field. Content=33 3a 41, Size=24", "Failed to check database version."}},
        {"stored path of 260 characters", &kMemo,
         edit(kMemo, [](ExFile& f) { f.fileName = std::string(260, 'p'); }),
         {"Failed to read database file name.", "Failed to load database file descriptions."}},
        {"reserved block 2 cut short", &kTodo,
         [&](const std::string& p) { return Cut(ExFileBytes(CanonicalTodo(p)), AfterName(p) + 5); },
         {"Failed to read reserved 2 field. Content=77 7e 85 8c 93, Size=5",
          "Failed to load database file descriptions."}},
        {"contact label of 257 characters", &kAddr,
         edit(kAddr, [](ExFile& f) { f.labels[8].first = std::string(257, 'L'); }),
         {"Failed to load custom labels information."}},
        {"labels cut short", &kAddr,
         [&](const std::string& p) { return Cut(ExFileBytes(CanonicalAddr(p)), AfterName(p) + 11 + 12); },
         {"Failed to load custom labels information."}},
        {"reserved block 3 cut short", &kAddr,
         [&](const std::string& p) {
             ExFile f = CanonicalAddr(p);
             // The labels have no fixed size, so their end has to be added up before the cut can
             // be placed inside reserved block 3.
             size_t labels = 0;
             // A length byte, the text and a 4-byte word for each label: "Birthday" takes 1 + 8 +
             // 4 = 13 bytes and all nine take 92. The single length byte holds because the
             // fixture's labels are short.
             for (const auto& l : f.labels) labels += 1 + l.first.size() + 4;
             // Eleven bytes of reserved block 2 come before the labels, and two bytes of block 3
             // stay, which the log shows as 50 57.
             return Cut(ExFileBytes(f), AfterName(p) + 11 + labels + 2);
         },
         {"Failed to read reserved 3 field. Content=50 57, Size=2", "Failed to load custom labels information."}},
        {"category count larger than the file", &kMemo,
         [&](const std::string& p) {
             std::string b = ExFileBytes(CanonicalMemo(p));
             size_t at = AfterName(p) + 43 + 4;  // reserved block 2, next ID
             // The count is a little-endian 32-bit number. With its lowest byte set to 7F and its
             // highest to 10 it becomes 0x1000007F, or 268435583 categories, far more than the
             // file can hold.
             b[at] = '\x7F';
             b[at + 3] = '\x10';
             return b;
         },
         {"The category count", "Failed to load category information."}},
        {"category name of 256 bytes", &kAddr,
         edit(kAddr, [](ExFile& f) { f.categories[1].name = std::string(256, 'n'); }),
         {"Failed to read category name.", "Failed to load category information."}},
        {"category file name of 256 bytes", &kAddr,
         edit(kAddr, [](ExFile& f) { f.categories[0].fileName = std::string(256, 'n'); }),
         {"Failed to read category file name."}},
        {"category slot outside the list", &kDate, edit(kDate, [](ExFile& f) { f.categories[0].index = 16; }),
         {"Failed to load category information."}},
        {"category with the Unfiled ID", &kAddr, edit(kAddr, [](ExFile& f) { f.categories[1].id = 0; }),
         {"Failed to load category information."}},
        {"category ID given twice", &kTodo, edit(kTodo, [](ExFile& f) { f.categories[1].id = f.categories[0].id; }),
         {"Failed to load category information."}},
        {"no fields per row", &kMemo,
         edit(kMemo,
              [](ExFile& f) {
                  // Both numbers go to zero together, so they agree with each other and only the
                  // rule against an empty row can refuse the file.
                  f.schema.fieldsPerRow = 0;
                  f.schema.types.clear();
              }),
         {"Unsupported database schema: 0 fields per row, 0 field types (at most 14).",
          "Failed to load database schema information."}},
        {"more fields per row than the record holds", &kAddr,
         edit(kAddr,
              [](ExFile& f) {
                  // The field count, the type list and each row grow by one together. The file is
                  // consistent in itself, and only the limit of 73 fields is broken.
                  f.schema.fieldsPerRow = 74;
                  f.schema.types.push_back(1);
                  for (auto& row : f.rows) row.push_back(Int(0));
              }),
         {"Unsupported database schema: 74 fields per row, 74 field types (at most 73)."}},
        {"field count other than the fields per row", &kAddr,
         edit(kAddr, [](ExFile& f) { f.schema.types.pop_back(); }),
         {"Unsupported database schema: 73 fields per row, 72 field types (at most 73)."}},
        {"more field types than the store holds", &kTodo,
         edit(kTodo, [](ExFile& f) { f.schema.types.resize(40, 1); }),
         {"Unsupported database schema: 25 fields per row, 40 field types (at most 25)."}},
        {"record count larger than the file", &kAddr, edit(kAddr, [](ExFile& f) { f.totalOverride = 0xFFFFFFE0u; }),
         {"The record count (58835168) is larger than the file can hold.", "Failed to load Contacts records."}},
        {"string longer than what remains", &kMemo,
         [&](const std::string& p) {
             ExFile f = CanonicalMemo(p);
             // Only the first memo stays. Otherwise the 8000 characters of the third one would
             // supply the bytes that the false length asks for.
             f.rows.resize(1);
             std::string b = ExFileBytes(f);
             // The byte before the text is its length, 21 for this memo. Raised to 200 it reaches
             // past the end of the file, since the text is the last field of the only row.
             size_t at = b.find("Shopping") - 1;
             b[at] = static_cast<char>(200);
             return b;
         },
         {"Error reading Palm Desktop Memos, current file position: ", "Failed to load Memos records."}},
        {"text field with an integer tag", &kAddr, edit(kAddr, [](ExFile& f) { f.rows[1][15] = Int(3); }),
         {"Error reading Palm Desktop Contacts, current file position: "}},
        {"integer field with a text tag", &kDate, edit(kDate, [](ExFile& f) { f.rows[2][13] = Str("x"); }),
         {"Error reading Palm Desktop Calendar, current file position: ", "Failed to load Calendar records."}},
        {"blob longer than what remains", &kMemo,
         edit(kMemo,
              [](ExFile& f) {
                  // With one row left, fewer than 5000 bytes follow this blob, whichever fields
                  // they belong to.
                  f.rows.resize(1);
                  // Type 67 with a length of 5000 and three bytes of data. A length this large is
                  // the long form, where the data follows the length directly.
                  f.rows[0][10] = Bytes().U32(67).U32(5000).Raw("abc").str();
              }),
         {"Error reading Palm Desktop Memos, current file position: "}},
        {"short blob whose data is missing", &kTodo,
         edit(kTodo,
              [](ExFile& f) {
                  f.rows.resize(1);
                  // Type 64, length 2, two values and a data size of 5000 with no data behind it:
                  // here it is the size that lies, not the length.
                  f.rows[0][7] = Bytes().U32(64).U32(2).U32(0).U32(0).U32(5000).str();
              }),
         {"Error reading Palm Desktop Tasks, current file position: "}},
        {"repeat object of another schema", &kDate,
         edit(kDate, [](ExFile& f) { f.rows[0][22] = RepeatBytes({{}, 0xFFFF, "CWeekly", 2, 2, 1, 0, 0, {1}, 1}); }),
         {"Error reading Palm Desktop Calendar, current file position: "}},
        {"repeat field with another type code", &kTodo, edit(kTodo, [](ExFile& f) { f.rows[2][24] = Int(0); }),
         {"Failed to load Tasks records."}},
        {"exception count larger than the file", &kTodo,
         edit(kTodo,
              [](ExFile& f) {
                  f.rows.resize(1);
                  // The field type 8, an exception count of 65535 and a single date. The reader
                  // must not trust the count and run past the end.
                  f.rows[0][24] = Bytes().U32(8).U16(0xFFFF).U32(1).str();
              }),
         {"Error reading Palm Desktop Tasks, current file position: "}},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.name);
        qb::test::TempDir dir;
        std::string path = dir.File("store.dat");
        // The path has to exist before the bytes, because it is written into them and the cut
        // offsets depend on its length.
        std::string bytes = d.bytes(path);
        ASSERT_TRUE(WriteFile(path, bytes));
        // Capturing starts before the store is made, so each line of the load is caught.
        LogCapture log;
        auto util = d.kind->make();
        EXPECT_FALSE(util->Load(path.c_str()));
        EXPECT_FALSE(util->IsLoaded());
        EXPECT_EQ(util->GetRecords()->GetCount(), 0u);
        // The store's own failure line must carry the path, in addition to the line that names the
        // cause.
        EXPECT_TRUE(log.Contains(d.kind->failureLine + path)) << log.Text();
        for (const std::string& line : d.lines) EXPECT_TRUE(log.Contains(line)) << line << "\n" << log.Text();
        // A failed load is never saved back.
        EXPECT_FALSE(util->Save());
        // The file at this path exists, so a refusal here comes from the failed load and not from
        // a missing target.
        EXPECT_FALSE(util->SaveAs(path.c_str()));
        // Compared after the load and both save attempts, so one check covers all three.
        EXPECT_EQ(ReadFile(path), bytes);
    }
}

// A failed load after a good one: the store offers nothing and saves nothing
// until a load succeeds again.
TEST(ExDamage, AFailedLoadBlocksSavesUntilALoadSucceeds) {
    qb::test::TempDir dir;
    std::string good = dir.File("good.dat");
    std::string bad = dir.File("bad.dat");
    std::string bytes = ExFileBytes(CanonicalMemo(good));
    ASSERT_TRUE(WriteFile(good, bytes));
    // The third memo alone has 8000 characters, so 300 bytes are only the beginning of this file.
    ASSERT_TRUE(WriteFile(bad, Cut(ExFileBytes(CanonicalMemo(bad)), 300)));
    PmMemoExUtil util(good.c_str());
    ASSERT_TRUE(util.IsLoaded());
    LogCapture log;
    EXPECT_FALSE(util.Load(bad.c_str()));
    EXPECT_EQ(util.GetDataMgr()->GetCount(), 0u);
    // The store is empty now, and saving it over the good file would wipe out its three memos.
    EXPECT_FALSE(util.SaveAs(good.c_str()));
    EXPECT_TRUE(log.Contains("The data of a failed load is not saved: " + good));
    EXPECT_EQ(ReadFile(good), bytes);
    // The same object has to recover: after a good load the block on saving is lifted and the save
    // gives the original bytes.
    ASSERT_TRUE(util.Load(good.c_str()));
    EXPECT_TRUE(util.Save());
    EXPECT_EQ(ReadFile(good), bytes);
}

TEST(ExDamage, AnEmptyPathFailsAtTheOpen) {
    LogCapture log;
    PmAddrExUtil util;
    EXPECT_FALSE(util.Load(""));
    // The line break directly after the colon shows that the logged path is empty. The contacts
    // store gets as far as opening the file here.
    EXPECT_TRUE(log.Contains("Failed to open file: \r\n")) << log.Text();
    EXPECT_TRUE(log.Contains("Can not load Palm Desktop Contacts: \r\n"));
}

// A load accounts for every byte of the file: a damaged field total or rows
// that do not end with the file fail the load, and nothing of it is saved.
TEST(ExDamage, RowsThatDoNotEndWithTheFileFailTheLoad) {
    struct Case {
        std::string name;
        const Kind* kind;
        std::function<std::string(const std::string&)> bytes;
        // Null where no particular line is expected; the load must fail all the same.
        const char* line;
    };
    // The number of fields in all rows, which is what the file stores instead of a row count: 3
    // memos of 14 fields give 42.
    auto total = [](const ExFile& f) {
        size_t n = 0;
        for (const auto& row : f.rows) n += row.size();
        return n;
    };
    std::vector<Case> cases;
    for (const Kind* k : {&kAddr, &kDate, &kMemo, &kTodo}) {
        for (int bit = 0; bit < 8; ++bit) {
            cases.push_back({std::string(k->name) + ": bit " + std::to_string(bit) + " of the total", k,
                             [k, bit, total](const std::string& p) {
                                 ExFile f = k->canonical(p);
                                 // Flipping a bit moves the total by a power of two, which is no
                                 // multiple of 14, 25, 27 or 73, so the total no longer stands for
                                 // whole rows. For the memos, 42 with bit 5 flipped becomes 10.
                                 f.totalOverride = static_cast<int64_t>(total(f) ^ (1u << bit));
                                 return ExFileBytes(f);
                             },
                             nullptr});
        }
        cases.push_back({std::string(k->name) + ": one row less in the total", k,
                         [k, total](const std::string& p) {
                             ExFile f = k->canonical(p);
                             // Still whole rows, 28 fields for the memos, so the multiple check
                             // passes. The bytes of the last row are left over and must be noticed
                             // at the end.
                             f.totalOverride = static_cast<int64_t>(total(f) - f.rows.back().size());
                             return ExFileBytes(f);
                         },
                         "bytes follow the last of"});
        cases.push_back({std::string(k->name) + ": a stray byte after the last row", k,
                         [k](const std::string& p) { return ExFileBytes(k->canonical(p)) + "x"; },
                         "1 bytes follow the last of"});
        cases.push_back({std::string(k->name) + ": a total that is not whole rows", k,
                         [k, total](const std::string& p) {
                             ExFile f = k->canonical(p);
                             // One field too many, 43 for the memos, is refused and not rounded
                             // down to three rows.
                             f.totalOverride = static_cast<int64_t>(total(f) + 1);
                             return ExFileBytes(f);
                         },
                         "is not a whole number of rows of"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qb::test::TempDir dir;
        std::string path = dir.File("store.dat");
        std::string bytes = c.bytes(path);
        ASSERT_TRUE(WriteFile(path, bytes));
        LogCapture log;
        auto util = c.kind->make();
        EXPECT_FALSE(util->Load(path.c_str()));
        EXPECT_FALSE(util->IsLoaded());
        EXPECT_EQ(util->GetRecords()->GetCount(), 0u);
        if (c.line) {
            EXPECT_TRUE(log.Contains(c.line)) << log.Text();
        }
        EXPECT_FALSE(util->Save());
        EXPECT_EQ(ReadFile(path), bytes);
    }
}

// Every cut of a canonical file fails and leaves nothing in the store.
TEST(ExDamage, EveryCutOfACanonicalFileFails) {
    for (const Kind* k : {&kAddr, &kDate, &kMemo, &kTodo}) {
        SCOPED_TRACE(k->name);
        qb::test::TempDir dir;
        std::string path = dir.File("store.dat");
        std::string whole = ExFileBytes(k->canonical(path));
        // One store object goes through all the cuts, so something left behind by a failed load
        // would show up in a later one.
        auto util = k->make();
        // Each length below 600 is tried, then steps of 5 up to 6000 and steps of 499 after that,
        // which keeps the long files quick. The whole length is never reached in this loop.
        for (size_t n = 0; n < whole.size(); n += n < 600 ? 1 : n < 6000 ? 5 : 499) {
            std::string cut = Cut(whole, n);
            ASSERT_TRUE(WriteFile(path, cut));
            // Stops at the first cut that loads, so the message names that length instead of
            // flooding the output.
            ASSERT_FALSE(util->Load(path.c_str())) << "cut at " << n;
            EXPECT_EQ(util->GetRecords()->GetCount(), 0u);
            ASSERT_EQ(ReadFile(path), cut);
        }
        ASSERT_TRUE(WriteFile(path, whole));
        // After all the failures the same object must still load the whole file.
        EXPECT_TRUE(util->Load(path.c_str()));
    }
}

}  // namespace
