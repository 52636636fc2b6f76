/*
 * Wraps Qt widgets so that forms work with ANSI strings and plain function handlers. The
 * constructors go through Name, which sets the object name and shows the widget, and then connect
 * a Qt signal to the handler where there is one; labels, images and panels detect clicks from
 * mouse releases instead. Handlers are tested when the event arrives, so they may be assigned
 * after construction or left empty. Setters of user-editable values block the control's signals
 * while they work, which keeps onChange quiet for changes made from code.
 */
#include "platform/ui/Controls.h"

#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>

#include "platform/ui/Align.h"
#include "platform/ui/Form.h"
#include "platform/ui/QtText.h"
#include "platform/win/oletime.h"

namespace qb::ui {
namespace {

// A null name becomes an empty one. Timers also come through here; they are not widgets, so they
// are only named.
void Name(QObject* o, const char* name) {
    o->setObjectName(QString::fromLatin1(name ? name : ""));
    if (o->isWidgetType()) ShowChild(static_cast<QWidget*>(o));
}

// Qt sends the release to the widget that was pressed, wherever the pointer has gone since.
// Testing the position lets the user cancel a click by dragging off the control.
bool ReleasedInside(QWidget* w, QMouseEvent* event) {
    return event->button() == Qt::LeftButton && w->rect().contains(event->position().toPoint());
}

}  // namespace

// --- Button ---------------------------------------------------------------

Button::Button(QWidget* parent, const char* name, const char* caption)
    : QPushButton(ToQt(caption), parent) {
    Name(this, name);
    // Inside a QDialog a push button is auto-default unless told otherwise, and would then answer
    // the Enter key when focused.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        // The handler may delete the button, for example along with its form. The guarded pointer
        // turns null then, and no member is touched afterwards.
        QPointer<Button> self(this);
        if (onClick) onClick();
        if (!self) return;
        // Read after the handler, so the handler can still change the result or set it to 0, which
        // leaves the form's result alone.
        if (m_modalResult != 0) {
            // The nearest form above the button gets the result: on an embedded form that is the
            // embedded one, not its host.
            if (Form* form = OwningForm(this)) form->SetModalResult(m_modalResult);
        }
    });
}

void Button::SetCaption(const char* ansi) { setText(ToQt(ansi)); }
std::string Button::Caption() const { return FromQt(text()); }

// --- Label ----------------------------------------------------------------

Label::Label(QWidget* parent, const char* name, const char* caption) : QLabel(parent) {
    Name(this, name);
    // Set before the caption so that markup in it, such as <b>, is shown literally instead of
    // being interpreted.
    setTextFormat(Qt::PlainText);
    SetCaption(caption);
}

void Label::SetCaption(const char* ansi) {
    setText(ToQt(ansi));
    if (m_autoSize) adjustSize();
}

std::string Label::Caption() const { return FromQt(text()); }

void Label::SetBold(bool bold) {
    QFont f = font();
    f.setBold(bold);
    setFont(f);
    // Bold text is usually wider, so the label is fitted again or its end could be cut off.
    if (m_autoSize) adjustSize();
}

void Label::SetTextColour(COLORREF colour) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ToQColor(colour));
    setPalette(p);
}

LinkLabel::LinkLabel(QWidget* parent, const char* name, const char* caption)
    : Label(parent, name, caption) {
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    SetTextColour(RGB(0, 0, 255));
    setCursor(Qt::PointingHandCursor);
    // The Label constructor fitted the text in the plain font; setting it again fits it in the
    // underlined one.
    if (caption) SetCaption(caption);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    Label::mouseReleaseEvent(event);
    if (ReleasedInside(this, event) && onClick) onClick();
}

// --- Image ----------------------------------------------------------------

Image::Image(QWidget* parent, const char* name) : QLabel(parent) { Name(this, name); }

// On a null path or an unreadable file the picture shown before stays.
bool Image::LoadPicture(const char* path) {
    QImage image;
    if (!path || !image.load(QString::fromLocal8Bit(path))) return false;
    SetPicture(image);
    return true;
}

void Image::SetPicture(const QImage& image) { setPixmap(QPixmap::fromImage(image)); }

void Image::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (ReleasedInside(this, event) && onClick) onClick();
}

// --- Edit and Memo --------------------------------------------------------

Edit::Edit(QWidget* parent, const char* name) : QLineEdit(parent) {
    Name(this, name);
    // textEdited reports the user's edits only, unlike textChanged, which setText also emits.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (onChange) onChange();
    });
}

void Edit::SetText(const char* ansi) {
    QSignalBlocker block(this);
    setText(ToQt(ansi));
}

std::string Edit::Text() const { return FromQt(text()); }

// 32767 is QLineEdit's own default limit; zero and negative lengths go back to it.
void Edit::SetMaxLength(int length) { setMaxLength(length > 0 ? length : 32767); }

Memo::Memo(QWidget* parent, const char* name) : QPlainTextEdit(parent) {
    Name(this, name);
    // textChanged also fires for changes from code, so SetText, AddLine and Clear must block
    // signals to keep onChange for the user.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (onChange) onChange();
    });
}

void Memo::SetText(const char* ansi) {
    QSignalBlocker block(this);
    QString text = ToQt(ansi);
    // CR LF pairs go first; replacing single CRs first would make two line breaks of each pair.
    // "a\r\nb\rc" becomes "a\nb\nc", three lines, and Text returns it with CR LF at both breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(text);
}

std::string Memo::Text() const {
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return FromQt(text);
}

void Memo::AddLine(const char* ansi) {
    QSignalBlocker block(this);
    QString line = ToQt(ansi);
    line.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    appendPlainText(line);
}

int Memo::LineCount() const {
    // An empty Qt document still has one block, so blockCount alone would report 1.
    if (document()->isEmpty()) return 0;
    return document()->blockCount();
}

// Lines count from 0; an index out of range gives an empty string.
std::string Memo::Line(int index) const {
    if (index < 0 || index >= LineCount()) return {};
    return FromQt(document()->findBlockByNumber(index).text());
}

void Memo::Clear() {
    QSignalBlocker block(this);
    clear();
}

void Memo::SetBothScrollBars(bool on) {
    setLineWrapMode(on ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// --- Check boxes and radio buttons ----------------------------------------

CheckBox::CheckBox(QWidget* parent, const char* name, const char* caption)
    : QCheckBox(ToQt(caption), parent) {
    Name(this, name);
    connect(this, &QCheckBox::clicked, this, [this] {
        if (onClick) onClick();
    });
}

void CheckBox::SetChecked(bool checked) {
    QSignalBlocker block(this);
    setChecked(checked);
}

RadioButton::RadioButton(QWidget* parent, const char* name, const char* caption)
    : QRadioButton(ToQt(caption), parent) {
    Name(this, name);
    connect(this, &QRadioButton::clicked, this, [this] {
        if (onClick) onClick();
    });
}

void RadioButton::SetChecked(bool checked) {
    // Siblings that Qt clears here emit toggled but not clicked, so their onClick stays quiet too.
    QSignalBlocker block(this);
    if (checked) {
        setChecked(true);
        return;
    }
    // An exclusive radio cannot be cleared directly.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
}

// --- Combo box ------------------------------------------------------------

ComboBox::ComboBox(QWidget* parent, const char* name) : QComboBox(parent) {
    Name(this, name);
    setEditable(false);
    // Every change from code is made with signals blocked, so this runs for
    // the user's choices only.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        if (onChange) onChange();
    });
}

// Returns the new item's index. The object is stored as a 64-bit number, so a pointer fits, but
// the list does not own what it points to. On an empty list the selection is -1; Qt moves it to 0
// on the first insertion and it is put back to -1.
int ComboBox::AddItem(const char* ansi, intptr_t object) {
    QSignalBlocker block(this);
    int selected = currentIndex();
    addItem(ToQt(ansi), QVariant::fromValue<qlonglong>(static_cast<qlonglong>(object)));
    // A new item never changes the selection (Qt would select the first one).
    if (currentIndex() != selected) setCurrentIndex(selected);
    return count() - 1;
}

void ComboBox::ClearItems() {
    QSignalBlocker block(this);
    clear();
}

// An index out of range clears the selection.
void ComboBox::SetItemIndex(int index) {
    QSignalBlocker block(this);
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

// Returns 0 both for a bad index and for an item added without an object; callers that must tell
// them apart check the index first.
intptr_t ComboBox::ItemObject(int index) const {
    if (index < 0 || index >= count()) return 0;
    return static_cast<intptr_t>(itemData(index).toLongLong());
}

std::string ComboBox::ItemText(int index) const {
    if (index < 0 || index >= count()) return {};
    return FromQt(itemText(index));
}

std::string ComboBox::Text() const { return ItemText(currentIndex()); }

// --- Date picker ----------------------------------------------------------

DatePicker::DatePicker(QWidget* parent, const char* name) : QDateEdit(parent) {
    Name(this, name);
    setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    setCalendarPopup(true);
    // These are the limits of OLE dates. QDateEdit's default minimum lies in 1752, so earlier
    // dates would not be accepted.
    setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (onChange) onChange();
    });
}

void DatePicker::SetSystemTime(const SYSTEMTIME& st) {
    QSignalBlocker block(this);
    setDate(QDate(st.wYear, st.wMonth, st.wDay));
    // The control holds only a date, so the time is kept beside it as a fraction of a day:
    // 06:30:00 is 23400 / 86400, about 0.2708. Milliseconds are dropped.
    m_timeOfDay = (st.wHour * 3600 + st.wMinute * 60 + st.wSecond) / 86400.0;
}

SYSTEMTIME DatePicker::GetSystemTime() const {
    SYSTEMTIME st{};
    QDate d = date();
    st.wYear = static_cast<WORD>(d.year());
    st.wMonth = static_cast<WORD>(d.month());
    st.wDay = static_cast<WORD>(d.day());
    // Qt counts Monday as 1 to Sunday as 7, SYSTEMTIME counts Sunday as 0; the remainder turns 7
    // into 0 and keeps the rest.
    st.wDayOfWeek = static_cast<WORD>(d.dayOfWeek() % 7);
    // Adding one half rounds to the nearest second; plain truncation could lose one when the
    // fraction is slightly low. 23400 seconds gives hour 6, minute 390 % 60 = 30, second 0.
    int seconds = static_cast<int>(m_timeOfDay * 86400.0 + 0.5);
    st.wHour = static_cast<WORD>(seconds / 3600);
    st.wMinute = static_cast<WORD>(seconds / 60 % 60);
    st.wSecond = static_cast<WORD>(seconds % 60);
    return st;
}

void DatePicker::SetDateTime(double oleDate) {
    SYSTEMTIME st{};
    // A value that cannot be converted leaves both date and time as they were.
    if (!VariantTimeToSystemTime(oleDate, &st)) return;
    SetSystemTime(st);
}

// Joins the date now shown with the time of day last set from code, so picking another day keeps
// the time.
double DatePicker::DateTime() const {
    SYSTEMTIME st = GetSystemTime();
    double ole = 0.0;
    SystemTimeToVariantTime(&st, &ole);
    return ole;
}

// --- Progress and status bars, timer --------------------------------------

ProgressBar::ProgressBar(QWidget* parent, const char* name) : QProgressBar(parent) {
    Name(this, name);
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

// Both bars need the same parent, since geometry() is relative to it. A bar at (0, 280) sized 400
// x 20 puts this one at (2, 281) sized 396 x 18. The position is taken once; call again after the
// bar moves or resizes.
void ProgressBar::LayOver(const QWidget* bar) {
    if (!bar) return;
    QRect r = bar->geometry();
    setGeometry(r.left() + 2, r.top() + 1, std::max(0, r.width() - 4), std::max(0, r.height() - 2));
    raise();
}

StatusBar::StatusBar(QWidget* parent, const char* name) : QStatusBar(parent) {
    Name(this, name);
    setSizeGripEnabled(false);
    resize(width(), 20);
}

// Without a timeout the message stays until another replaces it or it is cleared.
void StatusBar::SetText(const char* ansi) { showMessage(ToQt(ansi)); }
std::string StatusBar::Text() const { return FromQt(currentMessage()); }

Timer::Timer(QObject* owner, const char* name, int intervalMs, bool enabled) : QTimer(owner) {
    Name(this, name);
    setInterval(intervalMs);
    connect(this, &QTimer::timeout, this, [this] {
        if (onTimer) onTimer();
    });
    if (enabled) start();
}

void Timer::SetEnabled(bool on) {
    // Starting a timer that already runs begins its interval afresh.
    if (on) start();
    else stop();
}

void Timer::SetInterval(int ms) { setInterval(ms); }

// --- Containers -----------------------------------------------------------

Panel::Panel(QWidget* parent, const char* name) : QFrame(parent) {
    Name(this, name);
    setFrameShape(QFrame::NoFrame);
}

void Panel::SetColour(COLORREF colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(colour));
    setPalette(p);
    // Without this Qt does not paint the panel's background, and the colour would not show.
    setAutoFillBackground(true);
}

COLORREF Panel::Colour() const { return FromQColor(palette().color(QPalette::Window)); }

void Panel::SetBevel(Bevel bevel) {
    switch (bevel) {
        case Bevel::None: setFrameStyle(QFrame::NoFrame); break;
        case Bevel::Raised: setFrameStyle(QFrame::Panel | QFrame::Raised); break;
        case Bevel::Lowered: setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    }
    setLineWidth(1);
}

void Panel::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (ReleasedInside(this, event) && onClick) onClick();
}

void Panel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // Runs for resizes by layout or from code as well. The container's align filter sees the event
    // first, so aligned children are already in place here.
    if (onResize) onResize();
}

GroupBox::GroupBox(QWidget* parent, const char* name, const char* caption)
    : QGroupBox(ToQt(caption), parent) {
    Name(this, name);
}

void GroupBox::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    if (onResize) onResize();
}

Splitter::Splitter(QWidget* parent, const char* name, Qt::Orientation orientation)
    : QSplitter(orientation, parent) {
    Name(this, name);
    // Dragging stops at a child's minimum size instead of folding it away.
    setChildrenCollapsible(false);
}

}  // namespace qb::ui
