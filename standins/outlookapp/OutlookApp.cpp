/*
 * Serves an Outlook-like object tree over the SQLite store. An Application gives a NameSpace,
 * which gives default folders and items by entry id; a folder gives its sub-folders and its Items,
 * which walks, picks and creates item objects. The tree shares one Session and with it one store
 * connection. An item object works on a copy in memory: puts change the copy and mark it dirty,
 * and Save writes it and its user properties in one transaction. Recurrence pattern and user
 * property objects hold no values of their own but change their item, so their changes also wait
 * for its Save.
 */
#include "standins/outlookapp/OutlookApp.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/com/activation.h"
#include "platform/com/errorinfo.h"
#include "platform/win/codepage.h"
#include "platform/win/oletime.h"
#include "platform/win/strutil.h"
#include "standins/outlook/OutlookStore.h"
#include "standins/outlookapp/DispObject.h"

namespace qb::standin::olapp {

// {0006F03A-0000-0000-C000-000000000046}
const CLSID CLSID_OutlookApplication = {0x0006F03A, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {

// Read when an Items object is made, so a change affects those made later and not walks already
// under way.
ItemOrder g_itemOrder = ItemOrder::Stored;

// One store connection, shared by the Application and every object reached
// from it.
struct Session {
    // Objects hold the Session through a shared_ptr, so the store outlives the Application object
    // for as long as a folder or item reached from it is still held.
    OutlookStore store;
    std::string path;  // the data file
};
using SessionPtr = std::shared_ptr<Session>;

std::u16string Wide(const char* ascii) { return std::u16string(ascii, ascii + std::char_traits<char>::length(ascii)); }

// Member names are ASCII, so dropping the high byte of each character loses nothing. The result
// serves as the store's column name.
std::string Narrow(const std::u16string& ascii) { return std::string(ascii.begin(), ascii.end()); }

// ---- Item member tables ---------------------------------------------------

// Negative tags: members that are not store columns.
enum : int { kTagColumn = 0, kTagEntryID = -1, kTagUserProps = -2, kTagSaved = -3, kTagPattern = -4, kTagSave = -5 };

// The spelling here is what reaches the store: Get and Put take the column name from this table
// and not from the caller, so "firstname" still finds FirstName. An entry has to name a property
// in ItemProps, or the member answers DISP_E_MEMBERNOTFOUND.
const char* const kContactColumns[] = {
    "Account", "Anniversary", "AssistantName", "AssistantTelephoneNumber", "Birthday", "Business2TelephoneNumber",
    "BusinessAddressCity", "BusinessAddressCountry", "BusinessAddressPostalCode", "BusinessAddressPostOfficeBox",
    "BusinessAddressState", "BusinessAddressStreet", "BusinessFaxNumber", "BusinessHomePage",
    "BusinessTelephoneNumber", "CallbackTelephoneNumber", "CarTelephoneNumber", "CompanyMainTelephoneNumber",
    "CompanyName", "ComputerNetworkName", "CustomerID", "Department", "Email1Address", "Email1AddressType",
    "Email1DisplayName", "Email2Address", "Email2AddressType", "Email2DisplayName", "Email3Address",
    "Email3AddressType", "Email3DisplayName", "FirstName", "FTPSite", "FullName", "Gender", "Hobby",
    "Home2TelephoneNumber", "HomeAddressCity", "HomeAddressCountry", "HomeAddressPostalCode",
    "HomeAddressPostOfficeBox", "HomeAddressState", "HomeAddressStreet", "HomeFaxNumber", "HomeTelephoneNumber",
    "IMAddress", "Initials", "ISDNNumber", "JobTitle", "Language", "LastName", "MailingAddressCity",
    "MailingAddressCountry", "MailingAddressPostalCode", "MailingAddressPostOfficeBox", "MailingAddressState",
    "MailingAddressStreet", "ManagerName", "MiddleName", "MobileTelephoneNumber", "NickName", "OtherAddressCity",
    "OtherAddressCountry", "OtherAddressPostalCode", "OtherAddressPostOfficeBox", "OtherAddressState",
    "OtherAddressStreet", "OtherTelephoneNumber", "PagerNumber", "PersonalHomePage", "PrimaryTelephoneNumber",
    "Profession", "RadioTelephoneNumber", "Spouse", "WebPage", "Body", "Categories",
};
// End, Duration and ReminderTime can be put like the others, but ItemObj::Put ties them to Start,
// so one put may change a second value.
const char* const kAppointmentColumns[] = {
    "AllDayEvent", "Duration", "End", "Location", "ReminderSet", "ReminderTime", "ReminderMinutesBeforeStart",
    "Start", "Subject", "Body", "Categories",
};
const char* const kTaskColumns[] = {
    "Body", "CardData", "Complete", "DueDate", "Importance", "Mileage", "Ordinal", "PercentComplete",
    "ReminderOverrideDefault", "ReminderPlaySound", "ReminderSet", "ReminderSoundFile", "ReminderTime", "Role",
    "Sensitivity", "StartDate", "Status", "Subject", "TeamTask", "TotalWork", "Categories",
};
// Subject is left out because a note's subject follows from its Body; BuildItemMembers adds it as
// read-only.
const char* const kNoteColumns[] = {"Body", "Categories", "Color"};

// These are properties of the appointment or task itself, but they are missing from its own member
// table, so a program reaches them through GetRecurrencePattern.
const char* const kPatternColumns[] = {"RecurrenceType", "Interval",    "DayOfWeekMask", "DayOfMonth",
                                       "Instance",       "MonthOfYear", "PatternEndDate"};

template <size_t N>
void AddColumns(std::vector<Member>& m, const char* const (&columns)[N], Access access) {
    for (const char* c : columns) m.push_back({Wide(c), access, kTagColumn});
}

// A member's position in this list becomes its DISPID, which a program may keep between calls. The
// list must therefore stay the same while the program runs, whatever the order chosen here.
// Members added with Access::Get, such as IsRecurring, refuse a put in Invoke before any handler
// is asked.
std::vector<Member> BuildItemMembers(OlFolder type) {
    std::vector<Member> m;
    switch (type) {
    case OlFolder::Contacts:
        AddColumns(m, kContactColumns, Access::GetPut);
        m.push_back({u"UserProperties", Access::Get, kTagUserProps});
        break;
    case OlFolder::Calendar:
        AddColumns(m, kAppointmentColumns, Access::GetPut);
        m.push_back({u"IsRecurring", Access::Get, kTagColumn});
        m.push_back({u"GetRecurrencePattern", Access::Method, kTagPattern});
        break;
    case OlFolder::Tasks:
        AddColumns(m, kTaskColumns, Access::GetPut);
        m.push_back({u"IsRecurring", Access::Get, kTagColumn});
        m.push_back({u"ResponseState", Access::Get, kTagColumn});
        m.push_back({u"GetRecurrencePattern", Access::Method, kTagPattern});
        break;
    case OlFolder::Notes:
        AddColumns(m, kNoteColumns, Access::GetPut);
        m.push_back({u"Subject", Access::Get, kTagColumn});
        m.push_back({u"Saved", Access::Get, kTagSaved});
        break;
    }
    m.push_back({u"EntryID", Access::Get, kTagEntryID});
    m.push_back({u"CreationTime", Access::Get, kTagColumn});
    m.push_back({u"LastModificationTime", Access::Get, kTagColumn});
    m.push_back({u"Save", Access::Method, kTagSave});
    return m;
}

// Each table is built once and kept, so the DISPIDs stay valid and the Member reference that
// Invoke holds does not dangle.
const std::vector<Member>& ItemMembers(OlFolder type) {
    static const std::vector<Member> contact = BuildItemMembers(OlFolder::Contacts);
    static const std::vector<Member> appointment = BuildItemMembers(OlFolder::Calendar);
    static const std::vector<Member> task = BuildItemMembers(OlFolder::Tasks);
    static const std::vector<Member> note = BuildItemMembers(OlFolder::Notes);
    switch (type) {
    case OlFolder::Calendar:
        return appointment;
    case OlFolder::Tasks:
        return task;
    case OlFolder::Notes:
        return note;
    case OlFolder::Contacts:
        break;
    }
    return contact;
}

// The positions of an item type's members by their lower-case names (the
// first member of a name), made once: a program reads and writes an item's
// properties by name, one look-up each.
int FindItemMember(OlFolder type, std::u16string_view name) {
    auto build = [](OlFolder t) {
        std::unordered_map<std::u16string, int> index;
        const std::vector<Member>& members = ItemMembers(t);
        // emplace keeps the first position of a name that occurs twice, which is what the linear
        // search in DispObject::FindMember would find. The positions count into ItemMembers, so
        // both must come from the same list.
        for (size_t i = 0; i < members.size(); ++i) index.emplace(NameKey(members[i].name), static_cast<int>(i));
        return index;
    };
    static const std::unordered_map<std::u16string, int> contact = build(OlFolder::Contacts);
    static const std::unordered_map<std::u16string, int> appointment = build(OlFolder::Calendar);
    static const std::unordered_map<std::u16string, int> task = build(OlFolder::Tasks);
    static const std::unordered_map<std::u16string, int> note = build(OlFolder::Notes);
    const auto& index = type == OlFolder::Calendar ? appointment
                        : type == OlFolder::Tasks  ? task
                        : type == OlFolder::Notes  ? note
                                                   : contact;
    // The caller's name is folded in the same way as the keys; without that, a name in other case
    // would be missed.
    auto it = index.find(NameKey(name));
    return it == index.end() ? -1 : it->second;
}

// Outlook's item type numbers (OlItemType).
int ItemTypeNumber(OlFolder type) {
    switch (type) {
    case OlFolder::Calendar:
        return 1;
    case OlFolder::Tasks:
        return 3;
    case OlFolder::Notes:
        return 5;
    case OlFolder::Contacts:
        break;
    }
    return 2;
}

// A value of a store column, its default when the item does not hold it.
HRESULT ReturnColumn(OlFolder type, const OlItem& item, const std::string& column, VARIANT* result) {
    // The property list decides both whether the column exists for this item type and which
    // VARIANT type the caller gets, whether or not the item holds a value.
    const PropDef* def = ItemProps(type).Find(column);
    if (!def) return DISP_E_MEMBERNOTFOUND;
    switch (def->type) {
    case PropType::Text:
        return ReturnText(item.Text(column), result);
    case PropType::Date:
        return ReturnDate(item.Date(column), result);
    case PropType::Bool:
        return ReturnBool(item.Int(column) != 0, result);
    case PropType::Int: {
        // The store's defaults for an item that does not hold the value yet.
        auto it = item.props.find(column);
        // Looks in the map first because Int() alone cannot tell a value that is missing from a
        // stored 0. A new note thus reads Color 1, while a note whose Color was put as 0 reads 0.
        if (it == item.props.end()) {
            if (type == OlFolder::Notes && column == "Color") return ReturnInt(1, result);  // yellow
            if (column == "Importance") return ReturnInt(1, result);                        // normal
        }
        return ReturnInt(item.Int(column), result);
    }
    }
    return DISP_E_MEMBERNOTFOUND;
}

// Converts the value to the column's type before touching the item, so a value that does not
// convert gives DISP_E_TYPEMISMATCH and leaves the old one in place. It changes just the copy in
// memory; marking the item dirty is left to the caller.
HRESULT PutColumn(OlFolder type, OlItem& item, const std::string& column, const VARIANT& value) {
    const PropDef* def = ItemProps(type).Find(column);
    if (!def) return DISP_E_MEMBERNOTFOUND;
    switch (def->type) {
    case PropType::Text: {
        std::string text;
        if (!ArgText(&value, &text)) return DISP_E_TYPEMISMATCH;
        item.SetText(column, std::move(text));
        return S_OK;
    }
    case PropType::Date: {
        double d = 0;
        if (!ArgDate(&value, &d)) return DISP_E_TYPEMISMATCH;
        item.SetDate(column, d);
        return S_OK;
    }
    case PropType::Bool: {
        bool b = false;
        if (!ArgBool(&value, &b)) return DISP_E_TYPEMISMATCH;
        item.SetBool(column, b);
        return S_OK;
    }
    case PropType::Int: {
        int32_t n = 0;
        if (!ArgInt(&value, &n)) return DISP_E_TYPEMISMATCH;
        item.SetInt(column, n);
        return S_OK;
    }
    }
    return DISP_E_MEMBERNOTFOUND;
}

// OLE dates count days, and a day has 1440 minutes: 0.0625 days is 90 minutes. Rounding matters
// because a difference of two dates is seldom exact, and cutting 29.9999 would give 29 instead of
// 30.
int64_t Minutes(double days) { return static_cast<int64_t>(std::llround(days * 1440.0)); }

// ---- Items ----------------------------------------------------------------------

class ItemObj final : public DispObject {
public:
    // userProps, when given, are the item's user properties as read with it.
    ItemObj(SessionPtr session, OlFolder type, int64_t folderId, OlItem item, bool isNew,
            const std::vector<std::pair<std::string, std::string>>* userProps = nullptr)
        : DispObject(ItemTable(type)), m_session(std::move(session)), m_type(type), m_folderId(folderId),
          m_item(std::move(item)), m_new(isNew), m_dirty(isNew) {
        // The item may be a fresh OlItem{}, whose type defaults to Contacts, so the real type is
        // set here; the store requires it to be the folder's type.
        m_item.type = type;
        if (userProps) {
            m_userProps = *userProps;
            m_userPropsLoaded = true;
        }
    }

    OlItem& Item() { return m_item; }
    OlFolder Type() const { return m_type; }
    // For the objects that change the item through Item(); it makes Saved answer false until the
    // next Save.
    void Touch() { m_dirty = true; }

    // Reads the list from the store on first use, unless the constructor was given it. A new item
    // has no entry id yet, so its list starts empty without a read. The flag is needed since an
    // empty list may well be a loaded one.
    std::vector<std::pair<std::string, std::string>>& UserProps() {
        if (!m_userPropsLoaded) {
            if (!m_item.entryId.empty()) m_userProps = m_session->store.UserProperties(m_item.entryId);
            m_userPropsLoaded = true;
        }
        return m_userProps;
    }
    // Has its own flag beside m_dirty so that Save rewrites the user properties only when one was
    // added or changed.
    void UserPropsChanged() {
        m_userPropsChanged = true;
        m_dirty = true;
    }

protected:
    const std::vector<Member>& Members() const override { return ItemMembers(m_type); }
    int FindMember(std::u16string_view name) const override { return FindItemMember(m_type, name); }
    HRESULT Get(const Member& member, const Args& args, VARIANT* result) override;
    HRESULT Put(const Member& member, const VARIANT& value) override;
    HRESULT Call(const Member& member, const Args& args, VARIANT* result) override;

private:
    HRESULT Save();
    // Derives the time from Start and the minutes before it: with Start 45000.5 (noon) and 15
    // minutes, the result is 45000.5 - 15/1440, which is 11:45 on that day. Without a Start there
    // is no time to count from, so it answers 0, the store's "none".
    double AppointmentReminderTime() const {
        double start = m_item.Date("Start");
        return start == 0.0 ? 0.0 : start - static_cast<double>(m_item.Int("ReminderMinutesBeforeStart")) / 1440.0;
    }

    SessionPtr m_session;
    OlFolder m_type;
    int64_t m_folderId;
    OlItem m_item;
    // True until the item's first successful Save; it decides between AddItem and SaveItem.
    bool m_new;
    bool m_dirty;
    std::vector<std::pair<std::string, std::string>> m_userProps;
    bool m_userPropsLoaded = false;
    bool m_userPropsChanged = false;
};

// The recurrence pattern of an appointment or a task: its values are the
// item's, written with the item's Save.
class PatternObj final : public DispObject {
public:
    // The reference keeps the item alive while a program holds just the pattern. The item keeps no
    // pointer back, so the two do not hold each other alive for ever.
    explicit PatternObj(ItemObj* item) : DispObject("RecurrencePattern"), m_item(item) { m_item->AddRef(); }
    ~PatternObj() override { m_item->Release(); }

protected:
    const std::vector<Member>& Members() const override {
        static const std::vector<Member> members = [] {
            std::vector<Member> m;
            AddColumns(m, kPatternColumns, Access::GetPut);
            return m;
        }();
        return members;
    }
    HRESULT Get(const Member& member, const Args&, VARIANT* result) override {
        return ReturnColumn(m_item->Type(), m_item->Item(), Narrow(member.name), result);
    }
    HRESULT Put(const Member& member, const VARIANT& value) override {
        HRESULT hr = PutColumn(m_item->Type(), m_item->Item(), Narrow(member.name), value);
        // PutColumn changes the item's values behind its back, so the item has to be told that it
        // now differs from the store.
        if (SUCCEEDED(hr)) m_item->Touch();
        return hr;
    }

private:
    ItemObj* m_item;
};

// Refers to its property by position and not by pointer, because Add may make the vector move its
// entries. The position stays right since the list grows at its end and nothing here removes or
// reorders entries.
class UserPropObj final : public DispObject {
public:
    UserPropObj(ItemObj* item, size_t index) : DispObject("UserProperty"), m_item(item), m_index(index) {
        m_item->AddRef();
    }
    ~UserPropObj() override { m_item->Release(); }

protected:
    const std::vector<Member>& Members() const override {
        static const std::vector<Member> members = {{u"Name", Access::Get, 0}, {u"Value", Access::GetPut, 1}};
        return members;
    }
    HRESULT Get(const Member& member, const Args&, VARIANT* result) override {
        const auto& prop = m_item->UserProps().at(m_index);
        return ReturnText(member.tag == 0 ? prop.first : prop.second, result);
    }
    HRESULT Put(const Member&, const VARIANT& value) override {
        std::string text;
        if (!ArgText(&value, &text)) return DISP_E_TYPEMISMATCH;
        // Changes the name's value in the item's list; the store sees it when the item is saved.
        m_item->UserProps().at(m_index).second = text;
        m_item->UserPropsChanged();
        return S_OK;
    }

private:
    ItemObj* m_item;
    size_t m_index;
};

class UserPropsObj final : public DispObject {
public:
    explicit UserPropsObj(ItemObj* item) : DispObject("UserProperties"), m_item(item) { m_item->AddRef(); }
    ~UserPropsObj() override { m_item->Release(); }

protected:
    enum { kCount, kItem, kFind, kAdd };
    const std::vector<Member>& Members() const override {
        static const std::vector<Member> members = {{u"Count", Access::Get, kCount},
                                                    {u"Item", Access::Method, kItem},
                                                    {u"Find", Access::Method, kFind},
                                                    {u"Add", Access::Method, kAdd}};
        return members;
    }
    HRESULT Get(const Member&, const Args&, VARIANT* result) override {
        return ReturnInt(static_cast<int64_t>(m_item->UserProps().size()), result);
    }
    HRESULT Call(const Member& member, const Args& args, VARIANT* result) override {
        auto& props = m_item->UserProps();
        if (member.tag == kItem) {
            int32_t position = 0;
            if (args.empty()) return DISP_E_BADPARAMCOUNT;
            if (!ArgInt(args[0], &position)) return DISP_E_TYPEMISMATCH;
            // Positions count from 1 as in Outlook's collections: with three properties 1 to 3 are
            // valid, and 0 or 4 gives DISP_E_BADINDEX.
            if (position < 1 || static_cast<size_t>(position) > props.size()) return DISP_E_BADINDEX;
            return ReturnObject(new UserPropObj(m_item, static_cast<size_t>(position - 1)), result);
        }
        std::string name;
        if (args.empty()) return DISP_E_BADPARAMCOUNT;
        if (!ArgText(args[0], &name)) return DISP_E_TYPEMISMATCH;
        // Find and Add share this search. Adding a name that is there already, in whatever case,
        // therefore returns the existing property with its value and does not make a duplicate.
        for (size_t i = 0; i < props.size(); ++i) {
            if (qb::EqualsNoCase(props[i].first, name)) return ReturnObject(new UserPropObj(m_item, i), result);
        }
        if (member.tag == kFind) return ReturnObject(nullptr, result);  // Nothing
        if (name.empty()) return E_INVALIDARG;
        props.emplace_back(name, std::string());
        // Called for a property that still has an empty value too, so that it is stored even if
        // the program does not put one.
        m_item->UserPropsChanged();
        return ReturnObject(new UserPropObj(m_item, props.size() - 1), result);
    }

private:
    ItemObj* m_item;
};

HRESULT ItemObj::Get(const Member& member, const Args&, VARIANT* result) {
    switch (member.tag) {
    case kTagEntryID:
        return ReturnText(m_item.entryId, result);
    case kTagUserProps:
        return ReturnObject(new UserPropsObj(this), result);
    case kTagSaved:
        return ReturnBool(!m_dirty, result);
    default:
        break;
    }
    std::string column = Narrow(member.name);
    // Calculated at each read, so it follows a changed Start or ReminderMinutesBeforeStart at once
    // and does not show the column's last stored value.
    if (m_type == OlFolder::Calendar && column == "ReminderTime") return ReturnDate(AppointmentReminderTime(), result);
    return ReturnColumn(m_type, m_item, column, result);
}

HRESULT ItemObj::Put(const Member& member, const VARIANT& value) {
    std::string column = Narrow(member.name);
    OlItem& it = m_item;
    // A put of the reminder time is turned into minutes before Start, which is what the item
    // keeps. With Start 45000.5 (noon) and a reminder at 11:30, that is 30 minutes. A time after
    // Start, or an item without a Start, gives 0, so Start has to be put before the reminder time.
    if (m_type == OlFolder::Calendar && column == "ReminderTime") {
        double when = 0;
        if (!ArgDate(&value, &when)) return DISP_E_TYPEMISMATCH;
        int64_t minutes = it.Date("Start") == 0.0 ? 0 : Minutes(it.Date("Start") - when);
        it.SetInt("ReminderMinutesBeforeStart", minutes > 0 ? minutes : 0);
        m_dirty = true;
        return S_OK;
    }
    // The type conversion comes first: on failure neither the dirty flag nor the values derived
    // below change.
    HRESULT hr = PutColumn(m_type, it, column, value);
    if (FAILED(hr)) return hr;
    m_dirty = true;
    if (m_type == OlFolder::Calendar) {
        // Start and Duration fix End: Start 45000.5 with Duration 90 gives 45000.5 + 90/1440 =
        // 45000.5625, or 13:30. Moving Start therefore shifts the appointment and keeps its
        // length.
        if (column == "Start" || column == "Duration") {
            it.SetDate("End", it.Date("Start") + static_cast<double>(it.Int("Duration")) / 1440.0);
        } else if (column == "End") {
            // A put of End changes the length and leaves Start alone. An End at or before Start
            // gives Duration 0 and not a negative number.
            int64_t minutes = Minutes(it.Date("End") - it.Date("Start"));
            it.SetInt("Duration", minutes > 0 ? minutes : 0);
        }
    } else if (m_type == OlFolder::Notes && column == "Body") {
        // Keeps Subject in step in memory, so a program can read it after a put of Body without
        // saving first.
        it.SetText("Subject", NoteSubject(it.Text("Body")));
    }
    return S_OK;
}

HRESULT ItemObj::Call(const Member& member, const Args&, VARIANT* result) {
    if (member.tag == kTagSave) return Save();
    if (member.tag != kTagPattern) return DISP_E_MEMBERNOTFOUND;
    // Runs just for an item that does not recur yet; asking again must not overwrite a pattern
    // that the program has set.
    if (m_item.Int("IsRecurring") == 0) {
        // Asking for the pattern makes the item recur: weekly on its start's
        // weekday until the pattern is changed.
        double start = m_item.Date(m_type == OlFolder::Calendar ? "Start" : "StartDate");
        SYSTEMTIME st{};
        // wDayOfWeek counts from Sunday as 0, and the mask has one bit per day. Date 45000 is a
        // Wednesday, so weekday is 3 and the mask 1 << 3 = 8. An item without a start date, or
        // with one that does not convert, gets Sunday, mask 1.
        int weekday = start != 0.0 && VariantTimeToSystemTime(start, &st) ? st.wDayOfWeek : 0;
        m_item.SetBool("IsRecurring", true);
        m_item.SetInt("RecurrenceType", 1);
        m_item.SetInt("Interval", 1);
        m_item.SetInt("DayOfWeekMask", 1 << weekday);
        m_item.SetInt("DayOfMonth", 0);
        m_item.SetInt("Instance", 0);
        m_item.SetInt("MonthOfYear", 0);
        m_item.SetDate("PatternEndDate", 0.0);
        m_dirty = true;
    }
    return ReturnObject(new PatternObj(this), result);
}

// Writes the item and, when changed, its user properties in one transaction, so the store has
// either both or neither. The state flags change after the commit: a failed Save leaves the item
// new or dirty as it was, and the program may call Save again.
HRESULT ItemObj::Save() {
    OutlookStore& store = m_session->store;
    if (m_type == OlFolder::Calendar && m_item.props.count("Start")) {
        // The column is brought up to date before writing, since in memory the reminder time is
        // worked out at each read and not kept. An item that holds no Start is left alone.
        m_item.SetDate("ReminderTime", AppointmentReminderTime());
    }
    if (!store.Begin()) return E_FAIL;
    bool ok;
    if (m_new) {
        ok = store.AddItem(m_folderId, &m_item);
    } else {
        double created = m_item.Date("CreationTime");
        ok = store.SaveItem(&m_item);
        // Puts the creation time back after the call, so the object reads the same value before
        // and after a save, whatever SaveItem wrote into the copy.
        m_item.SetDate("CreationTime", created);
    }
    // Has to follow the add, because a new item gets its entry id there and the user properties
    // are stored under it.
    if (ok && m_userPropsChanged) ok = store.SetUserProperties(m_item.entryId, m_userProps);
    if (ok) ok = store.Commit();
    if (!ok) {
        // Like Outlook's own refusal, the error object names the data file
        // and the reason.
        std::string reason = store.LastError();
        store.Rollback();
        // The message adds its own full stop, so one at the end of the reason is dropped to avoid
        // two.
        if (!reason.empty() && reason.back() == '.') reason.pop_back();
        qb::com::SetErrorText(u"Outlook", qb::cp::Utf8ToUtf16("The Outlook data file \"" + m_session->path +
                                                           "\" cannot be written: " + reason + "."));
        return E_FAIL;
    }
    m_new = false;
    m_dirty = false;
    m_userPropsChanged = false;
    return S_OK;
}

// The items of a folder, read as they are walked (a page at a time) and
// never on Add: a walk from GetFirst sees the folder as it is then, and
// Item(position) the folder as it is at the call.
class ItemsObj final : public DispObject {
public:
    ItemsObj(SessionPtr session, const OlFolderInfo& folder)
        : DispObject("Items"), m_session(std::move(session)), m_folder(folder),
          m_reversed(g_itemOrder == ItemOrder::Reversed) {}

protected:
    enum { kGetFirst, kGetNext, kItem, kAdd };
    const std::vector<Member>& Members() const override {
        static const std::vector<Member> members = {{u"GetFirst", Access::Method, kGetFirst},
                                                    {u"GetNext", Access::Method, kGetNext},
                                                    {u"Item", Access::Method, kItem},
                                                    {u"Add", Access::Method, kAdd}};
        return members;
    }
    HRESULT Call(const Member& member, const Args& args, VARIANT* result) override {
        switch (member.tag) {
        case kGetFirst:
            // Forgets the page and starts after id 0, which means from the first item, so a second
            // GetFirst reads the folder afresh.
            m_page.clear();
            m_next = 0;
            m_last = 0;
            m_walking = true;
            return Next(result);
        case kGetNext:
            return Next(result);
        case kItem: {
            int32_t position = 0;
            if (args.empty()) return DISP_E_BADPARAMCOUNT;
            if (!ArgInt(args[0], &position)) return DISP_E_TYPEMISMATCH;
            // Reads the ids again at each call, so positions follow items added or deleted
            // meanwhile: after item 1 is deleted, the former item 2 answers to position 1. An item
            // that vanishes between the two reads gives DISP_E_BADINDEX like a position out of
            // range.
            const std::vector<int64_t> ids = m_session->store.ItemIds(m_folder.id, m_reversed);
            OlItem item;
            if (position < 1 || static_cast<size_t>(position) > ids.size() ||
                !m_session->store.ItemById(m_folder.id, ids[static_cast<size_t>(position - 1)], &item))
                return DISP_E_BADINDEX;
            // With nullptr the new object reads its user properties itself when they are first
            // asked for.
            return ReturnObject(Make(std::move(item), nullptr), result);
        }
        default: {
            // The type argument is optional and defaults to the folder's own type. Another item
            // type is refused, as the store takes only items of the folder's type.
            int32_t type = ItemTypeNumber(m_folder.type);
            if (!ArgMissing(args, 0) && !ArgInt(args[0], &type)) return DISP_E_TYPEMISMATCH;
            if (type != ItemTypeNumber(m_folder.type)) return DISP_E_TYPEMISMATCH;
            // The new item is not in the folder yet: it has no entry id, and a walk does not meet
            // it before its Save.
            return ReturnObject(new ItemObj(m_session, m_folder.type, m_folder.id, OlItem{}, true), result);
        }
        }
    }

private:
    static constexpr size_t kPage = 256;
    using Props = std::vector<std::pair<std::string, std::string>>;

    ItemObj* Make(OlItem item, const Props* userProps) {
        const int64_t folderId = item.folderId;
        return new ItemObj(m_session, m_folder.type, folderId, std::move(item), false, userProps);
    }
    // Hands out the next item of the page in memory and reads a new page when that is used up. A
    // folder of 300 items takes a page of 256, one of 44, and then an empty one that ends the
    // walk.
    HRESULT Next(VARIANT* result) {
        if (!m_walking) return ReturnObject(nullptr, result);  // Nothing after the end
        if (m_next >= m_page.size()) {
            m_page = m_session->store.ItemPage(m_folder.id, m_last, m_reversed, kPage);
            m_next = 0;
            // The user properties of the page's contacts come with it.
            m_userProps.clear();
            if (m_folder.type == OlFolder::Contacts) m_userProps = m_session->store.UserPropertiesOf(m_page);
            if (m_page.empty()) {
                // Further GetNext calls answer Nothing without asking the store again, until
                // GetFirst restarts the walk.
                m_walking = false;
                return ReturnObject(nullptr, result);  // Nothing
            }
            // Noted when the page arrives, so the next page can follow this item's id. In a
            // reversed walk it is the lowest id of the page.
            m_last = m_page.back().itemId;
        }
        OlItem& item = m_page[m_next++];
        static const Props kNone;
        const Props* props = nullptr;
        if (m_folder.type == OlFolder::Contacts) {
            auto it = m_userProps.find(item.entryId);
            // A contact that is missing from the map has no user properties. Passing an empty list
            // and not nullptr marks them as loaded, which saves one read per contact; for the
            // other item types nullptr leaves the read to the item object.
            props = it == m_userProps.end() ? &kNone : &it->second;
        }
        // Moves the item out of the page, which is fine because m_next has already passed it and
        // the page is not walked twice.
        return ReturnObject(Make(std::move(item), props), result);
    }

    SessionPtr m_session;
    OlFolderInfo m_folder;
    bool m_reversed;
    bool m_walking = true;  // GetNext before GetFirst walks from the first item
    std::vector<OlItem> m_page;
    std::map<std::string, Props> m_userProps;
    size_t m_next = 0;
    int64_t m_last = 0;  // the item id the next page follows
};

class FolderObj;

// Walks a list of sub-folders taken when the Folders property was read. GetFirst goes back to the
// start of that same list, so a folder created later shows up once the program asks for Folders
// again.
class FoldersObj final : public DispObject {
public:
    FoldersObj(SessionPtr session, std::vector<OlFolderInfo> folders)
        : DispObject("Folders"), m_session(std::move(session)), m_folders(std::move(folders)) {}

protected:
    const std::vector<Member>& Members() const override {
        static const std::vector<Member> members = {{u"GetFirst", Access::Method, 0}, {u"GetNext", Access::Method, 1}};
        return members;
    }
    HRESULT Call(const Member& member, const Args&, VARIANT* result) override;

private:
    SessionPtr m_session;
    std::vector<OlFolderInfo> m_folders;
    size_t m_next = 0;
};

class FolderObj final : public DispObject {
public:
    FolderObj(SessionPtr session, const OlFolderInfo& info)
        : DispObject("MAPIFolder"), m_session(std::move(session)), m_info(info) {}

protected:
    enum { kName, kStoreID, kItems, kFolders };
    const std::vector<Member>& Members() const override {
        static const std::vector<Member> members = {{u"Name", Access::Get, kName},
                                                    {u"StoreID", Access::Get, kStoreID},
                                                    {u"Items", Access::Get, kItems},
                                                    {u"Folders", Access::Get, kFolders}};
        return members;
    }
    HRESULT Get(const Member& member, const Args&, VARIANT* result) override {
        switch (member.tag) {
        case kName:
            return ReturnText(m_info.name, result);
        case kStoreID:
            return ReturnText(m_info.storeId, result);
        case kItems:
            // Each read makes a new Items object with its own walk, so two loops over one folder
            // do not disturb each other. A program has to keep the object between GetFirst and
            // GetNext.
            return ReturnObject(new ItemsObj(m_session, m_info), result);
        default:
            return ReturnObject(new FoldersObj(m_session, m_session->store.SubFolders(m_info.id)), result);
        }
    }

private:
    SessionPtr m_session;
    OlFolderInfo m_info;
};

// Defined down here because it creates a FolderObj, whose own definition above needs FoldersObj.
// GetNext without GetFirst starts at the first folder, and past the end both answer Nothing.
HRESULT FoldersObj::Call(const Member& member, const Args&, VARIANT* result) {
    if (member.tag == 0) m_next = 0;
    if (m_next >= m_folders.size()) return ReturnObject(nullptr, result);
    return ReturnObject(new FolderObj(m_session, m_folders[m_next++]), result);
}

class NameSpaceObj final : public DispObject {
public:
    explicit NameSpaceObj(SessionPtr session) : DispObject("NameSpace"), m_session(std::move(session)) {}

protected:
    enum { kGetDefaultFolder, kGetItemFromID };
    const std::vector<Member>& Members() const override {
        static const std::vector<Member> members = {{u"GetDefaultFolder", Access::Method, kGetDefaultFolder},
                                                    {u"GetItemFromID", Access::Method, kGetItemFromID}};
        return members;
    }
    HRESULT Call(const Member& member, const Args& args, VARIANT* result) override {
        OutlookStore& store = m_session->store;
        if (args.empty()) return DISP_E_BADPARAMCOUNT;
        if (member.tag == kGetDefaultFolder) {
            int32_t number = 0;
            if (!ArgInt(args[0], &number)) return DISP_E_TYPEMISMATCH;
            // Checked before the cast to OlFolder, so no number without an enumerator gets to the
            // store.
            if (number != 9 && number != 10 && number != 12 && number != 13) return E_INVALIDARG;
            OlFolderInfo info;
            if (!store.GetFolder(store.DefaultFolder(static_cast<OlFolder>(number)), &info)) return E_FAIL;
            return ReturnObject(new FolderObj(m_session, info), result);
        }
        std::string entryId, storeId;
        if (!ArgText(args[0], &entryId)) return DISP_E_TYPEMISMATCH;
        if (!ArgMissing(args, 1) && !ArgText(args[1], &storeId)) return DISP_E_TYPEMISMATCH;
        // The store id is optional; when it is given and not empty it has to equal this store's id
        // exactly, or the item counts as not found even if the entry id is there.
        if (!storeId.empty() && storeId != store.StoreId()) return MAPI_E_NOT_FOUND;
        OlItem item;
        if (!store.GetItem(entryId, &item)) return MAPI_E_NOT_FOUND;
        OlFolder type = item.type;
        int64_t folderId = item.folderId;
        // The item's type and folder come from the store, so an entry id alone finds items of each
        // type, in sub-folders as well.
        return ReturnObject(new ItemObj(m_session, type, folderId, std::move(item), false), result);
    }

private:
    SessionPtr m_session;
};

class ApplicationObj final : public DispObject {
public:
    explicit ApplicationObj(SessionPtr session) : DispObject("Application"), m_session(std::move(session)) {}

protected:
    const std::vector<Member>& Members() const override {
        static const std::vector<Member> members = {{u"GetNameSpace", Access::Method, 0}};
        return members;
    }
    HRESULT Call(const Member&, const Args& args, VARIANT* result) override {
        std::string type;
        if (args.empty()) return DISP_E_BADPARAMCOUNT;
        if (!ArgText(args[0], &type)) return DISP_E_TYPEMISMATCH;
        // "MAPI" is the one name space type accepted, in upper or lower case.
        if (!qb::EqualsNoCase(type, "MAPI")) return E_INVALIDARG;
        return ReturnObject(new NameSpaceObj(m_session), result);
    }

private:
    SessionPtr m_session;
};

// The factory for the class: each call opens a connection of its own, so objects from two
// Applications do not share a Session. The path is asked for at each call, and a store that cannot
// be opened fails the creation with E_FAIL and an error text.
HRESULT CreateApplication(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    auto session = std::make_shared<Session>();
    const std::string path = OutlookStore::DefaultPath();
    session->path = path;
    if (!session->store.OpenExisting(path)) {
        // Like Outlook's own refusal, the error object names the data file
        // and the reason.
        std::string reason = session->store.LastError();
        if (!reason.empty() && reason.back() == '.') reason.pop_back();
        qb::com::SetErrorText(u"Outlook", qb::cp::Utf8ToUtf16("The Outlook data file \"" + path +
                                                           "\" cannot be opened: " + reason + "."));
        return E_FAIL;
    }
    ApplicationObj* app = new ApplicationObj(std::move(session));
    HRESULT hr = app->QueryInterface(riid, ppv);
    // The object starts with one reference and QueryInterface adds the caller's, so this takes 2
    // down to 1. If the interface was refused, the count drops to 0 and the object and its session
    // go.
    app->Release();
    return hr;
}

}  // namespace

void Register() { qb::com::AddClass(u"Outlook.Application", CLSID_OutlookApplication, CreateApplication); }

void Unregister() { qb::com::RemoveClass(CLSID_OutlookApplication); }

void SetItemOrder(ItemOrder order) { g_itemOrder = order; }

// Starts a test with an empty journal that records, no injected failures and stored item order.
// The live-object counts are left alone: objects still held would otherwise take them below zero
// when released.
void ResetTestState() {
    ClearJournal();
    RecordJournal(true);
    ClearFailures();
    g_itemOrder = ItemOrder::Stored;
}

}  // namespace qb::standin::olapp
