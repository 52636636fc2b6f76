// Message boxes, file choosers and colour choosers. Each goes through a hook
// that tests replace: a test sees every message's text, caption and icon and
// answers it, and chooses files and colours without a dialog.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/wintypes.h"

class QWidget;

namespace qb::ui {

// Message box buttons, icons and answers (the Windows values).
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_TYPEMASK = 0xF;
constexpr UINT MB_ICONMASK = 0xF0;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct MessageRequest {
    QWidget* owner = nullptr;
    std::string text;     // ANSI
    std::string caption;  // ANSI
    UINT type = MB_OK;    // buttons | icon

    UINT Buttons() const { return type & MB_TYPEMASK; }
    UINT Icon() const { return type & MB_ICONMASK; }
};

// Shows a message box (text and caption in ANSI) and returns the button
// pressed (IDOK ...). Closing the box answers with Cancel when it has a Cancel
// button, else with its only or first button.
int MessageBox(QWidget* owner, const char* text, const char* caption, UINT type);

using MessageHook = std::function<int(const MessageRequest&)>;
// Replaces how messages are shown; returns the previous hook.
MessageHook SetMessageHook(MessageHook hook);

struct FileRequest {
    QWidget* owner = nullptr;
    std::string title;
    // Pairs of description and pattern, e.g. {"All Files(*.*)", "*.*"}.
    std::vector<std::pair<std::string, std::string>> filters;
    int filterIndex = 1;  // 1-based, the filter selected first
    std::string initialName;
    std::string initialFolder;
    bool save = false;      // a save dialog instead of an open dialog
    bool mustExist = true;  // open: the file and its folder must exist
    int maxPath = MAX_PATH; // the longest path accepted, terminator included
};

// Asks for a file; true with the path (ANSI) when the user confirmed one that
// fits in maxPath - 1 characters.
bool ChooseFile(const FileRequest& request, std::string* path);

using FileHook = std::function<bool(const FileRequest&, std::string* path)>;
FileHook SetFileHook(FileHook hook);

// Asks for a colour, starting from *colour; true with the new colour when the
// user confirmed one.
bool ChooseColour(QWidget* owner, COLORREF* colour);

using ColourHook = std::function<bool(QWidget* owner, COLORREF* colour)>;
ColourHook SetColourHook(ColourHook hook);

}  // namespace qb::ui
