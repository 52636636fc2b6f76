// The INI engine parses files that agents and users write by hand. A write
// always reads back; a value with line breaks in it adds no section or key;
// a byte-order mark in front of the text changes nothing that is read.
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

    // The input as a value: one line, whatever it holds.
    if (text.find('\0') == std::string::npos) {
        const std::string base = "[A]\r\nk=v\r\n";
        std::string withValue = qb::profile::EditText(base, "A", "Input", text.c_str());
        if (qb::profile::SectionsText(withValue).size() != 1 || qb::profile::KeysText(withValue, "A").size() != 2)
            __builtin_trap();
    }
    const std::string marked = "\xEF\xBB\xBF" + text;
    if (qb::profile::SectionsText(marked) != qb::profile::SectionsText(text) &&
        text.compare(0, 3, "\xEF\xBB\xBF") != 0)
        __builtin_trap();
    return 0;
}
