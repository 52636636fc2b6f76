// The one place where the system reads its environment. Every override that
// tests, the demo and users can set begins with QB_.
//
//   QB_COMMON_APPDATA  common application data folder (data folders live below it)
//   QB_LOCAL_APPDATA   the user's local application data folder (the default
//                      Lotus Notes address book lies below it)
//   QB_DOCUMENTS       the user's documents folder
//   QB_REGISTRY_FILE   the registry store (an INI-style file)
//   QB_CODEPAGE        the ANSI code page of records and files (default 1252)
//   QB_GRAB_DIR        when set, forms shown by tests are saved there as PNG
//   QB_OUTLOOK_STORE   the stand-in Outlook store (SQLite file)
//   QB_USER_KEY_FILE   the key file of the per-user protection of secrets
//   QB_MAPI_AGENT_*    test hooks of the stand-in MAPI agents (DELAY_MS, ERRORS,
//                      NO_DATA, SHORT_DATA; see standins/)
#pragma once

#include <string>

namespace qb::env {

// The value of an environment variable; empty when unset.
std::string Get(const char* name);
// True when the variable is set and not empty.
bool Has(const char* name);

// The user's home folder ($HOME, else the password database).
std::string HomeFolder();

}  // namespace qb::env
