// What the tests of a record the stand-in store refuses share: the store made
// to refuse every new row of one table, and the check that the agent named
// the record by its place in the data file and by none of its values.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/win/files.h"
#include "platform/win/profile.h"

namespace qb::test {

template <class Store>
void RefuseAdds(const char* table) {
    struct Raw : Store {
        bool Run(const std::string& sql) { return this->Exec(sql.c_str()); }
    } raw;
    ASSERT_TRUE(raw.Open(Store::DefaultPath()));
    ASSERT_TRUE(raw.Run(std::string("CREATE TRIGGER RefuseAdds BEFORE INSERT ON ") + table +
                        " BEGIN SELECT RAISE(ABORT, 'the store is full'); END"));
}

// The first error of errorFile starts with start and gives the store's
// reason (an empty errorFile: the file went with its run, the log's line
// says it); the log has the line too; neither holds any of values.
inline void ExpectNamedByPlace(const std::string& errorFile, const std::string& logFile, const std::string& start,
                               std::initializer_list<const char*> values) {
    std::string log;
    ASSERT_TRUE(qb::fs::ReadWholeFile(logFile, &log));
    std::string error;
    if (!errorFile.empty()) {
        char first[512] = {};
        GetPrivateProfileStringA("Error", "Error.1", "", first, sizeof first, errorFile.c_str());
        error = first;
    } else if (size_t at = log.find(start); at != std::string::npos) {
        error = log.substr(at, log.find('\r', at) - at);
    }
    EXPECT_EQ(error.rfind(start, 0), 0u) << error;
    EXPECT_NE(error.find("the store is full"), std::string::npos) << error;
    EXPECT_NE(log.find(start), std::string::npos) << log;
    for (const std::string& bytes : {error, log}) {
        for (const char* value : values) EXPECT_EQ(bytes.find(value), std::string::npos) << value << " in " << bytes;
    }
}

}  // namespace qb::test
