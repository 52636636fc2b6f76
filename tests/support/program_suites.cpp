// What the per-program suites share: a program run on fakes, and a program's
// real window on the demo data.
#include <string>
#include <vector>

#include "common/forms/TfmMain.h"
#include "common/forms/core/Settings.h"
#include "common/misc/CxIniUtil.h"
#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmComm.h"
#include "platform/win/files.h"
#include "tests/support/BuiltDemo.h"
#include "tests/support/ProgramSuites.h"

namespace qb::test {

namespace {

// The search goes on after the inserted text, so a replacement that holds the searched text is not
// expanded again: "a" to "aa" in "aba" gives "aabaa" and stops. `what` must not be empty, since an
// empty text is found at every position and the loop would not end.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

std::string Shown(const qb::demo::DemoCounts& c) {
    return "{same " + std::to_string(c.same) + ", conflict " + std::to_string(c.conflict) + ", new left " +
           std::to_string(c.newFirst) + ", new right " + std::to_string(c.newSecond) + "}";
}

}  // namespace

// The result says whether the main window was reached, because `ran` is set only inside the
// callback; a program that ends earlier gives false and `body` is not called. `adjust` comes after
// the fakes' spec, so it has the last word.
bool ProgramRun::RunProgram(const std::function<void(TfmMain&)>& body) {
    bool ran = false;
    qb::core::PairSpec spec = fakes.Spec(m_row.spec());
    if (adjust) adjust(spec);
    m_row.run(spec, [&](TfmMain& main) {
        ran = true;
        if (body) body(main);
    });
    return ran;
}

// The data folder's path ends in a slash, so a file name can follow the placeholder directly; the
// local folder's path does not.
std::string ProgramRun::Expand(std::string text) {
    ReplaceAll(text, kDataFolder, dir.File("torvane/" + m_row.profile().section + "/"));
    ReplaceAll(text, kLocalFolder, dir.File("local"));
    if (text.find(kSealedForAnotherUser) != std::string::npos) {
        std::string sealed;
        {
            // The other key file holds for this block alone, so only this one secret is sealed
            // with it.
            ScopedEnv other("QB_USER_KEY_FILE", dir.File("other/user.key"));
            sealed = qb::core::EncodeSecret("pw");
        }
        ReplaceAll(text, kSealedForAnotherUser, sealed);
    }
    return text;
}

// Reading also empties the list: each call gives the messages since the one before, and a second
// call straight after gives none.
std::vector<std::string> ProgramRun::Told() {
    std::vector<std::string> out;
    for (const qb::ui::MessageRequest& m : messages.messages) out.push_back(m.text);
    messages.messages.clear();
    return out;
}

RowDemo::RowDemo(const ProgramRow& row) : DemoWindow(row.demo.program, QB_AGENT_DIR), m_row(row) {}

// The window closes before the folders are put back, so that it no longer works on them. Without a
// layout, Prepare did not get as far as changing anything, and there is nothing to restore. The
// common data folder is always added to the row's list, as AddLines writes the settings there.
RowDemo::~RowDemo() {
    Close();
    SetPalmPathOverrideFile(nullptr);
    PmAddrInfo::ResetAddrGeneration();
    if (!layout) return;
    std::vector<std::string> written = m_row.demo.written(*layout);
    written.push_back(layout->commonAppData);
    for (const std::string& folder : written) SuiteDemo::Demo().Restore(folder);
}

void RowDemo::BuildDemo() { SuiteDemo::Build(QB_AGENT_DIR); }
void RowDemo::DropDemo() { SuiteDemo::Drop(); }

// The layout comes first, as the environment and AddSettings take their paths from it. False means
// that the test has already been marked as failed.
bool RowDemo::Prepare() {
    if (!SuiteDemo::Ok()) {
        ADD_FAILURE() << "the demo was not built";
        return false;
    }
    layout = std::make_unique<qb::demo::DemoLayout>(SuiteDemo::Demo().Folder());
    SetEnv("QB_REGISTRY_FILE", layout->registryFile);
    SetEnv("QB_OUTLOOK_STORE", layout->outlookStore);
    SetEnv("QB_GOOGLE_STORE", layout->googleStore);
    SetEnv("QB_DOCUMENTS", layout->documents);
    SetEnv("QB_COMMON_APPDATA", layout->commonAppData);
    // The key that opens the passwords of the demo's settings.
    SetEnv("QB_USER_KEY_FILE", SuiteDemo::Demo().KeyFile());
    // The Palm Desktop folder comes from the registry store alone.
    SetPalmPathOverrideFile("");
    PmAddrInfo::ResetAddrGeneration();
    records = std::make_unique<qb::demo::DemoRecords>(qb::demo::MakeDemoRecords(BuiltDemo::Today()));
    AddSettings("");
    return true;
}

// The lines are written in order, so a key that `more` repeats is written last.
void RowDemo::AddSettings(const std::string& more) {
    AddLines("ShowWizard=0\r\n" + (m_row.demo.settings ? m_row.demo.settings() : "") + more);
}

// Takes "Key=Value" lines parted by CR LF. For "ShowWizard=0\r\n" the line ends at 12, the next
// starts at 14, which is the text's length, and the loop stops. Needs the layout that Prepare
// makes.
void RowDemo::AddLines(const std::string& lines) {
    const std::string section = m_row.profile().section;
    const std::string folder = qb::fs::Join(layout->commonAppData, "torvane/" + section);
    qb::fs::CreateDirectories(folder);
    CxIniUtil ini(nullptr, (folder + "/").c_str(), "torvane.ini");
    for (size_t at = 0; at < lines.size();) {
        size_t end = lines.find("\r\n", at);
        // A last line without CR LF counts too; `at` then passes the end and the loop stops.
        if (end == std::string::npos) end = lines.size();
        const std::string line = lines.substr(at, end - at);
        at = end + 2;
        // The first equals sign parts key and value, so the value may hold more of them. Lines
        // without one, blank ones included, are skipped.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        ini.WriteString(section.c_str(), line.substr(0, eq).c_str(), line.substr(eq + 1).c_str());
    }
}

const qb::demo::DemoProgram& RowDemo::Demoed() const {
    const std::string section = m_row.profile().section;
    for (const qb::demo::DemoProgram& p : qb::demo::DemoPrograms())
        if (section == p.section) return p;
    // A reference has to be returned, so the first program stands in once the failure is noted.
    ADD_FAILURE() << "the demo has no program of section " << section;
    return qb::demo::DemoPrograms().front();
}

// The row's own counts win over those of the demo's pair. The cast needs DataType and DemoType to
// number their types alike.
qb::demo::DemoCounts RowDemo::AtStart(qb::core::DataType t) const {
    if (m_row.demo.counts) return m_row.demo.counts(t, *records);
    const qb::demo::DemoProgram& p = Demoed();
    return qb::demo::PairCounts(p.first, p.second, static_cast<qb::demo::DemoType>(t));
}

// The contents come in the order in which the row lists the files, so the results of two calls can
// be compared to see whether a store changed. An unreadable file fails the test but keeps its
// place in the list.
std::vector<std::string> RowDemo::Stores() const {
    std::vector<std::string> bytes;
    for (const std::string& file : m_row.demo.stores(*layout)) {
        std::string b;
        EXPECT_TRUE(qb::fs::ReadWholeFile(file, &b)) << file;
        bytes.push_back(std::move(b));
    }
    return bytes;
}

// Needs an open window. Types switched off in its spec are passed over and `want` is not asked for
// them; a wrong count does not stop the check of the types after it.
void RowDemo::ExpectCounts(const std::function<qb::demo::DemoCounts(qb::core::DataType)>& want,
                           const std::string& when) {
    for (int i = 0; i < qb::core::kDataTypes; ++i) {
        const auto t = static_cast<qb::core::DataType>(i);
        if (!main->Spec().Enabled(t)) continue;
        const qb::demo::DemoCounts got = Counts(t), w = want(t);
        EXPECT_TRUE(got == w)
            << when << ", " << main->Spec().type[t].caption << ": " << Shown(got) << ", expected " << Shown(w);
    }
}

}  // namespace qb::test
