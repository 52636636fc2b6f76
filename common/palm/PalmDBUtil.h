// PmDBUtil: the common base of the Palm Desktop .dat readers and writers.
//
// Both .dat generations are sequences of little-endian integers, Palm strings
// (a length byte, or 0xFF and a 16-bit length, then the bytes) and, in the
// record section, typed fields: a 32-bit type code and a value whose encoding
// the code selects. PmDBUtil owns the open file, remembers the file the data
// belongs to, holds the file's category list and offers the raw reads and
// writes, the Palm string and typed-field codecs and the category look-ups.
//
// The open file is held in memory: Open reads it whole (modes 0 to 2), reads
// and writes work on that image, and Flush puts the image in place of the
// file in one step (a temporary file in the same folder renamed over it).
// Close drops writes that were not flushed, so a save that fails half-way
// leaves the file on disk as it was. Every read checks what remains of the
// file first and fails at the end instead of reading past it.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/palm/PalmCategory.h"
#include "common/palm/PalmTime.h"

// Type codes of the typed fields.
constexpr uint32_t PM_FIELD_INT = 1;
constexpr uint32_t PM_FIELD_DATE = 3;
constexpr uint32_t PM_FIELD_STRING = 5;
constexpr uint32_t PM_FIELD_BOOL = 6;
constexpr uint32_t PM_FIELD_REPEAT = 8;
constexpr uint32_t PM_FIELD_BLOB_FIRST = 64;
constexpr uint32_t PM_FIELD_BLOB_LAST = 67;
constexpr uint32_t PM_FIELD_QWORD = 68;

// The reasons the .dat stores give beside those of the file system.
constexpr const char* PM_REASON_DAMAGED = "it is damaged, or it is not a Palm Desktop file of this kind";
constexpr const char* PM_REASON_NOT_LOADED = "its data did not load, and the data of a failed load is never saved";
constexpr const char* PM_REASON_NOT_WRITTEN = "its data could not be put into the file's form";

// Open modes.
constexpr uint8_t PM_OPEN_READ = 0;
constexpr uint8_t PM_OPEN_WRITE = 1;
constexpr uint8_t PM_OPEN_READWRITE = 2;
constexpr uint8_t PM_OPEN_CREATE = 3;

// The in-memory value of a blob field. pData is owned by whoever holds the
// value (C heap); CopyBlobField duplicates it, FreeBlobField releases it.
struct tagPmBlobField {
    uint32_t dwType;
    uint32_t dwLength;
    uint32_t dwValue1;
    uint32_t dwValue2;
    uint32_t dwSize;
    uint8_t* pData;
};

// What a file was when a store read it, to tell whether another program
// changed or replaced it since (device, inode, size, modification time).
struct PmFileStamp {
    bool valid = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;

    static PmFileStamp Of(const struct stat& st);
    // The file at path as it is now; false when it is not there.
    static bool Now(const std::string& path, PmFileStamp* stamp);
    bool SameAs(const PmFileStamp& o) const {
        return valid && o.valid && device == o.device && inode == o.inode && size == o.size &&
               modifiedNs == o.modifiedNs;
    }
};

class PmDBUtil {
public:
    PmDBUtil();
    virtual ~PmDBUtil();
    PmDBUtil(const PmDBUtil&) = delete;
    PmDBUtil& operator=(const PmDBUtil&) = delete;

    // Modes: 0 read; 1 write; 2 read and write; 3 read and write, creating
    // the file or emptying an existing one. Modes 0 to 2 need an existing
    // file, modes 1 and 2 a writable one. A file name that is missing is
    // looked up without regard to case. Any open file is closed first. False
    // for a null or empty path, a path of 256 characters or more, or another
    // mode. On success the path is the reader's file name.
    bool Open(const char* path, uint8_t mode);
    // Drops unflushed writes; harmless when no file is open.
    void Close();
    // Why the last open or flush failed, for the user ("the file cannot be
    // read (Permission denied)"); empty after one that succeeded.
    const std::string& GetLastErrorText() const { return m_strLastError; }
    // The file the last open was asked for (found without regard to case).
    const std::string& GetLastPath() const { return m_strLastPath; }
    bool IsOpen() const { return m_bOpen; }
    // The current position; 0 when no file is open.
    uint32_t Tell() const { return m_bOpen ? static_cast<uint32_t>(m_nPos) : 0; }
    // Ends the file at the current position (write modes).
    bool SetEndOfFile();
    // Replaces the file on disk with the written image (write modes); false,
    // the file untouched, when that fails.
    bool Flush();
    // Bytes between the position and the end of the file.
    uint64_t Remaining() const { return m_bOpen && m_nPos < m_data.size() ? m_data.size() - m_nPos : 0; }
    // The file's bytes between two positions (empty when out of range).
    std::string_view Bytes(uint32_t from, uint32_t to) const;

    // Raw reads: false for a null buffer, a zero length, no readable file or
    // fewer bytes left than asked (nothing is then consumed).
    bool Read(void* buffer, uint32_t length) {
        if (!buffer || length == 0 || !CanRead() || m_data.size() - m_nPos < length) return false;
        std::memcpy(buffer, m_data.data() + m_nPos, length);
        m_nPos += length;
        return true;
    }
    // Reads up to *length bytes and stores the number read.
    bool ReadAvailable(void* buffer, uint32_t* length);
    bool ReadDWord(uint32_t* value) { return Read(value, 4); }
    bool ReadWord(uint16_t* value) { return Read(value, 2); }
    bool ReadByte(uint8_t* value) { return Read(value, 1); }
    bool ReadQWord(void* value) { return Read(value, 8); }
    bool Skip(uint32_t length);

    // Raw writes at the position (the file grows as needed): false for a null
    // buffer, a zero length or no writable file.
    bool Write(const void* buffer, uint32_t length) {
        if (!buffer || length == 0 || !CanWrite()) return false;
        if (m_nPos == m_data.size()) {
            m_data.append(static_cast<const char*>(buffer), length);
        } else {
            if (m_nPos + length > m_data.size()) m_data.resize(m_nPos + length);
            std::memcpy(m_data.data() + m_nPos, buffer, length);
        }
        m_nPos += length;
        return true;
    }
    bool WriteDWord(uint32_t value) { return Write(&value, 4); }
    bool WriteWord(uint16_t value) { return Write(&value, 2); }
    bool WriteByte(uint8_t value) { return Write(&value, 1); }
    bool WriteQWord(const void* value) { return Write(value, 8); }

    // Palm strings.
    // The length prefix alone.
    bool ReadPalmLength(uint32_t* length) {
        if (!length) return false;
        uint8_t b = 0;
        if (!ReadByte(&b)) return false;
        if (b != 0xFF) {
            *length = b;
            return true;
        }
        uint16_t w = 0;
        if (!ReadWord(&w)) return false;
        *length = w;
        return true;
    }
    // Sets the buffer empty, reads the prefix; a length not less than the
    // capacity is reported through *capacity and fails without reading the
    // text; otherwise the text is read and NUL-terminated.
    bool ReadPalmString(char* buffer, uint32_t* capacity);
    // The whole text, whatever its length.
    bool ReadPalmText(std::string* text);
    // Reads the whole text and keeps at most capacity - 1 bytes of it;
    // *fullLength (optional) gets its length.
    bool ReadPalmStringCut(char* buffer, uint32_t capacity, uint32_t* fullLength = nullptr) {
        if (!buffer || capacity == 0) return false;
        buffer[0] = '\0';
        uint32_t len = 0;
        if (!ReadPalmLength(&len) || len > Remaining()) return false;
        uint32_t keep = len < capacity - 1 ? len : capacity - 1;
        std::memcpy(buffer, m_data.data() + m_nPos, keep);
        buffer[keep] = '\0';
        m_nPos += len;
        if (fullLength) *fullLength = len;
        return true;
    }
    // A null or empty text is the single byte 0; texts of 65536 bytes or
    // more cannot be written (false).
    bool WritePalmString(const char* text);
    bool WritePalmString(std::string_view text);

    // Typed fields.
    bool WriteIntField(int32_t value);
    bool WriteDateField(pmtime_t value);
    // Tag 5, the word, the text as a Palm string; writers pass 1.
    bool WriteStringField(const char* text, uint32_t word);
    bool WriteBoolField(int32_t value);
    bool WriteBlobField(const tagPmBlobField* blob);
    bool WriteQWordField(const void* value);
    // Accepts tags 1, 3 and 6; any other tag fails after consuming it.
    bool ReadIntField(int32_t* value) {
        if (!value) return false;
        uint32_t head[2];
        if (!CanRead() || m_data.size() - m_nPos < 4) return false;
        std::memcpy(head, m_data.data() + m_nPos, 4);
        m_nPos += 4;
        if (head[0] != PM_FIELD_INT && head[0] != PM_FIELD_DATE && head[0] != PM_FIELD_BOOL) return false;
        if (!ReadDWord(&head[1])) return false;
        *value = static_cast<int32_t>(head[1]);
        return true;
    }
    // Tag 5, the word (into *word when given), then the text: all of it is
    // consumed and at most capacity - 1 bytes are kept, NUL-terminated;
    // *fullLength (optional) gets the stored length. False for a null
    // buffer or capacity 0 (nothing read), a wrong tag or a short file.
    bool ReadStringField(char* buffer, uint32_t capacity, uint32_t* word, uint32_t* fullLength = nullptr) {
        if (!buffer || capacity == 0) return false;
        uint32_t tag = 0;
        if (!ReadDWord(&tag) || tag != PM_FIELD_STRING) return false;
        buffer[0] = '\0';
        uint32_t w = 0;
        if (!ReadDWord(&w)) return false;
        if (word) *word = w;
        return ReadPalmStringCut(buffer, capacity, fullLength);
    }
    bool ReadBlobField(tagPmBlobField* blob);
    // Any tag, then 8 bytes.
    bool ReadQWordField(void* value);
    // Passes over one whole typed field of a type whose size its bytes tell
    // (integers, dates, booleans, texts, blobs, 8-byte values). False, with
    // the position back where it was, for another type code or a field the
    // file does not hold whole.
    bool SkipTypedField();

    // Category look-ups on the file's list.
    // The name (at most 15 characters and the NUL) of category `id` into
    // out (16 bytes); false, out untouched, when there is none or no list.
    bool GetCategoryText(int32_t id, char* out) const;
    // 0 and true for an empty name; the ID of the category of that name
    // (ignoring case; names are cut to 15 characters as stored); a new name
    // is added when create is set (-1 and false when the list is full),
    // else 0 and false. Without a list one is made holding "Unfiled".
    bool GetCategoryID(const char* name, int32_t* id, bool create);

    static bool CopyBlobField(const tagPmBlobField* from, tagPmBlobField* to);
    static void FreeBlobField(tagPmBlobField* blob);

    const char* GetFileName() const { return m_szFileName; }
    PmCategoryMgr* GetCategoryMgr() const { return m_pCatMgr; }
    // Replaces the category list (owned from now on).
    void SetCategoryMgr(PmCategoryMgr* mgr);

protected:
    // Opens an existing, writable file as mode 2 does, for writing it anew
    // from its first byte: its present bytes are not read. The file this
    // store read last is refused when another program has changed or
    // replaced it since (the store's own flushes excepted).
    bool OpenToRewrite(const char* path);
    void SetLastErrorText(std::string text) { m_strLastError = std::move(text); }
    // A failure before any file was named (no user folder, for one).
    void SetFailureWithoutFile(std::string reason) {
        m_strLastPath.clear();
        m_strLastError = std::move(reason);
    }
    bool CanRead() const { return m_bOpen && m_nMode != PM_OPEN_WRITE; }
    // Moves the read position back to (or on to) a position of the file.
    bool Seek(uint32_t position) {
        if (!m_bOpen || position > m_data.size()) return false;
        m_nPos = position;
        return true;
    }
    bool CanWrite() const { return m_bOpen && m_nMode != PM_OPEN_READ; }

    char m_szFileName[256];
    PmCategoryMgr* m_pCatMgr;

private:
    bool OpenImpl(const char* path, uint8_t mode, bool readImage);

    bool m_bOpen;
    uint8_t m_nMode;
    std::string m_path;  // the file on disk
    std::string m_data;  // its image
    size_t m_nPos;
    std::string m_strLastError;
    std::string m_strLastPath;
    std::string m_strLoadedPath;  // the file last read or flushed
    PmFileStamp m_loadedStamp;    // and what it was then
};
