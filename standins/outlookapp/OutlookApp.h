// The stand-in Outlook automation server: "Outlook.Application" in the
// in-process class table, working on the stand-in Outlook store (the SQLite
// store the stand-in MAPI agents use; standins/outlook/OutlookStore.h).
//
// Objects and members (the members the Outlook connectors call):
//   Application      GetNameSpace("MAPI")
//   NameSpace        GetDefaultFolder(9 calendar | 10 contacts | 12 notes |
//                    13 tasks), GetItemFromID(entry id [, store id])
//   MAPIFolder       Name, StoreID, Items, Folders (read only)
//   Items            GetFirst, GetNext, Item(position from 1), Add([type:
//                    1 appointment, 2 contact, 3 task, 5 note; the folder's])
//   Folders          GetFirst, GetNext (the sub-folders)
//   ContactItem, AppointmentItem, TaskItem, NoteItem
//                    their properties (ContactItemProps() and siblings),
//                    EntryID, CreationTime, LastModificationTime (read only),
//                    Save; ContactItem UserProperties; AppointmentItem and
//                    TaskItem GetRecurrencePattern; NoteItem Saved
//   RecurrencePattern RecurrenceType, Interval, DayOfWeekMask, DayOfMonth,
//                    Instance, MonthOfYear, PatternEndDate
//   UserProperties   Count, Item(position from 1), Find(name), Add(name,
//                    type, add to folder fields, display format)
//   UserProperty     Name (read only), Value
//
// Behaviour:
// - The Application opens the store at OutlookStore::DefaultPath() when it
//   is created ($QB_OUTLOOK_STORE in tests); creation fails with E_FAIL when
//   the store is missing or cannot be opened (the error object names the file
//   and the reason).
// - An item holds its changes until Save, which writes the item and its user
//   properties in one transaction (a new item gets its entry id then). An
//   Items collection reads nothing when it is made or added to: a walk from
//   GetFirst reads the folder's items as they are then, a page at a time
//   (with the user properties of the page's contacts), and Item(position)
//   the folder as it is at the call.
// - Read-only members refuse a put (DISP_E_MEMBERNOTFOUND): EntryID,
//   CreationTime, LastModificationTime, IsRecurring, a task's ResponseState,
//   a note's Subject and Saved, a folder's Name and StoreID.
// - Derived values: an appointment's End is Start + Duration (a put of End
//   sets Duration), its ReminderTime is Start - ReminderMinutesBeforeStart (a
//   put sets the minutes); a note's Subject is the first line of its Body;
//   IsRecurring is set by GetRecurrencePattern, which makes an item that does
//   not recur a weekly one on the weekday of its start.
// - GetItemFromID of an unknown entry id, or with a store id that is not the
//   store's, fails with MAPI_E_NOT_FOUND.
//
// The call journal, the live-object counters, injected failures and the item
// order below serve the tests. All of it is for one thread (the GUI thread
// that also runs the connectors).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/com/dispatch.h"

namespace qb::standin::olapp {

constexpr HRESULT MAPI_E_NOT_FOUND = static_cast<HRESULT>(0x8004010Fu);

// Outlook's class id for "Outlook.Application".
extern const CLSID CLSID_OutlookApplication;

// Adds "Outlook.Application" to the class table (replacing an earlier
// registration); Unregister removes it.
void Register();
void Unregister();

enum class CallKind { Get, Put, Method };

struct JournalEntry {
    std::string object;  // "ContactItem", "Items", ...
    std::string member;  // as the caller named it
    CallKind kind;
    std::string value;   // a put's value, a method's arguments ("a, b"), as text
    double number;       // a put's value as a number (integers, flags, dates), else 0
    HRESULT hr;          // the answer
};

// Every Invoke of every stand-in object, in order, while the journal records
// (from ResetTestState or RecordJournal(true) on; a program that never asks
// for it pays nothing for it).
const std::vector<JournalEntry>& Journal();
void ClearJournal();
void RecordJournal(bool on);
// The puts and method calls of one object class, "member" or "member=value"
// for puts of values, in order (a shorthand for journal checks).
std::vector<std::string> Writes(std::string_view object);

// Objects alive now: all of them, or those of one class.
int LiveObjects();
int LiveObjects(std::string_view className);

// Every call of a member (any object, name without regard to case) fails
// with hr from now on, until cleared.
void FailMember(std::string_view member, HRESULT hr);
void ClearFailures();

// The order in which Items collections list a folder's items.
enum class ItemOrder { Stored, Reversed };
void SetItemOrder(ItemOrder order);

// Journal cleared and recording, failures cleared, stored order.
void ResetTestState();

}  // namespace qb::standin::olapp
