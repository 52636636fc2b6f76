// Per-user protection of small secrets (the account passwords some programs
// keep in their settings), standing in for the platform's per-user data
// protection: a secret is sealed with a key that belongs to the current user
// and is kept outside the shared data folder, so another user, or a copy of
// the settings without the key, gets nothing back.
//
// The key is 32 random bytes in the user's key file: $QB_USER_KEY_FILE when
// set, else "torvane/user.key" in the user's configuration folder
// ($XDG_CONFIG_HOME, default ~/.config). The file is created on first use,
// readable and writable by its owner only (0600), in a folder only the owner
// may enter (0700).
//
// Sealed form (bytes): the mark "QBUP", one version byte (1), a 24-byte
// random nonce, then the secretbox of the secret (16-byte tag + the secret).
// The settings write it as Base64 text. Nothing here logs a secret.
#pragma once

#include <string>

namespace qb::protect {

// The key file in use.
std::string UserKeyFile();

// Seals a secret for the current user (making the key file when there is
// none). False, sealed untouched, when no usable key can be had.
bool ProtectForUser(const std::string& plain, std::string* sealed);

// Opens a sealed secret. False, plain untouched, when the bytes are not in
// the sealed form, name a version this build does not know, are damaged, or
// were sealed with another key. Never makes a key file.
bool UnprotectForUser(const std::string& sealed, std::string* plain);

// Whether the bytes begin with the mark of the sealed form (any version).
bool HasProtectedMark(const std::string& bytes);

}  // namespace qb::protect
