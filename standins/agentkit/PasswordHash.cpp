/*
 * Wraps libsodium's password hashing and random bytes. Each function first passes through
 * SodiumReady, as the library must be initialised before use.
 */
#include "standins/agentkit/PasswordHash.h"

#include <sodium.h>

#include <mutex>
#include <vector>

namespace qb::standin {
namespace {

bool SodiumReady() {
    static std::once_flag once;
    static bool ready = false;
    // sodium_init returns 1 when the library was already initialised, so only a negative result is
    // a failure.
    std::call_once(once, [] { ready = sodium_init() >= 0; });
    return ready;
}

}  // namespace

bool HashPassword(const std::string& password, std::string* hash, std::string* error) {
    if (!SodiumReady()) {
        if (error) *error = "The password library cannot be started.";
        return false;
    }
    char text[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(text, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        if (error) *error = "The password cannot be hashed.";
        return false;
    }
    // The text holds the salt and the limits too, so VerifyPassword needs nothing else.
    if (hash) *hash = text;
    return true;
}

bool VerifyPassword(const std::string& hash, const std::string& password) {
    return SodiumReady() && !hash.empty() &&
           crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string RandomHex(size_t bytes) {
    if (!SodiumReady()) return {};
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    // sodium_bin2hex writes two digits per byte and a closing zero, which pop_back removes.
    std::string text(bytes * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), raw.data(), raw.size());
    text.pop_back();
    return text;
}

}  // namespace qb::standin
