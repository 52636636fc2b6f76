/*
 * Copies a note's texts between the common and the Google record, and instantiates the connector
 * for notes.
 */
#include "common/google/CxGNote.h"

#include "common/agent/CxAgentConnectorImpl.h"
#include "platform/win/strutil.h"

void CxGNoteTraits::FromCommRec(const tagCommNoteRec& comm, tagCxGNoteRec& rec) {
    qb::CopyText(rec.szTitle, comm.szSubject);
    qb::CopyText(rec.szBody, comm.szNote);
}

// Times and source travel only in this direction; FromCommRec leaves the Google record's times as
// they were.
void CxGNoteTraits::ToCommRec(const tagCxGNoteRec& rec, tagCommNoteRec& comm) {
    qb::CopyText(comm.szSubject, rec.szTitle);
    qb::CopyText(comm.szNote, rec.szBody);
    comm.dtCreationTime = rec.dtCreationTime;
    comm.dtLastModificationTime = rec.dtLastModificationTime;
    comm.nSource = kSourceGoogle;
}

template class CxAgentConnector<CxGNoteTraits>;
