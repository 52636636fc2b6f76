/*
 * Converts values between the Palm stores and the common records, and words the messages for
 * stores that fail. Several of the functions that write to the Palm side first look at what is
 * stored there and leave it when it already reads as the common value, so a round trip does not
 * lose detail the common side cannot hold. The repeat conversions rest on the rest: both
 * directions read the stored end through PmRepeatEndDate, which in turn uses PmTimeToSystemTime.
 * Apart from the day offset, worked out once, no state is kept between calls.
 */
#include "common/palm/PalmInfoComm.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string_view>

#include "common/palm/PalmDataModule.h"
#include "platform/win/oletime.h"
#include "platform/win/strutil.h"

// The tests run from the newest version down, so each needs just its lower bound. 40101 fails the
// first two and gives PM_GEN_OLD; 30499 gives PM_GEN_NONE with withNone set and PM_GEN_OLD without
// it.
int32_t PmGenerationOfVersion(int32_t version, bool withNone) {
    uint32_t v = static_cast<uint32_t>(version);
    if (v >= 60000u) return PM_GEN_6X;
    if (v >= 40102u) return PM_GEN_41X;
    if (!withNone || v >= 30500u) return PM_GEN_OLD;
    return PM_GEN_NONE;
}

bool PmHasExtension(const char* path, const char* extension) {
    if (!path || !extension) return false;
    std::string_view p(path);
    // The dot is looked for behind the last separator of either kind, so a dot in a folder name
    // does not count: "/palm.dat/address" has no extension.
    size_t slash = p.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? p : p.substr(slash + 1);
    size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    return qb::EqualsNoCase(name.substr(dot), extension);
}

bool PmPutText(char* dst, size_t capacity, const char* src, size_t limit) {
    if (!dst || capacity == 0 || !src || !*src) return false;
    // One character beyond the limit is enough to see that the text is longer. With a limit of 4
    // and "abcdef" stored, "abcd" has n = 4 and matches the stored start, so nothing changes;
    // "abc" has n = 3, counts as a real shortening and is copied.
    size_t n = strnlen(src, limit + 1);
    // The common side holds only the first limit characters of a longer
    // Palm text: such a cut leaves the Palm text whole.
    if (n >= limit && std::strncmp(dst, src, n) == 0 && strnlen(dst, capacity) >= n) return false;
    qb::CopyText(dst, capacity, std::string_view(src, n));
    return true;
}

// A null source empties the destination, unlike PmPutText and PmPutCategory, which leave theirs
// alone when there is nothing to copy.
void PmGetText(char* dst, size_t capacity, const char* src, size_t srcCapacity, size_t limit) {
    if (!dst || capacity == 0) return;
    if (!src) {
        dst[0] = '\0';
        return;
    }
    size_t n = strnlen(src, srcCapacity < limit ? srcCapacity : limit);
    qb::CopyText(dst, capacity, std::string_view(src, n));
}

bool PmPutCategory(char* dst, size_t capacity, const char* src, size_t limit) {
    if (!dst || capacity == 0 || !src || !*src) return false;
    std::string_view name(src);
    // The comma is cut before the limit is applied. "Business,Private" gives "Business"; a text
    // that starts with a comma gives an empty name, which is copied and still returns true.
    size_t comma = name.find(',');
    if (comma != std::string_view::npos) name = name.substr(0, comma);
    if (name.size() > limit) name = name.substr(0, limit);
    qb::CopyText(dst, capacity, name);
    return true;
}

bool PmTimeToSystemTime(pmtime_t t, SYSTEMTIME* st) {
    if (!st) return false;
    std::memset(st, 0, sizeof *st);
    PmTime time(1);
    time.SetTime(t);
    if (!time.ToSystemTime(st)) return false;
    // Worked out from the date just filled in, so this has to follow ToSystemTime.
    st->wDayOfWeek = static_cast<WORD>(qb::time::WeekdayFromDays(qb::time::DaysFromCivil(st->wYear, st->wMonth, st->wDay)));
    return true;
}

bool PmTimeFromSystemTime(const SYSTEMTIME* st, pmtime_t* t) {
    if (!t) return false;
    *t = -1;
    if (!st) return false;
    PmTime time(1);
    bool ok = time.FromSystemTime(st);
    *t = time.GetTime();
    return ok;
}

int32_t PmPalmDayOffset() {
    // 0x07B20101 is 129106177; less the OLE day 25569 of 1 January 1970 this leaves 129080608.
    static const int32_t offset =
        0x07B20101 - static_cast<int32_t>(qb::time::DaysFromCivil(1970, 1, 1) - qb::time::kOleEpochDays);
    return offset;
}

namespace {

// The OLE days of 1 January 100 and 31 December 9999.
constexpr double kFirstOleDay = -657434.0;
constexpr double kLastOleDay = 2958465.0;

// Negative dates count their days back and their time of day forward, so
// the first day runs down to (not including) kFirstOleDay - 1.
bool IsOleDay(double date) { return std::isfinite(date) && date > kFirstOleDay - 1.0 && date < kLastOleDay + 1.0; }

}  // namespace

double PmStoredDayToOle(uint32_t stored) {
    // Widened to 64 bits before subtracting, so a stored value below the offset gives a negative
    // day instead of wrapping. 129080609 gives day 1; 0 gives -129080608, which is out of range
    // and reads as no date.
    double date = static_cast<double>(static_cast<int64_t>(stored) - PmPalmDayOffset());
    return IsOleDay(date) ? date : 0.0;
}

uint32_t PmPutStoredDay(uint32_t stored, double date) {
    if (!IsOleDay(date)) date = 0.0;
    // A stored 0 reads as no date, so "no date" coming back returns 0 and not 129080608.
    if (date == 0.0 && PmStoredDayToOle(stored) == 0.0) return stored;
    // Truncation goes towards zero, as negative OLE dates need: -1.25 is 6 o'clock on day -1, and
    // rounding down would store day -2.
    return static_cast<uint32_t>(static_cast<int64_t>(std::trunc(date)) + PmPalmDayOffset());
}

double PmStoredDoubleToOle(double stored) {
    if (!std::isfinite(stored)) return 0.0;
    double date = stored - PmPalmDayOffset();
    return IsOleDay(date) ? date : 0.0;
}

double PmPutStoredDouble(double stored, double date) {
    if (!IsOleDay(date)) date = 0.0;
    if (date == 0.0 && PmStoredDoubleToOle(stored) == 0.0) return stored;
    // The fraction is kept, so the time of day survives here, unlike in the whole-day form.
    return date + PmPalmDayOffset();
}

namespace {

// Gives the lowest weekday set: 0x0A (Monday and Wednesday) gives 1. Without one of the seven bits
// the result is -1, so callers test the mask first.
int32_t LowestDay(int32_t mask) {
    for (int32_t d = 0; d < 7; ++d)
        if (mask & (1 << d)) return d;
    return -1;
}

// The range test keeps the shift defined and turns an index outside the week into "no weekday"; 3
// gives 8.
int32_t DayMask(int32_t dayIndex) { return dayIndex >= 0 && dayIndex < 7 ? 1 << dayIndex : 0; }

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Palm types the common rule has a form for.
bool CommonHasForm(int32_t palmType) { return palmType >= 0 && palmType <= 5; }

}  // namespace

bool PmRepeatEndDate(int32_t end, SYSTEMTIME* st) {
    std::memset(st, 0, sizeof *st);
    if (end == -1) return false;
    if (end == PM_REPEAT_END_NONE) {
        PmTimeToSystemTime(end, st);  // carried along for the connectors
        return false;
    }
    if (end >= 0) return PmTimeToSystemTime(end, st);
    // Going through uint32_t first prevents sign extension: -2147483648 becomes 2147483648, a
    // moment in January 2038, and not one in 1901. PmTimeToSystemTime has no breakdown for
    // negative values, so localtime_r does it here.
    const time_t t = static_cast<time_t>(static_cast<uint32_t>(end));
    tm parts{};
    if (!localtime_r(&t, &parts)) return false;
    st->wYear = static_cast<WORD>(parts.tm_year + 1900);
    st->wMonth = static_cast<WORD>(parts.tm_mon + 1);
    st->wDay = static_cast<WORD>(parts.tm_mday);
    st->wHour = static_cast<WORD>(parts.tm_hour);
    st->wMinute = static_cast<WORD>(parts.tm_min);
    st->wSecond = static_cast<WORD>(parts.tm_sec);
    st->wDayOfWeek = static_cast<WORD>(parts.tm_wday);
    return true;
}

int32_t PmRepeatEndValue(const SYSTEMTIME& st) {
    if (st.wYear < 1970 || st.wMonth < 1 || st.wMonth > 12) return 0;
    tm parts{};
    parts.tm_year = st.wYear - 1900;
    parts.tm_mon = st.wMonth - 1;
    parts.tm_mday = st.wDay;
    parts.tm_hour = st.wHour;
    parts.tm_min = st.wMinute;
    parts.tm_sec = st.wSecond;
    // Leaves it to mktime to find out whether daylight saving time applies on that date.
    parts.tm_isdst = -1;
    const time_t v = mktime(&parts);
    // Covers both a failed mktime and a local time early on 1 January 1970 that lies before the
    // epoch in UTC.
    if (v < 0) return 0;
    // A real end at the very second that means "no end" moves one second.
    if (v == PM_REPEAT_END_NONE) return PM_REPEAT_END_NONE - 1;
    if (v <= static_cast<time_t>(INT32_MAX)) return static_cast<int32_t>(v);
    // Strictly less, because 4294967295 would turn into -1, which PmRepeatEndDate reads as no
    // date.
    if (v < static_cast<time_t>(UINT32_MAX)) return static_cast<int32_t>(static_cast<uint32_t>(v));
    return PM_REPEAT_END_NONE;
}

namespace {

// The time of day is left out on purpose of the comparison: an end that differs in nothing else
// counts as unchanged.
bool SameDay(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

}  // namespace

// The end and type pointers are read for each rule, the others as the type needs them, so those
// must point to real fields.
void PmRepeatToComm(const PmRepeatFields& palm, tagCommRepeatInfo* rule) {
    if (!rule) return;
    std::memset(rule, 0, sizeof *rule);
    // The end: "no end" on the Palm side is "has no end" here; every other
    // end is kept, whatever its year.
    rule->bHasEnd = PmRepeatEndDate(*palm.end, &rule->stEndDate) ? 1 : 0;
    switch (*palm.type) {
    case 1:
        rule->nType = kRepeatDaily;
        rule->nInterval = *palm.interval;
        break;
    case 2:
        rule->nType = kRepeatWeekly;
        rule->nInterval = *palm.interval;
        rule->nWeekDays = *palm.days;
        rule->nWeekOfMonth = 1;
        break;
    case 3: {
        rule->nType = kRepeatMonthlyByWeekday;
        rule->nInterval = *palm.interval;
        // Weekday bits win where the rule keeps them; if they are empty, the day index is used
        // after all. Day index 2 gives mask 4, and week 4, the last one, becomes 5.
        int32_t mask = palm.weekdayInDays ? (*palm.days & 0x7F) : 0;
        rule->nWeekDays = mask ? mask : DayMask(*palm.dayIndex);
        rule->nWeekOfMonth = Clamp(*palm.week, 0, 4) + 1;
        break;
    }
    case 4:
        rule->nType = kRepeatMonthlyByDate;
        rule->nInterval = *palm.interval;
        rule->nDayOfMonth = *palm.day;
        break;
    case 5:
        rule->nType = kRepeatYearlyByDate;
        rule->nInterval = *palm.interval;
        rule->nDayOfMonth = *palm.day;
        rule->nMonth = *palm.month + 1;
        break;
    // Type 0 and the types without a common form end up here; the end read above stays filled in.
    default:
        rule->nType = kRepeatNone;
        break;
    }
}

void PmRepeatFromComm(const tagCommRepeatInfo* rule, const PmRepeatFields& palm) {
    if (!rule) return;
    int32_t type = rule->nType;
    // A Palm rule the common side has no form for reads there as "none";
    // "none" (or another rule Palm cannot hold) coming back leaves it be.
    bool commonNone = type == kRepeatNone || type == kRepeatYearlyByWeekday;
    // Leaving before the end is looked at keeps the whole Palm rule, its end included. Types 0 to
    // 5 go on and are set to 0 below.
    if (commonNone && !CommonHasForm(*palm.type)) return;

    // An end that reads as the one the rule has keeps its stored value.
    SYSTEMTIME stored{};
    const bool storedHasEnd = PmRepeatEndDate(*palm.end, &stored);
    if (!rule->bHasEnd) {
        // A stored end that already reads as "no end", such as -1, is not rewritten.
        if (storedHasEnd) *palm.end = PM_REPEAT_END_NONE;
    } else if (!storedHasEnd || !SameDay(stored, rule->stEndDate)) {
        *palm.end = PmRepeatEndValue(rule->stEndDate);
    }

    switch (type) {
    case kRepeatNone:
    case kRepeatYearlyByWeekday:
        *palm.type = 0;
        break;
    case kRepeatDaily:
        // The day index of a daily rule has no common form: it stays.
        *palm.type = 1;
        *palm.interval = rule->nInterval;
        break;
    case kRepeatWeekly:
        // A rule that was weekly keeps its day index; a new one gets 1.
        if (*palm.type != 2) *palm.dayIndex = 1;
        *palm.type = 2;
        *palm.interval = rule->nInterval;
        *palm.days = static_cast<uint8_t>(rule->nWeekDays & 0xFF);
        break;
    case kRepeatMonthlyByWeekday: {
        *palm.type = 3;
        *palm.interval = rule->nInterval;
        // An empty mask leaves the stored weekday alone. The day index has room for one weekday,
        // so 0x22 (Monday and Friday) becomes 1 there.
        int32_t mask = rule->nWeekDays & 0x7F;
        if (palm.weekdayInDays) {
            if (mask) *palm.days = static_cast<uint8_t>(mask);
        } else if (mask) {
            *palm.dayIndex = LowestDay(mask);
        }
        *palm.week = Clamp(rule->nWeekOfMonth, 1, 5) - 1;
        break;
    }
    case kRepeatMonthlyByDate:
        *palm.type = 4;
        *palm.interval = rule->nInterval;
        *palm.day = rule->nDayOfMonth;
        break;
    case kRepeatYearlyByDate:
        *palm.type = 5;
        *palm.interval = rule->nInterval;
        *palm.day = rule->nDayOfMonth;
        *palm.month = rule->nMonth - 1;
        break;
    // An unknown common type changes nothing but the end, which has been dealt with above.
    default:
        break;
    }
}

namespace {

std::string Replace(const char* pattern, const std::string& value) {
    std::string text = pattern ? pattern : "";
    size_t at = std::string::npos;
    // Either placeholder takes either kind of value. The search is over before the value goes in,
    // so a "%s" inside the value stays as it is; a pattern without a placeholder comes back
    // unchanged.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%' && (text[i + 1] == 's' || text[i + 1] == 'd')) {
            at = i;
            break;
        }
    }
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

}  // namespace

std::string PmMessage(const char* pattern, const char* value) { return Replace(pattern, value ? value : ""); }

std::string PmMessage(const char* pattern, int32_t value) { return Replace(pattern, std::to_string(value)); }

const char* PmStoreName(int dataType) {
    switch (dataType) {
    case PM_DATATYPE_ADDR:
        return "Palm Desktop contacts";
    case PM_DATATYPE_DATE:
        return "Palm Desktop calendar";
    case PM_DATATYPE_TODO:
        return "Palm Desktop to-do list";
    case PM_DATATYPE_MEMO:
        return "Palm Desktop memos";
    default:
        return "Palm Desktop data";
    }
}

namespace {

// An empty path or reason drops out together with its linking words, so with both empty a failed
// load reads "Palm Desktop memos could not be loaded." The text is never empty, which back()
// relies on.
std::string StoreFailure(int dataType, const char* what, const char* where, const std::string& path,
                         const std::string& reason) {
    std::string text = std::string(PmStoreName(dataType)) + " could not be " + what;
    if (!path.empty()) text += std::string(" ") + where + " \"" + path + "\"";
    if (!reason.empty()) text += ": " + reason;
    // A reason may end with its own full stop.
    return text.back() == '.' ? text : text + ".";
}

}  // namespace

std::string PmLoadFailure(int dataType, const std::string& path, const std::string& reason) {
    return StoreFailure(dataType, "loaded", "from", path, reason);
}

std::string PmSaveFailure(int dataType, const std::string& path, const std::string& reason) {
    return StoreFailure(dataType, "saved", "to", path, reason);
}

std::string PmWriteFailure(int dataType, const std::string& path, const std::string& reason) {
    return StoreFailure(dataType, "written", "to", path, reason);
}
