/*
 * Describes the four ACT! record types as field tables that tie each position in a data file to a
 * member of the record in memory. The contact rows come from one macro list that is expanded
 * twice, once for lookups by id or name and once for the file layout, so the two cannot drift
 * apart. The other three tables are written by hand. Compile-time checks guard the order and
 * number of the rows, and the accessors at the end hand out the finished constants.
 */
#include "common/ACT/records/CxACTRecords.h"

#include <type_traits>

#include "platform/win/strutil.h"

namespace qb::act {
namespace {

using qb::agent::FieldDef;
using qb::agent::InFileOrder;
using qb::agent::Layout;
using qb::agent::LayoutOf;

// Derives the row type from the member's C++ type, so the field list need not state it: BYTE is a
// flag, double a date, an array a text. The assertion depends on M and fires only when this last
// branch is chosen, so an int32_t member would stop the build.
template <class M>
constexpr int32_t TypeOfField() {
    if constexpr (std::is_same_v<M, BYTE>) {
        return kACTFieldFlag;
    } else if constexpr (std::is_same_v<M, double>) {
        return kACTFieldDate;
    } else {
        static_assert(std::is_array_v<M>, "an ACT! contact field is a text, a flag or a date");
        return kACTFieldText;
    }
}

#define QB_ACT_ROW(id, name, member, converted)                                                             \
    {id, name, TypeOfField<decltype(tagCxACTAddrRec::member)>(),                                             \
     static_cast<int32_t>(sizeof(tagCxACTAddrRec::member)), static_cast<uint32_t>(offsetof(tagCxACTAddrRec, member)), \
     converted},
constexpr AddrField kAddrTable[] = {QB_ACT_ADDR_FIELDS(QB_ACT_ROW)};
#undef QB_ACT_ROW

// AddrFieldOf indexes the table with id - 1, which is right only while the ids run 1, 2, 3 without
// a gap.
constexpr bool IdsInOrder() {
    for (int32_t i = 0; i < kAddrFieldCount; ++i) {
        if (kAddrTable[i].id != i + 1) return false;
    }
    return true;
}
static_assert(sizeof kAddrTable / sizeof kAddrTable[0] == kAddrFieldCount && IdsInOrder());

// The file: state and action, then the 89 fields (file position = id + 2).
#define QB_ACT_FILE_ROW(id, name, member, converted) QB_AGENT_FIELD(id + 2, tagCxACTAddrRec, member, name, converted),
// The state and action rows exist only here, not in kAddrTable: id 1 is at file position 3 and id
// 89 at 91. nReserved has no row because it never reaches the file.
constexpr FieldDef kAddrFields[] = {
    QB_AGENT_FIELD(1, tagCxACTAddrRec, nState, "", false),
    QB_AGENT_FIELD(2, tagCxACTAddrRec, nAction, "", false),
    QB_ACT_ADDR_FIELDS(QB_ACT_FILE_ROW)};
#undef QB_ACT_FILE_ROW

#define D(pos, member, property, converted) QB_AGENT_FIELD(pos, tagCxACTDateRec, member, property, converted)
// The rows marked true are those CxACTDateTraits::FromCommRec writes, so a change to that
// conversion has to be matched here.
constexpr FieldDef kDateFields[] = {
    D(1, nState, "", false),
    D(2, nAction, "", false),
    D(3, szRecordID, "RecordID", false),
    D(4, szDescription, "Description", true),
    D(5, szLocation, "Location", true),
    D(6, szNotes, "Notes", true),
    D(7, nActivityType, "ActivityType", true),
    D(8, dtStart, "Start", true),
    D(9, dtEnd, "End", true),
    D(10, dtCreateTime, "CreateTime", false),
    D(11, dtEditDate, "EditDate", false),
    D(12, nCarried, "Carried", false),
    D(13, nRecurValue, "RecurValue", true),
    D(14, nRecurSubKind, "RecurSubKind", true),
    D(15, nRecurInterval, "RecurInterval", true),
    D(16, nRecurWeekIndex, "RecurWeekIndex", true),
    D(17, nRecurMonth, "RecurMonth", true),
    D(18, nRecurKind, "RecurKind", true),
    D(19, dtRecurEnd, "RecurEnd", true),
    D(20, bPrivate, "Private", true),
    D(21, bAllDay, "AllDay", true),
};
#undef D

#define T(pos, member, property, converted) QB_AGENT_FIELD(pos, tagCxACTTaskRec, member, property, converted)
// Rows follow the file, not memory: bCompleted comes last here although it precedes bPrivate in
// the record. The six values share the single position 10.
constexpr FieldDef kTaskFields[] = {
    T(1, nState, "", false),
    T(2, nAction, "", false),
    T(3, szRecordID, "RecordID", false),
    T(4, szDescription, "Description", true),
    T(5, szSecondText, "SecondText", false),
    T(6, szNotes, "Notes", true),
    T(7, dtCreateTime, "CreateTime", false),
    T(8, dtEditDate, "EditDate", false),
    T(9, nPriority, "Priority", true),
    QB_AGENT_ARRAY(10, tagCxACTTaskRec, nValues, "Values", false),
    T(11, dtCarried, "CarriedDate", false),
    T(12, bPrivate, "Private", true),
    T(13, dtDueDate, "DueDate", true),
    T(14, bCompleted, "Completed", true),
};
#undef T

#define N(pos, member, property, converted) QB_AGENT_FIELD(pos, tagCxACTNoteRec, member, property, converted)
// The create and edit times are marked true, unlike in the calendar and task tables, because the
// note conversion writes them.
constexpr FieldDef kNoteFields[] = {
    N(1, nState, "", false),
    N(2, nAction, "", false),
    N(3, szRecordID, "RecordID", false),
    N(4, szCreateUser, "CreateUser", false),
    N(5, szEditUser, "EditUser", false),
    N(6, szManageUser, "ManageUser", false),
    N(7, szText, "Text", true),
    N(8, bPrivate, "Private", false),
    N(9, dtCreateTime, "CreateTime", true),
    N(10, dtEditTime, "EditTime", true),
};
#undef N

static_assert(InFileOrder(kAddrFields) && InFileOrder(kDateFields) && InFileOrder(kTaskFields) &&
              InFileOrder(kNoteFields));

constexpr Layout kAddr = LayoutOf("Contacts", kAddrFields, sizeof(tagCxACTAddrRec));
constexpr Layout kDate = LayoutOf("Calendar", kDateFields, sizeof(tagCxACTDateRec));
constexpr Layout kTask = LayoutOf("Tasks", kTaskFields, sizeof(tagCxACTTaskRec));
constexpr Layout kNote = LayoutOf("Notes", kNoteFields, sizeof(tagCxACTNoteRec));
// Contacts count 91 rows, the 89 fields plus state and action. Adding a field to a table means
// changing its number here too.
static_assert(kAddr.count == 91 && kDate.count == 21 && kTask.count == 14 && kNote.count == 10);

}  // namespace

// The pointer carries no length; callers walk kAddrFieldCount rows.
const AddrField* AddrFields() { return kAddrTable; }

// Id 1 gives the first row and 89 the last, while 0 and 90 give null.
const AddrField* AddrFieldOf(int32_t id) { return id >= 1 && id <= kAddrFieldCount ? &kAddrTable[id - 1] : nullptr; }

// Searches the rows in order. State and action have no row in this table and so are not found.
const AddrField* AddrFieldNamed(const char* name) {
    if (!name) return nullptr;
    for (const AddrField& f : kAddrTable) {
        if (qb::EqualsNoCase(f.name, name)) return &f;
    }
    return nullptr;
}

// The layouts are constants of static storage, so the references stay valid for the whole run.
const Layout& AddrLayout() { return kAddr; }
const Layout& DateLayout() { return kDate; }
const Layout& TaskLayout() { return kTask; }
const Layout& NoteLayout() { return kNote; }

}  // namespace qb::act
