// The passwords of the stand-in stores' accounts, kept only as libsodium
// password hashes (Argon2id, the library's interactive limits).
#pragma once

#include <string>

namespace qb::standin {

// The hash string of a password; false, with the reason in error, when the
// library cannot be started or the password cannot be hashed.
bool HashPassword(const std::string& password, std::string* hash, std::string* error);
// Whether the password is the one the hash string was made from.
bool VerifyPassword(const std::string& hash, const std::string& password);
// n random bytes as lower-case hexadecimal text (empty when the library
// cannot be started).
std::string RandomHex(size_t bytes);

}  // namespace qb::standin
