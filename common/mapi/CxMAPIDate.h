// CxMAPIDateUtil: the Outlook or Exchange calendar through the MAPI calendar
// agent ("Torvane.MapiDateAgent.exe") and "MAPIDate.dat".
#pragma once

#include "common/mapi/CxMAPIConnector.h"
#include "common/model/CommDateMgr.h"

class CxMAPIDateUtil : public CxMAPIConnector<CxMAPIDateTraits> {};
