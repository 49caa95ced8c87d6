// The TCP link over 127.0.0.1 against a scripted peer of the test's own, on free ports.
#include "duel_fixture.h"

#include "common/on_demand_library.h"
#include "netduel/tcp_link.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace NetDuel;

namespace {

// Ceiling for every wait in this file. qWaitFor returns as soon as its condition holds, so a
// passing run waits only as long as the network takes.
constexpr int kWaitMs = 30000; // loopback takes milliseconds; a busy machine may take seconds

// Fixture that pits the link under test against a plain QTcpSocket peer owned by the test. The
// link's callbacks only tally into the fields below, and the tests assert on those tallies.
// DuelTest supplies the reports list and settle().
class TcpLinkTest : public DuelTest {
protected:
    TcpLinkTest()
    {
        // Every callback is set before any test body runs, so no event raised while hosting or
        // connecting goes uncounted.
        link->onConnectionRequest = [this](int id) { requests << id; };
        link->onConnected = [this] { ++connects; };
        // Drains the link in 4096-byte pieces until a piece comes back empty. It also keeps the
        // largest total ever announced, which the flood test holds to the link's read buffer size.
        link->onDataArrival = [this](qint64 total) {
            largestArrival = std::max(largestArrival, total);
            for (QByteArray piece = link->getData(4096); !piece.isEmpty(); piece = link->getData(4096))
                arrived += piece;
        };
        link->onClosed = [this] { ++closes; };
        link->onFailed = [this](const QString&) { ++failures; };
    }

    // The link hosts on a free port; the scripted peer calls it and is accepted.
    void hostAndAcceptPeer()
    {
        // Port 0 lets the system pick a free port; the peer reads the chosen one back through
        // localPort().
        link->setLocalPort(0);
        link->listen();
        ASSERT_EQ(link->state(), Link::State::Listening);
        peer.connectToHost(QHostAddress::LocalHost, link->localPort());
        // The link offers the caller as a request id, and nothing is accepted until the test
        // accepts the first id.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !requests.isEmpty(); }, kWaitMs));
        link->accept(requests.first());
        ASSERT_EQ(link->state(), Link::State::Connected);
        // Waits for the peer's own socket as well, so that nothing the peer writes next can race
        // its side of the handshake.
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.state() == QAbstractSocket::ConnectedState; }, kWaitMs));
    }

    // A port on which nothing listens.
    static quint16 closedPort()
    {
        // Binds to a free port and returns its number. The probe server is closed when it goes out
        // of scope, leaving the port with no listener.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    // Whether the link's open connection sends without delay, as its socket says.
    static bool sendsWithoutDelay(const Link& link)
    {
        // The link's sockets are found as its QObject children. The first one in the connected
        // state decides, and with no connected socket the answer is false.
        const auto sockets = link.findChildren<QTcpSocket*>();
        for (QTcpSocket* socket : sockets) {
            if (socket->state() == QAbstractSocket::ConnectedState)
                return socket->socketOption(QAbstractSocket::LowDelayOption).toInt() == 1;
        }
        return false;
    }

    // Spins the event loop, gathering what the peer reads, until count bytes have come or the wait
    // runs out. Whatever was gathered is returned either way, so a short or wrong read shows up in
    // the caller's comparison.
    QByteArray peerReads(qsizetype count)
    {
        QByteArray bytes;
        (void)QTest::qWaitFor(
            [&] {
                bytes += peer.readAll();
                return bytes.size() >= count;
            },
            kWaitMs);
        return bytes;
    }

    std::unique_ptr<Link> link = TcpLink::make();
    QTcpSocket peer;
    QList<int> requests;
    int connects = 0;
    int closes = 0;
    int failures = 0;
    qint64 largestArrival = 0;
    QByteArray arrived;
};

TEST_F(TcpLinkTest, theHostAcceptsACallerAndBothSendAtOnceWithoutDelay)
{
    hostAndAcceptPeer();
    EXPECT_TRUE(sendsWithoutDelay(*link));
    EXPECT_EQ(link->remoteHost(), QStringLiteral("127.0.0.1"));

    peer.write("22P : 小明");
    peer.write("lkw>8");
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.size() >= 16; }, kWaitMs));
    EXPECT_EQ(arrived, QByteArray("22P : 小明lkw>8"));

    link->sendData("21P : Amy");
    link->sendData("8");
    // Ten bytes: nine for the name line and one for the code behind it.
    EXPECT_EQ(peerReads(10), QByteArray("21P : Amy8"));
    EXPECT_EQ(failures, 0);
}

// Nothing ends a text on the wire: codes sent right behind a line wait a moment, so that the
// other machine reads the line alone, and then go; a code with no line before it goes at once, and
// a leaving that waits behind a line still goes out when the link closes.
TEST_F(TcpLinkTest, whatFollowsALineCloselyWaitsUntilTheOtherEndCouldReadTheLineAlone)
{
    hostAndAcceptPeer();
    // The true argument marks this message as ending in a text, so the two codes sent next are
    // held back.
    link->sendData("5see you", true);
    link->sendData("w");
    link->sendData("w");
    // The peer waits outside the event loop: only what the link wrote at once can arrive.
    ASSERT_TRUE(peer.waitForReadyRead(kWaitMs));
    // The link's event loop cannot run during these blocking waits. A second read within 50 ms
    // would therefore mean the held codes went out together with the line.
    EXPECT_FALSE(peer.waitForReadyRead(50));
    EXPECT_EQ(peer.readAll(), QByteArray("5see you"));
    // peerReads lets the event loop run again, so the held codes now go out.
    EXPECT_EQ(peerReads(2), QByteArray("ww"));

    // A code with no line in front of it is written at once, even though the loop is stopped again
    // by the blocking wait.
    link->sendData("l");
    ASSERT_TRUE(peer.waitForReadyRead(kWaitMs));
    EXPECT_EQ(peer.readAll(), QByteArray("l"));

    link->sendData("5bye", true);
    link->sendData("4");
    link->close();
    // Five bytes: "5bye" plus the leaving, which close() flushes rather than drops.
    EXPECT_EQ(peerReads(5), QByteArray("5bye4"));
    EXPECT_EQ(failures, 0);
}

TEST_F(TcpLinkTest, whatACallerSentBeforeItWasAcceptedArrivesAfterwards)
{
    link->setLocalPort(0);
    link->listen();
    peer.connectToHost(QHostAddress::LocalHost, link->localPort());
    // The system completes the caller's handshake even though the link has only raised a request
    // and has not accepted it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.state() == QAbstractSocket::ConnectedState; }, kWaitMs));
    peer.write("22P : early");
    // Waits until the peer has written out everything, so the bytes are already pending at the
    // host before accept.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requests.isEmpty() && peer.bytesToWrite() == 0; }, kWaitMs));
    link->accept(requests.first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !arrived.isEmpty(); }, kWaitMs));
    EXPECT_EQ(arrived, QByteArray("22P : early"));
}

TEST_F(TcpLinkTest, anAcceptedHostTakesNoSecondCaller)
{
    hostAndAcceptPeer();
    QTcpSocket second;
    second.connectToHost(QHostAddress::LocalHost, link->localPort());
    // After the first caller is accepted, a second caller gets no connection within two seconds
    // and raises no further request.
    EXPECT_FALSE(second.waitForConnected(2000));
    EXPECT_EQ(requests.size(), 1);
}

TEST_F(TcpLinkTest, theGuestConnectsToAHostAndSends)
{
    // A plain server plays the host so that the link can be checked in its guest role.
    QTcpServer host;
    ASSERT_TRUE(host.listen(QHostAddress::LocalHost, 0));
    link->setRemoteHost(QStringLiteral("127.0.0.1"));
    link->setRemotePort(host.serverPort());
    link->setLocalPort(0);
    link->connectToHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return connects == 1; }, kWaitMs));
    EXPECT_EQ(link->state(), Link::State::Connected);
    EXPECT_TRUE(sendsWithoutDelay(*link));
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.hasPendingConnections(); }, kWaitMs));
    QTcpSocket* guest = host.nextPendingConnection();

    // encode puts the name-line code in front of the text: 1 + 5 + 6 UTF-8 bytes make the 12
    // awaited below.
    link->sendData(encode(Code::NameLine, QStringLiteral("2P : 小明")));
    QByteArray bytes;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            bytes += guest->readAll();
            return bytes.size() >= 12;
        },
        kWaitMs));
    EXPECT_EQ(bytes, QByteArray("22P : 小明"));

    // Twelve single-byte codes travel the other way and must arrive unchanged.
    guest->write(QByteArray(12, 'w'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.size() >= 12; }, kWaitMs));
    EXPECT_EQ(arrived, QByteArray(12, 'w'));
}

TEST_F(TcpLinkTest, sendingWhileNotConnectedDoesNothing)
{
    link->sendData("b");
    link->setLocalPort(0);
    link->listen();
    // Only listening counts as not connected too: the send is dropped with no failure and no
    // report.
    link->sendData("b");
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(TcpLinkTest, closingTwiceIsSafeAndAClosedLinkRaisesNothing)
{
    hostAndAcceptPeer();
    link->sendData("4");
    link->close();
    link->close();
    EXPECT_EQ(link->state(), Link::State::Closed);
    // What was sent just before the double close still reaches the peer.
    EXPECT_EQ(peerReads(1), QByteArray("4")); // what was sent last still went out
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.state() == QAbstractSocket::UnconnectedState; }, kWaitMs));
    peer.write("lk");
    peer.waitForBytesWritten(kWaitMs);
    // Lets any late event run. The peer's bytes sent after the close must neither arrive nor raise
    // onClosed, which is kept for the other side closing.
    settle();
    EXPECT_TRUE(arrived.isEmpty());
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(TcpLinkTest, aBusyPortIsReportedOnceAndTheLinkStaysClosed)
{
    QTcpServer holder;
    // The holder takes a free port on every IPv4 address, and the link then tries to listen on
    // that same port.
    ASSERT_TRUE(holder.listen(QHostAddress::AnyIPv4, 0));
    link->setLocalPort(holder.serverPort());
    link->listen();
    EXPECT_EQ(link->state(), Link::State::Closed);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].startsWith(
        QStringLiteral("zentrova: network: could not listen on port %1: ").arg(holder.serverPort())))
        << reports[0].toStdString();
    EXPECT_EQ(failures, 1);
    // Closing a link whose listen failed adds no second report.
    link->close();
    EXPECT_EQ(reports.size(), 1);
}

TEST_F(TcpLinkTest, aRefusedConnectionIsReportedOnceAndTheLinkStaysClosed)
{
    const quint16 port = closedPort();
    link->setRemoteHost(QStringLiteral("127.0.0.1"));
    link->setRemotePort(port);
    link->connectToHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures > 0; }, kWaitMs));
    // Lets any further events run, so that a second report for the same refusal would be caught.
    settle();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].startsWith(QStringLiteral("zentrova: network: could not connect to 127.0.0.1 port %1: ")
                                          .arg(port)))
        << reports[0].toStdString();
    EXPECT_EQ(link->state(), Link::State::Closed);
    EXPECT_EQ(connects, 0);
    // A send on the closed link is dropped silently.
    link->sendData("b");
    EXPECT_EQ(reports.size(), 1);
}

TEST_F(TcpLinkTest, aMalformedAddressIsReportedOnce)
{
    // Five dotted parts: not a valid IPv4 address. The failure arrives later, through onFailed.
    link->setRemoteHost(QStringLiteral("1.2.3.4.5"));
    link->setRemotePort(closedPort());
    link->connectToHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures > 0; }, kWaitMs));
    EXPECT_EQ(reports.size(), 1);
    EXPECT_EQ(link->state(), Link::State::Closed);
}

TEST_F(TcpLinkTest, aPeerThatDropsTheConnectionIsReportedOnce)
{
    hostAndAcceptPeer();
    // abort resets the connection without an orderly close. The link still raises onClosed exactly
    // once.
    peer.abort();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closes == 1; }, kWaitMs));
    EXPECT_EQ(link->state(), Link::State::Closed);
    // Sends after the drop add nothing to the one report.
    link->sendData("w");
    link->sendData("w");
    settle();
    EXPECT_EQ(reports.size(), 1);
    EXPECT_EQ(closes, 1);
}

// A peer that sends 10 MB without pause: the link holds at most its buffer, hands it over in
// pieces, and every byte arrives.
TEST_F(TcpLinkTest, aFloodIsReadInBoundedArrivals)
{
    hostAndAcceptPeer();
    // 10 MiB of one code, written in a single call so the peer never pauses.
    const QByteArray flood(10 * 1024 * 1024, 'l');
    peer.write(flood);
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.size() >= flood.size(); }, 30000));
    EXPECT_EQ(arrived.size(), flood.size());
    // Each arrival announces at most one buffer's worth, however much the peer has queued.
    EXPECT_LE(largestArrival, TcpLink::kReadBufferBytes);
}

// A peer that never reads while we send: what waits to go out stays bounded.
TEST_F(TcpLinkTest, sendsToAPeerThatStopsReadingAreDroppedPastTheBound)
{
    hostAndAcceptPeer();
    // A one-byte read buffer stops the peer draining its socket. The system buffers fill and the
    // link's output queue then grows.
    peer.setReadBufferSize(1); // the peer takes nothing in
    const QByteArray chunk(64 * 1024, 'b');
    // 400 sends of 64 KiB each, 26,214,400 bytes in all: far past any bound the link holds, yet
    // only one report is expected.
    for (int i = 0; i < 400; ++i)
        link->sendData(chunk);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0], QStringLiteral("zentrova: network: the other machine takes no more messages; dropping what we send"));
}

// Without its module the program still runs: the link stays closed, keeps what is set, and each
// attempt to listen or connect says why, in the loader's words, and raises onFailed.
TEST_F(DuelTest, aTcpLinkWithoutItsModuleStaysClosedAndSaysWhyAtEachAttempt)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    // Points the loader at an empty folder only while the link is made. The link still fails after
    // the folder is reset, so what make found stays with that link.
    OnDemandLibrary::setModuleFolder(elsewhere.path());
    std::unique_ptr<Link> link = TcpLink::make();
    OnDemandLibrary::setModuleFolder({});
    QStringList failures;
    link->onFailed = [&](const QString& message) { failures << message; };

    link->setLocalPort(kDuelPort);
    link->listen();
    EXPECT_EQ(link->state(), Link::State::Closed);
    // The port set on the link is kept even though listening failed.
    EXPECT_EQ(link->localPort(), kDuelPort);
    // The expected reason, built from the loader's own wording and the module path.
    const QString why = QStringLiteral("cannot load %1/%2: cannot open shared object file: No such file or directory")
                            .arg(elsewhere.path(), QLatin1String(TcpLink::kModuleFile));
    EXPECT_EQ(reports, QStringList{QStringLiteral("zentrova: network: ") + why});
    EXPECT_EQ(failures, QStringList{why});

    // Sending and closing on the module-less link raise nothing.
    link->sendData("b");
    link->close();
    link->setRemoteHost(QStringLiteral("127.0.0.1"));
    link->connectToHost();
    link->connectToHost();
    settle();
    EXPECT_EQ(link->state(), Link::State::Closed);
    EXPECT_EQ(link->remoteHost(), QStringLiteral("127.0.0.1"));
    // One report for the listen and one for each of the two connect attempts.
    EXPECT_EQ(reports.size(), 3);
    EXPECT_EQ(failures.size(), 3);
}

// --- Sessions over TCP ------------------------------------------------------------------------

TEST_F(DuelTest, twoSessionsPairChatAndPartOverTcp)
{
    Machine host(TcpLink::make());
    Machine guest(TcpLink::make());
    // Port 0: the host listens on any free port, and the guest is told that port below.
    host.session.setPort(0); // any free port
    host.session.connectClicked();
    host.model.dialogLoaded();
    host.session.hostConfirmed(QStringLiteral("Amy"));
    guest.session.setPort(host.session.link().localPort());
    guest.session.connectClicked();
    guest.model.dialogLoaded();
    guest.model.guestChosen();
    guest.session.guestConfirmed(QStringLiteral("小明"), QStringLiteral("127.0.0.1"));

    // The guest's player-one line is what this test waits on to know the name lines have been
    // exchanged.
    ASSERT_TRUE(QTest::qWaitFor([&] { return guest.model.view.playerOneLine == QStringLiteral("1P : Amy"); }, kWaitMs));
    EXPECT_EQ(host.model.view.playerTwoLine, QStringLiteral("2P : 小明"));
    EXPECT_TRUE(host.model.timerEnabled(RaceTimer::Countdown));
    EXPECT_TRUE(guest.model.timerEnabled(RaceTimer::Countdown));

    host.session.talk(QStringLiteral("你好"));
    guest.session.talk(QStringLiteral("Привет"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !host.model.view.otherChat.isEmpty() && !guest.model.view.otherChat.isEmpty(); }, kWaitMs));
    EXPECT_EQ(guest.model.view.otherChat, QStringLiteral("你好"));
    EXPECT_EQ(host.model.view.otherChat, QStringLiteral("Привет"));

    guest.session.leaveClicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.session.link().state() == Link::State::Closed; }, kWaitMs));
    EXPECT_EQ(guest.session.link().state(), Link::State::Closed);
    // After the guest leaves, the host's screen is loaded afresh, so its status is back to None.
    EXPECT_EQ(host.model.linkStatus(), LinkStatus::None); // loaded afresh
    settle();
    // On failure, every report is printed to show why.
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
}

// 10 MB of accelerate codes: every one acts, the speed holds at its limit, and the whole flood
// is handled in bounded time.
TEST_F(DuelTest, aSessionOutlastsAFloodOfCodes)
{
    Machine host(TcpLink::make());
    host.session.setPort(0);
    // Hosts straight away with no dialog. A raw socket then calls in, and the host counts as
    // connected once it has accepted it.
    host.session.hostConfirmed(QStringLiteral("Amy"));
    QTcpSocket flooder;
    flooder.connectToHost(QHostAddress::LocalHost, host.session.link().localPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.model.connected(); }, kWaitMs));

    qsizetype acted = 0;
    // Counts every message the session acts on. Each 'b' byte is one code, so 10,485,760 are
    // expected.
    host.session.onMessage = [&](const Message&) { ++acted; };
    QElapsedTimer clock;
    clock.start();
    const qsizetype floodBytes = 10 * 1024 * 1024;
    flooder.write(QByteArray(floodBytes, 'b'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return acted >= floodBytes; }, 60000));
    EXPECT_EQ(acted, floodBytes);
    // However many accelerate codes arrive, the other car's speed holds at 32767, the 16-bit
    // maximum.
    EXPECT_EQ(host.model.values.otherSpeed, 32767);
    EXPECT_LT(clock.elapsed(), 60000);
    std::printf("10 MB flood of codes handled in %lld ms\n", static_cast<long long>(clock.elapsed()));
}

} // namespace
