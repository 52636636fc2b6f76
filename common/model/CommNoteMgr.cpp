/*
 * Gives the shared record list its matching rules for notes, and adds the field table, display
 * texts and updates of listed notes. The list calls CompareField for direct comparisons and
 * FormField to build its index, so both must treat an id alike. UpdateRec writes into a listed
 * record and then has its index entry rebuilt.
 */
#include "common/model/CommNoteMgr.h"

#include <cstdio>
#include <string_view>

#include "common/misc/WinUtil.h"
#include "platform/win/strutil.h"

using qb::model::FieldText;

namespace {

const int32_t kDefaultKeys[] = {2};
// With these defaults, notes of equal subject but different body are key-equal only, which
// MatchRec reports as 3.
const int32_t kDefaultCompare[] = {3};

// Subjects compare over their first 255 characters, bodies over 20479.
constexpr size_t kSubjectPrefix = 255;
// Both prefixes are one less than the size in the field's kFields row; differences past them are
// not seen.
constexpr size_t kBodyPrefix = 0x4FFF;

const tagCommFieldInfo kFields[CommNoteTraits::kRoom] = {
    {0, "Color", 4, 0},          {1, "Private", 4, 0},
    {2, "Subject", 256, 0},      {3, "Note", 20480, 0},
    {4, "Category", 256, 0},     {5, "Creation Time", 8, 0},
    {6, "Last Modification Time", 8, 0}, {7, "Source", 4, 0},
    {8, "Status", 4, 0},         {9, "ID(Integer)", 4, 0},
    {10, "ID(String)", 32, 0},
};

// A time that cannot be formatted leaves the buffer as it was, which is empty because GetFieldText
// clears it first.
void OleText(double ole, char* buffer, size_t size) {
    char text[20];
    if (FormatVariantTime(ole, text)) qb::CopyText(buffer, size, text);
}

}  // namespace

// The case switch has no effect on notes: subject and body ignore case either way.
bool CommNoteTraits::CompareField(const Rec& a, const Rec& b, int32_t id, bool) {
    switch (id) {
        case 2: return qb::model::EqualNoCasePrefix(FieldText(a.szSubject), FieldText(b.szSubject), kSubjectPrefix);
        case 3: return qb::model::EqualNoCasePrefix(FieldText(a.szNote), FieldText(b.szNote), kBodyPrefix);
        default: return true;
    }
}

void CommNoteTraits::FormField(qb::model::NormalForm& h, const Rec& r, int32_t id, bool) {
    switch (id) {
        case 2: return h.NoCasePrefix(FieldText(r.szSubject), kSubjectPrefix);
        case 3: return h.NoCasePrefix(FieldText(r.szNote), kBodyPrefix);
        // Adding nothing matches CompareField, which calls such ids equal.
        default: return;
    }
}

CommNoteMgr::CommNoteMgr()
    : m_list(kDefaultKeys, sizeof kDefaultKeys / sizeof kDefaultKeys[0], kDefaultCompare,
             sizeof kDefaultCompare / sizeof kDefaultCompare[0]) {}

bool CommNoteMgr::GetFieldInfo(int id, tagCommFieldInfo* out) {
    if (!out) return false;
    for (const tagCommFieldInfo& row : kFields) {
        if (row.nID == id) {
            *out = row;
            return true;
        }
    }
    return false;
}

bool CommNoteMgr::GetFieldText(const tagCommNoteRec* rec, const tagCommFieldInfo* field, char* buffer, int size) {
    if (!rec || !field || !buffer || size <= 0) return false;
    buffer[0] = '\0';
    const size_t cap = static_cast<size_t>(size);
    switch (field->nID) {
        case 0: {
            char text[16];
            // Pads to six hex digits, so 255 gives "#0000ff".
            std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rec->nColor));
            qb::CopyText(buffer, cap, text);
            break;
        }
        case 1: qb::CopyText(buffer, cap, rec->nPrivate ? "Yes" : "No"); break;
        case 2: qb::CopyText(buffer, cap, FieldText(rec->szSubject)); break;
        case 3: qb::CopyText(buffer, cap, FieldText(rec->szNote)); break;
        case 4: qb::CopyText(buffer, cap, FieldText(rec->szCategory)); break;
        case 5: OleText(rec->dtCreationTime, buffer, cap); break;
        case 6: OleText(rec->dtLastModificationTime, buffer, cap); break;
        // Ids without a text here, such as 7 to 10, give an empty string and still return true.
        default: break;
    }
    return true;
}

bool CommNoteMgr::UpdateRec(const tagCommNoteRec* rec, int index) {
    if (!rec) return false;
    // This moves the list cursor, so an update during a GetNextRec walk makes the walk go on from
    // index.
    tagCommNoteRec* r = m_list.RecAt(index);
    if (!r) return false;
    // When the caller passes the listed record itself there is nothing to copy; status and index
    // entry are still refreshed.
    if (r != rec) {
        r->nColor = rec->nColor;
        r->nPrivate = rec->nPrivate;
        // The same rule as the other record types: an empty text leaves the
        // listed one as it is, unless the copy-empty switch is on.
        std::string_view subject = FieldText(rec->szSubject), body = FieldText(rec->szNote);
        if (m_bCopyEmpty || !subject.empty()) qb::CopyText(r->szSubject, subject);
        if (m_bCopyEmpty || !body.empty()) qb::CopyText(r->szNote, body);
    }
    r->nStatus = kStatusSame;
    // Must follow the copying, as the forms are made from the record's present texts; without it
    // MatchRec would go on finding the old subject.
    m_list.Updated(index);
    return true;
}
