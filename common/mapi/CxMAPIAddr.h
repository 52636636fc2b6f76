// CxMAPIAddrUtil: the Outlook or Exchange contacts through the MAPI contacts
// agent ("Torvane.MapiAddrAgent.exe") and "MAPIAddr.dat".
#pragma once

#include "common/mapi/CxMAPIConnector.h"
#include "common/model/CommAddrMgr.h"

class CxMAPIAddrUtil : public CxMAPIConnector<CxMAPIAddrTraits> {};
