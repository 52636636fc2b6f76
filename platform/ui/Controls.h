// The everyday controls of the forms. Every control takes its parent, its
// name (the objectName, so tests find it with findChild) and, where it shows
// one, its caption in ANSI. Handlers are plain functions that run on the
// user's actions only: setting a value from code never runs a handler (call
// it yourself where that is wanted).
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/win/wintypes.h"

namespace qb::ui {

class Button : public QPushButton {
public:
    Button(QWidget* parent, const char* name, const char* caption);
    void SetCaption(const char* ansi);
    std::string Caption() const;
    // The modal result a click gives the button's form (after the handler).
    void SetModalResult(int result) { m_modalResult = result; }
    int ModalResult() const { return m_modalResult; }

    std::function<void()> onClick;

private:
    int m_modalResult = 0;
};

class Label : public QLabel {
public:
    Label(QWidget* parent, const char* name, const char* caption);
    void SetCaption(const char* ansi);
    std::string Caption() const;
    void SetBold(bool bold);
    void SetTextColour(COLORREF colour);
    // With auto size on (the default) the label fits its text after every
    // SetCaption.
    void SetAutoSize(bool on) { m_autoSize = on; }

private:
    bool m_autoSize = true;
};

// A label that looks like a link and runs onClick when clicked.
class LinkLabel : public Label {
public:
    LinkLabel(QWidget* parent, const char* name, const char* caption);
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class Image : public QLabel {
public:
    Image(QWidget* parent, const char* name);
    // Loads a picture file; false when it cannot be read.
    bool LoadPicture(const char* path);
    void SetPicture(const QImage& image);
    // Stretch the picture to the control's size.
    void SetStretch(bool on) { setScaledContents(on); }
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class Edit : public QLineEdit {
public:
    Edit(QWidget* parent, const char* name);
    void SetText(const char* ansi);
    std::string Text() const;
    // 0 means no limit.
    void SetMaxLength(int length);
    std::function<void()> onChange;
};

// A multi-line edit; its text uses CR LF between lines.
class Memo : public QPlainTextEdit {
public:
    Memo(QWidget* parent, const char* name);
    void SetText(const char* ansi);
    std::string Text() const;
    void AddLine(const char* ansi);
    int LineCount() const;
    std::string Line(int index) const;
    void Clear();
    // Both scroll bars and no word wrap (true), or word wrap and a vertical bar.
    void SetBothScrollBars(bool on);
    std::function<void()> onChange;
};

class CheckBox : public QCheckBox {
public:
    CheckBox(QWidget* parent, const char* name, const char* caption);
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);
    std::function<void()> onClick;
};

class RadioButton : public QRadioButton {
public:
    RadioButton(QWidget* parent, const char* name, const char* caption);
    bool Checked() const { return isChecked(); }
    // Checking one radio clears its siblings; clearing the checked one leaves
    // the group without a choice.
    void SetChecked(bool checked);
    std::function<void()> onClick;
};

// A drop-down list whose items carry a value (a number or a pointer).
class ComboBox : public QComboBox {
public:
    ComboBox(QWidget* parent, const char* name);
    int AddItem(const char* ansi, intptr_t object = 0);
    void ClearItems();
    int Count() const { return count(); }
    // -1 when nothing is selected.
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);
    intptr_t ItemObject(int index) const;
    std::string ItemText(int index) const;
    std::string Text() const;
    // Runs when the user picks another item.
    std::function<void()> onChange;
};

// A date picker showing month/day/year.
class DatePicker : public QDateEdit {
public:
    DatePicker(QWidget* parent, const char* name);
    // OLE dates: the whole day is shown; the time of day is kept and returned.
    void SetDateTime(double oleDate);
    double DateTime() const;
    void SetSystemTime(const SYSTEMTIME& st);
    SYSTEMTIME GetSystemTime() const;
    std::function<void()> onChange;

private:
    double m_timeOfDay = 0.0;
};

class ProgressBar : public QProgressBar {
public:
    ProgressBar(QWidget* parent, const char* name);
    void SetRange(int min, int max) { setRange(min, max); }
    void SetPosition(int position) { setValue(position); }
    int Position() const { return value(); }
    void SetShowPercent(bool on) { setTextVisible(on); }
    // Lays the bar over a status bar: left + 2, top + 1, width - 4, height - 2.
    void LayOver(const QWidget* bar);
};

class StatusBar : public QStatusBar {
public:
    StatusBar(QWidget* parent, const char* name);
    void SetText(const char* ansi);
    std::string Text() const;
};

// A repeating timer; onTimer runs on the GUI thread.
class Timer : public QTimer {
public:
    Timer(QObject* owner, const char* name, int intervalMs = 1000, bool enabled = true);
    void SetEnabled(bool on);
    bool Enabled() const { return isActive(); }
    void SetInterval(int ms);
    std::function<void()> onTimer;
};

class Panel : public QFrame {
public:
    enum class Bevel { None, Raised, Lowered };
    Panel(QWidget* parent, const char* name);
    void SetColour(COLORREF colour);
    COLORREF Colour() const;
    void SetBevel(Bevel bevel);
    std::function<void()> onClick;
    std::function<void()> onResize;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

class GroupBox : public QGroupBox {
public:
    GroupBox(QWidget* parent, const char* name, const char* caption);
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// Two or more controls side by side whose share the user drags.
class Splitter : public QSplitter {
public:
    Splitter(QWidget* parent, const char* name, Qt::Orientation orientation = Qt::Horizontal);
};

// Enables or disables a control (the VCL Enabled property).
inline void SetEnabled(QWidget* w, bool on) {
    if (w) w->setEnabled(on);
}

}  // namespace qb::ui
