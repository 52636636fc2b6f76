/*
 * Describes how notebook entries are laid out in the record file and converts them to and from
 * common note records. The field table is wrapped in a layout, which the connector templates reach
 * through CxLNNoteTraits::RecLayout. The two conversions carry subject and body between the record
 * kinds, and the way to the common record also stamps the source. Both connector templates are
 * built here for these traits.
 */
#include "common/lotus/CxLNNote.h"

#include "common/agent/CxAgentConnectorImpl.h"
#include "common/agent/CxAgentText.h"
#include "common/model/CommMatch.h"
#include "platform/win/strutil.h"

// ---- The record file ---------------------------------------------------------------

namespace qb::lotus {
namespace {

using qb::agent::FieldDef;
using qb::agent::Layout;

#define F(pos, member, item, converted) QB_AGENT_FIELD(pos, tagCxLNNoteRec, member, item, converted)
// The number in front is the position in the file. The last flag is true for just the two fields
// that FromCommRec fills, so a newly converted field needs a change in both places.
constexpr FieldDef kNoteFields[] = {
    F(1, nAction, "", false),
    F(2, nKind, "", false),
    F(3, szID, "", false),
    F(4, szSubject, "Subject", true),
    F(5, szBody, "Body", true),
    F(6, szCategories, "Categories", false),
    F(7, nBorderColor, "$BorderColor", false),
    F(8, dtDiaryDate, "DiaryDate", false),
    F(9, dtCreateTime, "TimeCreated", false),
    F(10, dtEditTime, "", false),
};
#undef F
// A field inserted without renumbering the ones after it stops the build here, before a file with
// shifted fields can be written.
static_assert(qb::agent::InFileOrder(kNoteFields));

constexpr Layout kNoteLayout = {"Notes", kNoteFields, sizeof kNoteFields / sizeof kNoteFields[0],
                                sizeof(tagCxLNNoteRec), qb::agent::MinBytes(kNoteFields)};

}  // namespace

const Layout& NoteLayout() { return kNoteLayout; }

}  // namespace qb::lotus

// ---- Conversions ---------------------------------------------------------------------

void CxLNNoteTraits::FromCommRec(const CommRec& comm, Rec& rec) {
    // Only subject and body are touched: categories, border colour and dates keep what the record
    // already held.
    qb::agent::CopyKeepingCut(rec.szSubject, comm.szSubject);
    qb::agent::CopyKeepingCut(rec.szBody, comm.szNote);
}

void CxLNNoteTraits::ToCommRec(const Rec& rec, CommRec& comm) {
    qb::CopyText(comm.szSubject, qb::model::FieldText(rec.szSubject));
    qb::CopyText(comm.szNote, qb::model::FieldText(rec.szBody));
    comm.nSource = kSourceDomino;
}

const tagLNConnTexts& CxLNNoteTraits::Texts() {
    // The entries go by position. The nine nulls keep the places where the task connector has its
    // loading, saving and submitting messages; without them the three texts would slide into the
    // wrong fields.
    static const tagLNConnTexts texts = {
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        "Can not save information to temperary file.",
        "Cannot load Lotus Notes Note records from temperary file: %s",
        "Cannot save Lotus Notes Notes records to temperary file: %s",
    };
    return texts;
}

// The header declares both templates extern, so other sources generate no code for them and link
// against the members built here.
template class CxAgentConnector<CxLNNoteTraits>;
template class CxLNConnector<CxLNNoteTraits>;

CxLNNoteUtil::CxLNNoteUtil() = default;
CxLNNoteUtil::~CxLNNoteUtil() = default;

#ifdef QB_NOTESKIT

// The library keeps no field table for notebook entries.
uint32_t CxLNNoteUtil::GetFieldCount() { return 0; }
// The row is not written, so a caller must go by the result and not read it.
bool CxLNNoteUtil::GetFieldInfo(uint32_t, tagLNRecField*) { return false; }
const tagLNRecField* CxLNNoteUtil::GetFieldInfo(uint32_t) { return nullptr; }
const char* CxLNNoteUtil::GetFieldName(uint32_t) { return ""; }
const char* CxLNNoteUtil::GetFieldText(const tagCxLNNoteRec*, uint32_t) { return ""; }
void* CxLNNoteUtil::GetFieldValue(tagCxLNNoteRec*, uint32_t) { return nullptr; }
bool CxLNNoteUtil::SetFieldValueByText(uint32_t, const char*, tagCommNoteRec*) { return false; }

#endif  // QB_NOTESKIT
