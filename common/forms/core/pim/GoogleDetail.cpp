/*
 * Finds the Google record borrowed by a common record and turns a contact or an event into view
 * data. GooglePrivateOf leaves the source and size checks to BorrowedItemOf and returns a pointer
 * into the caller's record, so nothing here owns or frees it. Contact rows take their label and
 * text from the Google field table by id, while addresses and custom fields are read from the
 * record's slots.
 */
#include "common/forms/core/pim/GoogleDetail.h"

#include <cstring>

#include "common/forms/core/pim/OutlookDetail.h"
#include "common/google/CxGContact.h"

namespace qb::core {

namespace {

// A row of a field of the Google contact table when its text is not empty.
void AddField(std::vector<DetailRow>& rows, const tagCxGAddrRec& rec, int32_t id) {
    tagCommFieldInfo info{};
    // An id the field table does not know adds no row.
    if (!CxGAddrUtil::GetCommonFieldInfoByID(id, &info)) return;
    std::string text = CxGAddrUtil::GetFieldText(&rec, id);
    if (!text.empty()) rows.push_back({info.szName, text});
}

// A time stamp as date and time; empty for none.
std::string StampText(double stamp) { return stamp > 0.001 ? OleDateTimeText(stamp) : std::string(); }

}  // namespace

const tagCxGAddrRec* GooglePrivateOf(const tagCommAddrRec* rec) {
    return BorrowedItemOf<tagCxGAddrRec>(rec, kSourceGoogle);
}
const tagCxGDateRec* GooglePrivateOf(const tagCommDateRec* rec) {
    return BorrowedItemOf<tagCxGDateRec>(rec, kSourceGoogle);
}
const tagCxGTaskRec* GooglePrivateOf(const tagCommTaskRec* rec) {
    return BorrowedItemOf<tagCxGTaskRec>(rec, kSourceGoogle);
}
const tagCxGNoteRec* GooglePrivateOf(const tagCommNoteRec* rec) {
    return BorrowedItemOf<tagCxGNoteRec>(rec, kSourceGoogle);
}

bool FillGGAddrDetail(const tagCxGAddrRec* rec, GGAddrDetailData* out) {
    if (!rec || !out) return false;
    const tagCxGAddrRec& r = *rec;
    *out = GGAddrDetailData{};
    out->displayName = Text(r.szDisplayName);
    out->company = Text(r.szCompanyName);
    out->title = Text(r.szJobTitle);
    // The order of the ids is the order of the rows in the list.
    for (int32_t id : {8, 9, 10, 11, 36, 37, 38, 39, 40, 41, 42, 43}) AddField(out->phones, r, id);

    // The first slot of each type fills its page.
    bool seen[4] = {};
    for (int i = 0; i < kGAddrSlots; ++i) {
        const int32_t type = r.nAddrType[i];
        // The range test must come before seen[type], since the type is used as an index. With two
        // home addresses in slots 0 and 3, slot 0 is shown and slot 3 skipped.
        if (type < GAPP_ADDR_HOME || type > GAPP_ADDR_OTHER || seen[type]) continue;
        seen[type] = true;
        DetailAddress& a = type == GAPP_ADDR_HOME ? out->home : (type == GAPP_ADDR_WORK ? out->work : out->other);
        a = {Text(r.szAddrStreet[i]), Text(r.szAddrCity[i]), Text(r.szAddrState[i]), Text(r.szAddrPostal[i]),
             Text(r.szAddrCountry[i])};
    }

    for (int i = 0; i < kGCustomSlots; ++i) {
        std::string value = Text(r.szCustomValue[i]);
        if (value.empty()) continue;
        std::string label = Text(r.szCustomLabel[i]);
        // The number is the slot's position, not a running count: with only slots 0 and 2 filled
        // the rows read "1" and "3".
        out->custom.push_back({std::to_string(i + 1), label.empty() ? "[None]" : label, value});
    }
    out->notes = Text(r.szNote);

    // The ids are gathered in display order, 29 in total; those with an empty text drop out in
    // AddField.
    std::vector<int32_t> misc = {2, 5};
    for (int32_t id = 44; id <= 60; ++id) misc.push_back(id);
    for (int32_t id = 81; id <= 88; ++id) misc.push_back(id);
    misc.push_back(91);
    misc.push_back(92);
    for (int32_t id : misc) AddField(out->misc, r, id);
    return true;
}

bool FillGGDateDetail(const tagCxGDateRec* rec, DateDetailData* out) {
    if (!rec || !out) return false;
    const tagCxGDateRec& r = *rec;
    using Recur = DateDetailData::Recur;
    using By = DateDetailData::By;
    *out = DateDetailData{};
    out->desc = Text(r.szSubject);
    SetEventTimes(out, r.dtStart, r.dtEnd);
    out->location = Text(r.szLocation);
    out->category = Text(r.szCategory);
    out->allDay = r.nAllDay != 0;
    out->alarm = r.nReminderCount != 0;
    out->isPrivate = r.nVisibility == 2;
    out->notes = Text(r.szDescription);

    switch (r.nRecurType) {
    case 0:
        out->recur = Recur::None;
        break;
    case 1:
        out->recur = Recur::Daily;
        break;
    case 2:
        out->recur = Recur::Weekly;
        out->weekDays = static_cast<uint8_t>(r.nWeekDays & 0x7F);
        break;
    case 3:
    case 4:
        out->recur = Recur::Monthly;
        // Type 3 repeats by weekday and type 4 by date.
        out->monthBy = r.nRecurType == 3 ? By::Day : By::Date;
        break;
    case 5:
    case 6:
        out->recur = Recur::Yearly;
        break;
    default:
        out->recur = Recur::AsDesigned;
        break;
    }
    // An unknown type gets the range too, but no interval, as no single sub-page is chosen for it.
    if (out->recur != Recur::None) {
        if (out->recur != Recur::AsDesigned) out->interval = std::to_string(r.nInterval);
        out->hasRange = true;
        out->recurStart = StampText(r.dtRecurStart);
        // The same limit as in StampText, so an end at or below 0.001 clears both the flag and the
        // text.
        out->endBy = r.dtRecurEnd > 0.001;
        out->recurEnd = StampText(r.dtRecurEnd);
    }

    out->miscShown = true;
    // Both stamp rows are added even when the stamp is missing; the content cell is then empty.
    out->misc.push_back({"Creation Time", StampText(r.dtCreationTime)});
    out->misc.push_back({"Last Modification Time", StampText(r.dtLastModificationTime)});
    return true;
}

}  // namespace qb::core
