/*
 * Converts one calendar event between the common record and the Palm record of the item's storage
 * generation. FieldsOf and RefOf build small sets of pointers to the fields the three layouts
 * share, so texts, times and repeat rules are copied by the same code for each layout. Flags and
 * alarm values are handled per generation, since their names and widths differ. Both helpers treat
 * whatever is not one of the two newer generations as the oldest, so the public conversions call
 * Supported before they touch the union.
 */
#include "common/palm/PalmDateInfo.h"

#include <cassert>

#include "common/misc/CxDebugUtil.h"
#include "common/palm/PalmComm.h"

namespace {

// The pointers lead into the item itself: a write through them changes its record, and they are
// valid only as long as the item is.
PmRepeatFields FieldsOf(tagPmDateItem* item) {
    if (item->nGeneration == PM_GEN_6X) {
        tagPmDateEx2Rec& r = item->Rec.Ex2;
        return {&r.nRepeatType, &r.nRepeatInterval, &r.nRepeatEnd, &r.nRepeatDayIndex, &r.byRepeatDays,
                &r.nRepeatWeek, &r.nRepeatMonth,    &r.nRepeatDay, true};
    }
    tagPmRepeatInfo& r = item->nGeneration == PM_GEN_41X ? item->Rec.Ex.Repeat : item->Rec.Old.Repeat;
    return {&r.nRepeatType, &r.nInterval, &r.tEndDate, &r.nDayIndex, &r.byDays,
            &r.nWeekIndex,  &r.nMonthIndex, &r.nDateInMonth, false};
}

bool Supported(const tagPmDateItem* item) {
    return item && (item->nGeneration == PM_GEN_OLD || item->nGeneration == PM_GEN_41X || item->nGeneration == PM_GEN_6X);
}

// The fields every generation has, by reference.
struct EventRef {
    char* description;
    size_t descriptionCapacity;
    char* note;
    size_t noteCapacity;
    char* location;  // null: none
    size_t locationCapacity;
    int32_t* start;
    int32_t* end;
    char* category;
    size_t categoryCapacity;
};

// Capacities belong to the layout and must be taken from here: the description has 512 bytes in
// the oldest generation and 256 in the others, the category name 16 and 32.
EventRef RefOf(tagPmDateItem* item) {
    if (item->nGeneration == PM_GEN_6X) {
        tagPmDateEx2Rec& r = item->Rec.Ex2;
        return {r.szSummary,    sizeof r.szSummary,  r.szNote,        sizeof r.szNote,       r.szLocation,
                sizeof r.szLocation, &r.nStartTime, &r.nEndTime, r.szCategoryName, sizeof r.szCategoryName};
    }
    if (item->nGeneration == PM_GEN_41X) {
        tagPmDateExRec& r = item->Rec.Ex;
        return {r.szDescription, sizeof r.szDescription, r.szNote,        sizeof r.szNote,       r.szLocation,
                sizeof r.szLocation, &r.nStartTime,   &r.nEndTime, r.szCategoryName, sizeof r.szCategoryName};
    }
    tagPmDateRec& r = item->Rec.Old;
    return {r.szDescription, sizeof r.szDescription, r.szNote,    sizeof r.szNote, nullptr, 0,
            &r.tStartTime,   &r.tEndTime,            r.szCategory, sizeof r.szCategory};
}

// Palm units 0, 1 and 2 become 1, 2 and 3, and the function below takes them back. Other values
// fall to the first unit: 7 gives 1 here and 0 there.
int32_t AlarmUnitToComm(int32_t unit) { return unit == 1 ? 2 : (unit == 2 ? 3 : 1); }
int32_t AlarmUnitFromComm(int32_t unit) { return unit == 2 ? 1 : (unit == 3 ? 2 : 0); }

}  // namespace

void ToCommRepeat(const tagPmDateItem* item, tagCommRepeatInfo* rule) {
    // The text in the assertion is always true and serves as its message. Where assertions are
    // compiled out, the test below makes a null argument or an unsupported generation leave the
    // rule as it was.
    assert(item && rule && "pRec&&ptn");
    if (!rule || !Supported(item)) return;
    // FieldsOf serves both directions and gives out writable pointers, so const has to be cast
    // away; nothing may be written through them on this path.
    PmRepeatToComm(FieldsOf(const_cast<tagPmDateItem*>(item)), rule);
}

void FromCommRepeat(const tagCommRepeatInfo* rule, tagPmDateItem* item) {
    assert(rule && item && "ptn&&pRec");
    if (!rule || !Supported(item)) return;
    PmRepeatFromComm(rule, FieldsOf(item));
}

PmDateInfo::PmDateInfo() {
    int32_t version = GetPalmDesktopVersion();
    m_nGeneration = PmGenerationOfVersion(version, false);
    QB_LOG(2, "Palm Desktop Version: %d", version);
}

PmDateInfo::~PmDateInfo() = default;

bool PmDateInfo::ToCommRec(tagPmDateItem* item, tagCommDateRec* rec) {
    if (!item || !rec || !Supported(item)) return false;
    EventRef p = RefOf(item);
    PmGetText(rec->szDescription, sizeof rec->szDescription, p.description, p.descriptionCapacity,
              sizeof rec->szDescription - 1);
    PmGetText(rec->szNote, sizeof rec->szNote, p.note, p.noteCapacity, sizeof rec->szNote - 1);
    // The oldest generation has no location, and the common record then keeps the one it had.
    if (p.location)
        PmGetText(rec->szLocation, sizeof rec->szLocation, p.location, p.locationCapacity, sizeof rec->szLocation - 1);
    PmTimeToSystemTime(*p.start, &rec->stStart);
    PmTimeToSystemTime(*p.end, &rec->stEnd);
    // Minutes between the two times of day, without the dates: 09:30 to 10:15 gives 615 - 570 =
    // 45.
    rec->nDuration = (rec->stEnd.wHour * 60 + rec->stEnd.wMinute) - (rec->stStart.wHour * 60 + rec->stStart.wMinute);
    rec->nSource = kSourcePalm;

    // Gathering the values in locals lets the common flags be set once, whatever the names and
    // widths in the layout.
    int32_t untimed, privateFlag, alarm, advance, unit;
    if (item->nGeneration == PM_GEN_6X) {
        const tagPmDateEx2Rec& r = item->Rec.Ex2;
        untimed = r.bUntimed;
        privateFlag = r.bPrivate;
        alarm = r.bAlarm;
        advance = r.nAlarmAdvance;
        unit = r.nAlarmUnit;
    } else if (item->nGeneration == PM_GEN_41X) {
        const tagPmDateExRec& r = item->Rec.Ex;
        untimed = r.nUntimed;
        privateFlag = r.nPrivate;
        alarm = r.nAlarm;
        advance = r.nAlarmAdvance;
        unit = r.nAlarmUnit;
    } else {
        const tagPmDateRec& r = item->Rec.Old;
        untimed = r.bUntimed;
        privateFlag = r.bPrivate;
        alarm = r.bAlarmSet;
        advance = r.nAlarmAdvance;
        unit = r.nAlarmAdvanceUnit;
    }
    rec->nAllDay = untimed ? 1 : 0;
    rec->nPrivate = privateFlag ? 1 : 0;
    if (alarm) {
        rec->nAlarm = 1;
        rec->nAlarmAdvanceSet = 1;
        rec->nAlarmAdvance = advance;
        rec->nAlarmAdvanceUnit = AlarmUnitToComm(unit);
    } else {
        // The amount and the unit are not cleared, so they have a meaning only while
        // nAlarmAdvanceSet is 1.
        rec->nAlarm = 0;
        rec->nAlarmAdvanceSet = 0;
    }
    ToCommRepeat(item, &rec->Repeat);
    return true;
}

bool PmDateInfo::FromCommRec(const tagCommDateRec* rec, tagPmDateItem* item) {
    if (!rec || !item || !Supported(item)) return false;
    pmtime_t start = -1, end = -1;
    // Both times go into locals before the first write to the item, so a failure here cannot leave
    // it half changed.
    if (!PmTimeFromSystemTime(&rec->stStart, &start) || !PmTimeFromSystemTime(&rec->stEnd, &end)) {
        // Error lines carry no record values: the event is named in detail lines only.
        QB_LOG(0, "An event lies outside the dates Palm Desktop can hold (it starts in %d); it is not written.",
               rec->stStart.wYear);
        QB_LOG(3, "The event outside the dates: \"%s\"", rec->szDescription);
        return false;
    }
    EventRef p = RefOf(item);
    PmPutText(p.description, p.descriptionCapacity, rec->szDescription, sizeof rec->szDescription - 1);
    PmPutText(p.note, p.noteCapacity, rec->szNote, sizeof rec->szNote - 1);
    if (p.location) PmPutText(p.location, p.locationCapacity, rec->szLocation, sizeof rec->szLocation - 1);
    // The limit follows the layout: 15 characters in the oldest generation, 31 in the others.
    PmPutCategory(p.category, p.categoryCapacity, rec->szCategory, p.categoryCapacity - 1);
    *p.start = start;
    *p.end = end;
    // An alarm without a lead time is written as no alarm: nAlarm = 1 with nAlarmAdvanceSet = 0
    // stores 0 for the flag, the amount and the unit.
    bool alarm = rec->nAlarm && rec->nAlarmAdvanceSet;
    if (item->nGeneration == PM_GEN_6X) {
        tagPmDateEx2Rec& r = item->Rec.Ex2;
        // These flags are single bytes here. Reducing them to 0 or 1 keeps a value such as 256
        // from being cut to 0.
        r.bPrivate = rec->nPrivate ? 1 : 0;
        r.bUntimed = rec->nAllDay ? 1 : 0;
        r.bAlarm = alarm ? 1 : 0;
        r.nAlarmAdvance = alarm ? rec->nAlarmAdvance : 0;
        r.nAlarmUnit = alarm ? AlarmUnitFromComm(rec->nAlarmAdvanceUnit) : 0;
    } else if (item->nGeneration == PM_GEN_41X) {
        tagPmDateExRec& r = item->Rec.Ex;
        r.nPrivate = rec->nPrivate;
        r.nUntimed = rec->nAllDay;
        r.nAlarm = alarm ? 1 : 0;
        r.nAlarmAdvance = alarm ? rec->nAlarmAdvance : 0;
        r.nAlarmUnit = alarm ? AlarmUnitFromComm(rec->nAlarmAdvanceUnit) : 0;
    } else {
        tagPmDateRec& r = item->Rec.Old;
        r.bPrivate = rec->nPrivate;
        r.bUntimed = rec->nAllDay;
        r.bAlarmSet = alarm ? 1 : 0;
        r.nAlarmAdvance = alarm ? rec->nAlarmAdvance : 0;
        r.nAlarmAdvanceUnit = alarm ? AlarmUnitFromComm(rec->nAlarmAdvanceUnit) : 0;
    }
    FromCommRepeat(&rec->Repeat, item);
    // Comes after the texts, when the item already holds the category name written through p.
    ResolveCategory(item);
    return true;
}

// Explicit instantiation generates the members of the base template here, where both conversions
// are defined.
template class PmInfoBase<PmDateInfo, PmDateInfoTraits>;
