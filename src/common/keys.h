#pragma once

#include <QObject>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

class QKeyEvent;
class QWidget;

// The key codes the game's handlers test.
namespace KeyCode {
constexpr int Clear = 12; // the keypad's 5 with NumLock off
constexpr int Shift = 16;
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int A = 65;
constexpr int D = 68;
constexpr int G = 71;
constexpr int H = 72;
constexpr int P = 80;
constexpr int S = 83;
constexpr int W = 87;
constexpr int Numpad0 = 96; // the keypad's digits are 96 to 105
constexpr int Numpad1 = 97;
constexpr int Numpad2 = 98;

// The game's code of a Qt key event, or 0 for a key the game has no code for. A letter key whose
// layout gives no Latin letter (Cyrillic, Greek) is known by its place on the keyboard, so W, A,
// S, D and the other letter keys work on every layout.
//
// A key of the numeric keypad gives its digit's code (96-105) with NumLock on, and with NumLock
// off the code of the key it stands for: keypad 8 is Up, 2 is Down, 1 is End, 5 is Clear. A screen
// whose player reaches for the keypad's digits, not for its arrows, names those digits' codes in
// keypadByPlace: they are read by their place and give the digit's code with NumLock off too, so
// that keypad 2 held for turbo never brakes as Down would.
int fromEvent(const QKeyEvent& event, std::span<const int> keypadByPlace = {});

// The digit (0-9) of the keypad key an event comes from, NumLock on or off; -1 for any other key.
int keypadDigit(const QKeyEvent& event);

// The letter (65-90) of the key at a native scan code of X11 or Wayland (the evdev code plus 8),
// as it stands on a US keyboard; 0 for a key that is not a letter key.
int letterAtScanCode(quint32 nativeScanCode);
} // namespace KeyCode

// The keyboard of one window: which of the game's keys are held, and their key-downs and key-ups.
//
// A held key repeats its key-down as a keyboard repeats it: only the key pressed last repeats, and
// once it is released nothing repeats until the next press, even while an earlier key is still
// held. Two players share one keyboard, though, and one must not silence the other (under X11
// holding W and then pressing Up stops W repeating). So a screen names each player's keys, and
// each player's keys repeat as a keyboard of that player's own would: W and Up held together both
// go on, while a player's Right pressed over Left silences Left, and releasing Right leaves Left
// silent. The keys of no player (all keys, on a screen that names no players) behave as one more
// such keyboard. The repeats are this keyboard's own, at the platform's delay and rate; the
// platform's repeats are not passed on (a key would otherwise repeat twice as fast) but still
// serve to learn its delay and rate.
//
// The release half of a repeat pair is not a key-up: Qt flags most such pairs, but under X11 some
// arrive without the flag, as a release followed at once by a press of the same key. So a plain
// release of a held key stops its repeats at once but holds its key-up back for a moment, and
// drops it when the same key is pressed again meanwhile; any other key's press delivers it first,
// so the order of different keys is kept.
class Keyboard : public QObject {
public:
    explicit Keyboard(QObject* parent = nullptr);
    ~Keyboard() override;

    // Each press and each repeat of a game key; each release.
    std::function<void(int)> keyDown;
    std::function<void(int)> keyUp;

    // Names the keys of one player (numbered from 1) on a screen that players share; every key not
    // named is of no player. Set before the keys are pressed.
    void setPlayerKeys(int player, std::span<const int> codes);

    // Names the keypad digits' codes (96-105) that the screen reads by the key's place, NumLock on
    // or off (see KeyCode::fromEvent); by default none. Set before the keys are pressed.
    void setKeypadByPlace(std::span<const int> codes);

    // Feed the window's key events here; returns true when the event carried a game key.
    bool press(const QKeyEvent& event);
    bool release(const QKeyEvent& event);

    bool isHeld(int code) const;

    // Delivers every key-up still held back.
    void flushReleases();
    // Every held key is released now, with its key-up (the window lost the keyboard).
    void releaseAll();
    // Every held key is dropped without a key-up and nothing repeats (the window is going away).
    void forgetAll();

    // The keyboard that routes the keys of the window a widget lies in, if it has one.
    static Keyboard* of(const QWidget* widget);

    // The wait before a held key first repeats, and between its repeats. They start at 500 ms and
    // the platform's rate (QStyleHints), and follow what the platform's own repeats show.
    struct RepeatTiming {
        int delayMs;
        int intervalMs;
    };
    static RepeatTiming repeatTiming();
    static void setRepeatTiming(RepeatTiming timing);

    // How long a plain release waits for the press of a repeat pair.
    static constexpr int kRepeatGraceMs = 30;

    // Tests drive the time themselves: while on, no keyboard waits on a live timer, and each
    // repeat and held-back key-up of a keyboard comes when advance() moves that keyboard's time
    // past its moment, in the order of their moments. Turn it on before any key is pressed.
    static void setTimeByHand(bool byHand);
    void advance(int milliseconds);

private:
    struct Alarm;
    struct Key;
    struct Player;

    int codeOf(const QKeyEvent& event, bool press);
    Key& key(int code);
    Player& playerOf(int code);
    void setRing(Alarm& alarm, std::function<void()> ring);
    void arm(Alarm& alarm, int milliseconds);
    void armAgain(Alarm& alarm, int milliseconds);
    void disarm(Alarm& alarm);
    Alarm* nextAlarm(qint64 until);

    void hold(int code, const QKeyEvent& event);
    void platformRepeat(Key& key, const QKeyEvent& event);
    void repeatDue(Player& player);
    void deliverUp(int code);
    void deliverDown(int code);

    // Kept once made: a timer of theirs may be calling in.
    std::map<int, std::unique_ptr<Key>> m_keys;
    std::map<int, std::unique_ptr<Player>> m_players; // by number; 0 is no player's
    std::map<int, int> m_playerOfKey;
    std::vector<int> m_keypadByPlace;
    // The code each keypad key's press gave, while that key is held: its repeats and its release
    // stay that key though NumLock changes meanwhile. 0 while the key is up.
    std::array<int, 10> m_keypadHeld{};
    qint64 m_now = 0; // this keyboard's time while it goes by hand, in milliseconds
};

// The game's key handlers of one control (a picture box): what the window's keyboard calls while
// that control has the focus.
class KeyInput {
public:
    explicit KeyInput(QWidget* owner);

    std::function<void(int)> keyDown;
    std::function<void(int)> keyUp;

    // Delivers every key-up that the window's keyboard holds back.
    void flushReleases();

private:
    QWidget* m_owner;
};
