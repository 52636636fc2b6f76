// One sync program as the shared per-program suites check it: what every
// program must do is tested once, over one row per program. Each program's
// test binary links its own settings record and program library, fills its
// row (OlpdRow(), GgpdRow(), ...) and instantiates the suites over it
// (ProgramSuites.h). A row is mostly what a user sees and what the settings
// file holds, written out literally; the few lambdas are where a program's
// own controls are filled in (its login) or its own result is looked at.
//
// Fields left empty are not checked; a suite whose part of the row is empty
// skips (a program without a password, without a field-mapping dialog, or
// without a demo yet).
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/forms/TfmAddrFieldMap.h"
#include "common/forms/core/PairSpec.h"
#include "common/forms/core/Settings.h"
#include "demo/DemoBuilder.h"
#include "demo/DemoRecords.h"
#include "demo/DemoSettings.h"
#include "tests/support/DemoWindow.h"
#include "tests/support/MainMenus.h"
#include "tests/support/ProgramFakes.h"

class TfmMain;
class TfmWizard;
namespace qb::ui {
class Form;
}

namespace qb::test {

// In a row's settings text: a secret sealed with another user's key (it does
// not open for this user). In a row's load texts: the program's data folder
// (with its trailing '/'). In either: the user's local application data
// folder (QB_LOCAL_APPDATA, without a trailing '/').
inline constexpr const char kSealedForAnotherUser[] = "{sealed for another user}";
inline constexpr const char kDataFolder[] = "{data}";
inline constexpr const char kLocalFolder[] = "{local}";
// In a row's demo texts: the demo's folder (DemoLayout::root).
inline constexpr const char kDemoFolder[] = "{demo}";

// The settings record: its table, the record itself and the program's
// LoadSettings and SaveSettings. Everything the settings suite checks beyond
// the golden file comes from the table.
struct SettingsRow {
    std::function<std::span<const qb::core::SettingDef>()> table;
    void* record = nullptr;
    size_t size = 0;
    std::function<void()> load;
    std::function<void()> save;
    // Below the source folder: every key as a first start writes it.
    std::string golden;
};

struct WizardCase {
    std::string settings;  // the program's section (kSealedForAnotherUser may stand in a value)
    bool shown;            // whether the start-up wizard shows
};

struct StartRow {
    // Lines of a complete login (empty: the program needs none); the suites
    // start every program but the first-start cases with them and
    // "ShowWizard=0".
    std::string login;
    // Whether the program asks about the .NET Framework 2.0 before its wizard.
    bool dotNet = false;
    // What the window says when it is made on a machine without Palm Desktop
    // (the beginnings of the texts), before that question.
    std::vector<std::string> machineSays;
    // A first start: the loads in order, as ProgramFakes logs them
    // (kDataFolder for the data folder), and the beginnings of the texts of
    // every message it shows.
    std::vector<std::string> firstLoads;
    std::vector<std::string> firstTold;
    // What the wizard of a first start writes into the empty settings it
    // fills (the Notes files it proposes), in place of the golden file's
    // lines of those keys ("LNAddrName={local}/Lotus/Notes/Data/names.nsf").
    std::vector<std::string> wizardDefaults;
    // When the wizard shows.
    std::vector<WizardCase> wizard;
    // The user fills the wizard of a first start (the suite switches the
    // calendar and the wizard off): settings before it, the program's own
    // part (its login: fills it and looks at its texts), the lines the
    // settings file holds afterwards and the password typed in (never in the
    // file, but stored).
    std::string wizardBefore;
    std::function<void(TfmWizard&)> fillWizard;
    // A wizard of several pages: the user's part on each later page (step
    // 1, 2 ...), before "Next >" or "Finish"; fillWizard is the first page's.
    std::function<void(TfmWizard&, int step)> fillWizardPage;
    std::vector<std::string> wizardStored;
    // The loads after it, in order (kDataFolder as above); empty: not checked.
    std::vector<std::string> wizardLoads;
    std::string typedSecret;
    std::string secretKey;
};

struct RadioRow {
    qb::core::DataType type;
    // The radios in the order they stand: name and caption.
    std::vector<std::pair<std::string, std::string>> radios;
    std::string ticked;  // by the default mode
};

struct StartPageCase {
    std::string settings;
    std::string page;       // the page the window opens on
    int storedAtExit = -1;  // PageIndex written at exit; -1: none
};

struct WindowRow {
    std::string caption;
    // Every page in order: its name and whether its tab shows.
    std::vector<std::pair<std::string, bool>> pages;
    std::string startPage;  // of a first start
    std::vector<std::string> controls;  // there
    std::vector<std::string> absent;    // not there
    std::vector<RadioRow> radios;
    std::string dateModeCaption;
    // The dashboard's mode combo; empty: no dashboard.
    std::vector<std::string> globalModes;
    MenuCaptions menus;
    std::vector<StartPageCase> startPages;
    // PageIndex written after View > Sync History; -1: none is kept.
    int historyIndex = -1;
};

// What a pass of a data type says; null: not checked.
struct PassTextRow {
    qb::core::DataType type;
    const char* startLog;
    const char* history[3];  // by mode
    const char* nothingSelected[2];
    const char* nothingFound;
    const char* done;  // "": none
    bool doneWhenSilent;
    const char* endLog;
};

// What a side says of its loads, saves and submits of a data type; null: not
// checked.
struct SideTextRow {
    qb::core::Side side;
    qb::core::DataType type;
    const char* what;
    const char* initLog;
    const char* loadMessage;
    const char* loadFailText;
    const char* loadOkLog;
    const char* submitWait;
    const char* submitError;
    const char* submitOkLog;
    const char* saveFailMessage;
    const char* notLoaded;
};

struct TextsRow {
    std::vector<PassTextRow> passes;
    std::vector<SideTextRow> sides;
    // Sync All: the passes in order, and the line each adds.
    std::vector<std::pair<qb::core::DataType, std::string>> syncAll;
};

struct FieldMapPageRow {
    std::string name, caption, intro, heading, comboName, labelWord, labelButton, labelButtonCaption;
    int32_t* ids = nullptr;  // the settings it edits
    int offered = 0;         // each combo's items: "[Not Set]" and the other side's fields
    // Where the page's label button edits other labels than the row's (a
    // program with a label button on each page): the label dialog's title,
    // first line and the labels.
    std::string labelTitle, labelLine1;
    char (*labels)[32] = nullptr;
};

struct FieldMapRow {
    // The dialog's configuration with and without the contacts connectors;
    // null: the program has no field-mapping dialog.
    std::function<TfmAddrFieldMapConfig(bool contacts)> config;
    std::string heading, line1;
    std::vector<FieldMapPageRow> pages;
    int firstPage = 0;
    // The side whose labels a label button edits (unless its page names
    // its own).
    std::string labelTitle, labelLine1;
    char (*labels)[32] = nullptr;
    // The stored mapping goes to the connectors whatever the answer (else
    // only on OK).
    bool appliedOnCancel = false;
};

struct OptionCase {
    std::string what;
    std::string settings;  // more lines before the start
    std::function<void(qb::ui::Form&)> edit;
    // The sides loaded again after OK (type, side), in any order.
    std::vector<std::pair<qb::core::DataType, qb::core::Side>> reloaded;
};

struct ConflictRadio {
    std::string radio;
    int32_t action;
    uint8_t always;
};

struct OptionsRow {
    std::vector<OptionCase> cases;
    // The program's own look at its dialog.
    std::function<void(qb::ui::Form&)> inspect;
    std::vector<ConflictRadio> conflict;
};

struct DemoRow {
    // The program as a demo window runs it; no profile: no demo.
    DemoWindow::Program program;
    // What the program's main() sets up around the row's run and undoes
    // after it (the stand-in "Outlook.Application"): the first start on the
    // demo runs the program as main() does.
    std::function<void()> mainBefore = [] {};
    std::function<void()> mainAfter = [] {};
    // Lines added to the program's section for every demo start (a login the
    // demo data does not hold yet, a mode of the program).
    std::function<std::string()> settings;
    // What the window counts of a data type at the demo's start (same,
    // conflict, new on its left side, new on its right side); empty: the
    // counts of the program's pair of managers (qb::demo::PairCounts of its
    // qb::demo::DemoPrograms() entry, found by its settings section).
    std::function<qb::demo::DemoCounts(qb::core::DataType, const qb::demo::DemoRecords&)> counts;
    // The demo's settings the start-up wizard has no place for (the
    // options dialog edits them): not looked for in the wizard.
    std::set<std::string> notInWizard;
    // The files that hold the two stores, and the folders a test may write
    // into (put back after it).
    std::function<std::vector<std::string>(const qb::demo::DemoLayout&)> stores;
    std::function<std::vector<std::string>(const qb::demo::DemoLayout&)> written;
    // The conflict dialog's radio that answers every conflict of the
    // two-way run.
    std::string winner;
    // After the two-way run, with the window closed: the program's look at
    // the stores.
    std::function<void(const qb::demo::DemoLayout&)> checkStores;
    // Lines that give a wrong password (empty: the program has none), what
    // the start says then ("caption: text", kDemoFolder for the demo's
    // folder), the side that cannot load (its data types that need no
    // password load all the same), and how the right one is entered in the
    // options dialog.
    std::string wrongPassword;
    std::vector<std::string> wrongPasswordTold;
    qb::core::Side passwordSide = qb::core::kSecond;
    std::function<void(qb::ui::Form&)> rightPassword;
};

struct ProgramRow {
    std::string name;  // "QBOLPD": names the suites' cases
    std::function<qb::core::AppProfile()> profile;
    std::function<qb::core::PairSpec()> spec;  // with the real connectors
    std::function<int(const qb::core::PairSpec&, const std::function<void(TfmMain&)>&)> run;
    // Which fakes name an agent's status file.
    ProgramFakes::StatusName statusName;

    SettingsRow settings;
    StartRow start;
    WindowRow window;
    TextsRow texts;
    FieldMapRow fieldMap;
    OptionsRow options;
    DemoRow demo;
};

inline void PrintTo(const ProgramRow& row, std::ostream* os) { *os << row.name; }

// The row's name as a case name.
inline std::string RowName(const ::testing::TestParamInfo<ProgramRow>& info) { return info.param.name; }

}  // namespace qb::test
