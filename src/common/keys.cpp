#include "keys.h"

#include <QKeyEvent>
#include <QTimer>

namespace KeyCode {

int fromEvent(const QKeyEvent& event)
{
    const int key = event.key();
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? 96 + (key - Qt::Key_0) : 48 + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 65 + (key - Qt::Key_A);
    switch (key) {
    case Qt::Key_Shift:
        return Shift;
    case Qt::Key_Space:
        return Space;
    case Qt::Key_Left:
        return Left;
    case Qt::Key_Up:
        return Up;
    case Qt::Key_Right:
        return Right;
    case Qt::Key_Down:
        return Down;
    default:
        return 0;
    }
}

} // namespace KeyCode

KeyInput::KeyInput(QObject* parent)
    : QObject(parent)
{
}

bool KeyInput::press(const QKeyEvent& event)
{
    const int code = KeyCode::fromEvent(event);
    if (code == 0)
        return false;
    if (QTimer* pending = m_pendingUps.take(code)) {
        // The release just before was the first half of an auto-repeat pair.
        pending->stop();
        pending->deleteLater();
    }
    flushReleases();
    if (keyDown)
        keyDown(code);
    return true;
}

bool KeyInput::release(const QKeyEvent& event)
{
    const int code = KeyCode::fromEvent(event);
    if (code == 0)
        return false;
    if (event.isAutoRepeat())
        return true;
    if (m_pendingUps.contains(code))
        return true;
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, code] { deliverUp(code); });
    m_pendingUps.insert(code, timer);
    timer->start(kRepeatGraceMs);
    return true;
}

void KeyInput::flushReleases()
{
    const QList<int> codes = m_pendingUps.keys();
    for (int code : codes)
        deliverUp(code);
}

void KeyInput::deliverUp(int code)
{
    QTimer* timer = m_pendingUps.take(code);
    if (!timer)
        return;
    timer->stop();
    timer->deleteLater();
    if (keyUp)
        keyUp(code);
}
