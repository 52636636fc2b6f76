// The rules of the set-up dialogs (options, start-up wizard, debug options,
// error dump) that need no window: which item a stored value selects, what a
// control's state stores, where the debug log lies, the support mail link.
// The dialogs of common/forms call these; tests check them without widgets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace qb::core {

// A fixed text member of a settings record: its array and the array's size
// (the NUL included). TextSlot(AppSettings.AddrFileName) takes both at once.
struct TextSlot {
    char* data = nullptr;
    size_t size = 0;

    TextSlot() = default;
    TextSlot(char* d, size_t n) : data(d), size(n) {}
    template <size_t N>
    TextSlot(char (&array)[N]) : data(array), size(N) {}  // NOLINT: implicit on purpose

    explicit operator bool() const { return data != nullptr && size > 0; }
    // The text it holds (up to its NUL or its size); empty for no slot.
    std::string Text() const { return *this ? std::string(data, strnlen(data, size)) : std::string(); }
};

// --- Debug log ---------------------------------------------------------------

// The levels the debug options offer, in list order. Level 2 is never offered.
struct DebugLevelItem {
    const char* text;
    int32_t value;
};
inline constexpr DebugLevelItem kDebugLevels[3] = {
    {"Critical - Only log critical error information.", 0},
    {"High - Log high level debug information.", 1},
    {"Low - Log very detail debug information.", 3},
};

// The item a stored level selects: 0 the first, 1 the second, any other the
// third.
int DebugLevelIndex(int32_t logLevel);
// The level an item stores: the first 0, the second 1, anything else 3.
int32_t DebugLevelOfIndex(int index);

// The debug log's folder (the program's data folder, ending with its
// separator) and "appdebug.log" in it. False, both left empty, when the data
// folder cannot be had.
bool GetLogLocation(std::string* folder, std::string* file);

// A "mailto:" link to the address with the subject; both are percent-encoded
// so that neither can add headers or recipients.
std::string MailLink(const std::string& address, const std::string& subject);

// --- Conflict rule -------------------------------------------------------------

// The conflict action whose radio shows a stored value: 0, 1 and 2 as they
// are, anything else 3 ("Do Nothing").
int32_t ShownConflictAction(int32_t stored);
// Stores the chosen radio's action; "always apply" is set for every choice
// but 0 ("Remind me"). A choice outside 0-3 counts as 0.
void StoreConflictAction(int32_t chosen, int32_t* confAction, uint8_t* actionAlways);

// --- Palm Desktop file names ---------------------------------------------------

// Stores one data type's "open by file name" choice: the switch always; the
// name only while the switch is on and the text differs from the stored name
// (exact comparison), cut to the slot. Returns whether the data type's source
// changed (the switch went on or off, or the name of a used file changed),
// so the caller reloads that data type.
bool StoreFileChoice(bool useFile, const std::string& text, uint8_t* useSetting, TextSlot name);

// --- Account login --------------------------------------------------------------

// Stores an edited login (an account's e-mail and password): when either text
// differs from the stored one, both texts replace the stored ones, each cut
// to its slot. Returns whether the login changed, so the caller loads the
// account's data again.
bool StoreLogin(const std::string& email, const std::string& password, TextSlot emailSlot, TextSlot passwordSlot);
// The same for a login of any number of fields (an ACT! database, user and
// password): texts[i] goes to targets[i].
bool StoreLogin(std::span<const std::string> texts, std::span<const TextSlot> targets);

// --- Palm Desktop user ---------------------------------------------------------

// The list position to select among the users' ids: the wanted id is the
// stored one, or the first user's when 0 is stored; the last user carrying it,
// else the first. -1 for an empty list.
int PickUserIndex(std::span<const uint32_t> ids, int32_t storedId);

}  // namespace qb::core
