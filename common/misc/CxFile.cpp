/*
 * Reads and writes typed values through one FILE while keeping its own count of size and position.
 * Typed reads go through ReadRaw, which compares the request with Remaining before it touches the
 * stream; writes go through WriteRaw, which moves the counts on. ReadString and Skip also move the
 * stream directly, so they update m_nPos themselves, as any new code that does so must. Numbers
 * are put together byte by byte, which keeps the file format independent of the machine's byte
 * order. One of the three open methods has to succeed first.
 */
#include "common/misc/CxFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <utility>

#include "platform/win/files.h"
#include "platform/win/ownerfile.h"

CxFile::CxFile() : m_pFile(nullptr), m_nSize(0), m_nPos(0) {}

CxFile::~CxFile() { Close(); }

bool CxFile::Open(const char* path, const char* mode) {
    // Bad arguments are refused before Close, so they leave the current file open; a failed fopen
    // leaves the object closed.
    if (!path || !*path || !mode || !*mode) return false;
    Close();
    m_pFile = std::fopen(path, mode);
    if (!m_pFile) return false;
    struct stat st{};
    // If the size cannot be found it counts as 0, and reads of one byte or more are then refused.
    m_nSize = fstat(fileno(m_pFile), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
    // Append mode writes at the end, so the position starts there.
    m_nPos = std::strchr(mode, 'a') ? m_nSize : 0;
    return true;
}

bool CxFile::OpenOwnerOnly(const char* path) {
    if (!path || !*path) return false;
    Close();
    int fd = qb::fs::OpenOwnerOnlyFile(path);
    if (fd < 0) return false;
    m_pFile = ::fdopen(fd, "wb");
    // After a successful fdopen the stream owns the descriptor and fclose closes it; only on
    // failure must it be closed here.
    if (!m_pFile) {
        ::close(fd);
        return false;
    }
    m_nSize = m_nPos = 0;
    return true;
}

bool CxFile::OpenNewTempFor(const char* path, std::string* tempName) {
    if (!path || !*path || !tempName) return false;
    Close();
    std::string name;
    int fd = qb::fs::CreateTempFile(path, &name);
    if (fd < 0) return false;
    m_pFile = ::fdopen(fd, "wb");
    if (!m_pFile) {
        ::close(fd);
        // The file already exists at this point and the caller never learns its name, so it is
        // deleted here.
        qb::fs::RemoveFile(name);
        return false;
    }
    m_nSize = m_nPos = 0;
    *tempName = std::move(name);
    return true;
}

bool CxFile::Close() {
    if (m_pFile) {
        // A failure of fclose is not reported, so a caller that must know its data was written
        // calls Flush first.
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
    m_nSize = m_nPos = 0;
    return true;
}

uint64_t CxFile::Remaining() {
    if (!m_pFile) return 0;
    // The comparison keeps the unsigned subtraction from wrapping.
    return m_nSize > m_nPos ? m_nSize - m_nPos : 0;
}

bool CxFile::IsEOF() { return Remaining() == 0; }

bool CxFile::ReadRaw(void* target, size_t size) {
    if (!m_pFile || !target) return false;
    // Testing first means that a short tail consumes nothing and the position stays put.
    if (Remaining() < size) return false;
    unsigned char tmp[8];
    // Up to eight bytes go through tmp, so a failing fread leaves the caller's value alone; larger
    // reads go straight into the target.
    unsigned char* dst = size <= sizeof tmp ? tmp : static_cast<unsigned char*>(target);
    if (std::fread(dst, 1, size, m_pFile) != size) return false;
    m_nPos += size;
    if (dst == tmp) std::memcpy(target, tmp, size);
    return true;
}

bool CxFile::WriteRaw(const void* data, size_t size) {
    if (!m_pFile) return false;
    // Returning early lets WriteString and WriteLine pass a null text with length 0.
    if (size == 0) return true;
    if (std::fwrite(data, 1, size, m_pFile) != size) return false;
    m_nPos += size;
    // Overwriting inside the file leaves the size alone; only writing past the end raises it.
    if (m_nPos > m_nSize) m_nSize = m_nPos;
    return true;
}

bool CxFile::ReadString(char* buffer, uint32_t capacity, int32_t* length) {
    if (!m_pFile || !buffer) return false;
    unsigned char raw[4];
    if (!ReadRaw(raw, 4)) return false;
    // Widening to unsigned before the shifts keeps a high top byte from overflowing a signed int.
    // The bytes 01 02 00 00 give 513.
    int32_t n = static_cast<int32_t>(static_cast<uint32_t>(raw[0]) | (static_cast<uint32_t>(raw[1]) << 8) |
                                     (static_cast<uint32_t>(raw[2]) << 16) | (static_cast<uint32_t>(raw[3]) << 24));
    if (length) *length = n;
    // Since the buffer is not touched here, a caller that wants an empty text must clear it
    // beforehand.
    if (n <= 0) return capacity > 0;
    uint32_t count = static_cast<uint32_t>(n);
    // The length comes from the file, so it is checked against what is left. Its four bytes are
    // already consumed when this fails.
    if (Remaining() < count) return false;
    if (capacity == 0) {
        Skip(count);
        return false;
    }
    // One place is kept for the NUL: length 10 with capacity 8 keeps 7 bytes and skips 3.
    uint32_t keep = count < capacity - 1 ? count : capacity - 1;
    if (keep > 0 && std::fread(buffer, 1, keep, m_pFile) != keep) return false;
    m_nPos += keep;
    buffer[keep] = '\0';
    return Skip(count - keep);
}

bool CxFile::ReadInt(int32_t* value) {
    if (!value) return false;
    unsigned char raw[4];
    if (!ReadRaw(raw, 4)) return false;
    *value = static_cast<int32_t>(static_cast<uint32_t>(raw[0]) | (static_cast<uint32_t>(raw[1]) << 8) |
                                  (static_cast<uint32_t>(raw[2]) << 16) | (static_cast<uint32_t>(raw[3]) << 24));
    return true;
}

bool CxFile::ReadLong(int32_t* value) { return ReadInt(value); }

bool CxFile::ReadDouble(double* value) {
    if (!value) return false;
    unsigned char raw[8];
    if (!ReadRaw(raw, 8)) return false;
    uint64_t bits = 0;
    // Going from the last byte down leaves raw[0] in the lowest bits.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | raw[i];
    std::memcpy(value, &bits, 8);
    return true;
}

bool CxFile::ReadBytes(void* buffer, uint32_t size) {
    if (size == 0) return m_pFile != nullptr;
    return ReadRaw(buffer, size);
}

bool CxFile::Skip(uint32_t size) {
    // fseek can move past the end without an error, so the remaining bytes are checked first.
    if (!m_pFile || Remaining() < size) return false;
    if (size == 0) return true;
    if (std::fseek(m_pFile, static_cast<long>(size), SEEK_CUR) != 0) return false;
    m_nPos += size;
    return true;
}

bool CxFile::WriteInt(int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    unsigned char raw[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                            static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    return WriteRaw(raw, 4);
}

bool CxFile::WriteLong(int32_t value) { return WriteInt(value); }

bool CxFile::WriteDouble(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    unsigned char raw[8];
    for (int i = 0; i < 8; ++i) raw[i] = static_cast<unsigned char>(bits >> (8 * i));
    return WriteRaw(raw, 8);
}

// Takes four bytes in the file, so it is read back with ReadInt.
bool CxFile::WriteBool(bool value) { return WriteInt(value ? 1 : 0); }

bool CxFile::WriteString(const char* text) {
    if (!m_pFile) return false;
    size_t n = text ? std::strlen(text) : 0;
    // The length field is a signed 32-bit number, which caps the text at 2147483647 bytes.
    if (n > 0x7FFFFFFF) return false;
    if (!WriteInt(static_cast<int32_t>(n))) return false;
    return WriteRaw(text, n);
}

bool CxFile::WriteBytes(const void* data, uint32_t size) {
    if (size && !data) return false;
    return WriteRaw(data, size);
}

bool CxFile::WriteLine(const char* text) {
    if (!m_pFile) return false;
    size_t n = text ? std::strlen(text) : 0;
    return WriteRaw(text, n) && WriteRaw("\r\n", 2);
}

bool CxFile::Flush() { return m_pFile && std::fflush(m_pFile) == 0; }

int32_t CxFile::GetFileLength(const char* path) {
    if (!path || !*path) return -1;
    FILE* f = std::fopen(path, "rb");
    if (!f) return -1;
    // Stays -1 when the seek fails, which then becomes the error result.
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    std::fclose(f);
    if (size < 0) return -1;
    // Larger files report 2147483647 where long is wider than 32 bits.
    return size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(size);
}
