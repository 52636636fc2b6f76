/*
 * Reads and writes the pieces of a rule text: the number, the weekdays and the end. The parsers do
 * not consume the text; they work at the position they are given or search the string from there.
 * The append functions put a blank before every piece, so they can be called one after the other
 * behind the rule's head.
 */
#include "common/palm/PalmRepeatEx2.h"

#include <cstdio>
#include <cstring>

#include "common/palm/PalmInfoComm.h"
#include "common/palm/PalmMDBAccessor.h"
#include "common/palm/PalmTime.h"

int32_t ParseRepeatNumber(const char* text) {
    if (!text) return 0;
    // Nine digits always fit an int32_t, and the tenth byte stays zero as the terminator.
    char digits[10] = {};
    size_t n = 0;
    while (n < 9 && text[n] && text[n] != ' ' && text[n] != '+') {
        digits[n] = text[n];
        ++n;
    }
    return AtoL(digits);
}

uint8_t ParseRepeatDays(const char* text) {
    static const char* const codes[7] = {"SU ", "MO ", "TU ", "WE ", "TH ", "FR ", "SA "};
    uint8_t days = 0;
    if (!text) return 0;
    for (int i = 0; i < 7; ++i) {
        // The text "W1 MO WE #0" sets bits 1 and 3, which gives 0x0A. Because of the blank in each
        // code, a weekday that ends the text is not counted.
        if (std::strstr(text, codes[i])) days = static_cast<uint8_t>(days | (1u << i));
    }
    return days;
}

void PmParseRepeatEnd(const char* rule, int32_t* end, bool byPattern) {
    if (!rule || !end) return;
    const char* blank = std::strrchr(rule, ' ');
    if (!blank) return;
    const char* last = blank + 1;
    if (std::strcmp(last, "#0") == 0) {
        *end = PM_REPEAT_NO_END;
        return;
    }
    char date[32] = {};
    std::strncpy(date, last, 31);
    if (char* t = std::strchr(date, 'T')) *t = '\0';
    int year = 0, month = 0, day = 0;
    if (byPattern) {
        if (std::sscanf(date, "%04d%02d%02d", &year, &month, &day) < 1) year = 0;
    } else {
        char part[5] = {};
        size_t len = std::strlen(date);
        // A part that starts past the end of the text reads as 0, so 200806 gives year 2008, month
        // 6 and day 0.
        auto field = [&](size_t from, size_t count) {
            std::memset(part, 0, sizeof part);
            if (from < len) std::strncpy(part, date + from, count);
            return static_cast<int>(AtoL(part));
        };
        year = field(0, 4);
        month = field(4, 2);
        day = field(6, 2);
    }
    *end = PmTime::MakeLocal(year, month, day, 0, 0, 0);
    // Days after January 2038 are kept as unsigned 32-bit time values, as the
    // .dat files keep them.
    if (*end == -1 && year >= 2038) {
        SYSTEMTIME st{};
        st.wYear = static_cast<WORD>(year);
        st.wMonth = static_cast<WORD>(month);
        st.wDay = static_cast<WORD>(day);
        *end = PmRepeatEndValue(st);
    }
}

void PmAppendRepeatDays(std::string* text, uint8_t days) {
    static const char* const codes[7] = {" SU", " MO", " TU", " WE", " TH", " FR", " SA"};
    for (int i = 0; i < 7; ++i) {
        if (days & (1u << i)) *text += codes[i];
    }
}

void PmAppendRepeatEnd(std::string* text, int32_t end) {
    if (end == PM_REPEAT_NO_END) {
        *text += " #0";
        return;
    }
    char buf[64];
    // -1 is excluded because PmParseRepeatEnd can leave it as an end value; it goes through PmTime
    // like the positive ones.
    if (end < -1) {  // after January 2038, unsigned
        SYSTEMTIME st{};
        PmRepeatEndDate(end, &st);
        std::snprintf(buf, sizeof buf, " %04d%02d%02dT00000Z", st.wYear, st.wMonth, st.wDay);
    } else {
        PmTime time(end);
        std::snprintf(buf, sizeof buf, " %04d%02d%02dT00000Z", time.GetYear(), time.GetMonth(), time.GetDay());
    }
    *text += buf;
}
