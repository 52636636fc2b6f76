/*
 * Turns an Outlook private record into the plain texts, flags and label/value rows that a detail
 * view shows. The way in is OutlookPrivateOf, which finds the private record inside a common
 * record's blob or gives null. The matching fill function accepts that null and answers false, so
 * the two calls can be chained without a test between them. Each fill function resets its output
 * before writing to it, so nothing of an earlier record stays behind. Rows are appended in the
 * order of the statements, which makes the statement order the row order. Nothing is kept between
 * calls.
 */
#include "common/forms/core/pim/OutlookDetail.h"

#include <cstdio>
#include <cstring>

#include "common/misc/CxDateTime.h"
#include "platform/win/oletime.h"

namespace qb::core {

namespace {

// The blob has no type mark that is tested here; its exact size is what tells a private record
// from other contents. The result points into the blob rather than to a copy, so it is good only
// as long as the common record's blob is. A change to the size of Priv changes which blobs are
// accepted.
template <class Priv, class Rec>
const Priv* PrivateOf(const Rec* rec) {
    // The null tests come first because the size test reads through rec.
    if (!rec || !rec->pBlob || rec->dwBlobSize != sizeof(Priv)) return nullptr;
    return static_cast<const Priv*>(rec->pBlob);
}

// A row when the text is not empty.
template <size_t N>
void AddText(std::vector<DetailRow>& rows, const char* label, const char (&field)[N]) {
    // The array reference lets the compiler deduce N for each field, so fields of different
    // lengths share this helper, and a bare pointer would not compile.
    std::string text = Text(field);
    if (!text.empty()) rows.push_back({label, text});
}

// Zero stands for "no stamp" here, and the two are tested apart, so a record with only a
// modification time gets just that one row. As an OLE date, 0 would otherwise read as 30 December
// 1899.
void AddStamps(std::vector<DetailRow>& rows, double created, double modified) {
    if (created != 0) rows.push_back({"Creation Time", OleDateTimeText(created)});
    if (modified != 0) rows.push_back({"Last Modification Time", OleDateTimeText(modified)});
}

}  // namespace

// Rec is deduced from the argument and only Priv is named, so each overload fixes which private
// type belongs to which common record.
const tagOlAddrRec* OutlookPrivateOf(const tagCommAddrRec* rec) { return PrivateOf<tagOlAddrRec>(rec); }
const tagOlDateRec* OutlookPrivateOf(const tagCommDateRec* rec) { return PrivateOf<tagOlDateRec>(rec); }
const tagOlTaskRec* OutlookPrivateOf(const tagCommTaskRec* rec) { return PrivateOf<tagOlTaskRec>(rec); }
const tagOlNoteRec* OutlookPrivateOf(const tagCommNoteRec* rec) { return PrivateOf<tagOlNoteRec>(rec); }

std::string OleDateText(double date) {
    // The buffer starts as an empty string, so the result is an empty text if the call writes
    // nothing. The two functions below rely on the same start.
    char text[64] = "";
    CxDateTime(date).GetDateText(text, sizeof text);
    return text;
}

std::string OleTimeText(double date) {
    char text[64] = "";
    CxDateTime(date).GetTimeText(text, sizeof text);
    return text;
}

std::string OleDateTimeText(double date) {
    char text[64] = "";
    CxDateTime(date).GetDateTimeText(text, sizeof text);
    return text;
}

// Formats the broken-down date itself instead of asking CxDateTime, which is what frees it from
// the limits of the list texts. For example, 2.0 is 1 January 1900 and gives "01/01/1900". Only a
// value that cannot be broken down goes back to OleDateText.
std::string LifeDateText(double date) {
    SYSTEMTIME st{};
    if (!VariantTimeToSystemTime(date, &st)) return OleDateText(date);
    // Three 16-bit numbers have at most five digits each, so with two slashes and the terminator
    // 18 characters are enough even for odd values.
    char text[24];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", st.wMonth, st.wDay, st.wYear);
    return text;
}

// The day is taken from the start alone; of the end only the time is kept. An event from 23:00 to
// 01:00 is therefore listed under the day it starts.
void SetEventTimes(DateDetailData* out, double start, double end) {
    out->date = OleDateText(start);
    out->startTime = OleTimeText(start);
    out->endTime = OleTimeText(end);
}

const char* OutlookGenderText(int32_t gender) {
    switch (gender) {
    case 1:
        return "Female";
    case 2:
        return "Male";
    // Zero and unknown numbers end here too, so the result is never null and can go straight into
    // a row.
    default:
        return "Not Specified";
    }
}

const char* OutlookImportanceText(int32_t level) {
    switch (level) {
    case 2:
        return "High";
    case 0:
        return "Low";
    // Covers level 1 as well as values outside 0 to 2.
    default:
        return "Normal";
    }
}

const char* OutlookTaskStatusText(int32_t status) {
    static const char* const kNames[] = {"Not Started", "In Progress", "Completed", "Waiting", "Deferred"};
    // The range test must precede the index: 2 gives "Completed", while -1 and 5 give "Unknown"
    // without touching the table. The 5 has to follow the table's length.
    return status >= 0 && status < 5 ? kNames[status] : "Unknown";
}

const char* OutlookNoteColorText(int32_t color) {
    static const char* const kNames[] = {"Blue", "Green", "Pink", "Yellow", "White"};
    // Unlike the status names, an unknown colour gives null, which FillOLNoteDetail uses to leave
    // the row out.
    return color >= 0 && color < 5 ? kNames[color] : nullptr;
}

// The main texts go to members of their own, while phones, miscellaneous fields and user
// properties become rows, mostly only where there is something to show.
bool FillOLAddrDetail(const tagOlAddrRec* rec, OLAddrDetailData* out) {
    if (!rec || !out) return false;
    const tagOlAddrRec& r = *rec;
    *out = OLAddrDetailData{};
    out->displayName = Text(r.szFullName);
    out->company = Text(r.szCompanyName);
    out->title = Text(r.szJobTitle);

    std::vector<DetailRow>& p = out->phones;
    AddText(p, "Business Phone", r.szBusinessTelephoneNumber);
    AddText(p, "Business Phone 2", r.szBusiness2TelephoneNumber);
    AddText(p, "Company Phone", r.szCompanyMainTelephoneNumber);
    AddText(p, "Home Phone", r.szHomeTelephoneNumber);
    AddText(p, "Home Phone 2", r.szHome2TelephoneNumber);
    AddText(p, "Mobile Phone", r.szMobileTelephoneNumber);
    AddText(p, "Callback Phone", r.szCallbackTelephoneNumber);
    AddText(p, "Car Phone", r.szCarTelephoneNumber);
    AddText(p, "Business Fax", r.szBusinessFaxNumber);
    AddText(p, "Home Fax", r.szHomeFaxNumber);
    AddText(p, "Pager", r.szPagerNumber);
    AddText(p, "Email 1", r.szEmail1Address);
    AddText(p, "Email 2", r.szEmail2Address);
    AddText(p, "Email 3", r.szEmail3Address);

    // The braces fill the address by position: street, city, state, postal code, country. Two
    // swapped entries would still compile, so keep the order in all four addresses.
    out->work = {Text(r.szBusinessAddressStreet), Text(r.szBusinessAddressCity), Text(r.szBusinessAddressState),
                 Text(r.szBusinessAddressPostalCode), Text(r.szBusinessAddressCountry)};
    out->home = {Text(r.szHomeAddressStreet), Text(r.szHomeAddressCity), Text(r.szHomeAddressState),
                 Text(r.szHomeAddressPostalCode), Text(r.szHomeAddressCountry)};
    out->mail = {Text(r.szMailingAddressStreet), Text(r.szMailingAddressCity), Text(r.szMailingAddressState),
                 Text(r.szMailingAddressPostalCode), Text(r.szMailingAddressCountry)};
    out->other = {Text(r.szOtherAddressStreet), Text(r.szOtherAddressCity), Text(r.szOtherAddressState),
                  Text(r.szOtherAddressPostalCode), Text(r.szOtherAddressCountry)};
    out->notes = Text(r.szBody);

    std::vector<DetailRow>& m = out->misc;
    AddText(m, "Initials", r.szInitials);
    AddText(m, "First Name", r.szFirstName);
    AddText(m, "Middle Name", r.szMiddleName);
    AddText(m, "Last Name", r.szLastName);
    AddText(m, "Nick Name", r.szNickName);
    AddText(m, "Account", r.szAccount);
    AddText(m, "Assistant Name", r.szAssistantName);
    AddText(m, "Assistant Phone", r.szAssistantTelephoneNumber);
    // A birthday of 0 counts as not set and gets no row.
    if (r.dtBirthday != 0) m.push_back({"Birthday", OleDateText(r.dtBirthday)});
    AddText(m, "Computer Name", r.szComputerNetworkName);
    AddText(m, "Customer ID", r.szCustomerID);
    AddText(m, "Department", r.szDepartment);
    AddText(m, "FTP Site", r.szFTPSite);
    // Added without a test, since OutlookGenderText has a text for each number. The misc list of a
    // contact is therefore never empty.
    m.push_back({"Gender", OutlookGenderText(r.nGender)});
    AddText(m, "Hobbies", r.szHobby);
    AddText(m, "IM Address", r.szIMAddress);
    AddText(m, "ISDN", r.szISDNNumber);
    AddText(m, "Language", r.szLanguage);
    AddText(m, "Manager Name", r.szManagerName);
    AddText(m, "Business Homepage", r.szBusinessHomePage);
    AddText(m, "Personal Homepage", r.szPersonalHomePage);
    AddText(m, "Profession", r.szProfession);
    AddText(m, "Spouse", r.szSpouse);

    for (int i = 0; i < kOlUserProps; ++i) {
        std::string value = Text(r.szUserPropValue[i]);
        // The value decides whether there is a row: a name without a value is dropped, a value
        // without a name is kept. The number is the slot's, not the row's, so values in slots 0
        // and 2 are numbered 1 and 3.
        if (!value.empty()) out->custom.push_back({Number(i + 1), Text(r.szUserPropName[i]), value});
    }
    return true;
}

bool FillOLDateDetail(const tagOlDateRec* rec, DateDetailData* out) {
    if (!rec || !out) return false;
    const tagOlDateRec& r = *rec;
    using Recur = DateDetailData::Recur;
    using By = DateDetailData::By;
    *out = DateDetailData{};
    out->desc = Text(r.szSubject);
    // Sets date, startTime and endTime together; it must come after the reset above, which would
    // wipe them.
    SetEventTimes(out, r.dtStart, r.dtEnd);
    out->allDay = r.bAllDayEvent != 0;
    out->location = Text(r.szLocation);
    out->alarm = r.bReminderSet != 0;
    out->isPrivate = false;  // the private record carries no sensitivity
    out->category = Text(r.szCategories);
    out->notes = Text(r.szBody);

    const tagOlRecurrence& p = r.Recurrence;
    // Zero is a real type (daily), so only a negative type means no recurrence. In that case the
    // recurrence members keep their fresh defaults.
    if (p.nRecurrenceType >= 0) {
        switch (p.nRecurrenceType) {
        case 0:
            out->recur = Recur::Daily;
            break;
        case 1:
            out->recur = Recur::Weekly;
            // Keeps the low seven bits, one for each weekday: a mask of 0xAA becomes 0x2A.
            out->weekDays = static_cast<uint8_t>(p.nDayOfWeekMask & 0x7F);
            break;
        case 2:
            out->recur = Recur::Monthly;
            out->monthBy = By::Day;
            break;
        case 3:
            out->recur = Recur::Monthly;
            out->monthBy = By::Date;
            break;
        case 5:
        case 6:
            out->recur = Recur::Yearly;
            break;
        // A type without a case here, such as 4, is still shown as recurring, but as one the view
        // cannot describe in detail.
        default:
            out->recur = Recur::AsDesigned;
            break;
        }
        // An interval would say nothing for a pattern that is not described, so it stays at its
        // default there. The range below is filled for each recurring type.
        if (out->recur != Recur::AsDesigned) out->interval = Number(p.nInterval);
        out->hasRange = true;
        // An end date of 0 means a pattern without end; recurEnd is then left empty and endBy
        // tells the view so.
        out->endBy = p.dtPatternEndDate != 0;
        if (out->endBy) out->recurEnd = OleDateText(p.dtPatternEndDate);
    }

    out->miscShown = true;
    out->misc.push_back({"Reminder Set", YesNo(r.bReminderSet != 0)});
    // Needs both the flag and a time above 0, so a leftover time of a reminder that is switched
    // off does not appear.
    if (r.bReminderSet && r.dtReminderTime > 0) out->misc.push_back({"Reminder Time", OleTimeText(r.dtReminderTime)});
    AddStamps(out->misc, r.dtCreationTime, r.dtLastModificationTime);
    return true;
}

bool FillOLTaskDetail(const tagOlTaskRec* rec, TaskDetailData* out) {
    if (!rec || !out) return false;
    const tagOlTaskRec& r = *rec;
    *out = TaskDetailData{};
    out->desc = Text(r.szSubject);
    out->priority = OutlookImportanceText(r.nImportance);
    out->dueDate = OleDateText(r.dtDueDate);
    // Taken from the completion flag alone; the status row further down comes from nStatus and is
    // not compared with it.
    out->completed = r.bComplete != 0;
    // Only the values 2 and 3 make the task private; 0, 1 and others leave it public.
    out->isPrivate = r.nSensitivity == 2 || r.nSensitivity == 3;
    out->category = Text(r.szCategories);
    out->notes = Text(r.szBody);

    out->miscShown = true;
    std::vector<DetailRow>& m = out->misc;
    AddText(m, "Card Data", r.szCardData);
    AddText(m, "Mileage", r.szMileage);
    if (r.nOrdinal > 0) m.push_back({"Ordinal", Number(r.nOrdinal)});
    // Zero percent gets no row, whereas "Total Work" below is listed even when it is 0.
    if (r.nPercentComplete > 0) m.push_back({"Percent Completed", Number(r.nPercentComplete)});
    m.push_back({"Reminder Set", YesNo(r.bReminderSet != 0)});
    if (r.bReminderSet && r.dtReminderTime > 0) m.push_back({"Reminder Time", OleTimeText(r.dtReminderTime)});
    // The details of a reminder appear only while it is set, and the sound file only if a sound is
    // to be played as well.
    if (r.bReminderSet) {
        m.push_back({"Reminder Override Default", YesNo(r.bReminderOverrideDefault != 0)});
        m.push_back({"Reminder Play Sound", YesNo(r.bReminderPlaySound != 0)});
        if (r.bReminderPlaySound) AddText(m, "Reminder Sound File", r.szReminderSoundFile);
    }
    AddText(m, "Role", r.szRole);
    if (r.dtStartDate > 0) m.push_back({"Start Date", OleDateText(r.dtStartDate)});
    m.push_back({"Status", OutlookTaskStatusText(r.nStatus)});
    m.push_back({"Team Task", YesNo(r.bTeamTask != 0)});
    m.push_back({"Total Work", Number(r.nTotalWork)});
    AddStamps(m, r.dtCreationTime, r.dtLastModificationTime);
    return true;
}

bool FillOLNoteDetail(const tagOlNoteRec* rec, NoteDetailData* out) {
    if (!rec || !out) return false;
    const tagOlNoteRec& r = *rec;
    *out = NoteDetailData{};
    out->notes = Text(r.szBody);
    AddText(out->misc, "Subject", r.szSubject);
    // The pointer is tested before it is used, because a row's text cannot be built from null.
    if (const char* color = OutlookNoteColorText(r.nColor)) out->misc.push_back({"Color", color});
    AddText(out->misc, "Category", r.szCategories);
    AddStamps(out->misc, r.dtCreationTime, r.dtLastModificationTime);
    return true;
}

}  // namespace qb::core
