// The Notes database access layer of the Notes access library: the one load
// pass and the one save pass that every data type runs against a Notes
// database, the writers of single items, the conversion between Notes
// date-times and OLE dates, and the rich-text "Body" writer.
//
// A data type plugs in through CxLNPassOwner (its texts, its form, how it
// reads one note and writes one record); its agent frame (CxLNBaseUtil)
// supplies the status and error reports and the stop poll.
//
// Every pass starts the Notes runtime and ends it before it returns, on every
// path. Failures are logged at level 0 and given to the error report, so the
// program that started the agent sees the last of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/notes/notesapi.h"

// ---- Messages -----------------------------------------------------------------
// A message from a pattern held as data: each "%s", "%d" or "%f" takes the
// next argument (converted as needed; missing ones give nothing), "%%" is a
// percent sign. Patterns never reach printf.
struct LNMsgArg {
    LNMsgArg(const char* s) : text(s ? s : ""), kind(0) {}
    LNMsgArg(const std::string& s) : text(s), kind(0) {}
    LNMsgArg(int v) : number(v), kind(1) {}
    LNMsgArg(unsigned v) : number(static_cast<double>(v)), kind(1) {}
    LNMsgArg(double v) : number(v), kind(2) {}
    std::string text;
    double number = 0;
    int kind;
};
std::string LNFormat(const char* pattern, std::initializer_list<LNMsgArg> args);

// ---- Date-times -----------------------------------------------------------------
// OLE date -> TIMEDATE through the text "MM/DD/YYYY hh:mm:ss", whatever the
// system's date order. False (nothing written) for a date outside the OLE
// range or one the runtime refuses.
bool VariantTimeToNotesTime(TIMEDATE* out, double oleDate);
// TIMEDATE -> OLE date through the runtime's text in the library's settings
// (month/day/four-digit year, 24-hour clock). False, out untouched, for an
// empty value, a text that is not exactly a date ("MM/DD/YYYY") or a date and
// time ("MM/DD/YYYY hh:mm:ss") with fields in range, or a year after 2500.
bool NotesTimeToVariantTime(const TIMEDATE* in, double* out);
// The library's two copies of the international settings are filled on first
// use; tests that change notes.ini start them afresh.
void ResetNotesTimeSettings();

// ---- Items -------------------------------------------------------------------------
// A text item: an empty value, or one the note holds already (compared
// without regard to case), is not written; nor is an item of another type
// replaced (a text list, a number, rich text keep what they hold). True when
// it was written.
bool WriteTextItem(NOTEHANDLE note, const char* item, const char* value);
// A time item: a date of 0 (no date) and one that cannot be converted are not
// written, nor one equal to the note's, nor over an item of another type.
// True when it was written.
bool WriteTimeItem(NOTEHANDLE note, const char* item, double oleDate);
// A date-only time item (the day of oleDate); the rules of WriteTimeItem.
bool WriteDateItem(NOTEHANDLE note, const char* item, double oleDate);
// A number item: not written when the note's value without its fraction is
// already value. True when it was written.
bool WriteNumberItem(NOTEHANDLE note, const char* item, int32_t value);
// Replaces the note's "Body" by one rich-text item holding the text (CR
// dropped, LF a line break): 0 on success, 90 on failure.
int SetRichTextBody(NOTEHANDLE note, const char* text);
// The "Body" of a record (from a field of fieldCapacity bytes) into the note,
// only when it says something new: an empty text, a text equal to the
// note's plain body (line breaks compared without CR), and a text that is the
// note's body cut to the field or to the common record's note (8191
// characters) leave the body, its formatting and attachments as they are.
// True when the body was replaced.
bool WriteBodyItem(NOTEHANDLE note, const char* text, size_t fieldCapacity);
// The note's item as plain text (rich text converted, line breaks as CR LF),
// cut to capacity - 1 bytes.
void ReadBodyText(NOTEHANDLE note, const char* item, char* out, size_t capacity);
// True when the note's "Form" text is form (without regard to case).
bool NoteHasForm(NOTEHANDLE note, const char* form);

// One row of a data type's item table: the item name (compared without regard
// to case) and the record field it fills; -1 marks an item read past.
#pragma pack(push, 1)
struct tagLNItemRow {
    char szName[50];
    int32_t nFieldId;
};
#pragma pack(pop)

// The row of a name: first from *cursor to the end, then from row 0 up to
// *cursor; a hit moves *cursor past it. -1 for an empty name or no hit.
int LNFindItemRow(const tagLNItemRow* rows, int count, const char* name, int* cursor);

// An item value as the item scan hands it over: the type word and the payload
// that follows it (exactly length - 2 bytes). False for a value shorter than
// its type word.
struct LNItemValue {
    WORD wType = 0;
    const char* pData = nullptr;
    size_t nLength = 0;
};
bool LNDecodeItemValue(const void* value, DWORD length, LNItemValue* out);
// The payload of a text value into a field of capacity bytes (cut, always
// terminated); false when the value is no text.
bool LNItemValueText(const LNItemValue& value, char* out, size_t capacity);
// The payload of a time value as an OLE date; false when it is no time or
// does not convert.
bool LNItemValueTime(const LNItemValue& value, double* out);
// The payload of a number value; false when it is no number.
bool LNItemValueNumber(const LNItemValue& value, double* out);

// ---- Passes ---------------------------------------------------------------------------
// The texts of one data type (patterns for LNFormat).
struct tagLNPassTexts {
    const char* pszStatusOpen;    // "Open Lotus Notes Contacts database."
    const char* pszOpenFail;      // load: path, status, error text
    const char* pszSearch;        // "Search Lotus Notes contact database ..."
    const char* pszSearchFail;    // status
    const char* pszCloseFail;     // status
    const char* pszLoadDone;      // "Close Lotus Notes Contacts database successfully."
    const char* pszInvalidName;   // "Invalid Lotus Notes Contacts database name."
    const char* pszSaveOpen;      // path
    const char* pszSaveOpenFail;  // path, status
    const char* pszCreate;        // "Create new Notes contact item."
    const char* pszModify;        // note id
    const char* pszDelete;        // note id
    const char* pszSaveDone;      // "Close Notes Contact database successfully."
};

// Action and kind of a record, and its note id (the decimal value of its ID).
struct tagLNSaveRecord {
    int32_t nAction = 0;  // 0 as loaded, 2 write, 3 delete
    int32_t nKind = 0;    // 1 new, 2 changed
    int32_t nNoteId = 0;
};

class CxLNPassOwner {
public:
    virtual ~CxLNPassOwner() = default;

    virtual const tagLNPassTexts& PassTexts() const = 0;
    virtual const char* PassForm() const = 0;          // "Person"
    virtual const char* PassDatabase() const = 0;      // the path to open
    // The ID file the pass switches to (null or empty: none). configured
    // tells whether the program named it (a failing switch then ends the
    // pass) or it is the installation's default (a failure is logged and
    // the pass goes on under the runtime's identity).
    virtual bool PassSwitchesId() const { return false; }
    virtual const char* PassIdFile() const { return nullptr; }
    virtual const char* PassPassword() const { return nullptr; }
    virtual bool PassIdConfigured() const { return false; }
    // Receives the user name of the ID switched to (256 bytes).
    virtual char* PassUserNameBuffer() { return nullptr; }

    virtual void PassStatus(const char* text) = 0;
    virtual void PassError(const char* text) = 0;
    virtual bool PassNeedToStop() = 0;

    // Load: reads one open note of the form; a non-zero status ends the
    // search with it.
    virtual STATUS PassReadNote(NOTEHANDLE note, NOTEID id) = 0;
    // Save: the records in list order.
    virtual size_t PassRecordCount() const = 0;
    virtual tagLNSaveRecord PassRecordAt(size_t index) const = 0;
    // The notes of the form that no record names, before a submit writes
    // anything: Begin forgets the earlier ones, Note reads one more (a
    // non-zero status ends the submit with it), TakeLanded gives the note
    // of the record at index (a new one) when one of them is its note
    // already, by its key fields, and 0 otherwise; a note is given once.
    virtual void PassLandedBegin() {}
    virtual STATUS PassLandedNote(NOTEHANDLE, NOTEID) { return LNSTATUS_OK; }
    virtual NOTEID PassTakeLanded(size_t) { return 0; }
    // The fixed items of a new note for the record at index ("Form", "Type"
    // = "Person" and the like).
    virtual void PassSetNewItems(NOTEHANDLE note, size_t index) = 0;
    // The record's items into a new (isNew) or an existing note.
    virtual void PassWriteItems(NOTEHANDLE note, size_t index, bool isNew) = 0;
};

// Every note of the owner's form, in note-id order, to PassReadNote. True
// when the search ran through and the database closed.
bool LNLoadPass(CxLNPassOwner& owner);
// The owner's records into the database, in one transaction: new ones
// created (or written into their note where it landed already, see
// PassTakeLanded), changed ones written into their note, deleted ones
// removed. A record that cannot be written (its note gone or not of the
// owner's form, a store that fails) is reported; the next record follows, but
// then nothing is kept ("No change was saved to the Lotus Notes database
// %s." follows). True only when every record was written and committed; a
// stop request in the middle saves nothing either.
bool LNSavePass(CxLNPassOwner& owner);
