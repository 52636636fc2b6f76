// The default paths that the start-up wizards and options dialogs offer for
// the programs and databases of the PIMs, from the registry store and the
// shell folders.
//
// Each writes the path into the caller's buffer of the given capacity (the
// NUL included) and returns true. It returns false and leaves the buffer as it
// was when the buffer is null or the capacity below 1, when the installation
// or folder it starts from is not found, and when the path does not fit: a
// path cut short would name another file. Paths are joined with '/', after a
// folder that ends with '/' or '\' as it stands; where a file of the name
// exists under another case (a folder copied from Windows), that file is
// named.
#pragma once

// ---- Lotus Notes (program folder HKEY_LOCAL_MACHINE\SOFTWARE\Lotus\Notes
// "Path", data folder HKEY_CURRENT_USER\SOFTWARE\Lotus\Notes\Installer
// "DATADIR") ----

// The Notes program: the program folder followed by "Notes.exe".
bool GetNotesExePath(char* out, int size);
// The user ID file of the installation: the program folder followed by
// "Data/user.id".
bool GetNotesIDFilePath(char* out, int size);
// The local address book in the Notes data folder: the data folder followed
// by "names.nsf".
bool GetNotesAddrBookPath(char* out, int size);
// The notebook in the Notes data folder: the data folder followed by
// "notebook.nsf" when that file exists; otherwise the empty text, and still
// true. False only when the data folder is unknown (or the path does not fit).
bool GetNotesNotebookPath(char* out, int size);
// The local address book below the user's local application data folder:
// that folder followed by "/Lotus/Notes/Data/names.nsf". Whether the file
// exists is not checked.
bool GetDefaultNotesAddrBook(char* out, int size);
// The user ID file in the Notes data folder: the data folder followed by
// "user.id".
bool GetDefaultNotesIDFile(char* out, int size);

// ---- Outlook (the "Path" of its App Paths entry: HKEY_LOCAL_MACHINE
// SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\OUTLOOK.EXE) ----

// The Outlook program: the registered folder followed by "OUTLOOK.EXE".
bool GetOutlookExePath(char* out, int size);

// ---- ACT! (HKEY_LOCAL_MACHINE\SOFTWARE\ACT\Install "InstallPath" and
// "AppName") ----

// The ACT! program: the install folder followed by the application's file
// name; false when either value is missing or empty.
bool GetACTExePath(char* out, int size);
// "%d.%d.%d.%d" of the ACT! program's file version. False, the buffer left as
// it was, when the program is not registered; false with an empty buffer when
// its version cannot be read or the text does not fit.
bool GetACTVersion(char* out, int size);
