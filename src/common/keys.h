#pragma once

#include <QHash>
#include <QObject>

#include <functional>

class QKeyEvent;
class QTimer;

// The key codes the game's handlers test.
namespace KeyCode {
constexpr int Shift = 16;
constexpr int Space = 32;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int A = 65;
constexpr int D = 68;
constexpr int G = 71;
constexpr int H = 72;
constexpr int P = 80;
constexpr int S = 83;
constexpr int W = 87;
constexpr int Numpad1 = 97;
constexpr int Numpad2 = 98;

// The game's code of a Qt key event, or 0 for a key the game has no code for.
int fromEvent(const QKeyEvent& event);
} // namespace KeyCode

// Turns a control's Qt key events into the game's key-down and key-up calls.
//
// A held key repeats its key-down. The release half of an auto-repeat pair is not a key-up: Qt
// flags most such pairs, but under X11 some arrive without the flag, as a release followed at
// once by a press of the same key. So a plain release is held back for a moment and dropped when
// the same key is pressed again meanwhile; any other key's press delivers it first, so the order
// of different keys is kept.
class KeyInput : public QObject {
public:
    explicit KeyInput(QObject* parent = nullptr);

    std::function<void(int)> keyDown;
    std::function<void(int)> keyUp;

    // Feed the control's events here; returns true when the event carried a game key.
    bool press(const QKeyEvent& event);
    bool release(const QKeyEvent& event);

    // Delivers every release still held back.
    void flushReleases();

    // How long a plain release waits for the press of an auto-repeat pair.
    static constexpr int kRepeatGraceMs = 30;

private:
    void deliverUp(int code);

    QHash<int, QTimer*> m_pendingUps;
};
