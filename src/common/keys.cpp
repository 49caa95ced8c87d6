#include "keys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <vector>

namespace KeyCode {
namespace {

// A letter of another script than Latin: the layout has no Latin letter on this key.
bool isOtherScriptLetter(const QKeyEvent& event)
{
    const int key = event.key();
    if (key > 0xff && key < 0x110000) {
        const auto code = static_cast<char32_t>(key);
        if (QChar::isLetter(code) && QChar::script(code) != QChar::Script_Latin)
            return true;
    }
    const QString text = event.text();
    return text.size() == 1 && text[0].isLetter() && text[0].script() != QChar::Script_Latin;
}

// The digit keys of the numeric keypad: the X11 key code of each one's place (the evdev code plus
// 8, as under Wayland) and the key Qt reports for it with NumLock off.
struct KeypadKey {
    int digit;
    quint32 scanCode;
    int withoutNumLock;
};
constexpr KeypadKey kKeypad[] = {
    {0, 90, Qt::Key_Insert}, {1, 87, Qt::Key_End},   {2, 88, Qt::Key_Down}, {3, 89, Qt::Key_PageDown},
    {4, 83, Qt::Key_Left},   {5, 84, Qt::Key_Clear}, {6, 85, Qt::Key_Right}, {7, 79, Qt::Key_Home},
    {8, 80, Qt::Key_Up},     {9, 81, Qt::Key_PageUp},
};

#ifdef Q_OS_MACOS
// Qt flags the arrow keys as keypad keys here; a Mac keypad has no NumLock to make arrows of its
// digits, so only its digits are read as the keypad.
constexpr bool kArrowsCarryKeypadFlag = true;
#else
constexpr bool kArrowsCarryKeypadFlag = false;
#endif

// The digit of a key on the numeric keypad, whether NumLock is on or off; -1 for another key. Qt
// flags keypad keys; a key that comes without the flag is still the keypad's when its place is.
int keypadDigit(const QKeyEvent& event)
{
    const int key = event.key();
    const bool flagged = event.modifiers() & Qt::KeypadModifier;
    for (const KeypadKey& keypad : kKeypad) {
        const bool digit = key == Qt::Key_0 + keypad.digit;
        if (!digit && key != keypad.withoutNumLock)
            continue;
        if ((flagged && (digit || !kArrowsCarryKeypadFlag)) || event.nativeScanCode() == keypad.scanCode)
            return keypad.digit;
    }
    return -1;
}

} // namespace

int letterAtScanCode(quint32 nativeScanCode)
{
    // The three letter rows of a US keyboard, by X11 key code (evdev code + 8).
    struct Row {
        quint32 first;
        const char* letters;
    };
    static constexpr Row rows[] = {{24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};
    for (const Row& row : rows) {
        const auto count = static_cast<quint32>(std::strlen(row.letters));
        if (nativeScanCode >= row.first && nativeScanCode < row.first + count)
            return row.letters[nativeScanCode - row.first];
    }
    return 0;
}

int fromEvent(const QKeyEvent& event)
{
    if (const int digit = keypadDigit(event); digit >= 0)
        return Numpad0 + digit;
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 48 + (key - Qt::Key_0);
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
        break;
    }
    if (isOtherScriptLetter(event))
        return letterAtScanCode(event.nativeScanCode());
    return 0;
}

} // namespace KeyCode

struct Keyboard::Held {
    QTimer repeat;              // this keyboard's own repeats of the key
    QTimer grace;               // a plain release waits here for the press of a repeat pair
    bool down = false;
    bool releasing = false;     // a plain release is waiting
    bool repeatWaiting = false; // a repeat fell due while the release waited
    bool learns = false;        // held from a real press: the platform's repeats show its timing
    qint64 pressedAt = 0;       // event timestamps, in milliseconds
    qint64 lastPlatformRepeat = 0;
    int platformRepeats = 0;
};

namespace {

Keyboard::RepeatTiming g_timing{0, 0}; // 0: not known yet

Keyboard::RepeatTiming platformDefault()
{
    const int rate = qGuiApp ? QGuiApplication::styleHints()->keyboardAutoRepeatRate() : 30;
    return {500, rate > 0 ? std::max(10, 1000 / rate) : 33};
}

} // namespace

Keyboard::Keyboard(QObject* parent)
    : QObject(parent)
{
}

Keyboard::~Keyboard() = default;

Keyboard::RepeatTiming Keyboard::repeatTiming()
{
    if (g_timing.intervalMs <= 0)
        g_timing = platformDefault();
    return g_timing;
}

void Keyboard::setRepeatTiming(RepeatTiming timing)
{
    g_timing = timing;
}

Keyboard* Keyboard::of(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    for (QObject* child : widget->window()->children()) {
        if (auto* keyboard = dynamic_cast<Keyboard*>(child))
            return keyboard;
    }
    return nullptr;
}

Keyboard::Held& Keyboard::entry(int code)
{
    auto it = m_keys.find(code);
    if (it != m_keys.end())
        return *it->second;
    auto held = std::make_unique<Held>();
    held->repeat.setTimerType(Qt::PreciseTimer);
    held->grace.setSingleShot(true);
    connect(&held->repeat, &QTimer::timeout, this, [this, code] { repeatDue(code); });
    connect(&held->grace, &QTimer::timeout, this, [this, code] { deliverUp(code); });
    return *m_keys.emplace(code, std::move(held)).first->second;
}

bool Keyboard::isHeld(int code) const
{
    auto it = m_keys.find(code);
    return it != m_keys.end() && it->second->down;
}

bool Keyboard::press(const QKeyEvent& event)
{
    const int code = KeyCode::fromEvent(event);
    if (code == 0)
        return false;
    Held& key = entry(code);
    if (key.down) {
        // The platform repeats the key; this keyboard's own repeats stand for it.
        platformRepeat(key, event);
        if (key.releasing) {
            // The release just before was the first half of a repeat pair.
            key.releasing = false;
            key.grace.stop();
            if (key.repeatWaiting) {
                key.repeatWaiting = false;
                deliverDown(code);
            }
        }
        return true;
    }
    flushReleases();
    hold(code, event);
    deliverDown(code);
    return true;
}

bool Keyboard::release(const QKeyEvent& event)
{
    const int code = KeyCode::fromEvent(event);
    if (code == 0)
        return false;
    if (event.isAutoRepeat())
        return true;
    Held& key = entry(code);
    if (!key.down) {
        // Pressed before this window had the keyboard.
        if (auto up = keyUp)
            up(code);
        return true;
    }
    if (!key.releasing) {
        key.releasing = true;
        key.repeatWaiting = false;
        key.grace.start(kRepeatGraceMs);
    }
    return true;
}

void Keyboard::hold(int code, const QKeyEvent& event)
{
    Held& key = entry(code);
    key.down = true;
    key.releasing = false;
    key.repeatWaiting = false;
    key.learns = !event.isAutoRepeat();
    key.pressedAt = event.timestamp();
    key.platformRepeats = 0;
    key.repeat.start(repeatTiming().delayMs);
}

void Keyboard::platformRepeat(Held& key, const QKeyEvent& event)
{
    const qint64 at = static_cast<qint64>(event.timestamp());
    if (key.learns && key.pressedAt > 0 && at > key.pressedAt) {
        RepeatTiming timing = repeatTiming();
        if (key.platformRepeats == 0) {
            const qint64 delay = at - key.pressedAt;
            if (delay >= 100 && delay <= 2000)
                timing.delayMs = static_cast<int>(delay);
        } else {
            const qint64 interval = at - key.lastPlatformRepeat;
            if (interval >= 10 && interval <= 500)
                timing.intervalMs = static_cast<int>(interval);
        }
        setRepeatTiming(timing);
    }
    key.lastPlatformRepeat = at;
    ++key.platformRepeats;
}

void Keyboard::repeatDue(int code)
{
    Held& key = entry(code);
    if (!key.down) {
        key.repeat.stop();
        return;
    }
    const int interval = repeatTiming().intervalMs;
    if (key.repeat.interval() != interval)
        key.repeat.setInterval(interval);
    if (key.releasing) {
        key.repeatWaiting = true;
        return;
    }
    deliverDown(code);
}

void Keyboard::flushReleases()
{
    std::vector<int> waiting;
    for (const auto& [code, key] : m_keys) {
        if (key->releasing)
            waiting.push_back(code);
    }
    for (int code : waiting)
        deliverUp(code);
}

void Keyboard::releaseAll()
{
    std::vector<int> held;
    for (const auto& [code, key] : m_keys) {
        if (key->down)
            held.push_back(code);
    }
    for (int code : held)
        deliverUp(code);
}

void Keyboard::forgetAll()
{
    for (auto& [code, key] : m_keys) {
        key->down = false;
        key->releasing = false;
        key->repeatWaiting = false;
        key->repeat.stop();
        key->grace.stop();
    }
}

void Keyboard::deliverUp(int code)
{
    Held& key = entry(code);
    if (!key.down)
        return;
    key.down = false;
    key.releasing = false;
    key.repeatWaiting = false;
    key.repeat.stop();
    key.grace.stop();
    if (auto up = keyUp)
        up(code);
}

void Keyboard::deliverDown(int code)
{
    if (auto down = keyDown)
        down(code);
}

KeyInput::KeyInput(QWidget* owner)
    : m_owner(owner)
{
}

void KeyInput::flushReleases()
{
    if (Keyboard* keyboard = Keyboard::of(m_owner))
        keyboard->flushReleases();
}
