// palmdump --common: the records of Palm Desktop stores as the facades turn
// them into common records, field by field (the texts of the common field
// tables), for any of the three storage generations.
#pragma once

#include <cstdint>

// Every store of a user, with the generations the installed Palm Desktop
// version selects. Returns the number of stores read; *unreadable (optional)
// is raised by each store that is there but cannot be read.
int PrintCommonUser(int32_t userID, int* unreadable = nullptr);
// One store file, by whichever facade accepts it. Returns the number of
// stores read (0 when no facade reads the file).
int PrintCommonFile(const char* path);
