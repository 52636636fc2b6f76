// The program's settings section name and the data folder built from it.
//
// Each program sets its section name once at start-up ("Quellbright_OL_PD"
// and so on); shared code that needs the data folder (the history file, the
// settings file, the log, exchange files) asks GetAppDataDir and never calls
// the program.
#pragma once

#include <string>

#include "platform/win/wintypes.h"

// Sets (or, with null or an empty text, clears) the section name.
void SetAppSection(const char* section);
std::string GetAppSection();

// The data folder: the common application data folder, then "torvane/", then
// the section name and "/", each level created when missing; the path ends
// with '/'. False, with the buffer left as it was, for a null buffer, no
// section name, a failed folder lookup or creation, or a path that does not
// fit in size bytes.
bool GetAppDataDir(char* buffer, int size = MAX_PATH);
