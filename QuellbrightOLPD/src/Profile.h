// The Outlook / Palm Desktop program's profile: section, title, help file,
// web addresses and side names.
#pragma once

#include "common/forms/core/AppProfile.h"

qb::core::AppProfile MakeOlpdProfile();
