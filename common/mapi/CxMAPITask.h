// CxMAPITaskUtil: the Outlook or Exchange tasks through the MAPI tasks agent
// ("Torvane.MapiTaskAgent.exe") and "MAPITask.dat".
//
// The conversion is the one of the object-model tasks connector, so that both
// ways to Outlook give the same common task: subject, body (note), categories,
// complete, importance (priority), due and start date, the reminder, percent
// complete, status, sensitivity (private) and the other values of the Outlook
// task block; the rest of the transfer record is carried.
#pragma once

#include "common/mapi/CxMAPIConnector.h"
#include "common/model/CommTaskMgr.h"

class CxMAPITaskUtil : public CxMAPIConnector<CxMAPITaskTraits> {};
