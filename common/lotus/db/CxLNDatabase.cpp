/*
 * Moves records between a program and a Lotus Notes database, one whole database at a time. A load
 * compiles a formula for the owner's form, lets the search call back for each match, and hands the
 * opened note to the owner to read. A save runs inside one transaction: it first collects notes
 * that no record names, then creates, changes or deletes notes record by record, and commits only
 * when no failure was counted. The owner fills notes through the item writers, which compare with
 * what a note holds before they set anything, and dates cross as text in fixed settings kept in
 * two mutex-guarded copies. Both passes start the runtime, switch the ID and then open the
 * database, and undo this in reverse on each way out.
 */
#include "common/lotus/db/CxLNDatabase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "common/misc/CxDebugUtil.h"
#include "platform/win/oletime.h"
#include "platform/win/strutil.h"

// ---- Messages ------------------------------------------------------------------

std::string LNFormat(const char* pattern, std::initializer_list<LNMsgArg> args) {
    std::string out;
    if (!pattern) return out;
    auto next = args.begin();
    for (const char* p = pattern; *p; ++p) {
        // A percent sign that ends the pattern is copied as text, so the step to the next
        // character below cannot land on the terminator.
        if (*p != '%' || !p[1]) {
            out += *p;
            continue;
        }
        char conv = *++p;
        if (conv == '%') {
            out += '%';
            continue;
        }
        // An unknown conversion is copied with its percent sign and uses up no argument: "5% of
        // %d" with 3 gives "5% of 3".
        if (conv != 's' && conv != 'd' && conv != 'f') {
            out += '%';
            out += conv;
            continue;
        }
        // A placeholder without an argument disappears: "%s, code=%d" with only "a" gives "a,
        // code=".
        if (next == args.end()) continue;
        const LNMsgArg& a = *next++;
        char num[64];
        // The argument's own kind decides before the conversion does, so a text given for "%d" is
        // inserted as text instead of being read as a number.
        if (a.kind == 0) {
            out += a.text;
        } else if (conv == 'f' || a.kind == 2) {
            // A fractional number under "%d" is rounded, not cut: 2.6 gives "3". An int under "%f"
            // gets decimals: 5 gives "5.000000".
            std::snprintf(num, sizeof num, conv == 'd' ? "%.0f" : "%f", a.number);
            out += num;
        } else {
            // A double holds each 32-bit int or unsigned exactly, so the cast back loses nothing,
            // and long long keeps a large unsigned such as 4000000000 positive.
            std::snprintf(num, sizeof num, "%lld", static_cast<long long>(a.number));
            out += num;
        }
    }
    return out;
}

// ---- Date-times ------------------------------------------------------------------

namespace {

// Slot 0 serves the conversions from text to TIMEDATE, slot 1 the one from TIMEDATE to text. The
// mutex guards both slots and their flags.
struct IntlCopies {
    std::mutex mutex;
    bool filled[2] = {false, false};
    LnIntlSettings settings[2]{};
};

IntlCopies& Copies() {
    // A local static is built on the first call, also when threads race for it, so the copies do
    // not depend on the start order of other globals.
    static IntlCopies copies;
    return copies;
}

// The library's form of the settings: month/day/year with four-digit years,
// 24-hour clock, leading zeros, "/" and ":"; the rest as the system has it.
LnIntlSettings Prepared(int which) {
    // The caller gets its own copy, so it can pass a writable pointer to the runtime after the
    // lock is gone without touching the shared settings.
    IntlCopies& c = Copies();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (!c.filled[which]) {
        LnIntlSettings s{};
        LnGetIntlSettings(&s, sizeof s);
        // The other two date orders are cleared before month/day/year is set; otherwise a
        // day-first system would end up with two orders at once.
        s.wFlags &= static_cast<WORD>(~(LNINTL_DMY | LNINTL_YMD));
        s.wFlags |= LNINTL_MDY | LNINTL_24HOUR | LNINTL_ZEROES | LNINTL_YEAR4;
        // Both separators must stay as they are: the texts built for the runtime use them, and
        // NotesTimeToVariantTime checks for them at fixed positions.
        qb::CopyText(s.szDateSep, "/");
        qb::CopyText(s.szTimeSep, ":");
        c.settings[which] = s;
        c.filled[which] = true;
    }
    return c.settings[which];
}

// Reads exactly n decimal digits; a sign, a blank or the terminator fails, so it stops at the end
// of a short text. The value is written only on success: "07" with n = 2 goes 0, then 0 * 10 + 7 =
// 7.
bool Digits(const char* p, int n, int* value) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') return false;
        v = v * 10 + (p[i] - '0');
    }
    *value = v;
    return true;
}

}  // namespace

void ResetNotesTimeSettings() {
    IntlCopies& c = Copies();
    std::lock_guard<std::mutex> lock(c.mutex);
    // Only the flags are dropped; the next call of Prepared for a slot reads the system's settings
    // again.
    c.filled[0] = c.filled[1] = false;
}

bool VariantTimeToNotesTime(TIMEDATE* out, double oleDate) {
    if (!out) return false;
    SYSTEMTIME st{};
    if (!VariantTimeToSystemTime(oleDate, &st)) {
        QB_LOG(0, "Failed to convert Variant time to System time. VariantTime=%f", oleDate);
        return false;
    }
    LnIntlSettings intl = Prepared(0);
    char text[80];
    // The field order matches the settings from Prepared. For example, 36526.5 becomes "01/01/2000
    // 12:00:00"; a part below one second is not carried over.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", st.wMonth, st.wDay, st.wYear, st.wHour,
                  st.wMinute, st.wSecond);
    char* cursor = text;
    // The runtime writes into a local value, so the caller's TIMEDATE stays untouched when the
    // conversion fails.
    TIMEDATE td{};
    STATUS status = ConvertTextToTIMEDATE(&intl, nullptr, &cursor, static_cast<WORD>(std::strlen(text)), &td);
    if (status != LNSTATUS_OK) {
        QB_LOG(0, "Failed to call ConvertTextToTIMEDATE, error code=%d", status);
        return false;
    }
    *out = td;
    return true;
}

bool NotesTimeToVariantTime(const TIMEDATE* in, double* out) {
    if (!in || !out) return false;
    LnIntlSettings intl = Prepared(1);
    char text[80] = {};
    WORD length = 0;
    STATUS status = ConvertTIMEDATEToText(&intl, nullptr, in, text, sizeof text, &length);
    // An empty time value is an ordinary case, so it is sorted out before the check that logs an
    // error.
    if (status == LNERR_TIME_NO_VALUE) return false;
    if (status != LNSTATUS_OK) {
        QB_LOG(0, "Failed to call ConvertTIMEDATEToText, error code=%d", status);
        return false;
    }
    // The terminator goes where the reported length says, or over the last byte when the text
    // fills the whole buffer, so the string calls below stay inside it.
    text[length < sizeof text ? length : sizeof text - 1] = '\0';
    QB_LOG(2, "Converted NotesTime to String: %s", text);

    // Exactly "MM/DD/YYYY" or "MM/DD/YYYY hh:mm:ss".
    size_t n = std::strlen(text);
    SYSTEMTIME st{};
    int month, day, year, hour = 0, minute = 0, second = 0;
    // The length is tested first, so the fixed positions after it lie within the text. Ten
    // characters are a date alone, and the time then stays at midnight; nineteen are a date with a
    // time.
    bool ok = (n == 10 || n == 19) && text[2] == '/' && text[5] == '/' && Digits(text, 2, &month) &&
              Digits(text + 3, 2, &day) && Digits(text + 6, 4, &year);
    if (ok && n == 19)
        ok = text[10] == ' ' && text[13] == ':' && text[16] == ':' && Digits(text + 11, 2, &hour) &&
             Digits(text + 14, 2, &minute) && Digits(text + 17, 2, &second);
    if (!ok) {
        QB_LOG(0, "Unexpected date-time text from the Notes runtime: %s", text);
        return false;
    }
    if (year > 2500) return false;
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    st.wSecond = static_cast<WORD>(second);
    double ole = 0;
    // Up to here the fields are only known to be digits. A month of 13 gets this far, and it is
    // this call that has to refuse it.
    if (!SystemTimeToVariantTime(&st, &ole)) {
        QB_LOG(0, "Invalid date-time from the Notes runtime: %s", text);
        return false;
    }
    *out = ole;
    QB_LOG(2, "NotesTimeToVariantTime, output VariantTime = %.6f", ole);
    return true;
}

// ---- Items ------------------------------------------------------------------------

namespace {

// The day of an OLE date as a date-only value.
bool DateOnlyOf(double oleDate, TIMEDATE* out) {
    SYSTEMTIME st{};
    if (!VariantTimeToSystemTime(oleDate, &st)) return false;
    LnIntlSettings intl = Prepared(0);
    char text[32];
    // Leaving the time out of the text is what makes the value date-only: 36526.75 gives
    // "01/01/2000", the same as 36526.0.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", st.wMonth, st.wDay, st.wYear);
    char* cursor = text;
    STATUS status = ConvertTextToTIMEDATE(&intl, nullptr, &cursor, static_cast<WORD>(std::strlen(text)), out);
    if (status != LNSTATUS_OK) {
        QB_LOG(0, "Failed to call ConvertTextToTIMEDATE, error code=%d", status);
        return false;
    }
    return true;
}

// Whether the note holds the item with another type than type.
bool HeldAsOtherType(NOTEHANDLE note, const char* item, WORD type) {
    WORD held = 0;
    // An item that is missing or cannot be queried does not count as held, so the writers go on
    // and create it.
    if (LnItemInfo(note, item, &held, nullptr) != LNSTATUS_OK || held == type) return false;
    QB_LOG(2, "The item %s is not replaced: it holds a value of type 0x%04X.", item, held);
    return true;
}

}  // namespace

bool WriteTextItem(NOTEHANDLE note, const char* item, const char* value) {
    if (!item || !value || !*value) return false;
    if (HeldAsOtherType(note, item, LNTYPE_TEXT)) return false;
    size_t len = std::strlen(value);
    // The length is passed as a WORD. Without the limit a text of 65536 bytes would wrap round to
    // length 0.
    if (len > 0xFFFF) len = 0xFFFF;
    // False therefore has two meanings for the caller: nothing needed writing, or the write
    // failed. Only the log tells them apart.
    if (LnItemTextEquals(note, item, value, static_cast<WORD>(len), FALSE)) return false;
    STATUS status = NSFItemSetText(note, item, value, static_cast<WORD>(len));
    if (status != LNSTATUS_OK) {
        QB_LOG(0, "Failed to call NSFItemSetText, error code=%d", status);
        return false;
    }
    return true;
}

bool WriteTimeItem(NOTEHANDLE note, const char* item, double oleDate) {
    if (!item || oleDate == 0) return false;
    if (HeldAsOtherType(note, item, LNTYPE_TIME)) return false;
    TIMEDATE td{};
    if (!VariantTimeToNotesTime(&td, oleDate)) return false;
    // Starts as "different", and both the result of the call and the difference are tested, so a
    // comparison that cannot be made leads to a write and not to a skip.
    int difference = 1;
    if (LnItemTimeCompare(note, item, &td, &difference) && difference == 0) return false;
    // A whole day that the note holds as a date alone is the same value.
    TIMEDATE day{};
    // With 36526.0, td is midnight of 2000-01-01, while the note may hold just the day; this
    // second comparison keeps such an item from being replaced by a date with a time. A value such
    // as 36526.5 has a time of its own and skips the test.
    if (oleDate == std::trunc(oleDate) && DateOnlyOf(oleDate, &day) && LnItemTimeCompare(note, item, &day, &difference) &&
        difference == 0)
        return false;
    STATUS status = NSFItemSetTime(note, item, &td);
    if (status != LNSTATUS_OK) {
        QB_LOG(0, "Failed to call NSFItemSetTime, value=%f, error code=%d", oleDate, status);
        return false;
    }
    return true;
}

bool WriteDateItem(NOTEHANDLE note, const char* item, double oleDate) {
    if (!item || oleDate == 0) return false;
    if (HeldAsOtherType(note, item, LNTYPE_TIME)) return false;
    TIMEDATE td{};
    // The day is converted before the comparison, so two dates that differ only in their time of
    // day give the same value and the second one is not written.
    if (!DateOnlyOf(oleDate, &td)) return false;
    int difference = 1;
    if (LnItemTimeCompare(note, item, &td, &difference) && difference == 0) return false;
    STATUS status = NSFItemSetTime(note, item, &td);
    if (status != LNSTATUS_OK) {
        QB_LOG(0, "Failed to call NSFItemSetTime, value=%f, error code=%d", oleDate, status);
        return false;
    }
    return true;
}

bool WriteNumberItem(NOTEHANDLE note, const char* item, int32_t value) {
    if (!item) return false;
    double held = 0;
    // A held 5.7 counts as equal to 5, so a fraction entered in Notes survives. Infinity and NaN
    // never count as equal and are overwritten.
    if (LnItemGetNumber(note, item, &held) && std::isfinite(held) && std::trunc(held) == static_cast<double>(value))
        return false;
    double v = value;
    STATUS status = NSFItemSetNumber(note, item, &v);
    if (status != LNSTATUS_OK) {
        QB_LOG(0, "Failed to call NSFItemSetNumber, error code=%d", status);
        return false;
    }
    return true;
}

int SetRichTextBody(NOTEHANDLE note, const char* text) {
    // Builds the body in memory as four records, namely paragraph definition, paragraph, paragraph
    // reference and text, with the characters right behind the last one. Line feeds become zero
    // bytes, so "a\r\nb" is stored as three bytes: 'a', 0, 'b'. From here on the data must be
    // handled by its size and not as a C string.
    std::string bytes;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '\r') continue;
        bytes.push_back(*p == '\n' ? '\0' : *p);
    }
    const WORD fixed = static_cast<WORD>(LnRecordLength(LNREC_PARA_DEF) + LnRecordLength(LNREC_PARAGRAPH) +
                                         LnRecordLength(LNREC_PARA_REF) + LnRecordLength(LNREC_TEXT));
    // The text record's length field is a WORD that counts the record and its characters together,
    // so the characters are cut until the sum is at most 65535. What is cut off is not reported.
    if (bytes.size() > 0xFFFFu - LnRecordLength(LNREC_TEXT)) bytes.resize(0xFFFFu - LnRecordLength(LNREC_TEXT));

    LnRtParaDef def{};
    def.wSignature = LNSIG_PARA_DEF;
    def.wLength = LnRecordLength(LNREC_PARA_DEF);
    def.wId = 1;
    def.wLeftMargin = 1440;
    def.wFirstLineLeftMargin = 1440;
    def.nTabs[0] = 720;
    LnRtParagraph para{static_cast<BYTE>(LNSIG_PARAGRAPH), static_cast<BYTE>(LnRecordLength(LNREC_PARAGRAPH))};
    // The last value is the id given to the definition above; the two must stay equal for the
    // paragraph to find its margins and tabs.
    LnRtParaRef ref{static_cast<BYTE>(LNSIG_PARA_REF), static_cast<BYTE>(LnRecordLength(LNREC_PARA_REF)), 1};
    LnRtText run{};
    run.wSignature = LNSIG_TEXT;
    run.wLength = static_cast<WORD>(LnRecordLength(LNREC_TEXT) + bytes.size());
    run.font = {1, 0, 0, 10};

    // The size is the sum of the four record lengths plus the text. A record added below must also
    // be added to that sum, or the writes run past the end.
    std::string buffer(fixed + bytes.size(), '\0');
    void* cursor = buffer.data();
    // Each write moves the cursor past its record, so the order of the calls is the order in the
    // item, and the copy of the characters relies on the cursor standing right behind the text
    // record.
    LnRecordWrite(&cursor, LNREC_PARA_DEF, &def, 1);
    LnRecordWrite(&cursor, LNREC_PARAGRAPH, &para, 1);
    LnRecordWrite(&cursor, LNREC_PARA_REF, &ref, 1);
    LnRecordWrite(&cursor, LNREC_TEXT, &run, 1);
    if (!bytes.empty()) std::memcpy(cursor, bytes.data(), bytes.size());

    // The note ends with one body: the one written here.
    LnItemDelete(note, "Body", 4);
    STATUS status =
        LnItemAppend(note, 0, "Body", 4, LNTYPE_COMPOSITE, buffer.data(), static_cast<DWORD>(buffer.size()));
    return status == LNSTATUS_OK ? 0 : 90;
}

void ReadBodyText(NOTEHANDLE note, const char* item, char* out, size_t capacity) {
    if (!out || capacity == 0) return;
    out[0] = '\0';
    if (!item) return;
    // The size is limited before it becomes a WORD; a capacity of 65536 would otherwise be passed
    // as 0.
    LnItemToText(note, item, out, static_cast<WORD>(capacity > 0xFFFF ? 0xFFFF : capacity), '\n');
}

namespace {

// Used on both sides of the body comparison, so that CR LF and LF count as the same line break.
std::string WithoutCR(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

}  // namespace

bool WriteBodyItem(NOTEHANDLE note, const char* text, size_t fieldCapacity) {
    if (!text || !*text) return false;
    std::string held;
    WORD type = 0;
    DWORD length = 0;
    // A note without a body leaves the held text empty, and a text with something to say is then
    // written. A text of nothing but CRs equals that empty body and is not.
    if (LnItemInfo(note, "Body", &type, &length) == LNSTATUS_OK) {
        held.resize(0xFFFF);
        WORD n = LnItemToText(note, "Body", held.data(), 0xFFFF, '\n');
        held.resize(n);
    }
    const std::string mine = WithoutCR(text);
    const std::string theirs = WithoutCR(held);
    if (mine == theirs) return false;
    // A text that fills its field, or the common record's note, and begins
    // the note's body came from it cut on its way.
    const size_t original = std::strlen(text);
    // With a field of 256 bytes, a text of 255 that begins a note's body of 400 is taken as that
    // body cut short, and the longer one stays. A width of 0 is skipped because width - 1 would
    // wrap round to a huge number.
    for (size_t width : {fieldCapacity, size_t{8192}}) {
        if (width > 0 && original == width - 1 && theirs.size() > mine.size() && theirs.compare(0, mine.size(), mine) == 0)
            return false;
    }
    return SetRichTextBody(note, text) == 0;
}

bool NoteHasForm(NOTEHANDLE note, const char* form) {
    if (!form) return false;
    return LnItemTextEquals(note, "Form", form, static_cast<WORD>(strnlen(form, 0xFFFF)), FALSE) != FALSE;
}

// The cursor makes a run of lookups in table order cheap: each one then hits at its first
// comparison. With 5 rows and a cursor of 3 the order is 3, 4, 0, 1, 2, and a hit at row 4 sets
// the cursor back to 0.
int LNFindItemRow(const tagLNItemRow* rows, int count, const char* name, int* cursor) {
    if (!rows || !name || !*name || count <= 0) return -1;
    // A null cursor or one outside the table starts the search at row 0, so a cursor kept from a
    // longer table does no harm.
    int start = cursor && *cursor >= 0 && *cursor < count ? *cursor : 0;
    for (int k = 0; k < count; ++k) {
        int row = (start + k) % count;
        if (!rows[row].szName[0]) continue;
        // The name is measured within its array, since one that uses all 50 characters has no
        // terminator.
        if (qb::EqualsNoCase(std::string_view(rows[row].szName, strnlen(rows[row].szName, sizeof rows[row].szName)),
                             name)) {
            if (cursor) *cursor = row + 1 < count ? row + 1 : 0;
            return row;
        }
    }
    return -1;
}

// The result points into the caller's buffer and is good only as long as that buffer is. Ten bytes
// give the type and a payload of 8; exactly two bytes give an empty payload, which is still a
// success.
bool LNDecodeItemValue(const void* value, DWORD length, LNItemValue* out) {
    if (!value || length < 2 || !out) return false;
    const auto* p = static_cast<const unsigned char*>(value);
    // Put together from single bytes, low byte first, so the value may start at an odd address.
    out->wType = static_cast<WORD>(p[0] | (p[1] << 8));
    out->pData = reinterpret_cast<const char*>(p + 2);
    out->nLength = length - 2;
    return true;
}

bool LNItemValueText(const LNItemValue& value, char* out, size_t capacity) {
    if (value.wType != LNTYPE_TEXT || !out || capacity == 0) return false;
    // The payload's end is known only from its length, so it is passed with its length and not as
    // a C string.
    qb::CopyText(out, capacity, std::string_view(value.pData, value.nLength));
    return true;
}

bool LNItemValueTime(const LNItemValue& value, double* out) {
    if (value.wType != LNTYPE_TIME || value.nLength != sizeof(TIMEDATE)) return false;
    TIMEDATE td;
    // Copied out because the payload follows a two-byte type word and need not be aligned for a
    // TIMEDATE.
    std::memcpy(&td, value.pData, sizeof td);
    return NotesTimeToVariantTime(&td, out);
}

bool LNItemValueNumber(const LNItemValue& value, double* out) {
    if (value.wType != LNTYPE_NUMBER || value.nLength != sizeof(double) || !out) return false;
    std::memcpy(out, value.pData, sizeof(double));
    return true;
}

// ---- Passes ------------------------------------------------------------------------------

namespace {

std::string ErrorTextOf(STATUS status) {
    char text[1024];
    // Only the low 14 bits select the message: 0x4103 is looked up as 0x0103.
    LnErrorText(static_cast<STATUS>(status & 0x3FFF), text, sizeof text);
    return text;
}

// Logs at level 0 and reports.
void Fail(CxLNPassOwner& owner, const std::string& text) {
    // The text goes in as an argument, not as the pattern, so a percent sign in a path or message
    // is not taken for a conversion.
    QB_LOG(0, "%s", text.c_str());
    owner.PassError(text.c_str());
}

// Switches to the owner's ID file; false when a configured one fails (the
// failure is then reported).
bool SwitchId(CxLNPassOwner& owner) {
    if (!owner.PassSwitchesId()) return true;
    const char* id = owner.PassIdFile();
    if (!id || !*id) return true;
    QB_LOG(2, "Switch To User ID:%s", id);
    char scratch[256] = "";
    // An owner that does not want the user name gives null; the scratch buffer then takes it, with
    // the same 256 bytes.
    char* user = owner.PassUserNameBuffer();
    STATUS status = LnSwitchToIdFile(id, owner.PassPassword(), user ? user : scratch, 256, 0);
    if (status == LNSTATUS_OK) return true;
    std::string text = LNFormat("Can not switch to user ID file: %s, error code=%d; message=%s",
                                {id, static_cast<int>(status), ErrorTextOf(status)});
    if (owner.PassIdConfigured()) {
        Fail(owner, text);
        return false;
    }
    QB_LOG(0, "%s", text.c_str());
    return true;
}

// Lives on the stack of LNLoadPass, which is enough because the callback runs only while LnSearch
// does.
struct SearchContext {
    CxLNPassOwner* owner;
    DBHANDLE db;
};

// The status a stop request ends the search with.
constexpr STATUS kSearchStopped = 1;

STATUS SearchCallback(void* arg, const LnSearchMatch* match) {
    auto* ctx = static_cast<SearchContext*>(arg);
    // The stop request is polled before the note is opened, so a stopped search leaves no note
    // open.
    if (!ctx || !ctx->owner || ctx->owner->PassNeedToStop()) return kSearchStopped;
    NOTEHANDLE note = kLnNullHandle;
    STATUS status = NSFNoteOpen(ctx->db, match->noteId, 0, &note);
    if (status != LNSTATUS_OK) return static_cast<STATUS>(status & 0x3FFF);
    status = ctx->owner->PassReadNote(note, match->noteId);
    // The note is closed whether or not the owner could read it. The read error takes precedence,
    // and a failing close ends the search too.
    STATUS closed = NSFNoteClose(note);
    return static_cast<STATUS>((status != LNSTATUS_OK ? status : closed) & 0x3FFF);
}

// A null form becomes an empty string, since a std::string must not be built from a null pointer.
std::string Form(const CxLNPassOwner& owner) { return owner.PassForm() ? owner.PassForm() : ""; }

}  // namespace

bool LNLoadPass(CxLNPassOwner& owner) {
    const tagLNPassTexts& t = owner.PassTexts();
    const char* database = owner.PassDatabase();
    if (!database || !*database) {
        Fail(owner, t.pszInvalidName);
        return false;
    }
    owner.PassStatus("Initializing Lotus Notes API...");
    if (LnRuntimeStart() != LNSTATUS_OK) {
        Fail(owner, "Failed to initialize Notes API.");
        return false;
    }
    std::string formula = "Select Form=\"" + Form(owner) + "\"";
    owner.PassStatus(t.pszStatusOpen);
    // The ID has to be in force before the database is opened, because access is decided by the
    // identity that opens it.
    if (!SwitchId(owner)) {
        LnRuntimeEnd();
        return false;
    }
    DBHANDLE db = kLnNullHandle;
    STATUS status = LnDbOpen(database, &db);
    if (status != LNSTATUS_OK) {
        Fail(owner, LNFormat(t.pszOpenFail, {database, static_cast<int>(status), ErrorTextOf(status)}));
        LnRuntimeEnd();
        return false;
    }
    MEMHANDLE compiled = kLnNullHandle;
    status = LnFormulaCompile(formula.c_str(), static_cast<WORD>(formula.size()), &compiled);
    if (status != LNSTATUS_OK) {
        Fail(owner, LNFormat("Can not compile search filter: error code=%d", {static_cast<int>(status)}));
        LnDbClose(db);
        LnRuntimeEnd();
        return false;
    }
    QB_LOG(2, "%s", t.pszSearch);
    owner.PassStatus(t.pszSearch);
    SearchContext ctx{&owner, db};
    status = LnSearch(db, compiled, nullptr, 0, LNNOTE_CLASS_DOCUMENT, nullptr, SearchCallback, &ctx, nullptr);
    if (status != LNSTATUS_OK) {
        // A database that cannot be read to its end fails the load: loaded
        // as shorter than it is, the next pass would copy the other side
        // into it.
        std::string text = LNFormat(t.pszSearchFail, {static_cast<int>(status)});
        // A stop request has no runtime error behind it, so no error text is looked up for it; the
        // load still returns false.
        if (status != kSearchStopped) text += LNFormat("; database=%s; message=%s", {database, ErrorTextOf(status)});
        Fail(owner, text);
        LnMemFree(compiled);
        LnDbClose(db);
        LnRuntimeEnd();
        return false;
    }
    LnMemFree(compiled);
    status = LnDbClose(db);
    if (status != LNSTATUS_OK) {
        Fail(owner, LNFormat(t.pszCloseFail, {static_cast<int>(status)}));
        LnRuntimeEnd();
        return false;
    }
    QB_LOG(2, "%s", t.pszLoadDone);
    LnRuntimeEnd();
    return true;
}

namespace {

// One save pass: the owner and the failures it reported. Any failure takes
// the whole submit back.
struct SaveRun {
    CxLNPassOwner& owner;
    // Must be 0 at the end for LNSavePass to commit.
    int failures = 0;
    // Counts and then reports through the function outside the struct; without the leading "::"
    // the call would find this member itself.
    void Fail(const std::string& text) {
        ++failures;
        ::Fail(owner, text);
    }
};

// Opens a record's note for a change or a deletion: only a note of the
// owner's form is taken; anything else is reported.
bool OpenOwnNote(SaveRun& run, DBHANDLE db, int32_t id, NOTEHANDLE* note) {
    // On true the caller has an open note and must close it; on false there is nothing left to
    // close.
    STATUS status = NSFNoteOpen(db, static_cast<NOTEID>(id), 0, note);
    if (status != LNSTATUS_OK) {
        run.Fail(LNFormat("Failed to call NSFNoteOpen, error code=%d", {static_cast<int>(status)}));
        return false;
    }
    if (!NoteHasForm(*note, run.owner.PassForm())) {
        run.Fail(LNFormat("The Notes document %d is not a %s document; the record is skipped.",
                          {static_cast<int>(id), Form(run.owner)}));
        NSFNoteClose(*note);
        *note = kLnNullHandle;
        return false;
    }
    return true;
}

// The close is tried even when the update failed, so the handle is released; a note that fails
// both ways counts as two failures.
void StoreAndClose(SaveRun& run, NOTEHANDLE note) {
    STATUS status = NSFNoteUpdate(note, 0);
    if (status != LNSTATUS_OK)
        run.Fail(LNFormat("Failed to call NSFNoteUpdate, error code=%d", {static_cast<int>(status)}));
    status = NSFNoteClose(note);
    if (status != LNSTATUS_OK)
        run.Fail(LNFormat("Failed to call NSFNoteClose, error code=%d", {static_cast<int>(status)}));
}

struct LandedContext {
    CxLNPassOwner* owner;
    DBHANDLE db;
    const std::vector<NOTEID>* named;  // sorted
};

STATUS LandedCallback(void* arg, const LnSearchMatch* match) {
    auto* ctx = static_cast<LandedContext*>(arg);
    // Notes that belong to a record are passed over without being opened, and the OK lets the
    // search go on. The lookup needs the sorted list that GatherLanded prepares.
    if (std::binary_search(ctx->named->begin(), ctx->named->end(), match->noteId)) return LNSTATUS_OK;
    NOTEHANDLE note = kLnNullHandle;
    STATUS status = NSFNoteOpen(ctx->db, match->noteId, 0, &note);
    if (status != LNSTATUS_OK) return static_cast<STATUS>(status & 0x3FFF);
    status = ctx->owner->PassLandedNote(note, match->noteId);
    STATUS closed = NSFNoteClose(note);
    return static_cast<STATUS>((status != LNSTATUS_OK ? status : closed) & 0x3FFF);
}

// The notes of the owner's form that no record names: a new record whose
// note one of them already is (it landed in a submit whose end the program
// never saw, or another program wrote it) takes it instead of creating a
// second one. Read inside the submit's transaction, so a writer that ended
// before it is seen.
bool GatherLanded(SaveRun& run, DBHANDLE db, size_t count) {
    bool anyNew = false;
    std::vector<NOTEID> named;
    for (size_t i = 0; i < count; ++i) {
        tagLNSaveRecord rec = run.owner.PassRecordAt(i);
        // The loop goes on after the first new record, because the ids of all records are needed
        // to tell which notes nobody names.
        anyNew = anyNew || (rec.nAction == 2 && rec.nKind == 1);
        if (rec.nNoteId > 0) named.push_back(static_cast<NOTEID>(rec.nNoteId));
    }
    // Called even when there is no new record, so notes gathered in an earlier submit cannot be
    // handed out in this one.
    run.owner.PassLandedBegin();
    if (!anyNew) return true;
    std::sort(named.begin(), named.end());
    std::string formula = "Select Form=\"" + Form(run.owner) + "\"";
    MEMHANDLE compiled = kLnNullHandle;
    STATUS status = LnFormulaCompile(formula.c_str(), static_cast<WORD>(formula.size()), &compiled);
    if (status != LNSTATUS_OK) {
        run.Fail(LNFormat("Can not compile search filter: error code=%d", {static_cast<int>(status)}));
        return false;
    }
    LandedContext ctx{&run.owner, db, &named};
    status = LnSearch(db, compiled, nullptr, 0, LNNOTE_CLASS_DOCUMENT, nullptr, LandedCallback, &ctx, nullptr);
    // Freed before the status is checked, so that both outcomes release the formula.
    LnMemFree(compiled);
    if (status != LNSTATUS_OK) {
        run.Fail(LNFormat("Can not read the Lotus Notes database %s, error code=%d; message=%s",
                          {run.owner.PassDatabase(), static_cast<int>(status), ErrorTextOf(status)}));
        return false;
    }
    return true;
}

}  // namespace

bool LNSavePass(CxLNPassOwner& owner) {
    const tagLNPassTexts& t = owner.PassTexts();
    const char* database = owner.PassDatabase();
    if (!database || !*database) {
        Fail(owner, t.pszInvalidName);
        return false;
    }
    if (LnRuntimeStart() != LNSTATUS_OK) {
        Fail(owner, "Failed to initialize Notes API.");
        return false;
    }
    if (!SwitchId(owner)) {
        LnRuntimeEnd();
        return false;
    }
    QB_LOG(2, "%s", LNFormat(t.pszSaveOpen, {database}).c_str());
    DBHANDLE db = kLnNullHandle;
    STATUS status = LnDbOpen(database, &db);
    if (status != LNSTATUS_OK) {
        Fail(owner, LNFormat(t.pszSaveOpenFail, {database, static_cast<int>(status), ErrorTextOf(status)}));
        LnRuntimeEnd();
        return false;
    }
    // The submit is one transaction: every record reaches the database, or
    // none does. The program then marks done exactly what was written, and
    // sends again only what was not.
    status = LnDbTransactionBegin(db);
    if (status != LNSTATUS_OK) {
        Fail(owner, LNFormat("Can not write to the Lotus Notes database %s, error code=%d; message=%s",
                             {database, static_cast<int>(status), ErrorTextOf(status)}));
        LnDbClose(db);
        LnRuntimeEnd();
        return false;
    }
    SaveRun run{owner};
    bool stopped = false;
    const size_t count = owner.PassRecordCount();
    // When gathering fails no record is touched. The failure is already counted, so the code below
    // goes straight to the rollback.
    if (GatherLanded(run, db, count)) {
        for (size_t i = 0; i < count; ++i) {
            // Polled between records, when no note is open.
            if (owner.PassNeedToStop()) {
                stopped = true;
                break;
            }
            tagLNSaveRecord rec = owner.PassRecordAt(i);
            NOTEHANDLE note = kLnNullHandle;
            if (rec.nAction == 2 && rec.nKind == 1) {
                // A non-zero id means the note exists already, so the record is written like a
                // changed one: same form check, no fixed items, and isNew false.
                if (NOTEID landed = owner.PassTakeLanded(i)) {
                    QB_LOG(2, "%s", LNFormat(t.pszModify, {static_cast<int>(landed)}).c_str());
                    if (!OpenOwnNote(run, db, static_cast<int32_t>(landed), &note)) continue;
                    owner.PassWriteItems(note, i, false);
                    StoreAndClose(run, note);
                    continue;
                }
                QB_LOG(2, "%s", t.pszCreate);
                status = NSFNoteCreate(db, &note);
                if (status != LNSTATUS_OK) {
                    run.Fail(LNFormat("Failed to call NSFNoteCreate, error code=%d", {static_cast<int>(status)}));
                    continue;
                }
                // The fixed items include the form. Without it neither the load's formula nor
                // OpenOwnNote would recognise the note later.
                owner.PassSetNewItems(note, i);
                owner.PassWriteItems(note, i, true);
                StoreAndClose(run, note);
            } else if (rec.nAction == 2 && rec.nKind == 2) {
                QB_LOG(2, "%s", LNFormat(t.pszModify, {static_cast<int>(rec.nNoteId)}).c_str());
                if (!OpenOwnNote(run, db, rec.nNoteId, &note)) continue;
                owner.PassWriteItems(note, i, false);
                StoreAndClose(run, note);
            } else if (rec.nAction == 3) {
                QB_LOG(2, "%s", LNFormat(t.pszDelete, {static_cast<int>(rec.nNoteId)}).c_str());
                // A record without a note id has nothing in the database to remove, so it is
                // passed over and does not count as a failure.
                if (rec.nNoteId <= 0) continue;
                // Opened only to check the form, then closed again, since the deletion goes by id.
                if (!OpenOwnNote(run, db, rec.nNoteId, &note)) continue;
                NSFNoteClose(note);
                status = NSFNoteDelete(db, static_cast<NOTEID>(rec.nNoteId), 0);
                if (status != LNSTATUS_OK)
                    run.Fail(LNFormat("Failed to call NSFNoteDelete, error code=%d", {static_cast<int>(status)}));
            }
        }
    }
    owner.PassLandedBegin();  // the landed notes are not needed any more
    bool saved = false;
    // Tested before the failure count, so a stop is reported even when records had failed before
    // it. Either way nothing is committed.
    if (stopped) {
        run.Fail("The submit was stopped before all records were written to Lotus Notes.");
    } else if (run.failures == 0) {
        status = LnDbTransactionCommit(db);
        saved = status == LNSTATUS_OK;
        if (!saved)
            run.Fail(LNFormat("Can not write to the Lotus Notes database %s, error code=%d; message=%s",
                              {database, static_cast<int>(status), ErrorTextOf(status)}));
    }
    // A failed commit ends here as well. This message comes after the single failures on purpose:
    // the last one reported is the one the program sees.
    if (!saved) {
        LnDbTransactionRollback(db);
        Fail(owner, LNFormat("No change was saved to the Lotus Notes database %s.", {database}));
    }
    status = LnDbClose(db);
    if (status != LNSTATUS_OK) {
        QB_LOG(0, "%s", LNFormat(t.pszCloseFail, {static_cast<int>(status)}).c_str());
        LnRuntimeEnd();
        return false;
    }
    if (saved) QB_LOG(2, "%s", t.pszSaveDone);
    LnRuntimeEnd();
    return saved;
}
