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

} // namespace

// Qt flags keypad keys; a key that comes without the flag is still the keypad's when its place is.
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

int fromEvent(const QKeyEvent& event, std::span<const int> keypadByPlace)
{
    if (const int digit = keypadDigit(event); digit >= 0) {
        const int code = Numpad0 + digit;
        const bool numLockOn = event.key() == Qt::Key_0 + digit;
        if (numLockOn || std::find(keypadByPlace.begin(), keypadByPlace.end(), code) != keypadByPlace.end())
            return code;
        // NumLock is off: the key it stands for, as Qt reports it.
    }
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 48 + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 65 + (key - Qt::Key_A);
    switch (key) {
    case Qt::Key_Clear:
        return Clear;
    case Qt::Key_Shift:
        return Shift;
    case Qt::Key_Space:
        return Space;
    case Qt::Key_PageUp:
        return PageUp;
    case Qt::Key_PageDown:
        return PageDown;
    case Qt::Key_End:
        return End;
    case Qt::Key_Home:
        return Home;
    case Qt::Key_Left:
        return Left;
    case Qt::Key_Up:
        return Up;
    case Qt::Key_Right:
        return Right;
    case Qt::Key_Down:
        return Down;
    case Qt::Key_Insert:
        return Insert;
    case Qt::Key_Delete:
        return Delete;
    default:
        break;
    }
    if (isOtherScriptLetter(event))
        return letterAtScanCode(event.nativeScanCode());
    return 0;
}

} // namespace KeyCode

// A wait that ends in a call: a Qt timer, or, while the time goes by hand, a moment on the
// keyboard's own clock.
struct Keyboard::Alarm {
    QTimer timer;
    qint64 dueAt = -1; // by hand; -1 while not set
    std::function<void()> ring;
};

struct Keyboard::Key {
    Alarm grace;                // a plain release waits here for the press of a repeat pair
    bool down = false;
    bool releasing = false;     // a plain release is waiting
    bool learns = false;        // held from a real press: the platform's repeats show its timing
    qint64 pressedAt = 0;       // event timestamps, in milliseconds
    qint64 lastPlatformRepeat = 0;
    int platformRepeats = 0;
};

// The keys of one player, which repeat as one keyboard's keys do.
struct Keyboard::Player {
    Alarm repeat;
    int repeating = 0;          // the key pressed last, while it is held; 0 for none
    bool repeatWaiting = false; // a repeat fell due while the key's release waited
};

namespace {

Keyboard::RepeatTiming g_timing{0, 0}; // 0: not known yet
bool g_timeByHand = false;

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

void Keyboard::setTimeByHand(bool byHand)
{
    g_timeByHand = byHand;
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

void Keyboard::setPlayerKeys(int player, std::span<const int> codes)
{
    for (int code : codes)
        m_playerOfKey[code] = player;
}

void Keyboard::setKeypadByPlace(std::span<const int> codes)
{
    m_keypadByPlace.assign(codes.begin(), codes.end());
}

// The code of a key event. A keypad key stays the key its press made it until its key-up: were
// NumLock switched while the key is held, its release would be another key's, and the key it was
// pressed as would go on repeating.
int Keyboard::codeOf(const QKeyEvent& event, bool press)
{
    const int code = KeyCode::fromEvent(event, m_keypadByPlace);
    const int digit = KeyCode::keypadDigit(event);
    if (digit < 0)
        return code;
    int& held = m_keypadHeld[static_cast<std::size_t>(digit)];
    if (held != 0)
        return held;
    if (press)
        held = code;
    return code;
}

Keyboard::Key& Keyboard::key(int code)
{
    auto it = m_keys.find(code);
    if (it != m_keys.end())
        return *it->second;
    auto key = std::make_unique<Key>();
    key->grace.timer.setSingleShot(true);
    setRing(key->grace, [this, code] { deliverUp(code); });
    return *m_keys.emplace(code, std::move(key)).first->second;
}

Keyboard::Player& Keyboard::playerOf(int code)
{
    auto number = m_playerOfKey.find(code);
    const int n = number == m_playerOfKey.end() ? 0 : number->second;
    auto it = m_players.find(n);
    if (it != m_players.end())
        return *it->second;
    auto player = std::make_unique<Player>();
    Player* p = player.get();
    p->repeat.timer.setTimerType(Qt::PreciseTimer);
    setRing(p->repeat, [this, p] { repeatDue(*p); });
    return *m_players.emplace(n, std::move(player)).first->second;
}

void Keyboard::setRing(Alarm& alarm, std::function<void()> ring)
{
    alarm.ring = std::move(ring);
    connect(&alarm.timer, &QTimer::timeout, this, [&alarm] { alarm.ring(); });
}

void Keyboard::arm(Alarm& alarm, int milliseconds)
{
    if (g_timeByHand) {
        alarm.timer.stop();
        alarm.dueAt = m_now + milliseconds;
    } else {
        alarm.dueAt = -1;
        alarm.timer.start(milliseconds);
    }
}

// The next wait of a repeating alarm, from the moment it rang.
void Keyboard::armAgain(Alarm& alarm, int milliseconds)
{
    if (g_timeByHand)
        alarm.dueAt = m_now + milliseconds;
    else if (!alarm.timer.isActive() || alarm.timer.interval() != milliseconds)
        alarm.timer.start(milliseconds);
}

void Keyboard::disarm(Alarm& alarm)
{
    alarm.timer.stop();
    alarm.dueAt = -1;
}

Keyboard::Alarm* Keyboard::nextAlarm(qint64 until)
{
    Alarm* next = nullptr;
    auto consider = [&](Alarm& alarm) {
        if (alarm.dueAt >= 0 && alarm.dueAt <= until && (!next || alarm.dueAt < next->dueAt))
            next = &alarm;
    };
    for (auto& [number, player] : m_players)
        consider(player->repeat);
    for (auto& [code, key] : m_keys)
        consider(key->grace);
    return next;
}

void Keyboard::advance(int milliseconds)
{
    const qint64 until = m_now + std::max(0, milliseconds);
    while (Alarm* alarm = nextAlarm(until)) {
        m_now = alarm->dueAt;
        alarm->dueAt = -1;
        alarm->ring();
    }
    m_now = until;
}

bool Keyboard::isHeld(int code) const
{
    auto it = m_keys.find(code);
    return it != m_keys.end() && it->second->down;
}

bool Keyboard::press(const QKeyEvent& event)
{
    const int code = codeOf(event, true);
    if (code == 0)
        return false;
    Key& held = key(code);
    if (held.down) {
        // The platform repeats the key; this keyboard's own repeats stand for it.
        platformRepeat(held, event);
        if (held.releasing) {
            // The release just before was the first half of a repeat pair.
            held.releasing = false;
            disarm(held.grace);
            Player& player = playerOf(code);
            if (player.repeating == code && player.repeatWaiting) {
                player.repeatWaiting = false;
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
    const int code = codeOf(event, false);
    if (code == 0)
        return false;
    if (event.isAutoRepeat())
        return true;
    Key& held = key(code);
    if (!held.down) {
        // Pressed before this window had the keyboard.
        if (auto up = keyUp)
            up(code);
        return true;
    }
    if (!held.releasing) {
        held.releasing = true;
        Player& player = playerOf(code);
        if (player.repeating == code)
            player.repeatWaiting = false;
        arm(held.grace, kRepeatGraceMs);
    }
    return true;
}

// A fresh press: the key is held, and it is the one of its player that repeats from now on,
// silencing the player's earlier key.
void Keyboard::hold(int code, const QKeyEvent& event)
{
    Key& held = key(code);
    held.down = true;
    held.releasing = false;
    held.learns = !event.isAutoRepeat();
    held.pressedAt = event.timestamp();
    held.platformRepeats = 0;
    Player& player = playerOf(code);
    player.repeating = code;
    player.repeatWaiting = false;
    arm(player.repeat, repeatTiming().delayMs);
}

void Keyboard::platformRepeat(Key& held, const QKeyEvent& event)
{
    const qint64 at = static_cast<qint64>(event.timestamp());
    if (held.learns && held.pressedAt > 0 && at > held.pressedAt) {
        RepeatTiming timing = repeatTiming();
        if (held.platformRepeats == 0) {
            const qint64 delay = at - held.pressedAt;
            if (delay >= 100 && delay <= 2000)
                timing.delayMs = static_cast<int>(delay);
        } else {
            const qint64 interval = at - held.lastPlatformRepeat;
            if (interval >= 10 && interval <= 500)
                timing.intervalMs = static_cast<int>(interval);
        }
        setRepeatTiming(timing);
    }
    held.lastPlatformRepeat = at;
    ++held.platformRepeats;
}

void Keyboard::repeatDue(Player& player)
{
    const int code = player.repeating;
    if (code == 0 || !key(code).down) {
        disarm(player.repeat);
        return;
    }
    armAgain(player.repeat, std::max(1, repeatTiming().intervalMs));
    if (key(code).releasing) {
        player.repeatWaiting = true;
        return;
    }
    deliverDown(code);
}

void Keyboard::flushReleases()
{
    std::vector<int> waiting;
    for (const auto& [code, held] : m_keys) {
        if (held->releasing)
            waiting.push_back(code);
    }
    for (int code : waiting)
        deliverUp(code);
}

void Keyboard::releaseAll()
{
    std::vector<int> down;
    for (const auto& [code, held] : m_keys) {
        if (held->down)
            down.push_back(code);
    }
    for (int code : down)
        deliverUp(code);
}

void Keyboard::forgetAll()
{
    m_keypadHeld.fill(0);
    for (auto& [code, held] : m_keys) {
        held->down = false;
        held->releasing = false;
        disarm(held->grace);
    }
    for (auto& [number, player] : m_players) {
        player->repeating = 0;
        player->repeatWaiting = false;
        disarm(player->repeat);
    }
}

// A key-up ends the key's repeats; an earlier key of its player still held stays silent, as on a
// keyboard, until it is pressed again.
void Keyboard::deliverUp(int code)
{
    Key& held = key(code);
    if (!held.down)
        return;
    held.down = false;
    held.releasing = false;
    disarm(held.grace);
    std::replace(m_keypadHeld.begin(), m_keypadHeld.end(), code, 0);
    Player& player = playerOf(code);
    if (player.repeating == code) {
        player.repeating = 0;
        player.repeatWaiting = false;
        disarm(player.repeat);
    }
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
