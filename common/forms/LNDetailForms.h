// The Lotus Notes contact view: the contact pages of the wide views, its
// custom list "Seq." and "Custom Content".
#pragma once

#include "common/forms/ContactPagesForm.h"

namespace qb::forms {

class LNAddrDetailForm : public ContactPagesForm {
public:
    explicit LNAddrDetailForm(QWidget* owner);
};

}  // namespace qb::forms
