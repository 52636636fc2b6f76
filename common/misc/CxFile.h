// CxFile: reader and writer of every binary file of the system. Integers are
// 32-bit little-endian, dates 8-byte IEEE doubles, strings a 32-bit length
// followed by the bytes without terminator.
//
// A read that would run past the end of the file returns false and leaves its
// target unchanged; loaders stop at the first record they cannot read whole.
// A failed write returns false.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class CxFile {
public:
    CxFile();
    virtual ~CxFile();
    CxFile(const CxFile&) = delete;
    CxFile& operator=(const CxFile&) = delete;

    // Opens with a C stdio mode ("rb", "wb", "ab"). An open file is closed first.
    bool Open(const char* path, const char* mode);
    // Creates the file (or empties it) for writing, owner-only (0600) and
    // without following a link in its name; the writes go through the
    // descriptor so created.
    bool OpenOwnerOnly(const char* path);
    // Creates a new owner-only temporary file next to path for writing, named
    // as qb::fs::TempNameFor names it and created exclusively: never an entry
    // that is already there, never through a link. Its name goes to tempName;
    // the caller renames it into place or deletes it.
    bool OpenNewTempFor(const char* path, std::string* tempName);
    bool Close();
    bool IsOpen() const { return m_pFile != nullptr; }

    // Reads a length n and reports it through length. For n > 0 the first
    // min(n, capacity - 1) bytes go into buffer with a NUL and the rest are
    // skipped; for n <= 0 the buffer is left as it was. False when no file is
    // open, the buffer is null, the bytes are not all there (nothing is
    // stored) or the capacity is 0 (the bytes are skipped).
    bool ReadString(char* buffer, uint32_t capacity, int32_t* length = nullptr);
    bool ReadInt(int32_t* value);
    bool ReadLong(int32_t* value);
    bool ReadDouble(double* value);
    // Reads raw bytes; false (and nothing stored) unless all are there.
    bool ReadBytes(void* buffer, uint32_t size);
    // Skips bytes; false when fewer remain.
    bool Skip(uint32_t size);

    bool WriteString(const char* text);
    bool WriteInt(int32_t value);
    bool WriteLong(int32_t value);
    bool WriteDouble(double value);
    bool WriteBool(bool value);
    bool WriteBytes(const void* data, uint32_t size);
    // Writes the text followed by CR LF (null gives an empty line).
    bool WriteLine(const char* text);
    // Flushes buffered writes to the file; false when that fails.
    bool Flush();

    // True when no byte is left to read (or no file is open).
    bool IsEOF();
    // Bytes between the read position and the end of the file (0 when closed).
    uint64_t Remaining();

    // Size of a file in bytes; -1 for a null or empty name or when it cannot
    // be opened.
    static int32_t GetFileLength(const char* path);

private:
    bool ReadRaw(void* target, size_t size);
    bool WriteRaw(const void* data, size_t size);

    FILE* m_pFile;
    uint64_t m_nSize;  // file size, kept in step with the reads and writes
    uint64_t m_nPos;   // read/write position
};
