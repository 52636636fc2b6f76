#include "common/mapi/CxMAPITask.h"

#include <cstring>
#include <ctime>

#include "common/misc/CxDateTime.h"
#include "platform/win/oletime.h"
#include "platform/win/strutil.h"

namespace {

template <size_t N>
std::string_view View(const char (&field)[N], size_t most = N - 1) {
    size_t n = strnlen(field, N);
    return std::string_view(field, n < most ? n : most);
}

// OLE date <-> the record's 32-bit time_t; 0 stands for none both ways.
int32_t ToTimeT(double oleDate) {
    if (oleDate <= 0.0) return 0;
    time_t t = 0;
    CxDateTime::VariantTimeToTimeT(oleDate, &t);
    if (t <= 0 || t > INT32_MAX) return 0;
    return static_cast<int32_t>(t);
}

double ToOle(int32_t t) {
    double d = 0;
    if (t <= 0 || !CxDateTime::TimeTToVariantTime(static_cast<time_t>(t), &d)) return 0.0;
    return d;
}

// A due date before 2000 stands for none (the task field text says "N/A").
double DueToOle(int32_t t) {
    double d = ToOle(t);
    SYSTEMTIME st{};
    if (d == 0.0 || !VariantTimeToSystemTime(d, &st) || st.wYear < 2000) return 0.0;
    return d;
}

int32_t InRange(int32_t v, int32_t most) { return v >= 0 && v <= most ? v : 0; }

}  // namespace

void CxMAPITaskTraits::FromCommRec(const tagCommTaskRec& comm, tagCxMAPITaskRec& rec) {
    qb::CopyText(rec.szSubject, View(comm.szSubject, 255));
    qb::CopyText(rec.szBody, View(comm.szNote));
    qb::CopyText(rec.szCategories, View(comm.szCategory, 254));
    rec.nComplete = comm.bCompleted ? 1 : 0;
    rec.dtDueDate = DueToOle(comm.tmDueDate);
    rec.nImportance = comm.nPriority == 1 ? 2 : (comm.nPriority == 2 ? 0 : 1);
    rec.nReminderSet = (comm.bReminderSet || comm.bAlarm) ? 1 : 0;
    rec.nReminderPlaySound = comm.bReminderPlaySound ? 1 : 0;
    rec.dtReminderTime = ToOle(comm.tmReminderTime);
    rec.nOrdinal = comm.nOrdinal;
    rec.nPercentComplete = comm.nPercentComplete;
    rec.nTeamTask = comm.bTeamTask ? 1 : 0;
    rec.nTotalWork = comm.nTotalWork;
    rec.nIsRecurring = comm.bIsRecurring ? 1 : 0;
    rec.dtStartDate = ToOle(comm.tmStartDate);
    rec.nSensitivity = InRange(comm.nSensitivity, 3);
    if (rec.nSensitivity == 0 && comm.bPrivate == 1) rec.nSensitivity = 2;  // private
    rec.nStatus = InRange(comm.nTaskStatus, 4);
    rec.nResponseState = InRange(comm.nResponseState, 3);
}

void CxMAPITaskTraits::ToCommRec(const tagCxMAPITaskRec& rec, tagCommTaskRec& comm) {
    qb::CopyText(comm.szSubject, View(rec.szSubject, 255));
    qb::CopyText(comm.szNote, View(rec.szBody, 8191));
    qb::CopyText(comm.szCategory, View(rec.szCategories, 254));
    comm.bReminderSet = rec.nReminderSet ? 1 : 0;
    comm.bAlarm = comm.bReminderSet;
    comm.bReminderPlaySound = rec.nReminderPlaySound ? 1 : 0;
    comm.bCompleted = rec.nComplete ? 1 : 0;
    comm.bIsRecurring = rec.nIsRecurring ? 1 : 0;
    comm.nOrdinal = rec.nOrdinal;
    comm.nPercentComplete = rec.nPercentComplete;
    comm.bTeamTask = rec.nTeamTask ? 1 : 0;
    comm.nTotalWork = rec.nTotalWork;
    comm.tmReminderTime = ToTimeT(rec.dtReminderTime);
    comm.tmDueDate = ToTimeT(rec.dtDueDate);
    comm.tmStartDate = ToTimeT(rec.dtStartDate);
    comm.nPriority = rec.nImportance == 2 ? 1 : (rec.nImportance == 0 ? 2 : 0);
    comm.nSensitivity = InRange(rec.nSensitivity, 3);
    if (comm.nSensitivity != 0) comm.bPrivate = 1;
    comm.nTaskStatus = InRange(rec.nStatus, 4);
    comm.nResponseState = InRange(rec.nResponseState, 3);
    comm.dtCreationTime = rec.dtCreationTime;
    comm.dtLastModificationTime = rec.dtLastModificationTime;
    comm.nSource = kSourceOutlook;
}
