// What the side adapters read of a program's settings: a small binding of
// pointers into its settings record (null members are not used), so that the
// adapters never reach into a program.
#pragma once

#include <cstdint>

#include "common/forms/core/DialogRules.h"

namespace qb::core {

struct SideSettings {
    // Palm Desktop, per data type (contacts, calendar, tasks, notes): the
    // user whose store is read, or a store named by file (UseAddrFile,
    // AddrFileName, PDAddrUserID ...).
    const uint8_t* useFile[4] = {};
    TextSlot fileName[4];
    const int32_t* userID[4] = {};
    const uint8_t* swapNames = nullptr;  // AddrSwapName: first and last name swapped when read
    // Outlook and the agents.
    const uint8_t* subFolder = nullptr;    // SubFolder: include sub-folders
    const uint8_t* enableDebug = nullptr;  // EnableDebug, LogLevel: handed to the agents
    const int32_t* logLevel = nullptr;
};

}  // namespace qb::core
