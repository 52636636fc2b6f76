/*
 * Reads environment variables, treating unset and empty alike, and finds the home folder from
 * HOME, then the password database, then a fixed /tmp.
 */
#include "platform/win/env.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace qb::env {

std::string Get(const char* name) {
    if (!name) return {};
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

bool Has(const char* name) { return !Get(name).empty(); }

std::string HomeFolder() {
    std::string home = Get("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid())) {
        if (pw->pw_dir) return pw->pw_dir;
    }
    return "/tmp";
}

}  // namespace qb::env
