// Two race models playing each other through their sessions over an in-process pair of links.
#include "duel_fixture.h"

#include "common/keys.h"

using namespace NetDuel;

namespace {

TEST_F(LocalDuelTest, pairingExchangesTheNameLinesOnceAndStartsBothCountdowns)
{
    pairAndSettle();
    for (Machine* machine : {host.get(), guest.get()}) {
        EXPECT_TRUE(machine->model.connected());
        EXPECT_TRUE(machine->model.view.talkEnabled);
        EXPECT_TRUE(machine->model.timerEnabled(RaceTimer::Countdown));
        EXPECT_EQ(machine->model.view.playerOneLine, QStringLiteral("1P : Amy"));
        EXPECT_EQ(machine->model.view.playerTwoLine, QStringLiteral("2P : 小明"));
    }
    EXPECT_EQ(guest->sent, (QList<Message>{Message{Code::NameLine, QStringLiteral("2P : 小明")}}));
    EXPECT_EQ(host->sent, (QList<Message>{Message{Code::NameLine, QStringLiteral("1P : Amy")}}));
    EXPECT_EQ(host->received, guest->sent);
    EXPECT_EQ(guest->received, host->sent);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(LocalDuelTest, chatGoesBothWaysInAnyScript)
{
    pairAndSettle();
    host->session.talk(QStringLiteral("準備好了嗎？"));
    guest->session.talk(QStringLiteral("Готов! 🏁"));
    settle();
    EXPECT_EQ(guest->model.view.otherChat, QStringLiteral("準備好了嗎？"));
    EXPECT_EQ(host->model.view.otherChat, QStringLiteral("Готов! 🏁"));
}

// The host's player speeds up once after the start; from then on each machine races on its own
// timers and messages until the host's finish line passes its car. Both screens agree, every
// message sent arrived, and all acted but the codes behind the first one of the first arrival
// after the name lines, which cannot be told from the rest of a name line.
TEST_F(LocalDuelTest, aWholeRaceEndsInAResultBothScreensAgreeOn)
{
    pairAndSettle();
    run({host.get(), guest.get()}, 7000);
    ASSERT_TRUE(host->model.timerEnabled(RaceTimer::RaceTick));
    ASSERT_TRUE(guest->model.timerEnabled(RaceTimer::RaceTick));
    host->model.pressKey(KeyCode::W);

    for (int second = 0; second < 90 && !(host->model.resultShown() && guest->model.resultShown());
         ++second)
        run({host.get(), guest.get()}, 1000);

    EXPECT_TRUE(host->model.resultShown());
    EXPECT_EQ(host->model.result(), RaceResult::Won);
    EXPECT_TRUE(guest->model.resultShown());
    EXPECT_EQ(guest->model.result(), RaceResult::Lost);
    // On each screen the host's car is in front.
    EXPECT_TRUE(host->model.ownCarAhead());
    EXPECT_TRUE(guest->model.ownCarBehind());

    run({host.get(), guest.get()}, 500); // the results go on being repeated, and ignored
    EXPECT_EQ(host->model.result(), RaceResult::Won);
    EXPECT_EQ(guest->model.result(), RaceResult::Lost);
    EXPECT_GT(host->sent.size(), 10000);
    EXPECT_EQ(guest->bytesArrived, wireBytes(host->sent));
    EXPECT_EQ(host->bytesArrived, wireBytes(guest->sent));
    EXPECT_TRUE(actedAllButTheTailOfOneArrival(guest->received, host->sent, 1));
    EXPECT_TRUE(actedAllButTheTailOfOneArrival(host->received, guest->sent, 1));
}

// Both screens claim the lead: each levels its cars once and echoes once; then the echoes stop.
TEST_F(LocalDuelTest, theEchoOfALeadClaimStopsOnceTheCarsAreLevel)
{
    pairAndSettle();
    host->sent.clear();
    guest->sent.clear();
    host->model.view.otherCar.top = 2540;
    guest->model.view.otherCar.top = 2540;
    host->model.sendMsg(Code::Leading);
    settle();
    EXPECT_EQ(codesOf(host->sent), QStringLiteral("88"));
    EXPECT_EQ(codesOf(guest->sent), QStringLiteral("8"));
    EXPECT_EQ(host->model.view.otherCar.top, 2040);
    EXPECT_EQ(guest->model.view.otherCar.top, 2040);
}

TEST_F(LocalDuelTest, aLeavingPlayerClosesTheDuelOnBothMachines)
{
    pairAndSettle();
    int unloads = 0;
    int loads = 0;
    host->session.unloadScreen = [&] {
        ++unloads;
        host->session.unloadStep();
    };
    host->session.loadScreenHidden = [&] {
        ++loads;
        host->model.load();
    };
    host->model.values.ownSpeed = 250;

    guest->session.leaveClicked();
    guest->session.unloadStep(); // the guest's screen unloads: nothing more is sent
    settle();

    EXPECT_EQ(codesOf(guest->sent).count('4'), 1);
    EXPECT_FALSE(codesOf(guest->received).contains('4')); // a leaving is not answered
    EXPECT_EQ(guest->model.linkStatus(), LinkStatus::NotConnected);
    EXPECT_EQ(guest->session.link().state(), Link::State::Closed);
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(host->session.link().state(), Link::State::Closed);
    EXPECT_EQ(host->model.linkStatus(), LinkStatus::None); // loaded afresh, hidden
    EXPECT_EQ(host->model.values.ownSpeed, 0);
    EXPECT_FALSE(host->model.view.talkEnabled);
    EXPECT_TRUE(reports.isEmpty()); // a duel ended by a leaving message is no failure
}

// What arrives behind a leaving message belongs to no duel: the screen loaded afresh ignores it.
TEST_F(LocalDuelTest, messagesBehindALeavingInOneArrivalDoNotAct)
{
    pairAndSettle();
    guest->session.link().sendData("q"); // a code: the name line is over
    settle();
    host->received.clear();
    guest->session.link().sendData("4w22P : late");
    settle();
    EXPECT_FALSE(host->model.resultShown());
    EXPECT_FALSE(host->model.timerEnabled(RaceTimer::Countdown));
    EXPECT_EQ(host->model.view.playerTwoLine, QString());
    EXPECT_EQ(codesOf(host->received), QStringLiteral("4"));
}

// A chat line that starts behind a leaving message in the same arrival ends with that duel: the
// next duel's first message, the guest's name line, is not taken for its rest.
TEST_F(LocalDuelTest, aLeavingInMidArrivalLeavesNoTextForTheNextDuel)
{
    pairAndSettle();
    guest->session.link().sendData("q"); // a code: the name line is over
    settle();
    guest->session.link().sendData("b45see you at the ");
    settle();
    EXPECT_EQ(codesOf(host->received).right(2), QStringLiteral("b4"));

    host->received.clear();
    pairAndSettle();
    EXPECT_EQ(host->received, (QList<Message>{Message{Code::NameLine, QStringLiteral("2P : 小明")}}));
    EXPECT_EQ(host->model.view.playerTwoLine, QStringLiteral("2P : 小明"));
    EXPECT_EQ(guest->model.view.playerOneLine, QStringLiteral("1P : Amy"));
    EXPECT_TRUE(host->model.timerEnabled(RaceTimer::Countdown));
}

TEST_F(LocalDuelTest, anArrivalOfManyMissilesPlaysTheirSoundOnce)
{
    pairAndSettle();
    guest->session.link().sendData("q"); // a code: the name line is over
    settle();
    host->received.clear();
    guest->session.link().sendData("ffffffff");
    settle();
    EXPECT_EQ(codesOf(host->received), QStringLiteral("ffffffff"));
    EXPECT_EQ(host->sounds, QList<Sound::Effect>{Sound::Effect::NetShot});
}

// A link that keeps what the session hands it to send.
class SendRecorder : public Link {
public:
    QString localIp() const override { return QStringLiteral("127.0.0.1"); }
    void listen() override {}
    void accept(int) override {}
    void connectToHost() override {}
    State state() const override { return State::Connected; }
    void close() override {}
    void sendData(const QByteArray& bytes, bool endsInText) override { sends.append({bytes, endsInText}); }
    QByteArray getData(qint64) override { return {}; }

    QList<std::pair<QByteArray, bool>> sends;
};

// The link learns which messages end in a text, which nothing on the wire ends.
TEST(SessionSending, tellsTheLinkWhichMessagesEndInAText)
{
    RaceModel model;
    auto recorder = std::make_unique<SendRecorder>();
    SendRecorder& link = *recorder;
    Session session(model, std::move(recorder));
    model.load();
    model.talk(QStringLiteral("再見"));
    model.sendMsg(Code::Won, 2);
    model.sendMsg(Code::NameLine, QStringLiteral("1P : Amy"));
    model.sendMsg(Code::Chat);
    const QList<std::pair<QByteArray, bool>> expected{
        {"5\xe5\x86\x8d\xe8\xa6\x8b", true}, {"w", false}, {"w", false}, {"21P : Amy", true}, {"5", true}};
    EXPECT_EQ(link.sends, expected);
}

TEST_F(LocalDuelTest, joiningWhereNoOneHostsFailsOnceAndSaysSo)
{
    guest->session.connectClicked();
    guest->model.dialogLoaded();
    guest->model.guestChosen();
    guest->session.guestConfirmed(QStringLiteral("小明"), QStringLiteral("127.0.0.1"));
    settle();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].startsWith(QStringLiteral("zentrova: network: could not connect to 127.0.0.1")));
    EXPECT_EQ(guest->model.linkStatus(), LinkStatus::CannotConnect);
    EXPECT_FALSE(guest->model.connected());
    guest->model.pressKey(KeyCode::W); // sends nowhere
    settle();
    EXPECT_EQ(reports.size(), 1);
}

// The other machine vanishes without a word: reported once, and the status line says the other
// player has gone. The race runs on, its timers sending into the void; leaving sends nothing.
TEST_F(LocalDuelTest, theOtherMachineGoneMidRaceIsReportedOnceAndShown)
{
    pairAndSettle();
    run({host.get(), guest.get()}, 8000);
    host->session.link().close();
    settle();
    run({guest.get()}, 500);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0], QStringLiteral("zentrova: network: the other machine closed the connection"));
    EXPECT_EQ(guest->model.linkStatus(), LinkStatus::OtherLeft);
    EXPECT_FALSE(guest->model.connected());
    EXPECT_TRUE(guest->model.timerEnabled(RaceTimer::RaceTick));
    guest->sent.clear();
    guest->session.leaveClicked();
    EXPECT_TRUE(guest->sent.isEmpty());
    EXPECT_EQ(guest->model.linkStatus(), LinkStatus::NotConnected);
}

} // namespace

namespace {

TEST_F(LocalDuelTest, theConnectButtonEndsARunningDuelWithOneLeavingAndHidesItself)
{
    pairAndSettle();
    host->sent.clear();
    host->session.connectClicked();
    EXPECT_EQ(codesOf(host->sent), QStringLiteral("4"));
    EXPECT_FALSE(host->model.view.connectButtonVisible);
    EXPECT_EQ(host->model.linkStatus(), LinkStatus::NotConnected);
    EXPECT_EQ(host->session.link().state(), Link::State::Closed);
}

TEST_F(LocalDuelTest, buttonsAndTheUnloadSendNothingWithoutAConnection)
{
    host->session.connectClicked();
    EXPECT_TRUE(host->model.view.connectButtonVisible); // the dialog hides it when it opens
    host->model.dialogLoaded();
    host->model.dialogCancelled();
    EXPECT_TRUE(host->model.view.screenEnabled);
    EXPECT_FALSE(host->model.view.connectButtonVisible);
    host->session.leaveClicked();
    host->session.unloadStep();
    EXPECT_TRUE(host->sent.isEmpty());
    EXPECT_EQ(host->model.linkStatus(), LinkStatus::NotConnected);
}

struct PortCase {
    const char* value; // null: not set
    quint16 port;
};

class DuelPort : public testing::TestWithParam<PortCase> {};

TEST_P(DuelPort, isTheGamesUnlessTestsChooseAValidOne)
{
    if (GetParam().value)
        qputenv("ZENTROVA_DUEL_PORT", GetParam().value);
    else
        qunsetenv("ZENTROVA_DUEL_PORT");
    EXPECT_EQ(duelPort(), GetParam().port);
    qunsetenv("ZENTROVA_DUEL_PORT");
}

INSTANTIATE_TEST_SUITE_P(Table, DuelPort,
                         testing::Values(PortCase{nullptr, 5238}, PortCase{"40123", 40123}, PortCase{"0", 5238},
                                         PortCase{"70000", 5238}, PortCase{"-1", 5238}, PortCase{"port", 5238}));

} // namespace
