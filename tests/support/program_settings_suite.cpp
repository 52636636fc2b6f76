// Every program's settings file, from its key table: the defaults a first
// start writes, values read back as written, texts cut to their fields,
// passwords kept only in protected form (the older Base64 form still read),
// and the switches that keep a login out of the file.
#include <cstring>
#include <string>
#include <vector>

#include "common/forms/core/Settings.h"
#include "common/misc/Base64.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"
#include "tests/support/ProgramSuites.h"

namespace {

using qb::core::SettingDef;
using qb::core::SettingType;

// The helpers are free functions and reach the row through the static GetParam(), which works only
// while a parameterized test is running.
std::span<const SettingDef> Table() { return ProgramSettings::GetParam().settings.table(); }
// A row names its member by the byte offset in the settings record, so this points into the live
// record that load and save work on.
unsigned char* Member(const SettingDef& d) {
    return static_cast<unsigned char*>(ProgramSettings::GetParam().settings.record) + d.offset;
}
// Never reads past the field, even if its text fills it without a terminator.
std::string Text(const SettingDef& d) {
    const char* p = reinterpret_cast<const char*>(Member(d));
    return std::string(p, strnlen(p, d.capacity));
}
// Copied byte by byte because the offset gives only a byte pointer, which need not be aligned for
// an int.
int32_t Int(const SettingDef& d) {
    int32_t v = 0;
    std::memcpy(&v, Member(d), sizeof v);
    return v;
}
void SetText(const SettingDef& d, const std::string& text) {
    qb::CopyText(reinterpret_cast<char*>(Member(d)), d.capacity, text.c_str());
}

// The row of the switch that gates a row.
const SettingDef* GateOf(const SettingDef& d) {
    // No gate is a normal answer, and callers take null to mean that the value is always kept.
    if (d.gate == qb::core::kNoGate) return nullptr;
    // A gate is given as the offset of its switch, not as a key, so the switch's row is the Bool
    // row at that offset.
    for (const SettingDef& g : Table())
        if (g.offset == d.gate && g.type == SettingType::Bool) return &g;
    // A broken table fails the test here, and the null that follows only lets the caller go on.
    ADD_FAILURE() << d.key << " is gated by a member without a row";
    return nullptr;
}
// The reverse question of GateOf: whether any row names this switch as its gate.
bool IsGate(const SettingDef& g) {
    for (const SettingDef& d : Table())
        if (d.gate == g.offset && g.type == SettingType::Bool) return true;
    return false;
}
// Lines that switch every gate on.
std::string GatesOn() {
    std::string lines;
    // A switch that gates several rows is written once for each of them, with the same value each
    // time.
    for (const SettingDef& d : Table())
        if (const SettingDef* g = GateOf(d)) lines += std::string(g->key) + "=1\r\n";
    return lines;
}
// The pointers lead into the table itself, so they can be handed to the other helpers and
// dereferenced for the key.
std::vector<const SettingDef*> Rows(SettingType type) {
    std::vector<const SettingDef*> out;
    for (const SettingDef& d : Table())
        if (d.type == type) out.push_back(&d);
    return out;
}

void Load() { ProgramSettings::GetParam().settings.load(); }
void Save() { ProgramSettings::GetParam().settings.save(); }

}  // namespace

TEST_P(ProgramSettings, NoFileGivesTheDefaultsOfTheGoldenFile) {
    // Loading without a file fills the record with the defaults, and saving then writes them out
    // as a first start does.
    Load();
    Save();
    std::string golden;
    ASSERT_TRUE(qb::fs::ReadWholeFile(std::string(std::getenv("QB_TEST_SOURCE_DIR")) + "/" + GetParam().settings.golden,
                                      &golden))
        << GetParam().settings.golden;
    // Compares the whole text, so the order of the keys and the line ends count as well as the
    // values.
    EXPECT_EQ(Ini(), golden);
    // Every text without a stored value is its default.
    for (const SettingDef* d : Rows(SettingType::Text))
        if (!GateOf(*d)) {
            // A row without a default text must read as empty.
            EXPECT_EQ(Text(*d), d->defaultText ? d->defaultText : "") << d->key;
        }
}

TEST_P(ProgramSettings, MembersWithoutARowStartAtZero) {
    const qb::test::SettingsRow& s = GetParam().settings;
    // Fills the record with a value other than zero first, so that a byte the load leaves
    // untouched shows up below.
    std::memset(s.record, 0x5A, s.size);
    Load();
    std::vector<bool> keyed(s.size, false);
    // Marks the bytes each row covers. Whatever stays unmarked, padding between members included,
    // has to be zero after the load.
    for (const SettingDef& d : Table())
        for (size_t i = 0; i < d.capacity && d.offset + i < s.size; ++i) keyed[d.offset + i] = true;
    const auto* bytes = static_cast<const unsigned char*>(s.record);
    for (size_t i = 0; i < s.size; ++i)
        if (!keyed[i]) {
            EXPECT_EQ(bytes[i], 0) << "byte " << i;
        }
}

TEST_P(ProgramSettings, EveryValueIsReadBackAsWritten) {
    std::vector<std::pair<const SettingDef*, std::string>> written;
    std::string lines = GatesOn();
    int n = 0;
    for (const SettingDef& d : Table()) {
        // Counts skipped rows too, so each number belongs to one row: the third row gives 1003 as
        // an Int or v3 as a Text. Two rows that swapped their values would be noticed.
        ++n;
        std::string value;
        switch (d.type) {
            case SettingType::Bool:
                // Switched off, it would keep the values it gates from being stored, and their
                // checks would fail.
                if (IsGate(d)) continue;  // stays on
                // The opposite of the default, so a switch that is never read cannot pass by
                // keeping its default.
                value = d.defaultInt ? "0" : "1";
                break;
            case SettingType::Int: value = std::to_string(1000 + n); break;
            case SettingType::Text: value = "v" + std::to_string(n); break;
            case SettingType::Secret: continue;  // below
        }
        lines += std::string(d.key) + "=" + value + "\r\n";
        written.emplace_back(&d, value);
    }
    WriteIni(lines);
    Load();
    Save();
    for (const auto& [d, value] : written) EXPECT_EQ(Stored(d->key), value) << d->key;
}

TEST_P(ProgramSettings, LongTextsAreCutEmptyOnesStayEmptyAndNumbersReadTheirDigits) {
    std::string lines = GatesOn();
    for (const SettingDef* d : Rows(SettingType::Text)) lines += std::string(d->key) + "=" + std::string(300, 'x') + "\r\n";
    // A number is read up to the first character that is not a digit, so 2x gives 2.
    for (const SettingDef* d : Rows(SettingType::Int)) lines += std::string(d->key) + "=2x\r\n";
    WriteIni(lines);
    Load();
    // The last byte is for the terminator: a field of 32 bytes keeps 31 of the 300 characters.
    for (const SettingDef* d : Rows(SettingType::Text)) EXPECT_EQ(Text(*d), std::string(d->capacity - 1, 'x')) << d->key;
    for (const SettingDef* d : Rows(SettingType::Int)) EXPECT_EQ(Int(*d), 2) << d->key;

    // A key that is present but has no value means an empty text, not the default, and it must
    // also replace the long text still in the record.
    lines = GatesOn();
    for (const SettingDef* d : Rows(SettingType::Text)) lines += std::string(d->key) + "=\r\n";
    WriteIni(lines);
    Load();
    for (const SettingDef* d : Rows(SettingType::Text)) EXPECT_EQ(Text(*d), "") << d->key;
}

TEST_P(ProgramSettings, APasswordIsStoredOnlyProtectedAndReadBack) {
    const auto secrets = Rows(SettingType::Secret);
    if (secrets.empty()) GTEST_SKIP() << "no password is kept";
    // The gates have to be on, or a gated password would never reach the file.
    WriteIni(GatesOn());
    Load();
    // Set only after the load, which would otherwise overwrite it.
    for (const SettingDef* d : secrets) SetText(*d, "correct horse battery");
    Save();
    for (const SettingDef* d : secrets) qb::test::ExpectStoredProtected(Ini(), Stored(d->key), "correct horse battery");
    Load();
    for (const SettingDef* d : secrets) EXPECT_EQ(Text(*d), "correct horse battery") << d->key;
}

TEST_P(ProgramSettings, AnOlderBase64PasswordIsReadAndWrittenBackProtected) {
    const auto secrets = Rows(SettingType::Secret);
    if (secrets.empty()) GTEST_SKIP() << "no password is kept";
    std::string lines = GatesOn();
    for (const SettingDef* d : secrets) lines += std::string(d->key) + "=" + Base64EncodeText("old secret") + "\r\n";
    WriteIni(lines);
    Load();
    for (const SettingDef* d : secrets) EXPECT_EQ(Text(*d), "old secret") << d->key;
    // Loading accepts the old form; it is the save that brings the file to the protected one.
    Save();
    for (const SettingDef* d : secrets) qb::test::ExpectStoredProtected(Ini(), Stored(d->key), "old secret");
    Load();
    for (const SettingDef* d : secrets) EXPECT_EQ(Text(*d), "old secret") << d->key;
}

TEST_P(ProgramSettings, APasswordSealedForAnotherUserReadsEmpty) {
    const auto secrets = Rows(SettingType::Secret);
    if (secrets.empty()) GTEST_SKIP() << "no password is kept";
    std::string sealed;
    {
        // The other key applies to this block alone. When it ends, the test's own key is back, so
        // the load below meets a value sealed with a different one.
        qb::test::ScopedEnv other("QB_USER_KEY_FILE", dir.File("other/user.key"));
        sealed = qb::core::EncodeSecret("pw");
    }
    // An empty value would read back as empty anyway and make the check at the end meaningless.
    ASSERT_FALSE(sealed.empty());
    std::string lines = GatesOn();
    for (const SettingDef* d : secrets) lines += std::string(d->key) + "=" + sealed + "\r\n";
    WriteIni(lines);
    Load();
    for (const SettingDef* d : secrets) EXPECT_EQ(Text(*d), "") << d->key;
}

TEST_P(ProgramSettings, ASwitchOffKeepsWhatItGatesOutOfTheFile) {
    std::vector<const SettingDef*> gated;
    for (const SettingDef& d : Table())
        if (GateOf(d)) gated.push_back(&d);
    if (gated.empty()) GTEST_SKIP() << "nothing is kept only on request";
    for (const SettingDef* d : gated) {
        const SettingDef* gate = GateOf(*d);
        // Gated rows are handled as texts or passwords. A password goes into the file as Base64,
        // which the load accepts, so no sealed value has to be prepared.
        const bool secret = d->type == SettingType::Secret;
        const std::string value = secret ? "pw" : "kept text";
        const std::string line = std::string(d->key) + "=" + (secret ? Base64EncodeText(value) : value) + "\r\n";
        for (const bool on : {true, false}) {
            SCOPED_TRACE(std::string(d->key) + (on ? " kept" : " not kept"));
            // A file written while the switch was on.
            WriteIni(std::string(gate->key) + "=1\r\n" + line);
            Load();
            // Shows that the value was really in the record before the switch changes; otherwise
            // its absence later would prove nothing.
            ASSERT_EQ(Text(*d), value);
            *Member(*gate) = on ? 1 : 0;
            Save();
            // Saving with the switch off must also remove the value that the file already held.
            EXPECT_EQ(Stored(d->key).empty(), !on);
            Load();
            // The record still held the value before this load, so reading it as empty shows that
            // the load cleared it.
            EXPECT_EQ(Text(*d), on ? value : "");
        }
        // A switch read as off leaves the value empty even where the file
        // still holds one, unless it gates only the writing (the value is
        // used for the run).
        WriteIni(std::string(gate->key) + "=0\r\n" + line);
        Load();
        EXPECT_EQ(Text(*d), d->gateReads ? "" : value) << d->key;
    }
}
