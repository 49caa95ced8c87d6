#pragma once

// What the test programs share: readable failure messages for Qt's text types, and the means by
// which a test drives time itself rather than racing the clock of a busy machine.
#include "common/controls.h"
#include "common/keys.h"

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '{';
    for (qsizetype i = 0; i < list.size(); ++i)
        *out << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *out << '}';
}

// Longer than any test runs: a timer or a key repeat due after it never comes during a test.
inline constexpr int kNeverMs = 3600 * 1000;

// A screen's timer that the test runs by hand, calling its handler tick by tick: it keeps the
// Enabled state the game gives it, but its own interval never comes round while the test runs,
// so a key press or a click that lets events run cannot slip a tick in.
inline void stepByHand(Timer* timer)
{
    timer->setInterval(kNeverMs);
}

// While it lives, a held key is never repeated by the keyboard: a test that wants another
// key-down presses again after a release. (A key pressed again while it is held counts as one of
// the platform's repeats, whose timing the keyboard learns: tests release before they press again.)
class NoKeyRepeats {
public:
    NoKeyRepeats() { Keyboard::setRepeatTiming({kNeverMs, kNeverMs}); }
    ~NoKeyRepeats() { Keyboard::setRepeatTiming(m_saved); }
    NoKeyRepeats(const NoKeyRepeats&) = delete;
    NoKeyRepeats& operator=(const NoKeyRepeats&) = delete;

private:
    const Keyboard::RepeatTiming m_saved = Keyboard::repeatTiming();
};
