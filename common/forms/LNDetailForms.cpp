/*
 * Sets up the Lotus Notes contact view by passing ContactPagesForm its texts, picture and the two
 * custom list columns.
 */
#include "common/forms/LNDetailForms.h"

namespace qb::forms {

LNAddrDetailForm::LNAddrDetailForm(QWidget* owner)
    : ContactPagesForm(owner, "fmLNAddrDetail", "Lotus Notes Contact Record Details", PimPicture::LotusNotes,
                       "View detail information of the Lotus Notes Contact record.",
                       {{"Seq.", 60}, {"Custom Content", 400}}) {}

}  // namespace qb::forms
