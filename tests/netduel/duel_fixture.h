#pragma once

// Two machines of a network duel in one process: a host and a guest, each a race model with its
// session, joined by a pair of in-process links or by TCP on 127.0.0.1. The race screens'
// timers are run by a clock of the test's own, one millisecond at a time.
#include "net_fixture.h"
#include "netduel/local_link.h"
#include "netduel/session.h"

#include <QCoreApplication>
#include <QStringList>

#include <memory>

struct Machine {
    explicit Machine(std::unique_ptr<NetDuel::Link> link)
        : session(model, std::move(link))
    {
        model.load();
        const auto send = model.outlets.send;
        model.outlets.send = [this, send](const NetDuel::Message& message) {
            sent.append(message);
            bytesSent += NetDuel::encode(message).size();
            send(message);
        };
        session.onMessage = [this](const NetDuel::Message& message) { received.append(message); };
        session.onBytes = [this](QByteArrayView bytes) { bytesArrived += bytes.size(); };
        session.playSound = [this](Sound::Effect effect) { sounds.append(effect); };
        session.doEvents = [] { QCoreApplication::processEvents(); };
    }

    NetDuel::RaceModel model;
    NetDuel::Session session;
    QList<NetDuel::Message> sent;
    qint64 bytesSent = 0;
    QList<NetDuel::Message> received; // the messages that acted
    qint64 bytesArrived = 0;
    QList<Sound::Effect> sounds;
};

class DuelTest : public testing::Test {
protected:
    DuelTest()
    {
        NetDuel::Link::setReporter([this](const QString& line) { reports << line; });
    }

    ~DuelTest() override { NetDuel::Link::setReporter(nullptr); }

    // Lets every pending event run, the links' deliveries included.
    static void settle()
    {
        for (int pass = 0; pass < 4; ++pass)
            QCoreApplication::processEvents();
    }

    // Both players open the connection dialog; the host confirms, then the guest joins.
    static void pair(Machine& host, Machine& guest, const QString& address = QStringLiteral("127.0.0.1"))
    {
        host.session.connectClicked();
        host.model.dialogLoaded();
        host.session.hostConfirmed(QStringLiteral("Amy"));
        guest.session.connectClicked();
        guest.model.dialogLoaded();
        guest.model.guestChosen();
        guest.session.guestConfirmed(QStringLiteral("小明"), address);
    }

    // The race screens' timers over `milliseconds`, with the links delivering in between.
    void run(std::initializer_list<Machine*> machines, int milliseconds)
    {
        for (int ms = 0; ms < milliseconds; ++ms) {
            ++m_now;
            for (Machine* machine : machines) {
                for (int t = 0; t < NetDuel::kRaceTimerCount; ++t) {
                    const auto timer = static_cast<NetDuel::RaceTimer>(t);
                    if (machine->model.timerEnabled(timer) && m_now % NetDuel::interval(timer) == 0)
                        machine->model.tick(timer);
                }
            }
            settle();
        }
    }

    QStringList reports;

private:
    long long m_now = 0;
};

// Two machines joined by an in-process pair of links.
class LocalDuelTest : public DuelTest {
protected:
    LocalDuelTest()
    {
        auto [hostLink, guestLink] = NetDuel::LocalLink::makePair();
        host = std::make_unique<Machine>(std::move(hostLink));
        guest = std::make_unique<Machine>(std::move(guestLink));
    }

    void pairAndSettle()
    {
        pair(*host, *guest);
        settle();
    }

    std::unique_ptr<Machine> host;
    std::unique_ptr<Machine> guest;
};
