/*
 * Seals and opens small secrets with libsodium's secretbox under a key read from a per-user file.
 * Sealing makes that file when it is missing, while opening only reads it. The key travels in a
 * Key object that wipes itself, and both directions build their result in a local string that
 * reaches the caller only on success.
 */
#include "platform/win/userprotect.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/win/env.h"
#include "platform/win/files.h"

namespace qb::protect {
namespace {

constexpr char kMark[4] = {'Q', 'B', 'U', 'P'};
constexpr unsigned char kVersion = 1;
constexpr size_t kHeader = sizeof kMark + 1;

bool SodiumReady() {
    // sodium_init gives 0 the first time, 1 when already done and -1 on failure. The static runs
    // it once, even with several threads, and a failure is remembered for the life of the process.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The key, wiped when it goes.
struct Key {
    unsigned char bytes[crypto_secretbox_KEYBYTES];
    Key() { std::memset(bytes, 0, sizeof bytes); }
    ~Key() { sodium_memzero(bytes, sizeof bytes); }
    // Copying is barred so that the key bytes do not spread into further objects.
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
};

bool ReadKey(const std::string& path, Key* key) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // The spare byte reveals a file that is too long: with 33 bytes or more, got ends at 33 and
    // the test for 32 fails.
    unsigned char buffer[crypto_secretbox_KEYBYTES + 1];
    size_t got = 0;
    while (got < sizeof buffer) {
        const ssize_t n = read(fd, buffer + got, sizeof buffer - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    // Exactly one key: a short or longer file is not a key of ours.
    const bool ok = got == crypto_secretbox_KEYBYTES;
    if (ok) std::memcpy(key->bytes, buffer, sizeof key->bytes);
    // sodium_memzero is used because a compiler may drop a plain memset on a buffer that is not
    // read again.
    sodium_memzero(buffer, sizeof buffer);
    return ok;
}

bool WriteAll(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        // write may take only part of the data, so the loop moves on by what was accepted.
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Makes a new key file without ever replacing one that appeared meanwhile:
// the key goes into an owner-only temporary file, which is then linked in
// under the key file's name only when that name is still free.
bool CreateKey(const std::string& path, Key* key) {
    const std::string folder = qb::fs::FolderOf(path);
    // A folder that already exists keeps its permissions; only one made here is narrowed to its
    // owner.
    if (!folder.empty() && !qb::fs::DirectoryExists(folder)) {
        if (!qb::fs::CreateDirectories(folder)) return false;
        chmod(folder.c_str(), 0700);
    }
    Key fresh;
    randombytes_buf(fresh.bytes, sizeof fresh.bytes);
    const std::string temp = qb::fs::TempNameFor(path);
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // fchmod sets the exact mode whatever the umask is. fsync comes before the link below, so the
    // key's bytes are written out before the final name refers to them.
    bool ok = fchmod(fd, 0600) == 0 && WriteAll(fd, fresh.bytes, sizeof fresh.bytes) && fsync(fd) == 0;
    // close stands first so that it runs even when an earlier step failed.
    ok = close(fd) == 0 && ok;
    if (ok && link(temp.c_str(), path.c_str()) != 0) {
        // Another process made the key first: use that one.
        ok = false;
        // errno must be tested before unlink, which may change it.
        if (errno == EEXIST) {
            unlink(temp.c_str());
            return ReadKey(path, key);
        }
    }
    // Also reached on success: the link keeps the key under its final name, and only the temporary
    // name goes.
    unlink(temp.c_str());
    if (!ok) return false;
    std::memcpy(key->bytes, fresh.bytes, sizeof key->bytes);
    return true;
}

}  // namespace

std::string UserKeyFile() {
    std::string file = qb::env::Get("QB_USER_KEY_FILE");
    if (!file.empty()) return file;
    std::string config = qb::env::Get("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, since the key file would then depend on the working
    // directory.
    if (config.empty() || config[0] != '/') config = qb::env::HomeFolder() + "/.config";
    return qb::fs::Join(qb::fs::Join(config, "torvane"), "user.key");
}

bool HasProtectedMark(const std::string& bytes) {
    return bytes.size() >= sizeof kMark && std::memcmp(bytes.data(), kMark, sizeof kMark) == 0;
}

bool ProtectForUser(const std::string& plain, std::string* sealed) {
    if (!sealed || !SodiumReady()) return false;
    const std::string path = UserKeyFile();
    Key key;
    if (!ReadKey(path, &key)) {
        // A file that is there but holds no key is left alone: it may be
        // the user's and is not ours to overwrite.
        if (qb::fs::FileExists(path) || !CreateKey(path, &key)) return false;
    }
    // Header, nonce, tag and text lie end to end: a 10-byte secret gives 5 + 24 + 16 + 10 = 55
    // bytes.
    std::string out(kHeader + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* p = reinterpret_cast<unsigned char*>(out.data());
    std::memcpy(p, kMark, sizeof kMark);
    p[sizeof kMark] = kVersion;
    unsigned char* nonce = p + kHeader;
    // A nonce must not repeat under one key, so each sealing draws a new one, and the same secret
    // sealed twice gives different bytes. It is stored in clear because opening needs it.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                          plain.size(), nonce, key.bytes);
    *sealed = std::move(out);
    return true;
}

bool UnprotectForUser(const std::string& sealed, std::string* plain) {
    if (!plain || !SodiumReady() || !HasProtectedMark(sealed)) return false;
    // Must come before the size subtractions below, which would wrap around on shorter input. The
    // minimum of 45 bytes is a sealed empty secret.
    if (sealed.size() < kHeader + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(sealed.data());
    if (p[sizeof kMark] != kVersion) return false;
    Key key;
    if (!ReadKey(UserKeyFile(), &key)) return false;
    const unsigned char* nonce = p + kHeader;
    const unsigned char* box = nonce + crypto_secretbox_NONCEBYTES;
    // For the 55-byte example the box is 55 - 5 - 24 = 26 bytes, and without its 16-byte tag 10
    // remain for the secret.
    const size_t boxSize = sealed.size() - kHeader - crypto_secretbox_NONCEBYTES;
    std::string out(boxSize - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(out.data()), box, boxSize, nonce, key.bytes) != 0)
        return false;
    *plain = std::move(out);
    return true;
}

}  // namespace qb::protect
