/*
 * Gives the generic record list its task-specific parts: the default key and compare fields, the
 * test for equality of a field, the normal form of a field, and the field names and texts. The
 * same numeric field ids run through all of these. CompareField and FormField are two views of one
 * rule and must change together, or records that compare equal would get different forms.
 * UpdateRec changes a listed record in place and then reports it to the list.
 */
#include "common/model/CommTaskMgr.h"

#include <ctime>
#include <string_view>

#include "common/misc/CxDateTime.h"
#include "platform/win/strutil.h"

using qb::model::FieldText;

namespace {

// Ids from kFields: by default two tasks match on the subject alone.
const int32_t kDefaultKeys[] = {0};
const int32_t kDefaultCompare[] = {2, 4, 0, 0};

// The rows are not in id order (Category, id 7, stands third), so a row is found by its nID and
// not by its index.
const tagCommFieldInfo kFields[CommTaskTraits::kRoom] = {
    {0, "Subject", 256, 0}, {1, "Note", 8192, 0},    {7, "Category", 256, 0}, {2, "Priority", 4, 0},
    {3, "Completed", 4, 0}, {4, "DueDate", 4, 0},    {6, "Private", 4, 0},    {5, "Alarm", 4, 0},
};

// Due dates before this year stand for "no due date".
constexpr int kFirstDueYear = 2000;

template <size_t N>
void CopyNonEmpty(char (&dst)[N], const char (&src)[N]) {
    std::string_view text = FieldText(src);
    if (!text.empty()) qb::CopyText(dst, text);
}

}  // namespace

// The unnamed flag is the case choice, which tasks ignore: texts compare without case either way.
// An id without a rule counts as equal.
bool CommTaskTraits::CompareField(const Rec& a, const Rec& b, int32_t id, bool) {
    switch (id) {
        case 0: return qb::model::EqualNoCase(FieldText(a.szSubject), FieldText(b.szSubject));
        case 1: return qb::model::EqualNoCase(FieldText(a.szNote), FieldText(b.szNote));
        case 2: return a.nPriority == b.nPriority;
        // The raw bytes are compared, so 1 and 2 differ here although GetFieldText shows "Yes" for
        // both.
        case 3: return a.bCompleted == b.bCompleted;
        case 5: return a.bAlarm == b.bAlarm;
        case 6: return a.bPrivate == b.bPrivate;
        default: return true;  // 4 due date and 7 category have no rule
    }
}

// An id without a rule adds nothing to the form, which matches its result of true in CompareField.
void CommTaskTraits::FormField(qb::model::NormalForm& h, const Rec& r, int32_t id, bool) {
    switch (id) {
        case 0: return h.NoCase(FieldText(r.szSubject));
        case 1: return h.NoCase(FieldText(r.szNote));
        case 2: return h.Int(r.nPriority);
        case 3: return h.Int(r.bCompleted);
        case 5: return h.Int(r.bAlarm);
        case 6: return h.Int(r.bPrivate);
        default: return;
    }
}

CommTaskMgr::CommTaskMgr()
    : m_list(kDefaultKeys, sizeof kDefaultKeys / sizeof kDefaultKeys[0], kDefaultCompare,
             sizeof kDefaultCompare / sizeof kDefaultCompare[0]) {}

bool CommTaskMgr::GetFieldInfo(int id, tagCommFieldInfo* out) {
    if (!out) return false;
    for (const tagCommFieldInfo& row : kFields) {
        if (row.nID == id) {
            *out = row;
            return true;
        }
    }
    return false;
}

// False means bad arguments; an unknown field id returns true with an empty text.
bool CommTaskMgr::GetFieldText(const tagCommTaskRec* rec, const tagCommFieldInfo* field, char* buffer, int size) {
    if (!rec || !field || !buffer || size <= 0) return false;
    buffer[0] = '\0';
    const size_t cap = static_cast<size_t>(size);
    switch (field->nID) {
        case 0: qb::CopyText(buffer, cap, FieldText(rec->szSubject)); break;
        case 1: qb::CopyText(buffer, cap, FieldText(rec->szNote)); break;
        case 7: qb::CopyText(buffer, cap, FieldText(rec->szCategory)); break;
        case 2: qb::CopyText(buffer, cap, rec->nPriority == 1 ? "High" : (rec->nPriority == 2 ? "Low" : "Normal")); break;
        case 3: qb::CopyText(buffer, cap, rec->bCompleted ? "Yes" : "No"); break;
        case 5: qb::CopyText(buffer, cap, rec->bAlarm ? "Yes" : "No"); break;
        case 6: qb::CopyText(buffer, cap, rec->bPrivate ? "Yes" : "No"); break;
        case 4: {
            time_t t = static_cast<time_t>(rec->tmDueDate);
            tm parts{};
            // A due date of 0 falls in 1970, or in 1969 west of Greenwich, and so ends here.
            if (!localtime_r(&t, &parts) || parts.tm_year + 1900 < kFirstDueYear) {
                qb::CopyText(buffer, cap, "N/A");
                break;
            }
            CxDateTime dt;
            dt.SetTimeT(t);
            dt.GetDateText(buffer, size);
            break;
        }
        default: break;
    }
    return true;
}

bool CommTaskMgr::UpdateRec(const tagCommTaskRec* rec, int index) {
    if (!rec) return false;
    // RecAt also moves the walk's cursor to this record.
    tagCommTaskRec* r = m_list.RecAt(index);
    if (!r) return false;
    if (r == rec) return true;
    CopyNonEmpty(r->szSubject, rec->szSubject);
    CopyNonEmpty(r->szNote, rec->szNote);
    r->tmDueDate = rec->tmDueDate;
    r->bAlarm = rec->bAlarm;
    r->bPrivate = rec->bPrivate;
    r->bCompleted = rec->bCompleted;
    r->nPriority = rec->nPriority;
    // Must follow the last assignment, since subject and priority are among the default key and
    // compare fields.
    m_list.Updated(index);
    return true;
}
