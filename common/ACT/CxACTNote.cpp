/*
 * Converts notes between the ACT! record and the common one, deriving the subject that ACT! lacks,
 * and instantiates the notes connector.
 */
#include "common/ACT/CxACTNote.h"

#include <cstring>
#include <string_view>

#include "common/agent/CxAgentConnectorImpl.h"
#include "common/agent/CxAgentText.h"
#include "common/model/CommRecords.h"
#include "platform/win/strutil.h"

void CxACTNoteTraits::FromCommRec(const tagCommNoteRec& comm, tagCxACTNoteRec& rec) {
    qb::agent::CopyKeepingCut(rec.szText, comm.szNote);
    rec.dtCreateTime = comm.dtCreationTime;
    rec.dtEditTime = comm.dtLastModificationTime;
}

void CxACTNoteTraits::ToCommRec(const tagCxACTNoteRec& rec, tagCommNoteRec& comm) {
    // The length is bounded by the field, so a text without a terminator is not read past its end.
    // "Call back\r\nMonday" gives the subject "Call back"; without a line break the whole text is
    // used.
    std::string_view text(rec.szText, strnlen(rec.szText, sizeof rec.szText));
    qb::CopyText(comm.szNote, text);
    // The subject: the first line, at most 255 characters.
    qb::CopyText(comm.szSubject, text.substr(0, text.find_first_of("\r\n")));
    comm.dtCreationTime = rec.dtCreateTime;
    comm.dtLastModificationTime = rec.dtEditTime;
    comm.nSource = kSourceACT;
}

template class CxAgentConnector<CxACTNoteTraits>;
