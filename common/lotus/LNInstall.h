// Where Lotus Notes is installed, from the registry store: the program folder
// (HKEY_LOCAL_MACHINE\SOFTWARE\Lotus\Notes "Path"), the user's data folder
// (HKEY_CURRENT_USER\SOFTWARE\Lotus\Notes\Installer "DATADIR") and the
// version of the Notes program file. Each writes into the caller's buffer of
// the given capacity and returns false when nothing was found; nothing is
// logged.
#pragma once

// The folder as the registry holds it. A null buffer or a capacity below 1
// gives false; otherwise the buffer is emptied first, and a value that does
// not fit gives false with an empty buffer.
bool GetNotesPath(char* folder, int size);

// The data folder, always ending with a separator ('/' is added when the
// value ends with neither '/' nor '\'). An empty value, or one that does not
// fit with its separator, gives false and an empty buffer.
bool GetNotesDataDir(char* folder, int size);

// "%d.%d.%d.%d" of "Notes.exe" in the program folder. False, the buffer left
// as it was, when the program folder is unknown; false with an empty buffer
// when the version cannot be read or the text does not fit.
bool GetNotesVersion(char* text, int size);
