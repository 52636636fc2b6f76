// A form: one window of a program, built in C++, or a borderless page that
// another form embeds. Controls go on Client(), below the main menu when the
// form has one. Handlers are plain functions set by the form's author:
// onCreate (once, from Create, ShowModal or Show), onDestroy (once, when the
// form is destroyed), onShow, onResize, onClose, onCanResize (may refuse a new
// size) and onKeyPress (keys that reach the form itself, not its controls').
//
// Modal results: 0 none, 1 OK, 2 Cancel, ... (the Windows values). A modal
// form ends as soon as a non-zero result is set; closing its window through
// the title bar gives Cancel. Every ShowModal goes through the modal hook
// when one is set (tests answer dialogs with it); a run with QB_GRAB_DIR set
// saves a PNG of every form when it is shown.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QEventLoop;
class QMenuBar;
class QPushButton;

namespace qb::ui {

constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

class Form : public QWidget {
public:
    enum class Border {
        Sizeable,  // a normal, resizable window
        Dialog,    // a fixed dialog border: no resizing, no maximise button
        None       // borderless (a page embedded in another form, a pop-up)
    };
    enum class Position { Designed, ScreenCenter, OwnerCenter };

    // The owner (may be null) also owns the form: destroying the owner destroys
    // the form. The name becomes the objectName; the caption is ANSI text.
    Form(QWidget* owner, const char* name, const char* caption = "", Border border = Border::Sizeable);
    ~Form() override;

    // The area the controls are placed on.
    QWidget* Client() const { return m_client; }
    int ClientWidth() const;
    int ClientHeight() const;
    // Sizes the form so that its client area has this size.
    void SetClientSize(int width, int height);

    void SetCaption(const char* ansi);
    std::string Caption() const;
    void SetPosition(Position position) { m_position = position; }
    Border BorderStyle() const { return m_border; }

    // The main menu, placed above the client area (the form takes ownership).
    void SetMainMenu(QMenuBar* menu);
    QMenuBar* MainMenu() const { return m_menu; }

    // Buttons clicked by Enter and Esc.
    void SetDefaultButton(QPushButton* button) { m_defaultButton = button; }
    void SetCancelButton(QPushButton* button) { m_cancelButton = button; }

    // Runs onCreate the first time; later calls do nothing.
    void Create();
    bool IsCreated() const { return m_created; }

    // Shows the form modally and returns its modal result.
    int ShowModal();
    bool IsShowingModal() const { return m_inModal; }
    void SetModalResult(int result);
    int ModalResult() const { return m_result; }

    // Shows the form without a modal loop.
    void Show();

    // Resizes the form when onCanResize (if set) accepts the size; returns
    // whether it did.
    bool SetSize(int width, int height);

    // The largest size the window may have on its screen: the screen's
    // available area less the window's frame (as the window system gives
    // it once the window is shown; before that, a title bar's height). An
    // empty size when there is no screen. A window larger than this is made
    // to fit when it is first shown, and moved into the area.
    QSize ScreenRoom() const;

    // Makes the form a borderless page that fills the container.
    void EmbedIn(QWidget* container);
    bool IsEmbedded() const { return m_embedded; }

    std::function<void()> onCreate;
    std::function<void()> onDestroy;
    std::function<void()> onShow;
    std::function<void()> onResize;
    std::function<void()> onClose;
    std::function<bool(int& width, int& height)> onCanResize;
    std::function<void(char& key)> onKeyPress;

protected:
    // Runs onDestroy if it has not run; derived forms whose handler needs their
    // own members call it from their destructor.
    void RunDestroyHandler();

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PlaceChildren();
    void ApplyBorder();
    QMargins FrameMargins() const;
    void FitToScreen();

    QWidget* m_client;
    QMenuBar* m_menu = nullptr;
    QPushButton* m_defaultButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QEventLoop* m_loop = nullptr;
    Border m_border;
    Position m_position = Position::Designed;
    int m_result = mrNone;
    bool m_inModal = false;
    bool m_created = false;
    bool m_destroyRan = false;
    bool m_embedded = false;
    bool m_placed = false;
    bool m_reverting = false;
};

// The form a widget belongs to (the nearest Form among its parents, the widget
// itself included); null when none.
Form* OwningForm(QWidget* widget);

// The modal hook: while set, ShowModal shows the form, calls the hook (which
// clicks the form's controls or closes it) and returns the modal result the
// form then has; a form left without a result counts as Cancel. Returns the
// previous hook.
using ModalHook = std::function<void(Form& form)>;
ModalHook SetModalHook(ModalHook hook);

// Saves a PNG of the widget as <QB_GRAB_DIR>/<name>.png when QB_GRAB_DIR is
// set; returns whether a file was written.
bool GrabWidget(QWidget* widget, const std::string& name);

}  // namespace qb::ui
