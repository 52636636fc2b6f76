/*
 * Works out the login and database settings that each program needs for the demo and writes them
 * as one ini file per program. A table ties every program to lists of keys, and each key names the
 * kind of value it gets, not the value itself. DemoSettingsOf collects a section's keys and
 * SettingOf fills them from the DemoLayout or from the demo's constants. Passwords stay in plain
 * form up to that point, marked as secret, and WriteDemoSettings encodes them just before writing.
 */
#include "demo/DemoSettings.h"


#include "common/forms/core/Settings.h"
#include "demo/DemoBuilder.h"
#include "platform/win/files.h"
#include "platform/win/profile.h"

namespace qb::demo {
namespace {

// What a setting holds on the demo.
enum class Value {
    kOn,
    kNotesProgram,
    kNotesServer,
    kNotesUser,
    kNotesPassword,
    kNotesAddrBook,
    kNotesMailDb,
    kNotesNotebook,
    kNotesIdFile,
    kACTProgram,
    kACTDatabase,
    kACTUser,
    kACTPassword,
    kGoogleAccount,
    kGooglePassword,
};

struct Key {
    const char* key;
    Value value;
};

// The login and database keys of each manager, as the programs name them.
// The programs that pair ACT! or Google with Palm Desktop or Outlook use the
// short names; those that pair them with Lotus Notes or with each other
// prefix them.
const Key kNotesKeys[] = {
    {"LNAppName", Value::kNotesProgram}, {"LNServerName", Value::kNotesServer},
    {"LNUserName", Value::kNotesUser},   {"LNSaveUser", Value::kOn},
    {"LNSavePassword", Value::kOn},      {"LNNeedPassword", Value::kOn},
    {"LNAddrName", Value::kNotesAddrBook}, {"LNDateName", Value::kNotesMailDb},
    {"LNPassword", Value::kNotesPassword}, {"LNIDFile", Value::kNotesIdFile},
};
// Kept apart from the list above because only some of the programs that pair Lotus Notes get it:
// QBLNOL and QBLNACT do, QBLNPD and QBLNGG don't.
const Key kNotebookKeys[] = {{"LNNoteName", Value::kNotesNotebook}};
const Key kACTShortKeys[] = {
    {"PadName", Value::kACTDatabase}, {"SaveUser", Value::kOn},          {"UserName", Value::kACTUser},
    {"SavePassword", Value::kOn},     {"ACTPassword", Value::kACTPassword},
};
const Key kACTKeys[] = {
    {"ACTPadName", Value::kACTDatabase}, {"ACTUserName", Value::kACTUser},        {"ACTSaveUser", Value::kOn},
    {"ACTSavePassword", Value::kOn},     {"ACTPassword", Value::kACTPassword},
};
const Key kACTProgramKeys[] = {{"ACTAppName", Value::kACTProgram}};
// SavePassword also occurs in the short ACT! list, so the two short lists can't share a section.
// The program pairing these two managers uses the prefixed lists.
const Key kGoogleShortKeys[] = {
    {"SaveEmail", Value::kOn},
    {"GGEmail", Value::kGoogleAccount},
    {"SavePassword", Value::kOn},
    {"GGPassword", Value::kGooglePassword},
};
const Key kGoogleKeys[] = {
    {"GGEmail", Value::kGoogleAccount},
    {"GGSaveEmail", Value::kOn},
    {"GGSavePassword", Value::kOn},
    {"GGPassword", Value::kGooglePassword},
};

using Keys = std::span<const Key>;

// Lists not given stay empty spans and add nothing when walked. The spans only refer to the arrays
// above, and four is the most a row can take, as QBLNACT does.
struct Row {
    DemoProgram program;
    Keys keys[4];
};

// The table: each program, its pair, and the keys its section gets.
const Row kRows[] = {
    {{"QBOLPD", "Quellbright_OL_PD", kPalmDesktop, kOutlook}, {}},
    {{"QBGGPD", "Quellbright_GG_PD", kPalmDesktop, kGoogle}, {kGoogleShortKeys}},
    {{"QBOLACT", "Quellbright_OL_ACT", kOutlook, kACT}, {kACTShortKeys}},
    {{"QBLNOL", "Quellbright_OL_LN", kOutlook, kLotusNotes}, {kNotesKeys, kNotebookKeys}},
    {{"QBLNPD", "Quellbright_LN_PD", kPalmDesktop, kLotusNotes}, {kNotesKeys}},
    {{"QBPDACT", "Quellbright_PD_ACT", kPalmDesktop, kACT}, {kACTShortKeys}},
    {{"QBOLGG", "Quellbright_OL_GG", kOutlook, kGoogle}, {kGoogleShortKeys}},
    {{"QBLNACT", "Quellbright_LN_ACT", kLotusNotes, kACT}, {kNotesKeys, kNotebookKeys, kACTKeys, kACTProgramKeys}},
    {{"QBLNGG", "Quellbright_LN_GG", kLotusNotes, kGoogle}, {kNotesKeys, kGoogleKeys}},
    {{"QBGGACT", "Quellbright_GG_ACT", kGoogle, kACT}, {kGoogleKeys, kACTKeys}},
};

// The third member, true for the passwords, marks a value that must be encoded before it is
// written. A new Value needs its case here, or its key is written without a value.
DemoSetting SettingOf(const DemoLayout& l, const Key& k) {
    switch (k.value) {
        case Value::kOn: return {k.key, "1"};
        case Value::kNotesProgram: return {k.key, l.notesProgram + "/Notes.exe"};
        case Value::kNotesServer: return {k.key, kDemoNotesServer};
        case Value::kNotesUser: return {k.key, kDemoNotesUser};
        case Value::kNotesPassword: return {k.key, kDemoNotesPassword, true};
        case Value::kNotesAddrBook: return {k.key, l.notesAddrBook};
        case Value::kNotesMailDb: return {k.key, l.notesMailDb};
        case Value::kNotesNotebook: return {k.key, l.notesNotebook};
        case Value::kNotesIdFile: return {k.key, l.notesIdFile};
        case Value::kACTProgram: return {k.key, l.actProgram};
        case Value::kACTDatabase: return {k.key, l.actDatabase};
        case Value::kACTUser: return {k.key, kDemoACTUser};
        case Value::kACTPassword: return {k.key, kDemoACTPassword, true};
        case Value::kGoogleAccount: return {k.key, kDemoGoogleAccount};
        case Value::kGooglePassword: return {k.key, kDemoGooglePassword, true};
    }
    return {k.key, ""};
}

}  // namespace

std::span<const DemoProgram> DemoPrograms() {
    // Built on the first call and kept until the program ends, so the returned span stays valid
    // for callers.
    static const std::vector<DemoProgram> programs = [] {
        std::vector<DemoProgram> out;
        for (const Row& row : kRows) out.push_back(row.program);
        return out;
    }();
    return programs;
}

// Settings come in the order of the row's lists. The result is empty for an unknown section and
// also for a program whose row has no keys, such as QBOLPD.
std::vector<DemoSetting> DemoSettingsOf(const DemoLayout& layout, const std::string& section) {
    std::vector<DemoSetting> out;
    for (const Row& row : kRows) {
        if (section != row.program.section) continue;
        for (Keys keys : row.keys)
            for (const Key& k : keys) out.push_back(SettingOf(layout, k));
    }
    return out;
}

// Stops at the first failure, leaving the files of earlier programs written. The error text is
// optional.
bool WriteDemoSettings(const DemoLayout& layout, std::string* error) {
    for (const DemoProgram& p : DemoPrograms()) {
        const std::vector<DemoSetting> settings = DemoSettingsOf(layout, p.section);
        if (settings.empty()) continue;
        // The text starts empty instead of from an existing file, so a file already there is
        // replaced as a whole. Each EditText call below takes the text so far and returns it with
        // one more key.
        std::string text;
        for (const DemoSetting& s : settings) {
            const std::string value = s.secret ? qb::core::EncodeSecret(s.value) : s.value;
            // An empty result for a secret is taken as a failed encoding. Returning here, before
            // the file is written, avoids settings with a missing password.
            if (s.secret && value.empty()) {
                if (error) *error = std::string("cannot seal the passwords of ") + p.section + " (no usable user key)";
                return false;
            }
            text = qb::profile::EditText(text, p.section, s.key.c_str(), value.c_str());
        }
        const std::string folder = qb::fs::Join(layout.commonAppData, std::string("torvane/") + p.section);
        if (!qb::fs::CreateDirectories(folder) || !qb::fs::WriteFileAtomic(qb::fs::Join(folder, "torvane.ini"), text)) {
            if (error) *error = "cannot write the settings in " + folder;
            return false;
        }
    }
    return true;
}

}  // namespace qb::demo
