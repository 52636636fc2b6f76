// CxMAPINoteUtil: the Outlook or Exchange notes through the MAPI notes agent
// ("Torvane.MapiNoteAgent.exe") and "MAPINote.dat".
//
// The conversion is the one of the object-model notes connector: subject,
// body (note) and categories both ways; creation and modification time and
// the entry id (the first 30 characters, as the text id) to the common
// record only.
#pragma once

#include "common/mapi/CxMAPIConnector.h"
#include "common/model/CommNoteMgr.h"

class CxMAPINoteUtil : public CxMAPIConnector<CxMAPINoteTraits> {};
