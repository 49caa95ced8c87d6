#pragma once

// The race screen of one machine against a race model with its session on the other machine,
// joined by an in-process pair of links or by TCP on 127.0.0.1. Every screen kind exists once in
// the game, so the other machine is never a second screen. The screen's own timers are slowed
// down, at every load; a clock of the test's own ticks them, and the other machine's, one
// millisecond at a time, as long as the screen's timer objects say they run. The clock moves on
// only once all that either machine sent has arrived, so a busy machine's network cannot fall
// behind it.
#include "duel_fixture.h"

#include "netduel/connect_dialog.h"
#include "netduel/net_race_screen.h"
#include "netduel/tcp_link.h"

#include "common/sound.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

enum class LinkKind { InProcess, Tcp };

inline const char* linkName(LinkKind kind)
{
    return kind == LinkKind::Tcp ? "Tcp" : "InProcess";
}

class NetScreenTest : public DuelTest {
protected:
    static constexpr int kWaitMs = 30000; // loopback takes milliseconds; a busy machine may take seconds

    explicit NetScreenTest(LinkKind kind = LinkKind::InProcess)
        : m_kind(kind)
    {
        Sound::setRecorder([this](const QString& file) { sounds << file; });
        if (kind == LinkKind::Tcp) {
            qputenv("ZENTROVA_DUEL_PORT", QByteArray::number(freePort()));
            screen = std::make_unique<NetDuel::NetRaceScreen>(NetDuel::TcpLink::make());
            peer = std::make_unique<Machine>(NetDuel::TcpLink::make());
            qunsetenv("ZENTROVA_DUEL_PORT");
        } else {
            auto [screenLink, peerLink] = NetDuel::LocalLink::makePair();
            screen = std::make_unique<NetDuel::NetRaceScreen>(std::move(screenLink));
            peer = std::make_unique<Machine>(std::move(peerLink));
        }
        screen->session.onMessage = [this](const NetDuel::Message& message) { received.append(message); };
        screen->session.onBytes = [this](QByteArrayView bytes) { bytesArrived += bytes.size(); };
        const auto send = screen->model.outlets.send;
        screen->model.outlets.send = [this, send](const NetDuel::Message& message) {
            sent.append(message);
            m_bytesSent += NetDuel::encode(message).size();
            send(message);
        };
        // The other player leaving loads the screen again, hidden: its new timers wait for the
        // test's clock too.
        const auto loadHidden = screen->session.loadScreenHidden;
        screen->session.loadScreenHidden = [this, loadHidden] {
            loadHidden();
            if (screen->isLoaded())
                byHand();
        };
    }

    ~NetScreenTest() override
    {
        screen->connectDialog().Unload();
        screen->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Sound::setRecorder(nullptr);
    }

    static quint16 freePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    NetDuel::NetRaceControls& ui() { return screen->ui(); }
    NetDuel::ConnectControls& dialogUi() { return screen->connectDialog().ui(); }

    // The screen shown, as the title's menu shows it, with its timers left to the test's clock.
    void showScreen()
    {
        screen->Show();
        byHand();
    }

    void byHand()
    {
        for (Timer* timer : ui().timers)
            timer->setInterval(3600 * 1000);
    }

    // Clicks "連線" and runs `inside` in the dialog's modal show, as the player acts there. The
    // dialog must be closed by then (OK or Exit); if it is not, the test fails and it is closed.
    void inDialog(const std::function<void(NetDuel::ConnectDialog&, NetDuel::ConnectControls&)>& inside)
    {
        NetDuel::ConnectDialog& dialog = screen->connectDialog();
        bool ran = false;
        // The connect step lets events run before it opens the dialog: wait for the modal show.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!dialog.isShownModally() || ran)
                return;
            ran = true;
            inside(dialog, dialog.ui());
            if (dialog.isShown()) {
                ADD_FAILURE() << "the connection dialog stayed open";
                dialog.Unload();
            }
        });
        poll.start(0);
        QTest::mouseClick(ui().connectButton, Qt::LeftButton);
        EXPECT_TRUE(ran) << "the connect button opened no dialog";
    }

    // A click where a player clicks an option: on its round mark, not in its empty right part.
    static void clickOption(OptionButton* option)
    {
        QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, QPoint(8, option->height() / 2));
    }

    // The player fills the dialog and clicks OK.
    void confirmInDialog(NetDuel::Role role, const QString& name, const QString& address = QStringLiteral("127.0.0.1"))
    {
        inDialog([&](NetDuel::ConnectDialog&, NetDuel::ConnectControls& c) {
            if (role == NetDuel::Role::Guest) {
                clickOption(c.guestOption);
                c.addressBox->setText(address);
            }
            c.nameBox->setText(name);
            QTest::mouseClick(c.okButton, Qt::LeftButton);
        });
    }

    // The other machine's player opens its dialog and hosts or joins.
    void peerHosts(const QString& name)
    {
        peer->session.connectClicked();
        peer->model.dialogLoaded();
        peer->session.hostConfirmed(name);
    }

    void peerJoins(const QString& name)
    {
        peer->session.connectClicked();
        peer->model.dialogLoaded();
        peer->model.guestChosen();
        peer->session.guestConfirmed(name, QStringLiteral("127.0.0.1"));
    }

    // The screen's player takes `role` through the dialog; the other machine takes the other
    // role; both have exchanged their name lines.
    void pair(NetDuel::Role role)
    {
        showScreen();
        if (role == NetDuel::Role::Guest) {
            peerHosts(QStringLiteral("Amy"));
            confirmInDialog(role, QStringLiteral("小明"));
        } else {
            confirmInDialog(role, QStringLiteral("Amy"));
            peerJoins(QStringLiteral("小明"));
        }
        ASSERT_TRUE(waitFor([&] {
            return ui().timer(NetDuel::RaceTimer::Countdown)->Enabled()
                && peer->model.timerEnabled(NetDuel::RaceTimer::Countdown);
        }));
        peer->sent.clear();
        peer->received.clear();
        peer->bytesSent = 0;
        peer->bytesArrived = 0;
        m_peerBytesSent = 0;
        m_bytesSent = 0;
        sent.clear();
        received.clear();
        bytesArrived = 0;
        sounds.clear();
    }

    // The other machine sends bytes of the test's own, past its race model; they count for the
    // delivery that the clock waits for.
    void peerSendsBytes(const QByteArray& bytes)
    {
        peer->session.link().sendData(bytes);
        m_peerBytesSent += bytes.size();
    }

    bool waitFor(const std::function<bool()>& condition)
    {
        return QTest::qWaitFor(condition, kWaitMs);
    }

    // Both machines' timers over `milliseconds`, with the links delivering in between; the
    // screen's timers tick while its timer objects run. `each` runs every millisecond.
    void run(int milliseconds, const std::function<void(long long now)>& each = {})
    {
        for (int ms = 0; ms < milliseconds; ++ms) {
            ++m_now;
            if (screen->isLoaded()) {
                for (int t = 0; t < NetDuel::kRaceTimerCount; ++t) {
                    const auto timer = static_cast<NetDuel::RaceTimer>(t);
                    if (ui().timer(timer)->Enabled() && m_now % NetDuel::interval(timer) == 0)
                        screen->timerTicked(timer);
                }
            }
            for (int t = 0; t < NetDuel::kRaceTimerCount; ++t) {
                const auto timer = static_cast<NetDuel::RaceTimer>(t);
                if (peer->model.timerEnabled(timer) && m_now % NetDuel::interval(timer) == 0)
                    peer->model.tick(timer);
            }
            if (each)
                each(m_now);
            settle();
            waitForDelivery();
        }
    }

    // Every byte of the messages sent since the pairing has arrived, while both ends are
    // connected. Bytes, not messages: not every code that arrives acts.
    void waitForDelivery()
    {
        const auto open = [](NetDuel::Link& link) { return link.state() == NetDuel::Link::State::Connected; };
        if (m_deliveryFailed || !open(screen->session.link()) || !open(peer->session.link()))
            return;
        // Answers to what arrives meanwhile count too.
        const auto peerBytesSent = [&] { return peer->bytesSent + m_peerBytesSent; };
        if (!waitFor([&] { return peer->bytesArrived == m_bytesSent && bytesArrived == peerBytesSent(); })) {
            m_deliveryFailed = true;
            ADD_FAILURE() << "messages sent did not arrive: " << m_bytesSent << " bytes sent, "
                          << peer->bytesArrived << " arrived; " << peerBytesSent() << " sent back, "
                          << bytesArrived << " arrived; " << codesOf(sent).right(20).toStdString() << " / "
                          << codesOf(peer->received).right(20).toStdString();
        }
    }

    LinkKind kind() const { return m_kind; }

    std::unique_ptr<NetDuel::NetRaceScreen> screen;
    std::unique_ptr<Machine> peer;
    QList<NetDuel::Message> sent;     // what the screen sent to the other machine
    QList<NetDuel::Message> received; // the other machine's messages that acted here
    qint64 bytesArrived = 0;          // the bytes the screen's session read from the other machine
    QStringList sounds;

private:
    LinkKind m_kind;
    long long m_now = 0;
    qint64 m_bytesSent = 0;     // by the screen since the pairing
    qint64 m_peerBytesSent = 0; // by the test, past the other machine's model
    bool m_deliveryFailed = false;
};
