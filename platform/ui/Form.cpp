/*
 * Runs the program's windows: each form keeps its controls in a client widget below an optional
 * menu bar, and PlaceChildren refits both when the form is shown or resized. Show, ShowModal and
 * EmbedIn call Create first, so onCreate has run before the form appears. A modal run ends through
 * SetModalResult or closeEvent, which leave the answer in m_result and stop the loop that
 * ShowModal waits in. The first showEvent of a window fits it to the screen and positions it.
 */
#include "platform/ui/Form.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "platform/ui/Align.h"
#include "platform/ui/QtText.h"
#include "platform/win/env.h"

namespace qb::ui {
namespace {

// Built on first use, so it is ready even for callers that run during static initialisation.
ModalHook& CurrentModalHook() {
    static ModalHook hook;
    return hook;
}

Qt::WindowFlags FlagsFor(Form::Border border) {
    switch (border) {
        case Form::Border::Dialog:
            // CustomizeWindowHint drops the default decorations, leaving only those listed: no
            // minimise or maximise button.
            return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint;
        case Form::Border::None:
            return Qt::Window | Qt::FramelessWindowHint;
        case Form::Border::Sizeable:
            break;
    }
    return Qt::Window;
}

}  // namespace

Form::Form(QWidget* owner, const char* name, const char* caption, Border border)
    : QWidget(owner, FlagsFor(border)), m_client(new QWidget(this)), m_border(border) {
    setObjectName(QString::fromLatin1(name ? name : ""));
    setWindowTitle(ToQt(caption));
    resize(400, 300);
}

Form::~Form() { RunDestroyHandler(); }

void Form::RunDestroyHandler() {
    if (m_destroyRan) return;
    // Set before the call, so the handler runs once even if it leads back here.
    m_destroyRan = true;
    if (onDestroy) onDestroy();
}

int Form::ClientWidth() const { return m_client->width(); }
int Form::ClientHeight() const { return m_client->height(); }

void Form::SetClientSize(int width, int height) {
    int menu = m_menu ? m_menu->sizeHint().height() : 0;
    // showEvent locks a dialog to its size, and resize would be held to that limit; setFixedSize
    // moves the limit too. The menu comes on top: a client height of 300 with a 22-pixel menu
    // needs 322.
    if (m_border == Border::Dialog && isVisible()) setFixedSize(width, height + menu);
    else resize(width, height + menu);
    PlaceChildren();
}

void Form::SetCaption(const char* ansi) { setWindowTitle(ToQt(ansi)); }
std::string Form::Caption() const { return FromQt(windowTitle()); }

// The form owns the bar: the former one is deleted, and null just removes it. Passing the present
// bar must return early, or it would be deleted and then used.
void Form::SetMainMenu(QMenuBar* menu) {
    if (m_menu == menu) return;
    delete m_menu;
    m_menu = menu;
    if (m_menu) {
        m_menu->setParent(this);
        m_menu->setNativeMenuBar(false);
        // setParent hides a widget, so it has to be shown again.
        m_menu->show();
    }
    PlaceChildren();
}

void Form::PlaceChildren() {
    int menu = m_menu ? m_menu->sizeHint().height() : 0;
    if (m_menu) m_menu->setGeometry(0, 0, width(), menu);
    m_client->setGeometry(0, menu, width(), std::max(0, height() - menu));
}

void Form::Create() {
    if (m_created) return;
    // Set before the handler, so a handler that calls Show does not start onCreate again.
    m_created = true;
    if (onCreate) onCreate();
}

void Form::Show() {
    Create();
    show();
}

// Returns the result, or mrCancel when the form is deleted during the run; the guarded pointer
// detects that before a member is touched. The form is hidden at the end, not deleted, so it can
// be shown again.
int Form::ShowModal() {
    Create();
    QPointer<Form> self(this);
    m_result = mrNone;
    m_inModal = true;
    setWindowModality(Qt::ApplicationModal);
    // A copy, so the hook may replace the current one while it runs. It stands in for the event
    // loop, and returning without a result counts as cancel.
    ModalHook hook = CurrentModalHook();
    show();
    if (hook) {
        hook(*this);
        if (!self) return mrCancel;
        if (m_result == mrNone) m_result = mrCancel;
    } else {
        raise();
        activateWindow();
        QEventLoop loop;
        m_loop = &loop;
        // onShow has already run inside show() and may have set a result. There was no loop to
        // stop then, so entering one now would wait for an exit that has already happened.
        if (m_result == mrNone) loop.exec(QEventLoop::DialogExec);
        if (!self) return mrCancel;
        m_loop = nullptr;
    }
    m_inModal = false;
    hide();
    setWindowModality(Qt::NonModal);
    return m_result;
}

// Outside a modal run the result is only recorded; mrNone keeps a modal form open. exit() takes
// effect once control returns to the loop, so the calling handler still finishes.
void Form::SetModalResult(int result) {
    m_result = result;
    if (result != mrNone && m_inModal) {
        if (m_loop) m_loop->exit();
        hide();
    }
}

bool Form::SetSize(int width, int height) {
    int w = width, h = height;
    // On a visible form resizeEvent asks the handler again, so it should answer the same for the
    // same size.
    if (onCanResize && !onCanResize(w, h)) return false;
    resize(width, height);
    return true;
}

QMargins Form::FrameMargins() const {
    const QRect frame = frameGeometry(), inner = geometry();
    if (frame != inner)
        return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                        frame.bottom() - inner.bottom());
    if (m_border == Border::None) return QMargins();
    // Not decorated yet: room for a title bar.
    return QMargins(0, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this), 0, 0);
}

QSize Form::ScreenRoom() const {
    QScreen* s = screen();
    if (!s) return QSize();
    const QRect area = s->availableGeometry();
    const QMargins frame = FrameMargins();
    // The largest inner size whose frame still fits: 1920 x 1040 free with a 30-pixel title bar
    // leaves 1920 x 1010.
    return QSize(std::max(0, area.width() - frame.left() - frame.right()),
                 std::max(0, area.height() - frame.top() - frame.bottom()));
}

void Form::FitToScreen() {
    QScreen* s = screen();
    if (!s || !isWindow() || m_embedded) return;
    const QSize room = ScreenRoom();
    if (width() > room.width() || height() > room.height())
        resize(std::min(width(), room.width()), std::min(height(), room.height()));
    // The whole window, title bar included, on the screen's free area.
    const QRect area = s->availableGeometry();
    const QMargins frame = FrameMargins();
    const QSize outer(width() + frame.left() + frame.right(), height() + frame.top() + frame.bottom());
    const QPoint at = frameGeometry().topLeft();
    // With a free area from 0 to 1919, a window 800 wide at 1500 moves to 1120. The outer max wins
    // when the window is too big, keeping its left and top edges on screen.
    const int x = std::max(area.left(), std::min(at.x(), area.right() + 1 - outer.width()));
    const int y = std::max(area.top(), std::min(at.y(), area.bottom() + 1 - outer.height()));
    if (x != at.x() || y != at.y()) move(x, y);
}

void Form::EmbedIn(QWidget* container) {
    m_embedded = true;
    // Must come before SetAlign, which arranges the parent the form has at that moment. Qt::Widget
    // drops the window flags.
    setParent(container, Qt::Widget);
    SetAlign(this, Align::Client);
    Create();
    show();
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    PlaceChildren();
    // Only the first showing places the window; later ones keep where the user left it. Fitting
    // comes before centring because it may change the size, and a dialog is locked last, at its
    // final size.
    if (!m_placed && isWindow()) {
        m_placed = true;
        FitToScreen();
        QRect area;
        if (m_position == Position::ScreenCenter) {
            if (QScreen* s = screen()) area = s->availableGeometry();
        } else if (m_position == Position::OwnerCenter && parentWidget()) {
            area = parentWidget()->window()->frameGeometry();
        }
        if (area.isValid()) {
            // A 400 x 300 form in a 1920 x 1040 area at the origin goes to (760, 370).
            move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
        }
        if (m_border == Border::Dialog) setFixedSize(size());
    }
    if (onShow) onShow();
    if (!m_embedded) GrabWidget(this, objectName().toStdString());
}

void Form::resizeEvent(QResizeEvent* event) {
    // Refuses a size by going back to the old one. The first size has no valid old one and is not
    // checked. m_reverting keeps the nested resize from asking again and from running onResize.
    if (onCanResize && !m_reverting && isVisible() && event->oldSize().isValid()) {
        int w = event->size().width(), h = event->size().height();
        if (!onCanResize(w, h)) {
            m_reverting = true;
            resize(event->oldSize());
            m_reverting = false;
            PlaceChildren();
            return;
        }
    }
    QWidget::resizeEvent(event);
    PlaceChildren();
    if (onResize && !m_reverting) onResize();
}

// Closing a modal form counts as cancel unless a result is already set, and onClose does not run.
// Otherwise onClose is told, but cannot stop the close.
void Form::closeEvent(QCloseEvent* event) {
    if (m_inModal) {
        if (m_result == mrNone) m_result = mrCancel;
        if (m_loop) m_loop->exit();
        event->accept();
        return;
    }
    if (onClose) onClose();
    event->accept();
}

void Form::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    // A disabled button does not take the key, which then goes on to the checks below.
    if (key == Qt::Key_Escape && m_cancelButton && m_cancelButton->isEnabled()) {
        m_cancelButton->click();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_defaultButton &&
        m_defaultButton->isEnabled()) {
        m_defaultButton->click();
        return;
    }
    // Only keys that reach the form itself, not keys its controls passed on.
    QWidget* focus = QApplication::focusWidget();
    bool forForm = !focus || focus == this || focus == m_client;
    if (forForm && onKeyPress && !event->text().isEmpty()) {
        std::string ansi = FromQt(event->text().left(1));
        char ch = ansi.empty() ? 0 : ansi[0];
        if (ch) {
            onKeyPress(ch);
            // A character of 0 after the handler means the key is used up and goes no further.
            if (ch == 0) return;
        }
    }
    QWidget::keyPressEvent(event);
}

// Starts with the widget itself and gives the nearest form, or null if there is none.
Form* OwningForm(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* form = dynamic_cast<Form*>(w)) return form;
    }
    return nullptr;
}

// Returns the former hook so the caller can put it back; an empty hook restores the event loop.
ModalHook SetModalHook(ModalHook hook) {
    ModalHook old = std::move(CurrentModalHook());
    CurrentModalHook() = std::move(hook);
    return old;
}

bool GrabWidget(QWidget* widget, const std::string& name) {
    std::string dir = qb::env::Get("QB_GRAB_DIR");
    // Without QB_GRAB_DIR nothing is saved, so showEvent can call this at each showing.
    if (dir.empty() || !widget || name.empty()) return false;
    QDir().mkpath(QString::fromLocal8Bit(dir.c_str()));
    QString base = QString::fromStdString(name);
    // Keeps the picture in the directory itself: "a/b" is saved as a_b.png.
    base.replace(QLatin1Char('/'), QLatin1Char('_'));
    QString file = QDir(QString::fromLocal8Bit(dir.c_str())).filePath(base + ".png");
    return widget->grab().save(file, "PNG");
}

}  // namespace qb::ui
