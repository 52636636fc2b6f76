// The contact field tables of the Palm Desktop and Outlook connectors as the
// field-mapping dialog lists them. Later programs hand the table of their own
// connector in the same form.
#pragma once

#include "common/forms/core/FieldMapRules.h"

namespace qb::core {

// The Palm Desktop contact fields of the current storage generation
// (PmAddrInfo: 23, 45 or 54 rows).
FieldTable PalmAddrFieldTable();
// The Outlook contact fields (OlAddrUtil's field table).
FieldTable OutlookAddrFieldTable();

}  // namespace qb::core
