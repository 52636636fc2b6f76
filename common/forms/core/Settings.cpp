#include "common/forms/core/Settings.h"

#include <cstring>

#include "common/misc/CxIniUtil.h"
#include "platform/win/strutil.h"

namespace qb::core {
namespace {

unsigned char* At(void* record, const SettingDef& d) { return static_cast<unsigned char*>(record) + d.offset; }
const unsigned char* At(const void* record, const SettingDef& d) {
    return static_cast<const unsigned char*>(record) + d.offset;
}

}  // namespace

void LoadSettings(CxIniUtil& ini, const char* section, void* record, std::span<const SettingDef> table) {
    for (const SettingDef& d : table) {
        unsigned char* p = At(record, d);
        switch (d.type) {
            case SettingType::Bool:
                *p = ini.GetInt(section, d.key, d.defaultInt) != 0 ? 1 : 0;
                break;
            case SettingType::Int: {
                int32_t v = ini.GetInt(section, d.key, d.defaultInt);
                std::memcpy(p, &v, sizeof v);
                break;
            }
            case SettingType::Text:
                if (d.capacity > 0) {
                    p[0] = '\0';
                    ini.GetString(section, d.key, reinterpret_cast<char*>(p), static_cast<int>(d.capacity),
                                  d.defaultText ? d.defaultText : "");
                }
                break;
        }
    }
}

void SaveSettings(CxIniUtil& ini, const char* section, const void* record, std::span<const SettingDef> table) {
    for (const SettingDef& d : table) {
        const unsigned char* p = At(record, d);
        switch (d.type) {
            case SettingType::Bool:
                ini.WriteBool(section, d.key, *p != 0);
                break;
            case SettingType::Int: {
                int32_t v;
                std::memcpy(&v, p, sizeof v);
                ini.WriteInt(section, d.key, v);
                break;
            }
            case SettingType::Text: {
                // The member may be full to its last byte: never read past it.
                char text[4096];
                size_t n = strnlen(reinterpret_cast<const char*>(p), d.capacity);
                if (n >= sizeof text) n = sizeof text - 1;
                std::memcpy(text, p, n);
                text[n] = '\0';
                ini.WriteString(section, d.key, text);
                break;
            }
        }
    }
}

void DefaultSettings(void* record, std::span<const SettingDef> table) {
    for (const SettingDef& d : table) {
        unsigned char* p = At(record, d);
        switch (d.type) {
            case SettingType::Bool:
                *p = d.defaultInt != 0 ? 1 : 0;
                break;
            case SettingType::Int:
                std::memcpy(p, &d.defaultInt, sizeof d.defaultInt);
                break;
            case SettingType::Text:
                qb::CopyText(reinterpret_cast<char*>(p), d.capacity, d.defaultText);
                break;
        }
    }
}

}  // namespace qb::core
