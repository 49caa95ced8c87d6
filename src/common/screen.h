#pragma once

#include "events.h"
#include "fonts.h"
#include "keys.h"
#include "picture.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QEventLoop;
class Screen;

// How a screen's window looks at design time.
struct WindowDesign {
    enum class Border {
        FixedSingle, // title bar with the close box; the size stays as designed
        Sizable,     // title bar with minimise, maximise and close boxes; the player may resize it
        None,        // no title bar and no close box: a close request from the desktop is ignored
    };

    QString caption;
    float clientWidth = 0;  // twips
    float clientHeight = 0; // twips
    Border border = Border::FixedSingle;
    QColor backColor = QColor(240, 240, 240);
    Picture picture;        // drawn unstretched from the top left over the back colour
    bool centred = false;   // else the system's place for a new window
    Picture icon;
    bool keyPreview = false; // the screen sees every key before the control with the focus
    GameFont font;           // the font of every control that sets none of its own
};

// The window of a screen. Its close box unloads the screen; a window without one (Border::None)
// stays when the desktop asks it to close.
//
// Keys: the window routes the game's keys of every control on it (those made after the load
// too). A key goes to the control with the focus: a picture box's key handlers (keys()), or the
// screen's Form_KeyDown and Form_KeyUp when no control holds the focus; a button or text box
// keeps its keys to itself. With key preview on, the screen sees every key once before the
// control with the focus. Held keys repeat as a keyboard repeats them, each player's keys on their
// own (see Keyboard). When the focus moves from one picture box to another, held keys go on into
// the new one (their repeats and their key-up go there); when it moves to a button or text box, or
// the window loses the keyboard, each held key gets its key-up at once, so no flag stays set.
class ScreenWindow : public QWidget {
public:
    ScreenWindow(Screen& screen, const WindowDesign& design);

    void setPicture(const Picture& picture);
    const Picture& picture() const { return m_picture; }

    // The window's keyboard: held keys, their repeats and the key-ups it holds back.
    Keyboard& keys() { return m_keyboard; }

    // Also keeps the control with the focus for the moment the window is enabled again.
    void setEnabled(bool enabled);

    // The screen unloads: no handler of it runs from now on, and every event source on the window
    // (timers, sockets) is silenced.
    void retire();
    bool retired() const { return m_retired; }

    // Keeps something (the controls of the unloaded screen) alive as long as the window.
    void keepUntilDeleted(std::shared_ptr<void> thing);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* widget);
    // A key event that reached the control with the focus (or the window, holding it itself).
    bool routeKeyEvent(QWidget* receiver, QKeyEvent* event);
    // A key-down or key-up of the keyboard, to the screen (key preview) and the focused control.
    void deliver(int code, bool down);
    QWidget* keyTarget() const;
    void focusMoved(QWidget* from, QWidget* to);
    void lostOwnFocus();

    Screen& m_screen;
    QColor m_backColor;
    Picture m_picture;
    bool m_keyPreview;
    bool m_retired = false;
    bool m_hasCloseBox = true;
    Keyboard m_keyboard;
    QWidget* m_releaseTarget = nullptr; // where releaseAll's key-ups go while the focus moves
    bool m_holdsOwnFocus = false;       // active, with no control holding the focus
    QPointer<QWidget> m_focusBeforeDisabled;
    std::vector<std::shared_ptr<void>> m_kept;
};

// One screen of the game. Each kind exists once, created at its first use. Its fields live for
// the whole program; its window and controls exist only while it is loaded.
//
// A screen loads at the first touch of a control or property, at Load, or at a show: the window
// and controls are built from their design values and Form_Load runs. Unload runs Form_Unload and
// destroys window and controls but keeps the fields; the next touch loads it afresh. A modal show
// runs a nested event loop until the screen is hidden or unloaded; every modal show of it that is
// waiting then returns, each in turn as the stack unwinds. Every show, modal or not, of a hidden
// window or of one already shown, brings the window to the front and makes it the active window.
//
// A screen shown by another belongs to it: the opener is the window's owner for the window manager
// (a transient window), which keeps the two together. Minimising a modal screen then takes its
// owner along, and restoring the owner brings the modal screen back, so a modal screen is never
// left hidden behind a window that it blocks.
//
// Unloading is safe inside handlers: an unload asked for while Form_Unload runs does nothing more;
// from the unload on, nothing on the window raises events (timers, keys, clicks, and every other
// EventSource on it, such as a socket), so no handler of the unloaded screen runs and nothing
// loads it again behind the game's back; and the window and the controls that ui() handed out
// stay valid until every handler that was running at the unload has returned (see HandlerScope).
class Screen : public QObject {
public:
    explicit Screen(WindowDesign design);
    ~Screen() override;

    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    void Load();
    void Unload();
    // Shows the screen, modally when modal is 1. The owner is the screen that opens this one (none
    // for the first window of the program); it stays the owner through every new showing that a
    // modal show does itself (ShowAgainModal).
    void Show(int modal = 0, Screen* owner = nullptr);
    void Hide();

    // Unloads the screen from inside a handler of its own modal show and shows it again modally.
    // The waiting show does the new showing itself, so however often this happens the call stack
    // does not grow; what the player and the opener see is the same as Unload then Show(1).
    void ShowAgainModal();

    bool isLoaded() const { return m_window != nullptr; }
    bool isShown() const { return m_window && m_window->isVisible(); }
    bool isShownModally() const { return !m_modalLoops.empty(); }
    // The screen that opened this one at its last show; none before the first show.
    Screen* owner() const { return m_owner; }

    // The window; touching it loads the screen.
    ScreenWindow& window();

    // The screen's background picture; reading it loads the screen.
    const Picture& picture();
    void setPicture(const Picture& picture);

    const WindowDesign& design() const { return m_design; }

    // A disabled window takes no keys and no clicks; its timers go on. Enabling it again gives
    // the focus back to the control that had it. Touching either loads the screen.
    bool Enabled();
    void setEnabled(bool enabled);

    // Key events of the screen itself (Form_KeyDown, Form_KeyUp).
    virtual void Form_KeyDown(int /*keyCode*/) {}
    virtual void Form_KeyUp(int /*keyCode*/) {}

    // The window itself held the focus (no control of it had it) and lost it: another window
    // became active, or a control of this window took the focus.
    virtual void Form_LostFocus() {}

protected:
    virtual void createControls(ScreenWindow& window) = 0;
    // The screen unloads: its controls go with the window, which outlives every handler that was
    // running.
    virtual void destroyControls(ScreenWindow& window) = 0;
    virtual void Form_Load() {}
    virtual void Form_Unload() {}

private:
    // Runs Form_Unload and destroys window and controls; false when there was nothing to unload.
    bool unloadWindow();
    void destroyWindow();
    void showWindow(bool modal);
    void giveToOwner();
    void focusFirstControl();

    WindowDesign m_design;
    ScreenWindow* m_window = nullptr;
    std::vector<QEventLoop*> m_modalLoops;
    Screen* m_owner = nullptr;
    bool m_showAgain = false;
    bool m_placed = false;
    bool m_unloading = false;
};

// A screen whose controls are one struct built from the design. ui() is the touch that loads. A
// reference it returned stays valid after an unload until no handler that was running at the
// unload runs any more; ui() after the unload loads the screen afresh.
template <class Controls>
class Form : public Screen {
public:
    using Screen::Screen;

    Controls& ui()
    {
        Load();
        return *m_ui;
    }

protected:
    virtual std::unique_ptr<Controls> createUi(ScreenWindow& window) = 0;

private:
    void createControls(ScreenWindow& window) final { m_ui = createUi(window); }
    void destroyControls(ScreenWindow& window) final
    {
        window.keepUntilDeleted(std::shared_ptr<Controls>(std::move(m_ui)));
    }

    std::unique_ptr<Controls> m_ui;
};

// The one instance of a screen kind, created at its first use and kept for the whole program.
template <class S, class... Args>
S& theScreen(Args&&... args)
{
    static S* instance = new S(std::forward<Args>(args)...);
    return *instance;
}
