// The stand-in Notes runtime: the calls of the Notes client's C interface
// that the Notes access library makes, over databases that are SQLite files
// (platform/notes/notesstore.h).
//
// Calls the library's own log texts name keep those names (NSFNoteOpen,
// NSFItemSetText, ConvertTextToTIMEDATE, OSPathNetConstruct, ...); the others
// carry names of this layer (Ln...). Every call returns a 16-bit status, 0 for
// success; LnErrorText gives the text of a status.
//
// The installation: the runtime reads "notes.ini" in the Notes program folder
// (the registry store's HKEY_LOCAL_MACHINE\SOFTWARE\Lotus\Notes "Path", else
// the current folder); see notesinstall.h for its keys. Local database paths
// are taken relative to the data folder; "server!!file" names a file inside
// that server's folder, where the database's access list applies to the
// current identity.
//
// Handles belong to one start of the runtime: LnRuntimeEnd of the last start
// closes whatever is still open.
#pragma once

#include <cstdint>

#include "platform/win/wintypes.h"

typedef uint16_t STATUS;
typedef uint32_t DBHANDLE;
typedef uint32_t NOTEHANDLE;
typedef uint32_t MEMHANDLE;
typedef uint32_t NOTEID;

constexpr uint32_t kLnNullHandle = 0;

// ---- Statuses ----------------------------------------------------------------
// The low 14 bits carry the error; LnErrorText masks the rest away.
enum : STATUS {
    LNSTATUS_OK = 0,
    LNERR_NOT_STARTED = 0x0101,       // the runtime was not started
    LNERR_NO_INSTALL = 0x0102,        // no notes.ini in the Notes program folder
    LNERR_BAD_HANDLE = 0x0103,        // an unknown or closed handle
    LNERR_BAD_ARGUMENT = 0x0104,      // a null or malformed argument
    LNERR_BUFFER_SMALL = 0x0105,      // the output does not fit its buffer
    LNERR_NO_MEMORY = 0x0106,
    LNERR_FILE_NOT_FOUND = 0x0201,    // the database file does not exist
    LNERR_NOT_DATABASE = 0x0202,      // the file is no Notes database
    LNERR_DB_IO = 0x0203,             // the database file could not be read or written
    LNERR_DB_BUSY = 0x0208,           // another writer held the database too long
    LNERR_BAD_PATH = 0x0204,          // a path that leaves its folder or names no file
    LNERR_NO_SERVER = 0x0205,         // the server is not known
    LNERR_NO_ACCESS = 0x0206,         // the access list refuses the database
    LNERR_NOT_AUTHORIZED = 0x0207,    // the access list refuses the operation
    LNERR_INVALID_NOTE = 0x0301,      // no note with that id
    LNERR_CONFLICT = 0x0302,          // the note changed since it was opened
    LNERR_NOTE_DELETED = 0x0303,      // the note was deleted since it was opened
    LNERR_ITEM_NOT_FOUND = 0x0304,
    LNERR_ITEM_TOO_LARGE = 0x0305,
    LNERR_FORMULA = 0x0401,           // the formula is not one this runtime understands
    LNERR_ID_MISSING = 0x0501,        // the ID file does not exist
    LNERR_ID_DAMAGED = 0x0502,        // the ID file cannot be read
    LNERR_WRONG_PASSWORD = 0x0503,    // the password does not open the ID file
    LNERR_TIME_TEXT = 0x0601,         // a date-time text that cannot be read
    LNERR_TIME_RANGE = 0x0602,        // a date or time outside its range
    LNERR_TIME_NO_VALUE = 1037        // a TIMEDATE that holds neither date nor time
};

// ---- Date-time ----------------------------------------------------------------
// The runtime's own 8-byte date-time, local wall-clock (no zone):
//   nDay     day number, 0001-01-01 is day 1 (proleptic Gregorian); 0 (as
//            in a zeroed value) holds no date-time at all;
//   nSecond  seconds since midnight, 0..86399; -1 = no time (a date only).
struct TIMEDATE {
    int32_t nDay;
    int32_t nSecond;
};
static_assert(sizeof(TIMEDATE) == 8, "TIMEDATE is 8 bytes");

constexpr int32_t kLnNoTime = -1;

// ---- International settings (139 bytes) ---------------------------------------
enum : WORD {
    LNINTL_ZEROES = 0x0004,   // leading zeros in day, month and hour
    LNINTL_24HOUR = 0x0008,   // 24-hour clock (else 12-hour with AM/PM texts)
    LNINTL_MDY = 0x0020,      // month/day/year
    LNINTL_DMY = 0x0040,      // day/month/year
    LNINTL_YMD = 0x0080,      // year/month/day
    LNINTL_YEAR4 = 0x0100     // four-digit years (else two digits)
};

#pragma pack(push, 1)
struct LnIntlSettings {
    WORD wFlags;
    char szAM[8];
    char szPM[8];
    char szDateSep[4];   // one character and its NUL
    char szTimeSep[4];
    char szDecimal[4];
    char szThousand[4];
    BYTE reserved[105];
};
#pragma pack(pop)
static_assert(sizeof(LnIntlSettings) == 139, "the settings record is 139 bytes");

// ---- Item types (the leading word of an item value) ---------------------------
enum : WORD {
    LNTYPE_COMPOSITE = 0x0001,  // rich text: a run of records (below)
    LNTYPE_NUMBER = 0x0300,     // 8-byte IEEE double
    LNTYPE_TIME = 0x0400,       // TIMEDATE
    LNTYPE_TEXT = 0x0500,       // text bytes, no terminator
    LNTYPE_TEXT_LIST = 0x0501   // WORD count, count WORD lengths, the texts
};

// ---- Rich-text records ----------------------------------------------------------
// Record types of LnRecordLength / LnRecordWrite, and the on-disk signatures.
// A record starts with its signature's low byte; a high byte of 0xFF means a
// WORD length follows, anything else is itself the length. Lengths count the
// whole record; records follow each other without padding.
enum : WORD {
    LNREC_PARAGRAPH = 109,
    LNREC_PARA_DEF = 110,
    LNREC_PARA_REF = 111,
    LNREC_TEXT = 113
};
enum : WORD {
    LNSIG_PARA_DEF = 0xFF82,
    LNSIG_PARAGRAPH = 0x0081,
    LNSIG_PARA_REF = 0x0083,
    LNSIG_TEXT = 0xFF85
};

struct LnRtFont {
    BYTE bFace;
    BYTE bAttrib;
    BYTE bColor;
    BYTE bSize;  // points
};

// In-memory forms; LnRecordWrite lays them out little-endian.
struct LnRtParaDef {       // 70 bytes on disk
    WORD wSignature;
    WORD wLength;
    WORD wId;
    WORD wJustify;
    WORD wLineSpacing;
    WORD wSpaceBefore;
    WORD wSpaceAfter;
    WORD wLeftMargin;      // twips
    WORD wRightMargin;
    WORD wFirstLineLeftMargin;
    WORD wTabCount;
    int16_t nTabs[20];
    WORD wFlags;
    DWORD dwTabTypes;
    WORD wFlags2;
};
struct LnRtParagraph {     // 2 bytes
    BYTE bSignature;
    BYTE bLength;
};
struct LnRtParaRef {       // 4 bytes
    BYTE bSignature;
    BYTE bLength;
    WORD wId;
};
struct LnRtText {          // 8 bytes, then the text bytes (NUL = line break)
    WORD wSignature;
    WORD wLength;          // 8 + number of text bytes
    LnRtFont font;
};

// ---- Search ---------------------------------------------------------------------
enum : WORD { LNNOTE_CLASS_DOCUMENT = 0x0001, LNNOTE_CLASS_ALL = 0x7FFF };

struct LnSearchMatch {
    NOTEID noteId;
    WORD wClass;
};
typedef STATUS (*LnSearchCallback)(void* arg, const LnSearchMatch* match);
// name is not terminated (nameLength bytes); value is the type word and the
// payload (valueLength bytes in all).
typedef STATUS (*LnItemScanCallback)(WORD spare, WORD itemFlags, char* name, WORD nameLength, void* value,
                                     DWORD valueLength, void* arg);

// ---- Runtime ----------------------------------------------------------------------
// Starts (or counts one more start of) the runtime: reads notes.ini and takes
// the identity of the ID file it names (only its user name; no password is
// asked, as with a client that shares its password with other programs).
STATUS LnRuntimeStart();
// Counts one start down; the last one closes every handle still open.
void LnRuntimeEnd();
// Verifies the password against the ID file and makes its user the current
// identity. The user name goes to userName (capacity bytes, always
// terminated, cut to fit). A relative path is taken in the data folder.
STATUS LnSwitchToIdFile(const char* idFile, const char* password, char* userName, WORD capacity, DWORD flags);
// The text of a status (masked to its low 14 bits) into buffer, always
// terminated; returns the length stored.
WORD LnErrorText(STATUS status, char* buffer, WORD capacity);
// The runtime's international settings, from notes.ini; size must be 139.
STATUS LnGetIntlSettings(LnIntlSettings* out, WORD size);

// ---- Databases --------------------------------------------------------------------
STATUS LnDbOpen(const char* path, DBHANDLE* db);
STATUS LnDbClose(DBHANDLE db);
// One transaction around the changes made through a database handle: what
// NSFNoteUpdate and NSFNoteDelete do after the begin is kept only when the
// commit ends it; a rollback, a close of the handle or the end of the
// runtime without a commit leaves the database as it was. A second writer
// of the database waits for the end of the transaction (its begin up to 60
// seconds, then LNERR_DB_BUSY); readers see the database as it was before
// the begin until the commit. A database that does not read as whole is
// refused at the begin (LNERR_DB_IO): nothing is written into it.
STATUS LnDbTransactionBegin(DBHANDLE db);
STATUS LnDbTransactionCommit(DBHANDLE db);
STATUS LnDbTransactionRollback(DBHANDLE db);
// "server!!file", or file alone for an empty server; the port is not used.
STATUS OSPathNetConstruct(const char* port, const char* server, const char* file, char* out, WORD capacity);

// ---- Formulas and search ---------------------------------------------------------
// Accepts only a selection by form: Select Form="Name" (blanks around the
// words and the '=' allowed, the words in any case); anything else is
// refused with LNERR_FORMULA.
STATUS LnFormulaCompile(const char* text, WORD length, MEMHANDLE* formula);
STATUS LnMemFree(MEMHANDLE handle);
// Calls back once per matching note, in note-id order; a non-zero callback
// status ends the search with that status. viewTitle must be null; since and
// until are not used.
STATUS LnSearch(DBHANDLE db, MEMHANDLE formula, const char* viewTitle, WORD flags, WORD noteClassMask,
                const TIMEDATE* since, LnSearchCallback callback, void* arg, TIMEDATE* until);

// ---- Notes --------------------------------------------------------------------------
STATUS NSFNoteOpen(DBHANDLE db, NOTEID noteId, WORD flags, NOTEHANDLE* note);
STATUS NSFNoteClose(NOTEHANDLE note);
STATUS NSFNoteCreate(DBHANDLE db, NOTEHANDLE* note);
// Stores the note: a new note gets the next note id (ids are never reused);
// a note that someone else changed or deleted since it was opened is not
// stored (LNERR_CONFLICT, LNERR_NOTE_DELETED).
STATUS NSFNoteUpdate(NOTEHANDLE note, WORD flags);
STATUS NSFNoteDelete(DBHANDLE db, NOTEID noteId, WORD flags);
// The note's id (0 for a note never stored).
NOTEID LnNoteId(NOTEHANDLE note);

// ---- Items ---------------------------------------------------------------------------
// The three setters replace every item of that name (names compare without
// regard to case) by one item at the place of the first.
STATUS NSFItemSetText(NOTEHANDLE note, const char* name, const char* text, WORD length);
STATUS NSFItemSetTime(NOTEHANDLE note, const char* name, const TIMEDATE* value);
STATUS NSFItemSetNumber(NOTEHANDLE note, const char* name, const double* value);
// Adds one more item (items of the same name stay).
STATUS LnItemAppend(NOTEHANDLE note, WORD itemFlags, const char* name, WORD nameLength, WORD type, const void* data,
                    DWORD length);
// Removes every item of that name; LNERR_ITEM_NOT_FOUND when there is none.
STATUS LnItemDelete(NOTEHANDLE note, const char* name, WORD nameLength);
STATUS LnItemScan(NOTEHANDLE note, LnItemScanCallback callback, void* arg);
// The type word and the payload length of the first item of that name;
// LNERR_ITEM_NOT_FOUND when the note has none.
STATUS LnItemInfo(NOTEHANDLE note, const char* name, WORD* type, DWORD* length);
// True when the note has a text item of that name holding that text.
BOOL LnItemTextEquals(NOTEHANDLE note, const char* name, const char* text, WORD length, BOOL caseSensitive);
// True when the note has a time item of that name; difference < 0, 0 or > 0
// as the item is earlier than, equal to or later than value.
BOOL LnItemTimeCompare(NOTEHANDLE note, const char* name, const TIMEDATE* value, int* difference);
// True when the note has a number item of that name.
BOOL LnItemGetNumber(NOTEHANDLE note, const char* name, double* value);
// The item as plain text (text, text list joined with separator or "; " for
// 0, number, time, rich text), cut to capacity - 1 bytes and terminated;
// returns the length stored (0 when the item is missing).
WORD LnItemToText(NOTEHANDLE note, const char* name, char* buffer, WORD capacity, char separator);

// ---- Rich-text records ------------------------------------------------------------
// The on-disk length of a record type (0 for an unknown type).
WORD LnRecordLength(WORD recordType);
// Writes count records of the type from rec at *cursor and advances it.
void LnRecordWrite(void** cursor, WORD recordType, const void* rec, WORD count);

// ---- Date-time texts ----------------------------------------------------------------
// textFormat must be null. The text is read from *text (length bytes) in the
// settings' date order with their separators; *text is advanced past what
// was read. A date-only text gives a date-only value.
STATUS ConvertTextToTIMEDATE(const LnIntlSettings* intl, const void* textFormat, char** text, WORD length,
                             TIMEDATE* out);
// Writes the text in the settings' form into buffer (capacity bytes, always
// terminated) and its length into *length.
STATUS ConvertTIMEDATEToText(const LnIntlSettings* intl, const void* textFormat, const TIMEDATE* value,
                             char* buffer, WORD capacity, WORD* length);
