#pragma once

// A race model with everything it sends and plays recorded, and helpers that put it where a test
// needs it.
#include "netduel/protocol.h"
#include "netduel/race_model.h"
#include "netduel/race_values.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include <ostream>

namespace NetDuel {

inline void PrintTo(const Message& message, std::ostream* out)
{
    *out << '\'' << static_cast<char>(message.code) << '\'';
    if (carriesText(message.code))
        *out << " \"" << message.text.toStdString() << '"';
}

inline void PrintTo(Role role, std::ostream* out)
{
    *out << (role == Role::Host ? "host" : role == Role::Guest ? "guest" : "unset");
}

inline void PrintTo(RaceResult result, std::ostream* out)
{
    *out << (result == RaceResult::Won ? "won" : result == RaceResult::Lost ? "lost" : "none");
}

inline void PrintTo(LinkStatus status, std::ostream* out)
{
    static const char* const names[] = {"none", "notConnected", "waitingForGuest", "connectingToHost",
                                        "connected", "cannotListen", "cannotConnect", "otherLeft"};
    *out << names[static_cast<int>(status)];
}

} // namespace NetDuel

// The code characters of a list of messages, in order: "www>" for three wins and a loss.
inline QString codesOf(const QList<NetDuel::Message>& messages)
{
    QString codes;
    for (const NetDuel::Message& message : messages)
        codes += QChar(static_cast<char>(message.code));
    return codes;
}

inline QString repeated(char code, int count)
{
    return QString(count, QChar(code));
}

// How many bytes the messages take on the wire.
inline qint64 wireBytes(const QList<NetDuel::Message>& messages)
{
    qint64 bytes = 0;
    for (const NetDuel::Message& message : messages)
        bytes += NetDuel::encode(message).size();
    return bytes;
}

// What the other machine acted on of the messages sent, where the arrival that began at
// `firstAfterLine` came right after a line (the pairing's name line) and was codes only: that
// arrival acts on its first code alone; everything before and after it acts, in order.
inline testing::AssertionResult actedAllButTheTailOfOneArrival(const QList<NetDuel::Message>& acted,
                                                               const QList<NetDuel::Message>& sent,
                                                               qsizetype firstAfterLine)
{
    const qsizetype dropped = sent.size() - acted.size();
    const qsizetype kept = firstAfterLine + 1;
    if (dropped >= 0 && acted.size() >= kept && acted.first(kept) == sent.first(kept)
        && acted.mid(kept) == sent.mid(kept + dropped))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "acted on " << acted.size() << " of " << sent.size() << " sent: "
                                       << codesOf(acted).left(40).toStdString() << "... / "
                                       << codesOf(sent).left(40).toStdString() << "...";
}

// A model as the race screen's load leaves it, with its outlets recorded.
class NetModelTest : public testing::Test {
protected:
    NetModelTest()
    {
        model.outlets.send = [this](const NetDuel::Message& message) { sent.append(message); };
        model.outlets.play = [this](Sound::Effect effect) { sounds.append(effect); };
        model.outlets.otherPlayerLeft = [this] { ++leaves; };
        model.load();
    }

    // Paired and past the countdown's start: the race runs. Nothing sent so far is kept.
    void startRace(NetDuel::Role role = NetDuel::Role::Host)
    {
        model.values.role = role;
        if (role == NetDuel::Role::Guest)
            model.guestChosen();
        else
            model.hostChosen();
        if (role == NetDuel::Role::Guest)
            model.connectedToHost();
        else
            model.guestAccepted();
        model.setTimerEnabled(NetDuel::RaceTimer::Countdown, true);
        for (int second = 0; second < 7; ++second)
            model.countdownTick();
        sent.clear();
        sounds.clear();
    }

    QString sentCodes() const { return codesOf(sent); }

    // The other car placed on this screen: `ahead` twips in front of the own car (behind when
    // negative).
    void otherCarAhead(float ahead)
    {
        model.view.otherCar.top = model.view.ownCar.top - ahead;
    }

    // A result shown as the other machine's message shows it; the rest of the screen stays as it
    // was, its timers included, as in a race that started while the result was shown.
    void showResult(NetDuel::RaceResult result)
    {
        const NetDuel::RaceView before = model.view;
        const bool won = result == NetDuel::RaceResult::Won;
        model.receive(NetDuel::Message{won ? NetDuel::Code::Lost : NetDuel::Code::Won, QString()});
        model.view = before;
        sent.clear();
    }

    NetDuel::RaceModel model;
    QList<NetDuel::Message> sent;
    QList<Sound::Effect> sounds;
    int leaves = 0;
};
