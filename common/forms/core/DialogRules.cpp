/*
 * Translates between stored settings and the state of dialog controls, and builds the log location
 * and the support mail link. The functions share no state: the Store functions write through the
 * pointers or slots they are given, and several return whether the caller has data to load again.
 */
#include "common/forms/core/DialogRules.h"

#include <algorithm>

#include <cstring>

#include "common/misc/AppData.h"
#include "platform/win/strutil.h"

namespace qb::core {

int DebugLevelIndex(int32_t logLevel) {
    if (logLevel == 0) return 0;
    if (logLevel == 1) return 1;
    // A stored level 2 shows as the third item, and reading that item back through
    // DebugLevelOfIndex gives 3.
    return 2;
}

int32_t DebugLevelOfIndex(int index) {
    if (index == 0) return 0;
    if (index == 1) return 1;
    return 3;
}

// Either output may be null when the caller wants just the other one.
bool GetLogLocation(std::string* folder, std::string* file) {
    if (folder) folder->clear();
    if (file) file->clear();
    char dir[MAX_PATH] = "";
    if (!GetAppDataDir(dir, sizeof dir)) return false;
    if (folder) *folder = dir;
    if (file) *file = std::string(dir) + "appdebug.log";
    return true;
}

namespace {

// Percent-encodes every byte but the unreserved characters and those in keep.
std::string Encode(const std::string& text, const char* keep) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        // The test for 0 is needed because strchr also finds the terminating NUL of keep. A space
        // (0x20) becomes "%20".
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~' || (c != 0 && std::strchr(keep, c) != nullptr);
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

std::string MailLink(const std::string& address, const std::string& subject) {
    // "@" and "+" stay readable in the address; in the subject even "&" and "?" are encoded, so
    // they cannot start another header.
    return "mailto:" + Encode(address, "@+") + "?subject=" + Encode(subject, "");
}

int32_t ShownConflictAction(int32_t stored) { return stored >= 0 && stored <= 2 ? stored : 3; }

void StoreConflictAction(int32_t chosen, int32_t* confAction, uint8_t* actionAlways) {
    if (chosen < 0 || chosen > 3) chosen = 0;
    if (confAction) *confAction = chosen;
    if (actionAlways) *actionAlways = chosen != 0 ? 1 : 0;
}

bool StoreFileChoice(bool useFile, const std::string& text, uint8_t* useSetting, TextSlot name) {
    // Switching the file on or off changes where the data type is read from
    // and saved to, whatever the name.
    const bool switched = useSetting && (*useSetting != 0) != useFile;
    if (useSetting) *useSetting = useFile ? 1 : 0;
    // Switching the file off keeps the stored name for later use.
    if (!useFile || !name) return switched;
    if (text == std::string(name.data, strnlen(name.data, name.size))) return switched;
    qb::CopyText(name.data, name.size, text.c_str());
    return true;
}

bool StoreLogin(const std::string& email, const std::string& password, TextSlot emailSlot, TextSlot passwordSlot) {
    const std::string texts[2] = {email, password};
    const TextSlot targets[2] = {emailSlot, passwordSlot};
    return StoreLogin(texts, targets);
}

bool StoreLogin(std::span<const std::string> texts, std::span<const TextSlot> targets) {
    const size_t n = std::min(texts.size(), targets.size());
    bool same = true;
    // A missing slot reads as empty text, so a non-empty text meant for it counts as a change.
    for (size_t i = 0; i < n; ++i) same = same && texts[i] == targets[i].Text();
    if (same) return false;
    for (size_t i = 0; i < n; ++i)
        if (targets[i]) qb::CopyText(targets[i].data, targets[i].size, texts[i].c_str());
    return true;
}

int PickUserIndex(std::span<const uint32_t> ids, int32_t storedId) {
    if (ids.empty()) return -1;
    uint32_t wanted = storedId == 0 ? ids[0] : static_cast<uint32_t>(storedId);
    int found = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
        // There is no break, so the last match wins: ids 5, 7, 5 with 0 stored look for 5 and give
        // position 2.
        if (ids[i] == wanted) found = static_cast<int>(i);
    }
    return found;
}

}  // namespace qb::core
