/*
 * Works on one file as a byte image with a single position that reads and writes move forward.
 * Open and OpenToRewrite both end in OpenImpl, which settles the path and the permissions and then
 * either reads the image or starts with an empty one; Flush is the step that touches the disk. The
 * stamp taken by a read or a flush outlives Close, so a later rewrite can compare it with the
 * disk. The field codecs chain small reads and writes and stop at the first failure. Except for
 * SkipTypedField they leave the position where they stopped, so a caller cannot simply retry a
 * failed field.
 */
#include "common/palm/PalmDBUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/win/files.h"
#include "platform/win/strutil.h"

namespace {

// Reads a whole file into data (whose capacity is kept for the next file)
// and tells what the file was when it was read; false with errno.
bool ReadFileInto(const std::string& path, std::string* data, PmFileStamp* stamp) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st{};
    // Asking the descriptor instead of the path describes the very file that was opened, even if
    // the name is given to another file meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : errno ? errno : EINVAL;
        ::close(fd);
        errno = error;
        return false;
    }
    data->resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    bool ok = true;
    while (done < data->size()) {
        ssize_t n = ::read(fd, data->data() + done, data->size() - done);
        // A signal can interrupt a read before any byte arrives; that is no failure, so the read
        // is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Zero bytes before the expected size means the file shrank after fstat. That counts
            // as success, and the resize below trims the image to what was read.
            ok = n == 0;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // close may change errno, so the value the caller will report is kept across it.
    const int error = errno;
    data->resize(done);
    // The stamp dates from before the first read, so a change made during the reading shows up as
    // a difference later.
    if (ok) *stamp = PmFileStamp::Of(st);
    ::close(fd);
    errno = error;
    return ok;
}

// True when the file and the folder its save replaces it in are writable;
// otherwise false with the reason.
bool Writable(const std::string& path, std::string* reason) {
    if (::access(path.c_str(), W_OK) != 0) {
        *reason = std::string("the file cannot be written (") + std::strerror(errno) + ")";
        return false;
    }
    // The save replaces the file a link leads to, in that file's folder.
    std::string folder = qb::fs::FolderOf(qb::fs::ResolveLinks(path));
    // A bare file name has no folder part, and access on an empty string would fail, so the
    // current folder is asked for instead.
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0) {
        *reason = std::string("its folder cannot be written (") + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

}  // namespace

PmFileStamp PmFileStamp::Of(const struct stat& st) {
    PmFileStamp s;
    s.valid = true;
    s.device = static_cast<uint64_t>(st.st_dev);
    s.inode = static_cast<uint64_t>(st.st_ino);
    s.size = static_cast<int64_t>(st.st_size);
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005. Two saves within
    // the same second can thus still differ.
    s.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

bool PmFileStamp::Now(const std::string& path, PmFileStamp* stamp) {
    struct stat st{};
    // stat follows links, as open does, so both describe the file a link leads to. On failure
    // *stamp keeps its old value.
    if (::stat(path.c_str(), &st) != 0) return false;
    *stamp = Of(st);
    return true;
}

PmDBUtil::PmDBUtil() : m_szFileName{}, m_pCatMgr(nullptr), m_bOpen(false), m_nMode(0), m_nPos(0) {}

PmDBUtil::~PmDBUtil() {
    Close();
    delete m_pCatMgr;
}

void PmDBUtil::SetCategoryMgr(PmCategoryMgr* mgr) {
    // Setting the list already held must do nothing; otherwise it would be deleted and then kept
    // as a dangling pointer.
    if (mgr == m_pCatMgr) return;
    delete m_pCatMgr;
    m_pCatMgr = mgr;
}

bool PmDBUtil::Open(const char* path, uint8_t mode) { return OpenImpl(path, mode, true); }

bool PmDBUtil::OpenToRewrite(const char* path) { return OpenImpl(path, PM_OPEN_READWRITE, false); }

bool PmDBUtil::OpenImpl(const char* path, uint8_t mode, bool readImage) {
    // Closing first means that a failed open leaves no file open. The category list and the loaded
    // stamp are not reset by this.
    Close();
    m_strLastError.clear();
    m_strLastPath = path ? path : "";
    auto fail = [this](std::string reason) {
        m_strLastError = std::move(reason);
        return false;
    };
    if (!path || !*path) return fail("no file is named");
    if (mode > PM_OPEN_CREATE) return false;
    std::string file = qb::fs::ResolveNoCase(path);
    m_strLastPath = file;
    // The terminating NUL needs a place in m_szFileName, so 255 characters is the longest path
    // accepted.
    if (file.size() >= sizeof m_szFileName) return fail("the path is too long");
    m_data.clear();
    std::string reason;
    // Creating only checks permissions here. An existing file keeps its bytes on disk until Flush
    // replaces it.
    if (mode == PM_OPEN_CREATE) {
        if (qb::fs::FileExists(file)) {
            if (!Writable(file, &reason)) return fail(reason);
        } else {
            std::string folder = qb::fs::FolderOf(file);
            if (::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0)
                return fail(std::string("its folder cannot be written (") + std::strerror(errno) + ")");
        }
    } else if (!readImage) {
        if (!qb::fs::FileExists(file)) return fail("the file is not there");
        if (!Writable(file, &reason)) return fail(reason);
        // A file another program changed since it was read is not written
        // over: what it holds now would be lost.
        PmFileStamp now;
        // The comparison applies only to the path read or flushed last; for another path, or
        // without a valid stamp, there is nothing to compare with. A file that can no longer be
        // examined counts as changed.
        if (m_loadedStamp.valid && file == m_strLoadedPath &&
            (!PmFileStamp::Now(file, &now) || !now.SameAs(m_loadedStamp)))
            return fail("the file was changed by another program after it was loaded; load it again first");
    } else {
        if (mode != PM_OPEN_READ && !Writable(file, &reason)) return fail(reason);
        PmFileStamp stamp;
        if (!ReadFileInto(file, &m_data, &stamp)) {
            m_data.clear();
            return fail(std::string("the file cannot be read (") + std::strerror(errno) + ")");
        }
        // Path and stamp are set together, and only after a complete read, so a failed one leaves
        // the earlier pair intact.
        m_strLoadedPath = file;
        m_loadedStamp = stamp;
    }
    m_path = file;
    m_nMode = mode;
    m_nPos = 0;
    m_bOpen = true;
    qb::CopyText(m_szFileName, std::string_view(file));
    return true;
}

void PmDBUtil::Close() {
    m_bOpen = false;
    m_data.clear();
    m_nPos = 0;
}

bool PmDBUtil::SetEndOfFile() {
    if (!CanWrite()) return false;
    // Seek refuses positions beyond the image, so this cuts bytes off and does not add any.
    m_data.resize(m_nPos);
    return true;
}

bool PmDBUtil::Flush() {
    if (!CanWrite()) return false;
    if (!qb::fs::WriteFileAtomic(m_path, m_data)) {
        m_strLastError = std::string("the file cannot be written (") + std::strerror(errno) + ")";
        return false;
    }
    // What is on disk now is what this store holds.
    m_strLoadedPath = m_path;
    // Without a stamp for the new file the old one would make the store's own save look like a
    // foreign change, so it is made invalid, which turns the comparison in OpenImpl off.
    if (!PmFileStamp::Now(m_path, &m_loadedStamp)) m_loadedStamp = PmFileStamp();
    return true;
}

// The range includes from and excludes to. The view points into the image, so it must not be used
// after a write, SetEndOfFile, Close or another open.
std::string_view PmDBUtil::Bytes(uint32_t from, uint32_t to) const {
    if (!m_bOpen || from > to || to > m_data.size()) return {};
    return std::string_view(m_data).substr(from, to - from);
}

bool PmDBUtil::ReadAvailable(void* buffer, uint32_t* length) {
    if (!buffer || !length || *length == 0 || !CanRead()) return false;
    // The minimum is taken in 64 bits and cannot exceed *length, so the cast loses nothing. At the
    // end of the file the call succeeds with *length 0.
    uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(*length, Remaining()));
    if (n) std::memcpy(buffer, m_data.data() + m_nPos, n);
    m_nPos += n;
    *length = n;
    return true;
}

bool PmDBUtil::Skip(uint32_t length) {
    if (!CanRead() || Remaining() < length) return false;
    m_nPos += length;
    return true;
}


bool PmDBUtil::ReadPalmString(char* buffer, uint32_t* capacity) {
    if (!buffer || !capacity || *capacity == 0) return false;
    buffer[0] = '\0';
    uint32_t len = 0;
    if (!ReadPalmLength(&len)) return false;
    // The NUL needs a byte too: with capacity 16 a text of 15 bytes fits, while one of 16 fails
    // and sets *capacity to 16. The prefix is consumed by then and the position stands at the
    // text.
    if (len >= *capacity) {
        *capacity = len;
        return false;
    }
    // Read refuses a zero length, so an empty text must bypass it.
    if (len > 0 && !Read(buffer, len)) return false;
    buffer[len] = '\0';
    return true;
}

bool PmDBUtil::ReadPalmText(std::string* text) {
    if (!text) return false;
    text->clear();
    uint32_t len = 0;
    if (!ReadPalmLength(&len)) return false;
    // Checking before the assign keeps a damaged length from reading past the image.
    if (len > Remaining()) return false;
    text->assign(m_data.data() + m_nPos, len);
    m_nPos += len;
    return true;
}


bool PmDBUtil::WritePalmString(std::string_view text) {
    size_t len = text.size();
    if (len >= 0x10000) return false;
    // 0xFF marks the long form, so a length of 255 must use it as well: 254 is the single byte FE,
    // 255 becomes FF FF 00 and 300 becomes FF 2C 01.
    if (len < 0xFF) {
        if (!WriteByte(static_cast<uint8_t>(len))) return false;
    } else {
        if (!WriteByte(0xFF) || !WriteWord(static_cast<uint16_t>(len))) return false;
    }
    return len == 0 || Write(text.data(), static_cast<uint32_t>(len));
}

bool PmDBUtil::WritePalmString(const char* text) {
    // A string_view must not be built from a null pointer, so null becomes the empty text.
    return WritePalmString(text ? std::string_view(text) : std::string_view());
}

bool PmDBUtil::WriteIntField(int32_t value) {
    return WriteDWord(PM_FIELD_INT) && WriteDWord(static_cast<uint32_t>(value));
}

bool PmDBUtil::WriteDateField(pmtime_t value) {
    return WriteDWord(PM_FIELD_DATE) && WriteDWord(static_cast<uint32_t>(value));
}

bool PmDBUtil::WriteStringField(const char* text, uint32_t word) {
    return WriteDWord(PM_FIELD_STRING) && WriteDWord(word) && WritePalmString(text);
}

bool PmDBUtil::WriteBoolField(int32_t value) {
    return WriteDWord(PM_FIELD_BOOL) && WriteDWord(static_cast<uint32_t>(value));
}

bool PmDBUtil::WriteQWordField(const void* value) {
    // The null test comes first so that no tag is written without its value.
    return value && WriteDWord(PM_FIELD_QWORD) && WriteQWord(value);
}



bool PmDBUtil::ReadQWordField(void* value) {
    if (!value) return false;
    uint32_t tag = 0;
    return ReadDWord(&tag) && ReadQWord(value);
}

bool PmDBUtil::SkipTypedField() {
    const size_t start = m_nPos;
    uint32_t tag = 0;
    bool ok = ReadDWord(&tag);
    if (ok) {
        switch (tag) {
            case PM_FIELD_INT:
            case PM_FIELD_DATE:
            case PM_FIELD_BOOL: ok = Skip(4); break;
            case PM_FIELD_QWORD: ok = Skip(8); break;
            case PM_FIELD_STRING: {
                uint32_t length = 0;
                // Skip accepts a length of zero, unlike Read, so an empty text passes here.
                ok = Skip(4) && ReadPalmLength(&length) && Skip(length);
                break;
            }
            default:
                if (tag >= PM_FIELD_BLOB_FIRST && tag <= PM_FIELD_BLOB_LAST) {
                    // ReadBlobField reads the type code itself, so the position goes back to it.
                    m_nPos = start;
                    tagPmBlobField blob{};
                    ok = ReadBlobField(&blob);
                    // ReadBlobField fills blob only on success; after a failure pData is still
                    // null and freeing it does nothing.
                    FreeBlobField(&blob);
                } else {
                    ok = false;
                }
                break;
        }
    }
    if (!ok) m_nPos = start;
    return ok;
}

bool PmDBUtil::ReadBlobField(tagPmBlobField* blob) {
    if (!blob) return false;
    tagPmBlobField v{};
    if (!ReadDWord(&v.dwType) || !ReadDWord(&v.dwLength)) return false;
    if (v.dwLength == 0) {
        *blob = v;
        return true;
    }
    // Lengths 1 to 3 announce a longer head of two values and the real size. With length 2 and
    // size 10 the field takes 8 + 12 + 10 = 30 bytes; with length 10 it takes 8 + 10 = 18.
    if (v.dwLength < 4) {
        if (!ReadDWord(&v.dwValue1) || !ReadDWord(&v.dwValue2) || !ReadDWord(&v.dwSize)) return false;
    } else {
        v.dwSize = v.dwLength;
    }
    if (v.dwSize > 0) {
        // The size is held against the remaining bytes before malloc, so a damaged size cannot
        // cause a huge allocation.
        if (v.dwSize > Remaining()) return false;
        v.pData = static_cast<uint8_t*>(std::malloc(v.dwSize));
        if (!v.pData || !Read(v.pData, v.dwSize)) {
            std::free(v.pData);
            return false;
        }
    }
    *blob = v;
    return true;
}

bool PmDBUtil::WriteBlobField(const tagPmBlobField* blob) {
    if (!blob) return false;
    if (!WriteDWord(blob->dwType) || !WriteDWord(blob->dwLength)) return false;
    if (blob->dwLength == 0) return true;
    if (blob->dwLength < 4) {
        if (blob->dwSize > 0 && !blob->pData) return false;
        if (!WriteDWord(blob->dwValue1) || !WriteDWord(blob->dwValue2) || !WriteDWord(blob->dwSize)) return false;
        return blob->dwSize == 0 || Write(blob->pData, blob->dwSize);
    }
    if (!blob->pData) return true;
    return Write(blob->pData, blob->dwLength);
}

bool PmDBUtil::CopyBlobField(const tagPmBlobField* from, tagPmBlobField* to) {
    if (!from || !to) return false;
    *to = *from;
    // The copied pointer is cleared at once, so a failed malloc cannot leave two values owning one
    // buffer. A buffer that *to held before is not freed here.
    to->pData = nullptr;
    if (from->dwSize && from->pData) {
        to->pData = static_cast<uint8_t*>(std::malloc(from->dwSize));
        if (!to->pData) return false;
        std::memcpy(to->pData, from->pData, from->dwSize);
    }
    return true;
}

void PmDBUtil::FreeBlobField(tagPmBlobField* blob) {
    if (!blob) return;
    std::free(blob->pData);
    blob->pData = nullptr;
}

bool PmDBUtil::GetCategoryText(int32_t id, char* out) const {
    if (!out || !m_pCatMgr) return false;
    PmCategory* c = m_pCatMgr->FindByID(id);
    if (!c) return false;
    qb::CopyText(out, 16, c->GetName());
    return true;
}

bool PmDBUtil::GetCategoryID(const char* name, int32_t* id, bool create) {
    if (!id) return false;
    if (!name || !*name) {
        *id = 0;
        return true;
    }
    if (!m_pCatMgr) {
        // No section read yet: a fresh list holding Unfiled.
        m_pCatMgr = new PmCategoryMgr();
        PmCategory unfiled;
        unfiled.SetIndex(0);
        unfiled.SetID(0);
        unfiled.SetName("Unfiled");
        m_pCatMgr->Add(&unfiled);
        // Making the default list does not count as a change to the categories.
        m_pCatMgr->SetModified(false);
    }
    // Stored names hold at most 15 characters; look the name up as stored.
    char stored[16];
    qb::CopyText(stored, name);
    if (PmCategory* c = m_pCatMgr->FindByName(stored)) {
        *id = c->GetID();
        return true;
    }
    *id = 0;
    if (!create) return false;
    PmCategory fresh;
    fresh.SetName(stored);
    m_pCatMgr->Add(&fresh);
    // The ID is taken from the list's own entry after Add, and finding the name there is also the
    // test that the addition worked.
    if (PmCategory* c = m_pCatMgr->FindByName(stored)) {
        *id = c->GetID();
        return true;
    }
    *id = -1;
    return false;
}
