/*
 * Puts the Windows-style prompt calls on top of Qt's dialogs. Each entry point copies its current
 * hook and, if one is set, lets it answer; otherwise it opens the Qt dialog and translates the
 * answer back to Windows ids, ANSI paths or COLORREF values. The hooks are process-wide state held
 * in function-local statics without a lock around their use. Each setter hands back the hook it
 * replaces, so a caller can restore it afterwards.
 */
#include "platform/ui/Prompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

#include "platform/ui/QtText.h"

namespace qb::ui {
namespace {

MessageHook& CurrentMessageHook() {
    static MessageHook hook;
    return hook;
}
FileHook& CurrentFileHook() {
    static FileHook hook;
    return hook;
}
ColourHook& CurrentColourHook() {
    static ColourHook hook;
    return hook;
}

// The order within a list matters: the first entry becomes the default button and the fallback
// answer when the box is closed.
struct ButtonSpec {
    int id;
    QMessageBox::StandardButton button;
};

std::vector<ButtonSpec> ButtonsOf(UINT buttons) {
    switch (buttons) {
        case MB_OKCANCEL:
            return {{IDOK, QMessageBox::Ok}, {IDCANCEL, QMessageBox::Cancel}};
        case MB_ABORTRETRYIGNORE:
            return {{IDABORT, QMessageBox::Abort}, {IDRETRY, QMessageBox::Retry}, {IDIGNORE, QMessageBox::Ignore}};
        case MB_YESNOCANCEL:
            return {{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}, {IDCANCEL, QMessageBox::Cancel}};
        case MB_YESNO:
            return {{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}};
        case MB_RETRYCANCEL:
            return {{IDRETRY, QMessageBox::Retry}, {IDCANCEL, QMessageBox::Cancel}};
        // Catches MB_OK and unlisted values, so the list is never empty and ShowMessageBox can
        // call front() on it.
        default:
            return {{IDOK, QMessageBox::Ok}};
    }
}

int ShowMessageBox(const MessageRequest& request) {
    QMessageBox box(request.owner);
    box.setWindowTitle(ToQt(request.caption));
    // Without this Qt guesses the format, and a message that looks like markup would be rendered
    // as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(ToQt(request.text));
    switch (request.Icon()) {
        case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
        case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
        case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
        case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
        default: break;
    }
    std::vector<ButtonSpec> specs = ButtonsOf(request.Buttons());
    QMessageBox::StandardButtons all;
    for (const ButtonSpec& s : specs) all |= s.button;
    box.setStandardButtons(all);
    box.setDefaultButton(specs.front().button);
    // MB_YESNOCANCEL escapes to IDCANCEL although it comes last; MB_YESNO has no Cancel, so
    // closing the box answers IDYES.
    int escapeId = specs.front().id;
    for (const ButtonSpec& s : specs) {
        if (s.id == IDCANCEL) escapeId = IDCANCEL;
    }
    for (const ButtonSpec& s : specs) {
        if (s.id == escapeId) box.setEscapeButton(s.button);
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // Qt reports the clicked widget, not an id, so each standard button is looked up in the box
    // and compared by pointer.
    for (const ButtonSpec& s : specs) {
        if (clicked && clicked == box.button(s.button)) return s.id;
    }
    return escapeId;
}

// Builds one Qt filter, with spaces between patterns where Windows uses semicolons. {"Text",
// "*.txt;*.csv"} gives "Text (*.txt *.csv)"; {"All Files(*.*)", "*.*"} loses its own parenthesised
// part first and gives "All Files (*.*)".
QString FilterText(const std::pair<std::string, std::string>& f) {
    QString desc = ToQt(f.first);
    QString pattern = ToQt(f.second);
    pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
    // Qt reads the patterns from the last parenthesised part.
    if (desc.endsWith(QLatin1Char(')')) && desc.contains(QLatin1Char('('))) {
        int open = desc.lastIndexOf(QLatin1Char('('));
        return desc.left(open) + QLatin1String(" (") + pattern + QLatin1Char(')');
    }
    return desc + QLatin1String(" (") + pattern + QLatin1Char(')');
}

bool ShowFileDialog(const FileRequest& request, std::string* path) {
    QStringList filters;
    for (const auto& f : request.filters) filters << FilterText(f);
    // The index is 1-based; one outside the list leaves the preselection empty instead of reading
    // past the end.
    QString selected = request.filterIndex >= 1 && request.filterIndex <= filters.size()
                           ? filters[request.filterIndex - 1]
                           : QString();
    QString start = ToQt(request.initialFolder);
    if (!request.initialName.empty()) {
        start = start.isEmpty() ? ToQt(request.initialName)
                                : start + QLatin1Char('/') + ToQt(request.initialName);
    }
    QString chosen;
    if (request.save) {
        chosen = QFileDialog::getSaveFileName(request.owner, ToQt(request.title), start,
                                              filters.join(QLatin1String(";;")), &selected);
    } else {
        chosen = QFileDialog::getOpenFileName(request.owner, ToQt(request.title), start,
                                              filters.join(QLatin1String(";;")), &selected);
    }
    // Qt returns an empty name when the user cancels; *path then stays as it was.
    if (chosen.isEmpty()) return false;
    *path = FromQt(chosen);
    return true;
}

}  // namespace

int MessageBox(QWidget* owner, const char* text, const char* caption, UINT type) {
    MessageRequest request;
    request.owner = owner;
    request.text = text ? text : "";
    request.caption = caption ? caption : "";
    request.type = type;
    // Calling a copy lets the hook install another hook while it runs without destroying the
    // function being executed.
    MessageHook hook = CurrentMessageHook();
    if (hook) return hook(request);
    return ShowMessageBox(request);
}

MessageHook SetMessageHook(MessageHook hook) {
    MessageHook old = std::move(CurrentMessageHook());
    CurrentMessageHook() = std::move(hook);
    return old;
}

bool ChooseFile(const FileRequest& request, std::string* path) {
    if (!path) return false;
    // The answer goes into a local first, so the caller's *path changes only after every check has
    // passed.
    std::string chosen;
    FileHook hook = CurrentFileHook();
    bool ok = hook ? hook(request, &chosen) : ShowFileDialog(request, &chosen);
    if (!ok || chosen.empty()) return false;
    // The terminator takes one place: with maxPath 10, a path of 9 bytes passes and one of 10 is
    // refused. A maxPath of 0 or less turns the limit off and keeps the subtraction from wrapping
    // in the cast.
    if (request.maxPath > 0 && chosen.size() > static_cast<size_t>(request.maxPath - 1)) return false;
    *path = chosen;
    return true;
}

FileHook SetFileHook(FileHook hook) {
    FileHook old = std::move(CurrentFileHook());
    CurrentFileHook() = std::move(hook);
    return old;
}

bool ChooseColour(QWidget* owner, COLORREF* colour) {
    if (!colour) return false;
    ColourHook hook = CurrentColourHook();
    // The hook gets the caller's own pointer, so what it writes there stays even if it returns
    // false.
    if (hook) return hook(owner, colour);
    QColor chosen = QColorDialog::getColor(ToQColor(*colour), owner);
    if (!chosen.isValid()) return false;
    *colour = FromQColor(chosen);
    return true;
}

ColourHook SetColourHook(ColourHook hook) {
    ColourHook old = std::move(CurrentColourHook());
    CurrentColourHook() = std::move(hook);
    return old;
}

}  // namespace qb::ui
