// The INI engine parses files that agents and users write by hand.
#include <cstdint>
#include <string>

#include "platform/win/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string value;
    qb::profile::ReadText(text, "Status", "Running", &value);
    for (const std::string& s : qb::profile::SectionsText(text)) qb::profile::KeysText(text, s);
    std::string edited = qb::profile::EditText(text, "Status", "Stop", "1");
    qb::profile::ReadText(edited, "Status", "Stop", &value);
    if (value != "1") __builtin_trap();  // a write must always read back
    qb::profile::EditText(text, "Status", nullptr, nullptr);
    return 0;
}
