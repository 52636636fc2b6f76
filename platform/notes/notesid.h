// ID files of the stand-in Notes runtime: a user name and a password hash
// (libsodium's Argon2id string), in a small text file that only its owner may
// read:
//   LNID 1
//   User=<user name, at most 255 bytes>
//   Hash=<the hash string>
#pragma once

#include <string>

#include "platform/notes/notesapi.h"

namespace qb::notes {

struct IdFile {
    std::string user;
    std::string hash;
};

constexpr size_t kMaxUserName = 255;

// Writes a new ID file (owner-only, replacing one that is there). False with
// the reason for an empty or too long user name, one with a line break, or a
// file that cannot be written.
bool WriteIdFile(const std::string& path, const std::string& user, const std::string& password, std::string* error);

// LNSTATUS_OK, LNERR_ID_MISSING or LNERR_ID_DAMAGED.
STATUS ReadIdFile(const std::string& path, IdFile* out);

// True when the password opens the ID.
bool VerifyIdPassword(const IdFile& id, const std::string& password);

}  // namespace qb::notes
