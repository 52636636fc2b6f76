// The developer printout of Palm Desktop 6 databases.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/palm6/Palm6Fixture.h"
#include "tools/palm6dump/Palm6Dump.h"

namespace {

// Runs a print function on a temporary file and returns what it wrote; its result goes to ok. The
// rewind is needed to read from the start, and fclose also removes the file.
std::string Printed(bool (*print)(std::FILE*, const std::string&), const std::string& path, bool* ok) {
    std::FILE* f = std::tmpfile();
    *ok = print(f, path);
    std::rewind(f);
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    return text;
}

class DumpTest : public qb::test::Palm6Test {};

TEST_F(DumpTest, PrintsTheUsersDatabases) {
    {
        qb::test::RawDb db(TodoPath());
        ASSERT_TRUE(db.Exec("INSERT INTO Category VALUES (4, 'Home', 0, 0)"));
        ASSERT_TRUE(db.Exec("INSERT INTO Main ([Record ID], [Category], [Description], [Due Date], [Repeat Info]) "
                            "VALUES (8, '4', 'Water plants', '0', 'W1 SA #0')"));
    }
    bool ok = false;
    std::string text = Printed(&qb::palm6::PrintDatabase, TodoPath(), &ok);
    EXPECT_TRUE(ok);
    EXPECT_NE(text.find("to-dos (6.x): " + TodoPath() + ", 1 record(s)"), std::string::npos) << text;
    EXPECT_NE(text.find("categories: 4=\"Home\""), std::string::npos) << text;
    EXPECT_NE(text.find("#0 id=8 due=0 priority=0 description=\"Water plants\" category=\"Home\""),
              std::string::npos)
        << text;
    // Saturday alone gives 0x40, which is bit 6 of the day mask.
    EXPECT_NE(text.find("repeat \"W1 SA #0\": type=2 every=1 days=0x40"), std::string::npos) << text;

    std::FILE* f = std::tmpfile();
    // Four databases are counted, although only the to-do file was given a record.
    EXPECT_EQ(qb::palm6::PrintUserDatabases(f, UserFolder()), 4);
    std::fclose(f);
    // No file exists at this path. Here ok must turn false; it was true from the first print.
    Printed(&qb::palm6::PrintDatabase, Scratch("Other.mdb"), &ok);
    EXPECT_FALSE(ok);
}

}  // namespace
