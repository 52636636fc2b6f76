/*
 * Turns Palm Desktop 6 databases into indented text. PrintUserDatabases tries four fixed paths
 * below a user's folder and hands each file it finds to PrintDatabase, which makes sure the data
 * module dmMain exists and picks a printer by file name. Each printer loads the file into its own
 * util, returns false before any output if that fails, and otherwise prints the header and walks
 * the records with GetFirst and GetNext. Record texts go through QuotedText, so a line break
 * inside a field cannot split an output line.
 */
#include "tools/palm6dump/Palm6Dump.h"

#include <memory>

#include "common/palm/PalmAddrEx2.h"
#include "common/palm/PalmDataModule.h"
#include "common/palm/PalmDateEx2.h"
#include "common/palm/PalmMemoEx2.h"
#include "common/palm/PalmRepeatEx2.h"
#include "common/palm/PalmTime.h"
#include "common/palm/PalmTodoEx2.h"
#include "platform/win/codepage.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"

namespace qb::palm6 {

// Null gives the same result as an empty text: a pair of quotes. The text a, CR, LF, b comes out
// as "a\nb", with a visible backslash and n.
std::string QuotedText(const char* ansi) {
    std::string s = qb::cp::AnsiToUtf8(ansi ? ansi : "");
    std::string out;
    // Going byte by byte is fine after the conversion, because no byte of a multi-byte UTF-8
    // character equals CR or LF.
    for (char c : s) {
        if (c == '\r') continue;
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return "\"" + out + "\"";
}

namespace {

std::string Text(const char* ansi) { return QuotedText(ansi); }

// Zero and negative times skip PmTime and print as the plain number, so 0 shows as 0. The number
// is also the fallback when either the date or the clock text cannot be made.
std::string When(int32_t t) {
    if (t <= 0) return std::to_string(t);
    PmTime time(t);
    char date[16], clock[16];
    if (!time.GetDateText(date, sizeof date) || !time.GetTimeText(clock, sizeof clock)) return std::to_string(t);
    return std::string(date) + " " + clock;
}

// The no-end marker is tested first; otherwise When would print it like an ordinary time value.
std::string End(int32_t t) { return t == PM_REPEAT_NO_END ? std::string("none") : When(t); }

void Header(std::FILE* out, PmDBEx2Util& util, const char* kind, const std::string& path, uint32_t count) {
    std::fprintf(out, "    %s: %s, %u record(s)\n", kind, path.c_str(), count);
    std::fprintf(out, "      categories:");
    PmCategoryEx2Mgr* cats = util.GetCategoryMgr();
    // Without a category manager the loop ends at once and the line holds only its heading.
    for (uint32_t i = 0; cats && i < cats->GetCount(); ++i) {
        PmCategoryEx2* c = cats->GetAt(i);
        std::fprintf(out, " %d=%s", c->nID, Text(c->szName).c_str());
    }
    std::fprintf(out, "\n");
}

bool Contacts(std::FILE* out, const std::string& path) {
    PmAddrEx2Util u(path.c_str());
    if (!u.IsLoaded()) return false;
    Header(out, u, "contacts (6.x)", path, u.GetDataMgr()->GetCount());
    int n = 0;
    // The manager keeps the position of the walk, since GetNext takes no argument; starting
    // another walk on it inside the loop would lose the place.
    for (tagPmAddrEx2Rec* r = u.GetDataMgr()->GetFirst(); r; r = u.GetDataMgr()->GetNext(), ++n) {
        std::fprintf(out, "      #%d id=%d status=0x%x last=%s first=%s company=%s category=%s\n", n, r->nRecordID,
                     static_cast<unsigned>(r->nStatus), Text(r->szLastName).c_str(), Text(r->szFirstName).c_str(),
                     Text(r->szCompany).c_str(), Text(r->szCategoryName).c_str());
        for (int slot = 0; slot < 7; ++slot) {
            // Empty slots are left out but keep their number: if only index 2 is filled, the line
            // says phone3.
            if (r->szPhone[slot][0])
                std::fprintf(out, "         phone%d label=%d %s\n", slot + 1, r->nPhoneLabel[slot],
                             Text(r->szPhone[slot]).c_str());
        }
        if (r->szNote[0]) std::fprintf(out, "         note=%s\n", Text(r->szNote).c_str());
    }
    return true;
}

bool Calendar(std::FILE* out, const std::string& path) {
    PmDateEx2Util u(path.c_str());
    if (!u.IsLoaded()) return false;
    Header(out, u, "calendar (6.x)", path, u.GetDataMgr()->GetCount());
    int n = 0;
    for (tagPmDateEx2Rec* r = u.GetDataMgr()->GetFirst(); r; r = u.GetDataMgr()->GetNext(), ++n) {
        std::fprintf(out, "      #%d id=%d %s .. %s%s summary=%s location=%s category=%s\n", n, r->nRecordID,
                     When(r->nStartTime).c_str(), When(r->nEndTime).c_str(), r->bUntimed ? " untimed" : "",
                     Text(r->szSummary).c_str(), Text(r->szLocation).c_str(), Text(r->szCategoryName).c_str());
        // A zero repeat type means there is no rule to show, so the second line appears for
        // repeating events only.
        if (r->nRepeatType)
            std::fprintf(out, "         repeat %s: type=%d every=%d days=0x%02x week=%d month=%d day=%d end=%s\n",
                         Text(r->szRepeatedEvent).c_str(), r->nRepeatType, r->nRepeatInterval, r->byRepeatDays,
                         r->nRepeatWeek, r->nRepeatMonth, r->nRepeatDay, End(r->nRepeatEnd).c_str());
    }
    return true;
}

bool Memos(std::FILE* out, const std::string& path) {
    PmMemoEx2Util u(path.c_str());
    if (!u.IsLoaded()) return false;
    Header(out, u, "memos (6.x)", path, u.GetDataMgr()->GetCount());
    int n = 0;
    for (tagPmMemoEx2Rec* r = u.GetDataMgr()->GetFirst(); r; r = u.GetDataMgr()->GetNext(), ++n) {
        // At most 80 ANSI bytes are copied, which also gives Text a terminated string. The full
        // size still shows as length.
        std::string first(r->szNote, strnlen(r->szNote, 80));
        std::fprintf(out, "      #%d id=%d length=%d category=%s text=%s\n", n, r->nRecordID, r->nNoteLength,
                     Text(r->szCategoryName).c_str(), Text(first.c_str()).c_str());
    }
    return true;
}

bool Todos(std::FILE* out, const std::string& path) {
    PmTodoEx2Util u(path.c_str());
    if (!u.IsLoaded()) return false;
    Header(out, u, "to-dos (6.x)", path, u.GetDataMgr()->GetCount());
    int n = 0;
    for (tagPmTodoEx2Rec* r = u.GetDataMgr()->GetFirst(); r; r = u.GetDataMgr()->GetNext(), ++n) {
        std::fprintf(out, "      #%d id=%d due=%s priority=%d%s description=%s category=%s\n", n, r->nRecordID,
                     When(r->nDueDate).c_str(), r->nPriority, r->bCompleted ? " completed" : "",
                     Text(r->szDescription).c_str(), Text(r->szCategoryName).c_str());
        if (r->nRepeatType)
            std::fprintf(out, "         repeat %s: type=%d every=%d days=0x%02x week=%d day=%d end=%s\n",
                         Text(r->szRepeatInfo).c_str(), r->nRepeatType, r->nRepeatInterval, r->byRepeatDays,
                         r->nRepeatWeek, r->nRepeatDay, End(r->nRepeatEnd).c_str());
    }
    return true;
}

}  // namespace

bool PrintDatabase(std::FILE* out, const std::string& path) {
    std::unique_ptr<TdmMain> own;
    // A module is made only when the program has none yet. It lives until this function returns,
    // so it outlasts the util inside the chosen printer.
    if (!dmMain) own = std::make_unique<TdmMain>();
    std::string_view name = qb::fs::NameOf(path);
    if (qb::EqualsNoCase(name, "Address.mdb")) return Contacts(out, path);
    if (qb::EqualsNoCase(name, "DateBook.mdb")) return Calendar(out, path);
    if (qb::EqualsNoCase(name, "MemoPad.mdb")) return Memos(out, path);
    if (qb::EqualsNoCase(name, "Todolist.mdb")) return Todos(out, path);
    // Another name ends up here without being opened, and the caller sees the same false as for a
    // failed load.
    return false;
}

// A missing file counts neither as printed nor as unreadable. *unreadable is added to and not
// reset, so a caller can total several users. With three files present and one of them broken, the
// result is 2 and *unreadable grows by 1.
int PrintUserDatabases(std::FILE* out, const std::string& userFolder, int* unreadable) {
    static const char* const files[] = {"address/Address.mdb", "datebook/DateBook.mdb", "MemoPad/MemoPad.mdb",
                                        "todo/Todolist.mdb"};
    int printed = 0;
    for (const char* f : files) {
        std::string path = qb::fs::ResolveNoCase(qb::fs::Join(userFolder, f));
        if (!qb::fs::FileExists(path)) continue;
        if (PrintDatabase(out, path)) {
            ++printed;
        } else {
            std::fprintf(out, "    %s cannot be read as a Palm Desktop 6 database\n", path.c_str());
            if (unreadable) ++*unreadable;
        }
    }
    return printed;
}

}  // namespace qb::palm6
