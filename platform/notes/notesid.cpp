#include "platform/notes/notesid.h"

#include <sodium.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/win/files.h"

namespace qb::notes {
namespace {

constexpr const char* kMagic = "LNID 1";

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

bool WriteIdFile(const std::string& path, const std::string& user, const std::string& password, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (user.empty()) return fail("The user name is empty.");
    if (user.size() > kMaxUserName) return fail("The user name is longer than 255 characters.");
    if (user.find_first_of("\r\n") != std::string::npos || user.find('\0') != std::string::npos)
        return fail("The user name holds a line break.");
    if (!SodiumReady()) return fail("The password library could not be started.");
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return fail("The password could not be hashed.");
    std::string text = std::string(kMagic) + "\nUser=" + user + "\nHash=" + hash + "\n";
    sodium_memzero(hash, sizeof hash);
    // The file is owner-only from its first byte: a new owner-only
    // temporary file is written through the descriptor it was created with
    // and renamed over the old one.
    std::string temp;
    int fd = qb::fs::CreateTempFile(path, &temp);
    if (fd < 0) return fail("The ID file could not be created.");
    FILE* f = ::fdopen(fd, "wb");
    if (!f) ::close(fd);
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        qb::fs::RemoveFile(temp);
        return fail("The ID file could not be written.");
    }
    return true;
}

STATUS ReadIdFile(const std::string& path, IdFile* out) {
    std::string text;
    if (path.empty() || !qb::fs::FileExists(path)) return LNERR_ID_MISSING;
    if (!qb::fs::ReadWholeFile(path, &text) || text.size() > 4096) return LNERR_ID_DAMAGED;
    IdFile id;
    size_t pos = 0;
    int line = 0;
    bool user = false, hash = false;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) return LNERR_ID_DAMAGED;  // every line ends
        std::string l = text.substr(pos, nl - pos);
        pos = nl + 1;
        if (line++ == 0) {
            if (l != kMagic) return LNERR_ID_DAMAGED;
        } else if (l.rfind("User=", 0) == 0 && !user) {
            id.user = l.substr(5);
            user = true;
        } else if (l.rfind("Hash=", 0) == 0 && !hash) {
            id.hash = l.substr(5);
            hash = true;
        } else {
            return LNERR_ID_DAMAGED;
        }
    }
    if (!user || !hash || id.user.empty() || id.user.size() > kMaxUserName || id.hash.empty() ||
        id.hash.size() >= crypto_pwhash_STRBYTES || id.hash.rfind("$argon2", 0) != 0 ||
        id.user.find('\0') != std::string::npos)
        return LNERR_ID_DAMAGED;
    if (out) *out = id;
    return LNSTATUS_OK;
}

bool VerifyIdPassword(const IdFile& id, const std::string& password) {
    if (!SodiumReady() || id.hash.empty() || id.hash.size() >= crypto_pwhash_STRBYTES) return false;
    char hash[crypto_pwhash_STRBYTES] = {};
    std::memcpy(hash, id.hash.data(), id.hash.size());
    return crypto_pwhash_str_verify(hash, password.data(), password.size()) == 0;
}

}  // namespace qb::notes
