/*
 * Turns a Palm item, whose record has one of three layouts by storage generation, into the texts,
 * flags and rows of a detail view. PalmItemOf finds the item in a common record's blob, and the
 * FillPD...Detail function for its kind picks the record by nGeneration. Events, to-dos and memos
 * are then reduced to common values and go through one shared helper each, so a display rule is
 * changed in one place. Contacts differ too much for that and are filled generation by generation.
 * The only outside state is the process-wide contact field table of PmAddrInfo, which decides
 * whether the date rows of a contact can be read.
 */
#include "common/forms/core/pim/PalmDetail.h"

#include <cstdio>
#include <cstring>

#include "common/palm/PalmRepeatEx2.h"
#include "common/palm/PalmTime.h"

namespace qb::core {

namespace {

// Besides the exact size, the item must name a known generation; 0 or 4, for example, gives null.
// The result points into the blob and is not a copy, so it must not outlive it.
template <class Item, class Rec>
Item* ItemOf(const Rec* rec) {
    // The size has to be checked before nGeneration is read, as a shorter blob might end before
    // that member.
    if (!rec || !rec->pBlob || rec->dwBlobSize != sizeof(Item)) return nullptr;
    Item* item = static_cast<Item*>(rec->pBlob);
    return item->nGeneration >= PM_GEN_OLD && item->nGeneration <= PM_GEN_6X ? item : nullptr;
}

// The year of a Palm time in local time; 0 without a breakdown.
int PalmYear(pmtime_t value) {
    // Used for the end of a repetition, where the 0 of a value without a breakdown falls outside
    // the accepted years.
    PmTime t(1);
    t.SetTime(value);
    return t.GetYear();
}

// ---- contacts --------------------------------------------------------------

template <size_t N>
void Phones(PDAddrDetailData* out, int count, const char (*phones)[N], const int32_t* labels) {
    // The phones and labels arrays run in parallel, and count must not exceed the length of
    // either, nor of the output arrays; nothing here checks it. A label is looked up even when its
    // phone is empty, so the slot keeps its caption.
    out->phoneCount = count;
    for (int i = 0; i < count; ++i) {
        out->phoneLabel[i] = PmAddrInfo::GetPhoneLabelName(labels[i]);
        out->phone[i] = Text(phones[i]);
    }
}

// A template because two generations have address types of their own with the same member names.
// The braces fill DetailAddress by position, so the order must stay.
template <class Address>
DetailAddress AddressOf(const Address& a) {
    return {Text(a.szStreet), Text(a.szCity), Text(a.szState), Text(a.szZip), Text(a.szCountry)};
}

std::string JoinedName(const std::string& first, const std::string& last) { return first + " " + last; }

// The text of a date row (a Birthday or Anniversary id of the item's own
// generation). GetFieldText reads ids by the process-wide table: under another
// generation the id names another field (34 is "Other Zip" in the Palm
// Desktop 6 table), so the row is only asked for when the two agree; a date
// row has no text either way.
std::string DateRowText(tagPmAddrItem* item, int32_t id) {
    // The null test comes first, so a missing item is never read; the callers may pass null.
    bool sameTable = item && item->nGeneration == PmAddrInfo::GetAddrGeneration();
    return PmAddrInfo::GetFieldText(sameTable ? item : nullptr, id);
}

// ---- calendar --------------------------------------------------------------

// The fields every generation's event has.
struct EventView {
    // Filled by position from braces in the three FillPDDate functions. The neighbouring strings
    // and flags have the same types, so a changed order here would compile and show, say, the note
    // as the location. Change all three callers together with it.
    std::string desc, note, location, category;
    pmtime_t start, end;
    bool allDay, alarm, isPrivate;
    int32_t repeatType, interval;
    pmtime_t repeatEnd;
    uint8_t weekDays;
    bool miscShown;
};

// Holds the display rules for events of all generations. It resets the output first, so a caller
// must not set members of out before the call.
void FillEvent(const EventView& e, DateDetailData* out) {
    using Recur = DateDetailData::Recur;
    using By = DateDetailData::By;
    *out = DateDetailData{};
    out->miscShown = e.miscShown;  // the list itself stays empty
    out->desc = e.desc;
    out->date = PalmDateText(e.start);
    out->startTime = PalmTimeText(e.start);
    out->endTime = PalmTimeText(e.end);
    out->location = e.location;
    out->category = e.category;
    out->allDay = e.allDay;
    out->alarm = e.alarm;
    out->isPrivate = e.isPrivate;
    out->notes = e.note;

    switch (e.repeatType) {
    case 1:
        out->recur = Recur::Daily;
        break;
    case 2:
        out->recur = Recur::Weekly;
        // Only the low seven bits are weekdays for the view: 0xFF becomes 0x7F.
        out->weekDays = static_cast<uint8_t>(e.weekDays & 0x7F);
        break;
    case 3:
        // The two monthly types and the two yearly ones run in opposite order: 3 is by day and 4
        // by date, but 5 is by date and 6 by day.
        out->recur = Recur::Monthly;
        out->monthBy = By::Day;
        break;
    case 4:
        out->recur = Recur::Monthly;
        out->monthBy = By::Date;
        break;
    case 5:
        out->recur = Recur::Yearly;
        out->yearBy = By::Date;
        break;
    case 6:
        out->recur = Recur::Yearly;
        out->yearBy = By::Day;
        break;
    default:
        // Returning here skips the interval and the range, so hasRange, endBy and recurEnd keep
        // the defaults of the reset.
        return;  // no repetition: the page is hidden
    }
    out->interval = Number(e.interval);
    out->hasRange = true;
    // Palm Desktop's "no end" value (the last second of 2031) is a rule
    // without end, although its year lies in the window of end dates.
    int year = PalmYear(e.repeatEnd);
    // Three tests must hold for an end date to show. A value without a breakdown has year 0 and
    // fails the window, as does 2050, while 2049 passes; such a repetition is shown without an
    // end.
    out->endBy = e.repeatEnd != PM_REPEAT_NO_END && year >= 2000 && year <= 2049;
    if (out->endBy) out->recurEnd = PalmDateText(e.repeatEnd);
}

// ---- to-dos ----------------------------------------------------------------

void FillTodo(const std::string& desc, int32_t priority, pmtime_t due, const std::string& category, bool completed,
              bool isPrivate, const std::string& note, TaskDetailData* out) {
    *out = TaskDetailData{};
    out->desc = desc;
    out->priority = Number(priority);
    // The "no end" value also serves as "no due date". That value and later ones leave the text
    // empty instead of showing a date in 2031.
    if (due < PM_REPEAT_NO_END) out->dueDate = PalmDateText(due);
    out->category = category;
    out->completed = completed;
    out->isPrivate = isPrivate;
    out->notes = note;
}

// ---- memos -----------------------------------------------------------------

void FillMemo(const std::string& text, bool isPrivate, const std::string& category, NoteDetailData* out) {
    *out = NoteDetailData{};
    out->notes = text;
    // The private flag has no member of its own in the memo data, so it travels as a row, and is
    // present for public memos too. The category row depends on there being a text.
    out->misc.push_back({"Private", YesNo(isPrivate)});
    if (!category.empty()) out->misc.push_back({"Category", category});
}

}  // namespace

// The overloads differ in the common record they take and name the item type that belongs to it.
// The three below add const to the pointer ItemOf returns.
tagPmAddrItem* PalmItemOf(const tagCommAddrRec* rec) { return ItemOf<tagPmAddrItem>(rec); }
const tagPmDateItem* PalmItemOf(const tagCommDateRec* rec) { return ItemOf<tagPmDateItem>(rec); }
const tagPmTodoItem* PalmItemOf(const tagCommTaskRec* rec) { return ItemOf<tagPmTodoItem>(rec); }
const tagPmMemoItem* PalmItemOf(const tagCommNoteRec* rec) { return ItemOf<tagPmMemoItem>(rec); }

std::string PalmDateText(pmtime_t value) {
    PmTime t(1);
    t.SetTime(value);
    // Starts empty, so a value for which no text is written yields an empty string. PalmTimeText
    // does the same.
    char text[64] = "";
    t.GetDateText(text, sizeof text);
    return text;
}

std::string PalmTimeText(pmtime_t value) {
    PmTime t(1);
    t.SetTime(value);
    char text[64] = "";
    t.GetTimeText(text, sizeof text);
    return text;
}

// ---- contacts --------------------------------------------------------------

void FillPDAddrOld(const tagPmAddrRec& r, PDAddrDetailData* out) {
    *out = PDAddrDetailData{};
    out->generation = PM_GEN_OLD;
    out->firstName = Text(r.szFirstName);
    out->lastName = Text(r.szLastName);
    // Built from the two names already stored in out, so it has to follow them.
    out->englishName = JoinedName(out->firstName, out->lastName);
    out->company = Text(r.szCompany);
    out->jobTitle = Text(r.szTitle);
    // This generation has five phones, the later ones six; phoneCount tells the view how many
    // slots are filled.
    Phones(out, 5, r.szPhone, r.nPhoneLabel);
    // The field holds a label number, so it is named through the same lookup as the phone labels.
    out->primaryContact = PmAddrInfo::GetPhoneLabelName(r.nField29);
    out->workCaption = "Address";
    // The address parts lie directly in this record, and the street is called szAddress, so
    // AddressOf does not fit. With only one address the caption is "Address", and the home and
    // other pages keep their default state.
    out->work = {Text(r.szAddress), Text(r.szCity), Text(r.szState), Text(r.szZip), Text(r.szCountry)};
    // customCount and the loop limit belong together, here 4 and in the later generations 9.
    out->customCount = 4;
    for (int i = 0; i < 4; ++i) out->custom[i] = Text(r.szCustom[i]);
    out->notes = Text(r.szNote);
}

void FillPDAddr41(const tagPmAddrExRec& r, tagPmAddrItem* item, PDAddrDetailData* out) {
    *out = PDAddrDetailData{};
    out->generation = PM_GEN_41X;
    out->firstName = Text(r.szFirstName);
    out->lastName = Text(r.szLastName);
    out->englishName = JoinedName(out->firstName, out->lastName);
    out->company = Text(r.szCompany);
    out->jobTitle = Text(r.szJobTitle);
    Phones(out, 6, r.szPhone, r.nPhoneLabel);
    out->primaryContact = PmAddrInfo::GetPhoneLabelName(r.nField17);
    out->workCaption = "Work";
    // The index gives the kind of address: 0 work, 1 home, 2 other. FillPDAddr6 uses the same
    // order.
    out->work = AddressOf(r.Address[0]);
    out->home = AddressOf(r.Address[1]);
    out->other = AddressOf(r.Address[2]);
    out->homeShown = out->otherShown = true;
    // The date is read through the whole item rather than r, as GetFieldText takes an item. The id
    // 34 belongs to this generation's table; the next one uses other ids.
    out->birthday = DateRowText(item, 34);
    out->assistantShown = true;  // shown, with nothing to show
    out->onlineShown = true;
    out->im1 = Text(r.szIM[0]);
    out->im2 = Text(r.szIM[1]);
    out->url = Text(r.szHomePage);
    out->customCount = 9;
    for (int i = 0; i < 9; ++i) out->custom[i] = Text(r.szCustom[i]);
    out->notes = Text(r.szNote);
}

void FillPDAddr6(const tagPmAddrEx2Rec& r, tagPmAddrItem* item, PDAddrDetailData* out) {
    *out = PDAddrDetailData{};
    out->generation = PM_GEN_6X;
    out->firstName = Text(r.szFirstName);
    out->lastName = Text(r.szLastName);
    // This record has a field for the English name, so it is copied and not joined from first and
    // last name.
    out->englishName = Text(r.szEnglishName);
    out->company = Text(r.szCompany);
    out->jobTitle = Text(r.szJobTitle);
    out->profession = Text(r.szProfession);
    Phones(out, 6, r.szPhone, r.nPhoneLabel);
    out->primaryContact = PmAddrInfo::GetPhoneLabelName(r.nPrimaryContact);
    out->workCaption = "Work";
    out->work = AddressOf(r.Address[0]);
    out->home = AddressOf(r.Address[1]);
    out->other = AddressOf(r.Address[2]);
    out->homeShown = out->otherShown = true;
    // In this generation's table 42 is the anniversary and 43 the birthday. These ids mean
    // something else in other tables, and DateRowText guards against that mix.
    out->anniversary = DateRowText(item, 42);
    out->birthday = DateRowText(item, 43);
    out->assistantShown = true;
    out->assistantName = Text(r.szAssistantName);
    out->assistantPhone = Text(r.szAssistantPhone);
    out->onlineShown = true;
    out->im1 = Text(r.szChat1);
    out->im2 = Text(r.szChat2);
    out->url = Text(r.szWebsite);
    out->customCount = 9;
    for (int i = 0; i < 9; ++i) out->custom[i] = Text(r.szCustom[i]);
    out->notes = Text(r.szNote);
}

bool FillPDAddrDetail(tagPmAddrItem* item, PDAddrDetailData* out) {
    if (!item || !out) return false;
    // The generation decides which member of Rec is read; the item goes along for the date rows.
    // For an unknown generation the answer is false and out is left as it was.
    switch (item->nGeneration) {
    case PM_GEN_OLD:
        FillPDAddrOld(item->Rec.Old, out);
        return true;
    case PM_GEN_41X:
        FillPDAddr41(item->Rec.Ex, item, out);
        return true;
    case PM_GEN_6X:
        FillPDAddr6(item->Rec.Ex2, item, out);
        return true;
    default:
        return false;
    }
}

// ---- calendar --------------------------------------------------------------

void FillPDDateOld(const tagPmDateRec& r, DateDetailData* out) {
    // The empty third entry stands for the location, which this generation's event does not
    // supply. The closing false hides the misc page. Each flag is compared with 0 because the
    // braces want a bool and do not accept a narrowing number.
    FillEvent({Text(r.szDescription), Text(r.szNote), "", Text(r.szCategory), r.tStartTime, r.tEndTime,
               r.bUntimed != 0, r.bAlarmSet != 0, r.bPrivate != 0, r.Repeat.nRepeatType, r.Repeat.nInterval,
               r.Repeat.tEndDate, r.Repeat.byDays, false},
              out);
}

void FillPDDate41(const tagPmDateExRec& r, DateDetailData* out) {
    // Differs from the old layout in its member names, in having a location and in showing the
    // misc page. The repetition still lies in a Repeat structure.
    FillEvent({Text(r.szDescription), Text(r.szNote), Text(r.szLocation), Text(r.szCategoryName), r.nStartTime,
               r.nEndTime, r.nUntimed != 0, r.nAlarm != 0, r.nPrivate != 0, r.Repeat.nRepeatType, r.Repeat.nInterval,
               r.Repeat.tEndDate, r.Repeat.byDays, true},
              out);
}

void FillPDDate6(const tagPmDateEx2Rec& r, DateDetailData* out) {
    // The repetition's values are members of the record itself here, not of a Repeat structure,
    // but they are passed in the same order.
    FillEvent({Text(r.szSummary), Text(r.szNote), Text(r.szLocation), Text(r.szCategoryName), r.nStartTime,
               r.nEndTime, r.bUntimed != 0, r.bAlarm != 0, r.bPrivate != 0, r.nRepeatType, r.nRepeatInterval,
               r.nRepeatEnd, r.byRepeatDays, true},
              out);
}

bool FillPDDateDetail(const tagPmDateItem* item, DateDetailData* out) {
    if (!item || !out) return false;
    // Chooses the record as FillPDAddrDetail does, but no item is passed on, since the event
    // functions need only the record.
    switch (item->nGeneration) {
    case PM_GEN_OLD:
        FillPDDateOld(item->Rec.Old, out);
        return true;
    case PM_GEN_41X:
        FillPDDate41(item->Rec.Ex, out);
        return true;
    case PM_GEN_6X:
        FillPDDate6(item->Rec.Ex2, out);
        return true;
    default:
        return false;
    }
}

// ---- to-dos ----------------------------------------------------------------

void FillPDTaskOld(const tagPmTodoRec& r, TaskDetailData* out) {
    FillTodo(Text(r.szDescription), r.nPriority, r.tDueDate, Text(r.szCategory), r.bCompleted != 0, r.bPrivate != 0,
             Text(r.szNote), out);
    // Must come after FillTodo, which resets out and would undo it. The same holds for the two
    // functions below.
    out->miscShown = false;
}

void FillPDTask41(const tagPmTodoExRec& r, TaskDetailData* out) {
    FillTodo(Text(r.szDescription), r.nPriority, r.nDueDate, Text(r.szCategoryName), r.nCompleted != 0,
             r.nPrivate != 0, Text(r.szNote), out);
    out->miscShown = false;
}

void FillPDTask6(const tagPmTodoEx2Rec& r, TaskDetailData* out) {
    FillTodo(Text(r.szDescription), r.nPriority, r.nDueDate, Text(r.szCategoryName), r.bCompleted != 0,
             r.bPrivate != 0, Text(r.szNote), out);
    out->miscShown = true;
    // A completion date is listed only for a completed task with a real date: 0 and the "no end"
    // value both count as none. The misc page is shown even when this row is missing.
    if (r.bCompleted && r.nCompleteDate != 0 && r.nCompleteDate < PM_REPEAT_NO_END)
        out->misc.push_back({"Complete Date", PalmDateText(r.nCompleteDate)});
}

bool FillPDTaskDetail(const tagPmTodoItem* item, TaskDetailData* out) {
    if (!item || !out) return false;
    // An unknown generation returns false before any fill function runs, so out keeps its former
    // contents.
    switch (item->nGeneration) {
    case PM_GEN_OLD:
        FillPDTaskOld(item->Rec.Old, out);
        return true;
    case PM_GEN_41X:
        FillPDTask41(item->Rec.Ex, out);
        return true;
    case PM_GEN_6X:
        FillPDTask6(item->Rec.Ex2, out);
        return true;
    default:
        return false;
    }
}

// ---- memos -----------------------------------------------------------------

void FillPDNoteOld(const tagPmMemoRec& r, NoteDetailData* out) {
    // The three memo layouts differ only in their member names; the text is szMemo here, szText in
    // the next one and szNote in the last.
    FillMemo(Text(r.szMemo), r.bPrivate != 0, Text(r.szCategory), out);
}

void FillPDNote41(const tagPmMemoExRec& r, NoteDetailData* out) {
    FillMemo(Text(r.szText), r.nPrivate != 0, Text(r.szCategoryName), out);
}

void FillPDNote6(const tagPmMemoEx2Rec& r, NoteDetailData* out) {
    FillMemo(Text(r.szNote), r.bPrivate != 0, Text(r.szCategoryName), out);
}

bool FillPDNoteDetail(const tagPmMemoItem* item, NoteDetailData* out) {
    if (!item || !out) return false;
    // A new generation needs a case here and in the three other switches, and ItemOf's upper bound
    // must admit it, or PalmItemOf returns null before a switch is reached.
    switch (item->nGeneration) {
    case PM_GEN_OLD:
        FillPDNoteOld(item->Rec.Old, out);
        return true;
    case PM_GEN_41X:
        FillPDNote41(item->Rec.Ex, out);
        return true;
    case PM_GEN_6X:
        FillPDNote6(item->Rec.Ex2, out);
        return true;
    default:
        return false;
    }
}

}  // namespace qb::core
