#pragma once

class QObject;

// The game's handlers run one at a time on the window thread, but nest: a handler may let pending
// events run (DoEvents) or show a screen modally, and other handlers run inside it. A screen that
// unloads meanwhile must not pull its window and controls from under any handler that was running
// when it unloaded, and nothing of it may raise events afterwards.

// Marks the run of one handler: every place that calls game code for an event (a click, a key, a
// timer's tick, a screen's load and unload, a socket's arrival) holds one while the handler runs.
class HandlerScope {
public:
    HandlerScope();
    ~HandlerScope();

    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

    // How many handlers are running, one inside the other.
    static int depth();

    // Deletes the object once no handler that runs now is running any more: at once (later, through
    // the event loop) when none runs.
    static void deleteWhenIdle(QObject* object);
};

// Something that raises the game's events: a timer, a socket. An unload silences every event
// source that lies on the screen's window (its parent is the window or one of its controls), for
// good: whatever is asked of it afterwards, it raises nothing. A source raises each event inside a
// HandlerScope, and only while it is not silenced.
class EventSource {
public:
    virtual ~EventSource() = default;

    void silence()
    {
        m_silenced = true;
        silenced();
    }
    bool isSilenced() const { return m_silenced; }

protected:
    // Stop whatever would raise events (a running timer, an open connection).
    virtual void silenced() = 0;

private:
    bool m_silenced = false;
};
