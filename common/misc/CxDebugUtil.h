// CxDebugUtil: the process-wide debug log "appdebug.log".
//
// Level 0 marks errors and is always written; levels 1 to 3 only while
// logging is switched on and the level does not exceed the set level.
// Each line is appended with one write on an append-mode descriptor, so the
// agent programs, which get the same folder and file name, can share the file.
// Beyond 10,485,760 bytes the file is renamed to "appdebug.log.old.log" and a
// new one is started.
#pragma once

#include <cstdint>

class CxDebugUtil {
public:
    CxDebugUtil();
    virtual ~CxDebugUtil() = default;

    void SetDebugPath(const char* folder);
    void SetDebugLevel(int level);
    void EnableDebug(bool on);
    int GetDebugLevel() const { return m_nLevel; }
    bool IsEnabled() const { return m_bEnabled != 0; }
    const char* GetDebugPath() const { return m_szLogPath; }
    const char* GetLogFileName() const { return m_szLogFile; }

    void WriteLog(int level, const char* sourceFile, int line, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
    void WriteLogLine(int level, const char* sourceFile, int line, const char* message);

    // True when a line of this level would be written.
    bool Wants(int level) const { return level == 0 || (m_bEnabled && level <= m_nLevel); }

    static constexpr int64_t kRotateSize = 0xA00000;
    static constexpr int kMaxMessage = 40959;

private:
    char m_szLogFile[260];
    char m_szLogPath[260];
    int32_t m_nLevel;
    uint8_t m_bEnabled;
};

// The one log of the process.
CxDebugUtil& GetDebugUtil();

#define QB_LOG(level, ...) \
    do { \
        CxDebugUtil& qbLog_ = GetDebugUtil(); \
        if (qbLog_.Wants(level)) qbLog_.WriteLog((level), __FILE__, __LINE__, __VA_ARGS__); \
    } while (0)

// Trace lines written around connector operations.
#define QB_TRACE_IN(name) QB_LOG(2, "[Function Call-in] ==> %s", name)
#define QB_TRACE_OUT(name) QB_LOG(2, "[Function Call-out] <== %s", name)
