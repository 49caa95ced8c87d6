#include "screen.h"

#include "controls.h"
#include "first_frame.h"
#include "twips.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

ScreenWindow::ScreenWindow(Screen& screen, const WindowDesign& design)
    : QWidget(nullptr)
    , m_screen(screen)
    , m_backColor(design.backColor)
    , m_picture(design.picture)
    , m_keyPreview(design.keyPreview)
    , m_keys(this)
{
    m_keys.keyDown = [this](int code) { m_screen.Form_KeyDown(code); };
    m_keys.keyUp = [this](int code) { m_screen.Form_KeyUp(code); };
    Qt::WindowFlags flags = Qt::Window;
    if (design.border == WindowDesign::Border::None)
        flags |= Qt::FramelessWindowHint;
    else
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint;
    setWindowFlags(flags);
    setWindowTitle(design.caption);
    setFixedSize(Twips::toPixels(design.clientWidth), Twips::toPixels(design.clientHeight));
    if (!design.icon.isNull()) {
        // The icon belongs to the title bar, not to the window's first frame.
        FirstFrame::whenDrawn([window = QPointer<ScreenWindow>(this), icon = design.icon] {
            if (window)
                window->setWindowIcon(QIcon(icon.pixmap()));
        });
    }
    setAttribute(Qt::WA_OpaquePaintEvent);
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

void ScreenWindow::watchControlKeys()
{
    if (!m_keyPreview)
        return;
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool ScreenWindow::ownsKey() const
{
    const QWidget* focus = focusWidget();
    return focus == nullptr || focus == this;
}

void ScreenWindow::keyPressEvent(QKeyEvent* event)
{
    // A key a control left unhandled does not reach the screen unless the screen has the focus.
    if (!ownsKey() || !m_keys.press(*event))
        QWidget::keyPressEvent(event);
}

void ScreenWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (!ownsKey() || !m_keys.release(*event))
        QWidget::keyReleaseEvent(event);
}

bool ScreenWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Key preview: the screen sees the key first, then the control with the focus gets it too.
    if (event->type() == QEvent::KeyPress)
        m_keys.press(*static_cast<QKeyEvent*>(event));
    else if (event->type() == QEvent::KeyRelease)
        m_keys.release(*static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

void ScreenWindow::closeEvent(QCloseEvent* event)
{
    // The close box unloads the screen; Unload releases this window later.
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
    m_window->watchControlKeys();
    Form_Load();
}

void Screen::destroyWindow()
{
    ScreenWindow* window = m_window;
    m_window = nullptr;
    // Stop everything now, release later: a handler of one of these controls may be running.
    // Timer has no meta-object of its own, so findChildren<Timer*> would hand back every child
    // object as a Timer; pick the timers out by their C++ type instead.
    for (QObject* child : window->findChildren<QObject*>()) {
        if (auto* timer = dynamic_cast<Timer*>(child))
            timer->setEnabled(false);
    }
    window->hide();
    window->setEnabled(false);
    m_placed = false;
    destroyControls();
    window->deleteLater();
}

bool Screen::unloadWindow()
{
    if (!m_window)
        return false;
    Form_Unload();
    if (!m_window)
        return false; // Form_Unload unloaded it already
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
    if (m_modalLoops.empty()) {
        Unload();
        Show(1);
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

void Screen::Show(int modal)
{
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
    window.show();
    if (wasVisible)
        window.raise();
    window.activateWindow();
    if (!wasVisible)
        focusFirstControl();
}

void Screen::focusFirstControl()
{
    // The focus starts on the first control in the tab order (the order of creation) that can
    // take it.
    for (QWidget* child : m_window->findChildren<QWidget*>()) {
        if (child->focusPolicy() != Qt::NoFocus && child->isEnabled() && child->isVisibleTo(m_window)) {
            child->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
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
