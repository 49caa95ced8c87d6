#include "screen.h"

#include "controls.h"
#include "first_frame.h"
#include "twips.h"

#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>

ScreenWindow::ScreenWindow(Screen& screen, const WindowDesign& design)
    : QWidget(nullptr)
    , m_screen(screen)
    , m_backColor(design.backColor)
    , m_picture(design.picture)
    , m_keyPreview(design.keyPreview)
    , m_keyboard(this)
{
    m_keyboard.keyDown = [this](int code) { deliver(code, true); };
    m_keyboard.keyUp = [this](int code) { deliver(code, false); };
    const QSize size(Twips::toPixels(design.clientWidth), Twips::toPixels(design.clientHeight));
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    switch (design.border) {
    case WindowDesign::Border::FixedSingle:
        flags |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
        setFixedSize(size);
        break;
    case WindowDesign::Border::Sizable:
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
            | Qt::WindowCloseButtonHint;
        resize(size);
        break;
    case WindowDesign::Border::None:
        flags |= Qt::FramelessWindowHint;
        setFixedSize(size);
        break;
    }
    m_hasCloseBox = design.border != WindowDesign::Border::None;
    setWindowFlags(flags);
    setWindowTitle(design.caption);
    setFont(Fonts::make(design.font));
    setProperty(ControlDetail::kScreenFontPoints, design.font.points);
    if (!design.icon.isNull()) {
        // The icon belongs to the title bar, not to the window's first frame.
        FirstFrame::whenDrawn([window = QPointer<ScreenWindow>(this), icon = design.icon] {
            if (window)
                window->setWindowIcon(QIcon(icon.pixmap()));
        });
    }
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) { focusMoved(from, to); });
}

void ScreenWindow::setPicture(const Picture& picture)
{
    m_picture = picture;
    update();
}

void ScreenWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backColor);
    if (!m_picture.isNull())
        painter.drawPixmap(0, 0, m_picture.pixmap());
}

void ScreenWindow::retire()
{
    m_retired = true;
    setProperty(ControlDetail::kRetired, true);
    m_keyboard.forgetAll();
    for (QObject* child : findChildren<QObject*>()) {
        if (auto* source = dynamic_cast<EventSource*>(child))
            source->silence();
    }
}

void ScreenWindow::keepUntilDeleted(std::shared_ptr<void> thing)
{
    m_kept.push_back(std::move(thing));
}

void ScreenWindow::watch(QWidget* widget)
{
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(this);
}

void ScreenWindow::childEvent(QChildEvent* event)
{
    if (event->added() && event->child()->isWidgetType())
        watch(static_cast<QWidget*>(event->child()));
    QWidget::childEvent(event);
}

bool ScreenWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        // A control made inside a control of this window, at the load or later.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            watch(static_cast<QWidget*>(child));
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // A key the focused control ignored passes on to its containers: the key is handled where
        // it arrived, once.
        if (watched == focusWidget())
            return routeKeyEvent(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ScreenWindow::keyPressEvent(QKeyEvent* event)
{
    // The window's own key, when no control holds the focus; a control's ignored key passes by.
    const QWidget* focus = focusWidget();
    if ((focus && focus != this) || !routeKeyEvent(this, event))
        QWidget::keyPressEvent(event);
}

void ScreenWindow::keyReleaseEvent(QKeyEvent* event)
{
    const QWidget* focus = focusWidget();
    if ((focus && focus != this) || !routeKeyEvent(this, event))
        QWidget::keyReleaseEvent(event);
}

// Picture boxes and the window itself take the game's keys; other controls keep theirs.
QWidget* ScreenWindow::keyTarget() const
{
    QWidget* focus = focusWidget();
    if (!focus || focus == this)
        return const_cast<ScreenWindow*>(this);
    if (dynamic_cast<PictureBox*>(focus))
        return focus;
    return nullptr;
}

bool ScreenWindow::routeKeyEvent(QWidget* receiver, QKeyEvent* event)
{
    const bool takesGameKeys = receiver == this || dynamic_cast<PictureBox*>(receiver);
    if (m_retired || !receiver->isEnabled() || (!takesGameKeys && !m_keyPreview))
        return false;
    const bool gameKey = event->type() == QEvent::KeyPress ? m_keyboard.press(*event) : m_keyboard.release(*event);
    // A button or text box still gets its key (Space clicks, letters type) after the preview.
    return gameKey && takesGameKeys;
}

void ScreenWindow::deliver(int code, bool down)
{
    if (m_retired)
        return;
    HandlerScope scope;
    if (m_keyPreview) {
        down ? m_screen.Form_KeyDown(code) : m_screen.Form_KeyUp(code);
        if (m_retired)
            return; // the handler unloaded the screen
    }
    QWidget* target = m_releaseTarget ? m_releaseTarget : keyTarget();
    if (target == this) {
        if (!m_keyPreview)
            down ? m_screen.Form_KeyDown(code) : m_screen.Form_KeyUp(code);
    } else if (auto* box = dynamic_cast<PictureBox*>(target)) {
        const auto handler = down ? box->keys().keyDown : box->keys().keyUp;
        if (handler)
            handler(code);
    }
}

void ScreenWindow::focusMoved(QWidget* from, QWidget* to)
{
    if (m_retired)
        return;
    if (!to || to == this) {
        // The focused control went (hidden or disabled) and none took its place.
        if (from && isAncestorOf(from) && isActiveWindow() && isEnabled())
            m_holdsOwnFocus = true;
        return;
    }
    if (!isAncestorOf(to))
        return;
    if (m_holdsOwnFocus && isActiveWindow())
        lostOwnFocus();
    if (!from)
        from = this; // the window held the focus itself
    else if (from != this && !isAncestorOf(from))
        return;
    const bool fromTakesKeys = from == this || dynamic_cast<PictureBox*>(from);
    const bool toTakesKeys = dynamic_cast<PictureBox*>(to) != nullptr;
    if (fromTakesKeys && !toTakesKeys) {
        // The held keys were the old control's: it gets their key-ups.
        m_releaseTarget = from;
        m_keyboard.releaseAll();
        m_releaseTarget = nullptr;
    }
}

void ScreenWindow::lostOwnFocus()
{
    m_holdsOwnFocus = false;
    HandlerScope scope;
    m_screen.Form_LostFocus();
}

void ScreenWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (m_retired)
        return;
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            const QWidget* focus = focusWidget();
            m_holdsOwnFocus = !focus || focus == this;
        } else {
            m_keyboard.releaseAll(); // the keys are released in another window
            if (m_holdsOwnFocus)
                lostOwnFocus();
        }
    } else if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled()) {
            m_keyboard.releaseAll();
            m_holdsOwnFocus = false;
        } else if (m_focusBeforeDisabled && m_focusBeforeDisabled->isEnabled()
                   && m_focusBeforeDisabled->isVisibleTo(this)) {
            m_focusBeforeDisabled->setFocus(Qt::OtherFocusReason);
        }
    }
}

void ScreenWindow::setEnabled(bool enabled)
{
    if (!enabled && isEnabled())
        m_focusBeforeDisabled = focusWidget(); // Qt drops the focus of a disabled window
    QWidget::setEnabled(enabled);
}

void ScreenWindow::closeEvent(QCloseEvent* event)
{
    // A window without a close box stays: only the screen itself closes it. The close box unloads
    // the screen; Unload releases this window later.
    if (!m_hasCloseBox || m_retired) {
        event->ignore();
        return;
    }
    event->accept();
    m_screen.Unload();
}

Screen::Screen(WindowDesign design)
    : m_design(std::move(design))
{
}

Screen::~Screen()
{
    delete m_window;
}

void Screen::Load()
{
    if (m_window)
        return;
    m_window = new ScreenWindow(*this, m_design);
    createControls(*m_window);
    HandlerScope scope;
    Form_Load();
}

void Screen::destroyWindow()
{
    ScreenWindow* window = m_window;
    m_window = nullptr;
    // Silence everything now, release later: a handler that was running when the screen unloaded
    // may still hold its controls, so window and controls go once no such handler runs.
    window->retire();
    window->hide();
    window->setEnabled(false);
    m_placed = false;
    destroyControls(*window);
    HandlerScope::deleteWhenIdle(window);
}

bool Screen::unloadWindow()
{
    if (!m_window || m_unloading)
        return false;
    m_unloading = true;
    {
        HandlerScope scope;
        Form_Unload();
    }
    m_unloading = false;
    if (!m_window)
        return false;
    destroyWindow();
    return true;
}

void Screen::Unload()
{
    if (!unloadWindow())
        return;
    for (QEventLoop* loop : m_modalLoops)
        loop->quit();
}

void Screen::ShowAgainModal()
{
    if (m_unloading)
        return;
    if (m_modalLoops.empty()) {
        Unload();
        Show(1, m_owner);
        return;
    }
    unloadWindow();
    // Only the innermost show ends; it loads and shows the screen again.
    m_showAgain = true;
    m_modalLoops.back()->quit();
}

void Screen::Hide()
{
    if (m_window)
        m_window->hide();
    for (QEventLoop* loop : m_modalLoops)
        loop->quit();
}

void Screen::Show(int modal, Screen* owner)
{
    m_owner = owner != this ? owner : nullptr;
    Load();
    if (!modal) {
        showWindow(false);
        return;
    }
    QEventLoop loop;
    m_modalLoops.push_back(&loop);
    do {
        m_showAgain = false;
        Load();
        showWindow(true);
        // Form_Load may have closed the screen already.
        if (m_window && m_window->isVisible())
            loop.exec(QEventLoop::DialogExec);
    } while (m_showAgain);
    m_modalLoops.erase(std::find(m_modalLoops.begin(), m_modalLoops.end(), &loop));
}

void Screen::showWindow(bool modal)
{
    ScreenWindow& window = *m_window;
    const Qt::WindowModality wanted = modal ? Qt::ApplicationModal : Qt::NonModal;
    if (window.windowModality() != wanted) {
        // Qt takes a change of modality only while the window is hidden.
        window.hide();
        window.setWindowModality(wanted);
    }
    if (!m_placed && m_design.centred) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
        }
    }
    m_placed = true;
    const bool wasVisible = window.isVisible();
    if (!wasVisible)
        giveToOwner();
    window.show();
    // Every show brings the window to the front, not only the show of a window already up: mapping
    // a window again leaves it where it lay in the stack, and without a window manager nothing else
    // raises it, so a window hidden earlier would come back under the screens opened since then
    // (a modal one then swallowing every click behind them).
    window.raise();
    // The focus first, so the window never counts as holding the focus itself when it has a
    // control that takes it.
    if (!wasVisible)
        focusFirstControl();
    window.activateWindow();
}

// The window manager learns the owner when the window is mapped (WM_TRANSIENT_FOR under X11), and
// Qt writes it only for a window of a dialog's kind: an owned screen is one, the program's first
// window is not. All this is set on the hidden window before the show that maps it.
void Screen::giveToOwner()
{
    ScreenWindow& window = *m_window;
    const Qt::WindowType kind = m_owner ? Qt::Dialog : Qt::Window;
    if (window.windowType() != kind)
        window.setWindowFlags((window.windowFlags() & ~Qt::WindowType_Mask) | kind);
    QWindow* ownerWindow = nullptr;
    if (m_owner && m_owner->isLoaded()) {
        m_owner->m_window->winId(); // the owner's native window, should it not have one yet
        ownerWindow = m_owner->m_window->windowHandle();
    }
    window.winId();
    if (QWindow* own = window.windowHandle())
        own->setTransientParent(ownerWindow);
}

void Screen::focusFirstControl()
{
    // The focus starts on the first control in the tab order (the order of creation, unless
    // QWidget::setTabOrder changed it) that can take it.
    for (QWidget* w = m_window->nextInFocusChain(); w && w != m_window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(m_window)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool Screen::Enabled()
{
    return window().isEnabled();
}

void Screen::setEnabled(bool enabled)
{
    window().setEnabled(enabled);
}

ScreenWindow& Screen::window()
{
    Load();
    return *m_window;
}

const Picture& Screen::picture()
{
    return window().picture();
}

void Screen::setPicture(const Picture& picture)
{
    window().setPicture(picture);
}
