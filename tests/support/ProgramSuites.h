// The suites every sync program runs over its row (ProgramRow.h): its
// settings file, its start-up, its window's shape, menus and texts, its
// field-mapping dialog, what its options dialog loads again, and its demo end
// to end. The cases are in tests/support/program_*_suite.cpp, built once;
// each program's test binary links them and instantiates its row:
//
//   QB_PROGRAM_SUITES(Olpd, OlpdRow());
//   INSTANTIATE_TEST_SUITE_P(Olpd, ProgramDemo, ::testing::Values(OlpdRow()), qb::test::RowName);
//
// ProgramRun is also the base of a program's own window tests on fakes, and
// RowDemo of its own demo tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/DemoWindow.h"
#include "tests/support/ProgramEnv.h"
#include "tests/support/ProgramFakes.h"
#include "tests/support/ProgramRow.h"

namespace qb::test {

// A program run in-process on fakes, in a data folder of its own.
class ProgramRun : public ProgramEnv {
public:
    explicit ProgramRun(const ProgramRow& row) : ProgramEnv(row.profile().section), fakes(row.statusName), m_row(row) {}

    const ProgramRow& Row() const { return m_row; }
    // Runs the program once on the fakes; body gets the loaded window.
    // Whether the window ran.
    bool RunProgram(const std::function<void(TfmMain&)>& body = {});
    // The settings of a program that has been set up: no wizard, a complete
    // login, and more lines.
    void WriteStarted(const std::string& more = "") { WriteSettings("ShowWizard=0\r\n" + m_row.start.login + more); }
    // A row's text with the data folder and the secret of another user put
    // in.
    std::string Expand(std::string text);
    // The texts of the messages shown so far, and forgets them.
    std::vector<std::string> Told();

    ProgramFakes fakes;
    // Changes the program's pair spec (with the fakes in it) before each run.
    std::function<void(qb::core::PairSpec&)> adjust;

private:
    ProgramRow m_row;
};

// The demo built once for a suite, the program's real window over it, and
// every store put back after each test.
class RowDemo : public DemoWindow {
public:
    explicit RowDemo(const ProgramRow& row);
    ~RowDemo();

    static void BuildDemo();
    static void DropDemo();
    // Makes the demo's environment and settings; false (a failure) when the
    // demo was not built.
    bool Prepare();
    // The row's settings and more lines in the program's section, the
    // wizard switched off.
    void AddSettings(const std::string& more);
    // Lines written into the program's section as they stand.
    void AddLines(const std::string& lines);
    // The bytes of both stores.
    std::vector<std::string> Stores() const;
    // The counts of every shown and switched-on data type against the
    // expected ones.
    void ExpectCounts(const std::function<qb::demo::DemoCounts(qb::core::DataType)>& want, const std::string& when);
    qb::demo::DemoCounts AtStart(qb::core::DataType t) const;
    // The demo's entry of the program (found by its settings section).
    const qb::demo::DemoProgram& Demoed() const;
    const ProgramRow& Row() const { return m_row; }

    std::unique_ptr<qb::demo::DemoLayout> layout;
    std::unique_ptr<qb::demo::DemoRecords> records;

private:
    ProgramRow m_row;
};

}  // namespace qb::test

// The suites (at global scope: the instantiations name them).
class ProgramSettings : public ::testing::TestWithParam<qb::test::ProgramRow>, public qb::test::SettingsFileEnv {
public:
    ProgramSettings() : SettingsFileEnv(GetParam().profile()) {}
};
class ProgramStart : public ::testing::TestWithParam<qb::test::ProgramRow>, public qb::test::ProgramRun {
public:
    ProgramStart() : ProgramRun(GetParam()) {}
};
class ProgramWindow : public ::testing::TestWithParam<qb::test::ProgramRow>, public qb::test::ProgramRun {
public:
    ProgramWindow() : ProgramRun(GetParam()) {}
};
class ProgramTexts : public ::testing::TestWithParam<qb::test::ProgramRow> {};
class ProgramFieldMap : public ::testing::TestWithParam<qb::test::ProgramRow>, public qb::test::ProgramRun {
public:
    ProgramFieldMap() : ProgramRun(GetParam()) {}
};
class ProgramOptions : public ::testing::TestWithParam<qb::test::ProgramRow>, public qb::test::ProgramRun {
public:
    ProgramOptions() : ProgramRun(GetParam()) {}
};
class ProgramDemo : public ::testing::TestWithParam<qb::test::ProgramRow>, public qb::test::RowDemo {
public:
    ProgramDemo() : RowDemo(GetParam()) {}
    static void SetUpTestSuite() { BuildDemo(); }
    static void TearDownTestSuite() { DropDemo(); }

protected:
    void SetUp() override;
    // The data types the window has, in page order.
    std::vector<qb::core::DataType> Types() const;
    // Sync All (when the program has it), then the passes of the types it
    // leaves out, each from its page; every conflict answered with the
    // row's winner. Expects what they say with these counts written per
    // type.
    void SyncEverything(const std::function<int(qb::core::DataType)>& written);
    // The Start of a data type's page; the calendar's runs the calendar
    // wizard through (conflicts answered with OK). What it said.
    std::vector<std::string> StartPage(qb::core::DataType t);
};


// Every suite but the demo's over one row.
#define QB_PROGRAM_SUITES(prefix, row)                                                                       \
    INSTANTIATE_TEST_SUITE_P(prefix, ProgramSettings, ::testing::Values(row), ::qb::test::RowName);           \
    INSTANTIATE_TEST_SUITE_P(prefix, ProgramStart, ::testing::Values(row), ::qb::test::RowName);              \
    INSTANTIATE_TEST_SUITE_P(prefix, ProgramWindow, ::testing::Values(row), ::qb::test::RowName);             \
    INSTANTIATE_TEST_SUITE_P(prefix, ProgramTexts, ::testing::Values(row), ::qb::test::RowName);              \
    INSTANTIATE_TEST_SUITE_P(prefix, ProgramFieldMap, ::testing::Values(row), ::qb::test::RowName);           \
    INSTANTIATE_TEST_SUITE_P(prefix, ProgramOptions, ::testing::Values(row), ::qb::test::RowName)
