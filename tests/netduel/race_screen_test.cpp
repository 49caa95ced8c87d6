// The network race screen against the other machine's model and session: its design, its keys,
// its buttons, chat, the other player leaving from inside this screen's own socket handler, and
// whole duels over the in-process link pair and over TCP.
#include "screen_fixture.h"

#include "netduel/netduel.h"

#include "common/keys.h"
#include "common/music.h"

#include <QPointer>

#include <optional>

using namespace NetDuel;

namespace {

const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);

class RaceScreenTest : public NetScreenTest {
protected:
    void press(Qt::Key key)
    {
        QTest::keyClick(screen->window().windowHandle(), key);
        for (PictureBox* box : {ui().raceSurface, ui().roadSideStrip})
            box->keys().flushReleases();
    }

    QString peerReceivedCodes() const { return codesOf(peer->received); }
};

TEST_F(RaceScreenTest, theScreenOpensAsDesignedWithItsRaceSurfaceFocused)
{
    Music::play(Tune::Title);
    screen->Show();
    NetRaceControls& c = ui();
    ScreenWindow& window = screen->window();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("網絡大賽車"));
    EXPECT_EQ(window.size(), QSize(617, 350));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(Music::current(), Tune::Race);

    EXPECT_EQ(c.raceSurface->Picture(), Picture(QStringLiteral("road"), 249, 351));
    EXPECT_EQ(c.raceSurface->Height(), 6855); // reaches below the window
    EXPECT_EQ(c.ownCar->Picture(), Picture(QStringLiteral("redCar"), 23, 34));
    EXPECT_EQ(c.otherCar->Picture(), Picture(QStringLiteral("blueCar"), 23, 34));
    EXPECT_EQ(c.hostRival->Picture(), Picture(QStringLiteral("whiteCar"), 28, 34));
    EXPECT_EQ(c.guestRival->Picture(), Picture(QStringLiteral("pinkCar"), 22, 34));
    EXPECT_EQ(c.finishLine->Top(), -99999);
    EXPECT_EQ(c.ownCar->Left(), 120);
    EXPECT_EQ(c.otherCar->Left(), 2640);
    EXPECT_FALSE(c.resultText->Visible());
    EXPECT_EQ(c.resultText->Caption(), QStringLiteral("You Win !"));
    EXPECT_EQ(c.countdownText->Caption(), QStringLiteral("5"));
    EXPECT_EQ(c.turboValue->Caption(), QStringLiteral("200"));
    EXPECT_EQ(c.statusLine->Caption(), QString());
    EXPECT_TRUE(c.connectButton->Visible());
    EXPECT_EQ(c.connectButton->FontSize(), 48);
    EXPECT_EQ(c.keysHelp->FontSize(), 9); // the screen's own font
    EXPECT_TRUE(c.ownChatLine->hasBorder());
    EXPECT_FALSE(c.timePanel->isEnabled());
    EXPECT_FALSE(c.otherSpeedValue->Visible());

    // The focus walks the race surface, the buttons, the chat box and the strip beside the road.
    const QList<QWidget*> tabOrder = {c.raceSurface, c.connectButton, c.chatBox, c.talkButton, c.leaveButton,
                                      c.roadSideStrip, c.raceSurface};
    EXPECT_EQ(window.focusWidget(), tabOrder[0]);
    for (qsizetype i = 1; i < tabOrder.size(); ++i) {
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        EXPECT_EQ(window.focusWidget(), tabOrder[i]) << "after Tab " << i;
    }

    // The finish check, the lead reporter and the result repeater run from the load on.
    const bool runs[] = {false, false, false, true, false, true, true};
    const int intervals[] = {25, 1000, 20, 30, 30, 15, 49};
    for (int t = 0; t < kRaceTimerCount; ++t) {
        EXPECT_EQ(c.timers[t]->Enabled(), runs[t]) << "timer " << t;
        EXPECT_EQ(c.timers[t]->Interval(), intervals[t]) << "timer " << t;
    }
}

// Each key acts on the own car and goes to the other machine; a key in the chat box types.
TEST_F(RaceScreenTest, theRaceKeysDriveTheOwnCarFromTheRoadAndTheStripAndReachTheOtherMachine)
{
    pair(Role::Host);
    QTest::mouseClick(ui().raceSurface, Qt::LeftButton);
    press(Qt::Key_W);
    press(Qt::Key_D);
    press(Qt::Key_G);
    QTest::mouseClick(ui().roadSideStrip, Qt::LeftButton);
    press(Qt::Key_H);
    press(Qt::Key_S);
    press(Qt::Key_Q); // no race key
    EXPECT_EQ(screen->model.values.ownSpeed, 460);
    EXPECT_EQ(screen->model.values.ownTurbo, 199);
    EXPECT_EQ(ui().ownCar->Left(), 220);
    EXPECT_EQ(ui().ownMissile->Top(), 2040);
    EXPECT_EQ(ui().ownMissile->Left(), 220);
    EXPECT_EQ(sounds, QStringList{QStringLiteral("\\Shoot2.wav")});
    ASSERT_TRUE(waitFor([&] { return peer->received.size() == 5; }));
    EXPECT_EQ(peerReceivedCodes(), QStringLiteral("bdfae"));
    EXPECT_EQ(peer->model.view.otherCar.left, 220); // the peer sees the host's car steer right

    QTest::mouseClick(ui().chatBox, Qt::LeftButton);
    press(Qt::Key_W);
    EXPECT_EQ(screen->model.values.ownSpeed, 460);
    EXPECT_EQ(ui().chatBox->Text(), QStringLiteral("w"));
}

// Names and chat from the other machine are plain text: markup shows as typed.
TEST_F(RaceScreenTest, chatGoesBothWaysAndMarkupShowsAsTyped)
{
    pair(Role::Guest);
    EXPECT_EQ(ui().playerOneLine->Caption(), QStringLiteral("1P : Amy"));
    EXPECT_EQ(ui().playerTwoLine->Caption(), QStringLiteral("2P : 小明"));

    const QString markup = QStringLiteral("<b>快</b> & <img src=x> <a href='#'>go</a>");
    peer->session.talk(markup);
    ASSERT_TRUE(waitFor([&] { return !ui().otherChatLine->Caption().isEmpty(); }));
    EXPECT_EQ(ui().otherChatLine->Caption(), markup);
    EXPECT_EQ(ui().otherChatLine->text(), markup);
    EXPECT_EQ(ui().otherChatLine->textFormat(), Qt::PlainText);

    ui().chatBox->setText(QStringLiteral("<i>ok</i>"));
    QTest::mouseClick(ui().talkButton, Qt::LeftButton);
    EXPECT_EQ(ui().ownChatLine->Caption(), QStringLiteral("<i>ok</i>"));
    EXPECT_EQ(ui().chatBox->Text(), QStringLiteral("<i>ok</i>")); // the box keeps its text
    ASSERT_TRUE(waitFor([&] { return !peer->model.view.otherChat.isEmpty(); }));
    EXPECT_EQ(peer->model.view.otherChat, QStringLiteral("<i>ok</i>"));
}

// The other player's long line reaches this screen in two arrivals: its rest belongs to the line,
// and none of its letters acts, though most of them are codes (the missile, speeds, a lane, the
// other machine's win). The first arrival of codes after the line acts on its first code alone and
// ends the line; codes act as ever from then on.
class LineCutInTwo : public NetScreenTest, public testing::WithParamInterface<LinkKind> {
protected:
    LineCutInTwo()
        : NetScreenTest(GetParam())
    {
    }
};

TEST_P(LineCutInTwo, showsTheWholeLineAndActsOnNoneOfItsLetters)
{
    pair(Role::Host); // counting down: neither machine sends anything of itself
    const QString head = QStringLiteral("see you at the ");
    const QString line = head + QStringLiteral("finish, I will win now");
    peer->session.link().sendData("5" + head.toUtf8());
    ASSERT_TRUE(waitFor([&] { return ui().otherChatLine->Caption() == head; }));

    const RaceModel before = screen->model;
    received.clear();
    peer->session.link().sendData(line.mid(head.size()).toUtf8());
    ASSERT_TRUE(waitFor([&] { return !received.isEmpty(); }));
    EXPECT_EQ(ui().otherChatLine->Caption(), line);
    const RaceModel& after = screen->model;
    EXPECT_EQ(after.view.otherMissile.top, before.view.otherMissile.top);
    EXPECT_EQ(after.view.otherCar.left, before.view.otherCar.left);
    EXPECT_EQ(after.view.otherCar.top, before.view.otherCar.top);
    EXPECT_EQ(after.values.otherSpeed, before.values.otherSpeed);
    EXPECT_FALSE(ui().resultText->Visible());
    EXPECT_TRUE(sounds.isEmpty());
    EXPECT_TRUE(ui().timer(RaceTimer::Countdown)->Enabled());

    peer->session.link().sendData("mz");
    ASSERT_TRUE(waitFor([&] { return screen->model.values.otherSpeed == 100; }));
    EXPECT_EQ(screen->model.view.otherCar.left, before.view.otherCar.left);
    peer->session.link().sendData("zl");
    ASSERT_TRUE(waitFor([&] { return screen->model.values.otherSpeed == 50; }));
    EXPECT_EQ(screen->model.view.otherCar.left, 50);
    EXPECT_EQ(ui().otherChatLine->Caption(), line);
}

INSTANTIATE_TEST_SUITE_P(Links, LineCutInTwo, testing::Values(LinkKind::InProcess, LinkKind::Tcp),
                         [](const testing::TestParamInfo<LinkKind>& info) { return std::string(linkName(info.param)); });

// A chat line whose tail comes in an arrival of its own, after nothing else: a tail of code
// characters acts on its first one alone, as every arrival did for the other machine's own
// receiver; a tail that begins with a leaving goes onto the line, as does a tail with any other
// character, however long the line was. None of its letters adds up to a result or ends the duel.
struct TailCase {
    const char* name;
    bool racing; // the tail comes in the race, else in the countdown
    QByteArray head;
    QByteArray tail;
    QString shown; // the other player's chat line afterwards
    RaceResult result;
    int lossAnswers;           // ">" sent in answer
    std::optional<float> left; // where the tail put the other car
};

void PrintTo(const TailCase& c, std::ostream* out)
{
    *out << c.name;
}

class TailOfAChatLine : public NetScreenTest, public testing::WithParamInterface<TailCase> {};

TEST_P(TailOfAChatLine, actsOnItsFirstCodeAloneOrGoesOntoTheLine)
{
    const TailCase& c = GetParam();
    pair(Role::Host);
    if (c.racing) {
        run(7000);
        ASSERT_TRUE(ui().timer(RaceTimer::RaceTick)->Enabled());
    }
    peerSendsBytes(c.head);
    settle();
    waitForDelivery();
    const RaceModel before = screen->model;
    const qsizetype sentBefore = sent.size();
    peerSendsBytes(c.tail);
    settle();
    waitForDelivery();

    EXPECT_EQ(ui().otherChatLine->Caption(), c.shown);
    EXPECT_EQ(screen->model.result(), c.result);
    EXPECT_EQ(ui().resultText->Visible(), c.result != RaceResult::None);
    EXPECT_EQ(codesOf(sent.mid(sentBefore)).count('>'), c.lossAnswers);
    EXPECT_EQ(screen->model.values.otherSpeed, before.values.otherSpeed);
    EXPECT_EQ(screen->model.view.otherCar.left, c.left.value_or(before.view.otherCar.left));
    EXPECT_TRUE(screen->isShown());
    EXPECT_TRUE(screen->model.connected());

    // The race starts, or runs on, unless the tail's first code was the other machine's win.
    run(7000);
    EXPECT_TRUE(screen->isShown());
    EXPECT_EQ(ui().timer(RaceTimer::RaceTick)->Enabled(), c.result == RaceResult::None);
}

const QByteArray kLongLine = QByteArray("chat ").repeated(208); // 1,040 bytes

INSTANTIATE_TEST_SUITE_P(
    PlayTesting, TailOfAChatLine,
    testing::Values(
        // One "w": the other machine's win, answered with the eight losses of one win message.
        TailCase{"wowInTheRace", true, "5see you at the ", "wow", "see you at the ", RaceResult::Lost, 8, {}},
        TailCase{"tomorrowInTheCountdown", false, "5see you ", "tomorrow", "see you ", RaceResult::None, 0, 2400},
        TailCase{"fourInTheRace", true, "5see you at ", "4", "see you at 4", RaceResult::None, 0, {}},
        TailCase{"okByeAfterALongLine", true, "5" + kLongLine, " ok, bye at 4", QString(kLongLine.left(256)),
                 RaceResult::None, 0, {}}),
    [](const testing::TestParamInfo<TailCase>& info) { return std::string(info.param.name); });

// The other player says a line and leaves: its leaving arrives where the line's rest could, and
// the connection's close right after shows it for what it was. This screen closes as on any
// leaving, from inside its link's close handler, is loaded again hidden, and reports nothing.
class LeavingRightAfterALine : public NetScreenTest, public testing::WithParamInterface<LinkKind> {
protected:
    LeavingRightAfterALine()
        : NetScreenTest(GetParam())
    {
    }
};

TEST_P(LeavingRightAfterALine, closesThisScreenOnceTheConnectionCloses)
{
    pair(Role::Guest);
    run(8000); // racing
    peer->session.talk(QStringLiteral("see you at "));
    ASSERT_TRUE(waitFor([&] { return ui().otherChatLine->Caption() == QStringLiteral("see you at "); }));
    peer->session.leaveClicked();
    ASSERT_TRUE(waitFor([&] { return !screen->isShown(); }));
    EXPECT_TRUE(screen->isLoaded());
    EXPECT_EQ(ui().statusLine->Caption(), QString());
    EXPECT_FALSE(ui().timer(RaceTimer::RaceTick)->Enabled());
    EXPECT_EQ(screen->session.link().state(), Link::State::Closed);
    settle();
    EXPECT_FALSE(codesOf(peer->received).contains('4'));
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Links, LeavingRightAfterALine, testing::Values(LinkKind::InProcess, LinkKind::Tcp),
                         [](const testing::TestParamInfo<LinkKind>& info) { return std::string(linkName(info.param)); });

// The link's failures as the player sees them: a few words in the status line, besides the one
// line on standard error.
class LinkFailures : public NetScreenTest, public testing::WithParamInterface<LinkKind> {
protected:
    LinkFailures()
        : NetScreenTest(GetParam())
    {
    }
};

TEST_P(LinkFailures, joiningWhereNoOneHostsSaysSo)
{
    showScreen();
    confirmInDialog(Role::Guest, QStringLiteral("小明"));
    EXPECT_EQ(ui().statusLine->Caption(), QStringLiteral("正在連線到主機"));
    ASSERT_TRUE(waitFor([&] { return !reports.isEmpty(); }));
    settle();
    EXPECT_EQ(ui().statusLine->Caption(), QStringLiteral("無法連線到主機"));
    EXPECT_EQ(reports.size(), 1) << reports.join('\n').toStdString();
    EXPECT_EQ(screen->session.link().state(), Link::State::Closed);
}

// The other machine closes without a leaving message: this screen says so and counts as
// connected no more, so that leaving sends nothing.
TEST_P(LinkFailures, theOtherMachineGoneWithoutAWordIsShown)
{
    pair(Role::Guest);
    run(8000); // racing
    peer->session.link().close();
    ASSERT_TRUE(waitFor([&] { return ui().statusLine->Caption() == QStringLiteral("對方已離開"); }));
    EXPECT_FALSE(screen->model.connected());
    EXPECT_EQ(screen->session.link().state(), Link::State::Closed);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0], QStringLiteral("zentrova: network: the other machine closed the connection"));
    QTest::mouseClick(ui().leaveButton, Qt::LeftButton);
    EXPECT_FALSE(screen->isLoaded());
    EXPECT_FALSE(codesOf(peer->received).contains('4'));
}

INSTANTIATE_TEST_SUITE_P(Links, LinkFailures, testing::Values(LinkKind::InProcess, LinkKind::Tcp),
                         [](const testing::TestParamInfo<LinkKind>& info) { return std::string(linkName(info.param)); });

class TcpRaceScreenTest : public NetScreenTest {
protected:
    TcpRaceScreenTest()
        : NetScreenTest(LinkKind::Tcp)
    {
    }
};

// Another program holds the duel's port: hosting says it cannot wait for a guest, and nothing
// listens.
TEST_F(TcpRaceScreenTest, hostingOnATakenPortSaysSoAndListensNowhere)
{
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::AnyIPv4, screen->session.port()));
    showScreen();
    confirmInDialog(Role::Host, QStringLiteral("Amy"));
    EXPECT_EQ(ui().statusLine->Caption(), QStringLiteral("無法等待連線"));
    EXPECT_EQ(screen->session.link().state(), Link::State::Closed);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].startsWith(
        QStringLiteral("zentrova: network: could not listen on port %1: ").arg(screen->session.port())))
        << reports[0].toStdString();
    EXPECT_TRUE(screen->window().isEnabled());
}

// "4" arrives: this screen unloads from inside its own socket handler, which goes on with the
// old window and controls intact until it returns; the modal show that the title's menu started
// returns, and the screen is loaded again, hidden, for the next duel.
TEST_F(RaceScreenTest, theOtherPlayerLeavingClosesThisScreenFromInsideItsOwnSocketHandler)
{
    pair(Role::Host);
    run(8000); // racing
    ASSERT_TRUE(ui().timer(RaceTimer::RaceTick)->Enabled());
    QPointer<ScreenWindow> oldWindow = &screen->window();
    QPointer<Label> oldStatus = ui().statusLine;
    QPointer<Timer> oldRaceTimer = ui().timer(RaceTimer::RaceTick);

    bool handlerReachedItsEnd = false;
    bool oldControlsAlive = false;
    bool oldWindowRetired = false;
    const auto drawModel = screen->session.onChanged;
    screen->session.onChanged = [&] {
        handlerReachedItsEnd = true;
        oldControlsAlive = oldWindow && oldStatus && oldStatus->Caption() == QStringLiteral("已連線");
        oldWindowRetired = oldWindow && oldWindow->retired() && oldRaceTimer->isSilenced();
        drawModel();
    };

    QObject guard;
    bool modalShowReturned = false;
    QTimer::singleShot(0, &guard, [&] {
        EXPECT_TRUE(screen->isShownModally());
        peer->session.leaveClicked();
        peer->session.unloadStep();
    });
    screen->Show(1);
    modalShowReturned = true;

    EXPECT_TRUE(modalShowReturned);
    EXPECT_TRUE(handlerReachedItsEnd);
    EXPECT_TRUE(oldControlsAlive);
    EXPECT_TRUE(oldWindowRetired);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oldWindow.isNull());
    EXPECT_TRUE(oldStatus.isNull());

    // Loaded afresh and hidden; the connection is over and was not answered.
    EXPECT_TRUE(screen->isLoaded());
    EXPECT_FALSE(screen->isShown());
    EXPECT_EQ(ui().statusLine->Caption(), QString());
    EXPECT_TRUE(ui().connectButton->Visible());
    EXPECT_FALSE(ui().timer(RaceTimer::RaceTick)->Enabled());
    EXPECT_EQ(screen->model.values.ownSpeed, 0);
    EXPECT_EQ(screen->session.link().state(), Link::State::Closed);
    settle();
    EXPECT_FALSE(codesOf(peer->received).contains('4'));
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
}

struct LeavingCase {
    const char* name;
    std::function<void(NetRaceScreen&)> leave;
};

class LeavingWhileConnected : public RaceScreenTest, public testing::WithParamInterface<LeavingCase> {};

// Leave and the close box send one "4" each, then close the connection and unload the screen.
TEST_P(LeavingWhileConnected, sendsOneLeavingThenClosesAndUnloads)
{
    pair(Role::Guest);
    GetParam().leave(*screen);
    settle();
    EXPECT_FALSE(screen->isLoaded());
    EXPECT_EQ(screen->session.link().state(), Link::State::Closed);
    EXPECT_EQ(codesOf(peer->received).count('4'), 1);
    EXPECT_EQ(peer->session.link().state(), Link::State::Closed);
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingWhileConnected,
    testing::Values(LeavingCase{"LeaveButton",
                                [](NetRaceScreen& s) { QTest::mouseClick(s.ui().leaveButton, Qt::LeftButton); }},
                    LeavingCase{"CloseBox", [](NetRaceScreen& s) { s.window().close(); }}),
    [](const testing::TestParamInfo<LeavingCase>& info) { return std::string(info.param.name); });

// Connect while connected: one "4", the connect button hidden, the dialog open over the screen
// that reads "尚未連線".
TEST_F(RaceScreenTest, connectWhileConnectedEndsTheDuelAndOpensTheDialog)
{
    pair(Role::Host);
    inDialog([&](ConnectDialog& dialog, ConnectControls& c) {
        EXPECT_TRUE(dialog.isShownModally());
        EXPECT_EQ(ui().statusLine->Caption(), QStringLiteral("尚未連線"));
        EXPECT_FALSE(ui().connectButton->Visible());
        EXPECT_EQ(screen->session.link().state(), Link::State::Closed);
        QTest::mouseClick(c.exitButton, Qt::LeftButton);
    });
    settle();
    EXPECT_EQ(codesOf(sent), QStringLiteral("4"));
    // Right after the name lines, the other machine takes it for the rest of a line until the
    // connection closes, which shows it was a leaving.
    ASSERT_FALSE(peer->received.isEmpty());
    EXPECT_EQ(peer->received.last().code, Code::Leaving);
    EXPECT_EQ(peer->session.link().state(), Link::State::Closed);
}

// Both players end the duel at once: this screen's connect step lets events run after its own
// leaving message, the other's leaving arrives then and closes this screen. No dialog opens over
// the closed screen.
TEST_F(RaceScreenTest, aLeavingThatArrivesWhileConnectingAnewClosesTheScreenWithoutADialog)
{
    pair(Role::Host);
    peer->session.link().sendData("q"); // a code: the name line is over
    settle();
    peer->model.sendMsg(Code::Leaving);
    // Runs in the modal dialog's event loop, should one open.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (screen->connectDialog().isShownModally()) {
            ADD_FAILURE() << "a dialog opened over the closed race screen";
            screen->connectDialog().Unload();
        }
    });
    poll.start(0);
    QTest::mouseClick(ui().connectButton, Qt::LeftButton);
    EXPECT_FALSE(screen->connectDialog().isShown());
    EXPECT_FALSE(screen->isShown());
    EXPECT_TRUE(screen->isLoaded());
    EXPECT_EQ(screen->session.link().state(), Link::State::Closed);
}

// Both players close at once: the other's leaving arrives while this screen's unload step lets
// events run. The unload goes through once and the screen ends closed, not loaded again.
TEST_F(RaceScreenTest, aLeavingThatArrivesWhileThisScreenUnloadsChangesNothingMore)
{
    pair(Role::Guest);
    peer->session.link().sendData("q"); // a code: the name line is over
    settle();
    QPointer<ScreenWindow> oldWindow = &screen->window();
    peer->model.sendMsg(Code::Leaving);
    screen->window().close();
    EXPECT_FALSE(screen->isLoaded());
    EXPECT_TRUE(oldWindow && oldWindow->retired());
    EXPECT_EQ(screen->session.link().state(), Link::State::Closed);
    settle();
    EXPECT_EQ(codesOf(sent), QStringLiteral("4"));
}

// The title's menu button opens the program's one race screen modally; leaving returns.
TEST_F(RaceScreenTest, theNetworkDuelOpensModallyAndLeavingReturns)
{
    NetRaceScreen& theScreen = NetRaceScreen::get();
    bool wasModal = false;
    QObject guard;
    QTimer::singleShot(0, &guard, [&] {
        wasModal = theScreen.isShownModally() && theScreen.isShown();
        QTest::mouseClick(theScreen.ui().leaveButton, Qt::LeftButton);
    });
    showNetDuelModal(nullptr);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(theScreen.isLoaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Whole duels: the screen's player drives faster than the other until a result; both sides agree.
class WholeDuel : public NetScreenTest, public testing::WithParamInterface<std::tuple<LinkKind, Role>> {
protected:
    WholeDuel()
        : NetScreenTest(std::get<0>(GetParam()))
    {
    }
};

TEST_P(WholeDuel, countsDownRacesAndEndsInAResultBothScreensAgreeOn)
{
    const Role role = std::get<1>(GetParam());
    pair(role);
    QStringList countdown;
    run(7000, [&](long long) {
        const QString text = ui().countdownText->Caption();
        if (countdown.isEmpty() || countdown.last() != text)
            countdown << text;
    });
    EXPECT_EQ(countdown, (QStringList{"5", "4", "3", "2", "1", "Go", ""}));
    EXPECT_EQ(sounds.mid(0, 6), (QStringList{"\\1.wav", "\\1.wav", "\\1.wav", "\\1.wav", "\\1.wav", "\\Ding.wav"}));
    for (RaceTimer t : {RaceTimer::RaceTick, RaceTimer::SpeedReporter, RaceTimer::LaneReporter})
        EXPECT_TRUE(ui().timer(t)->Enabled());
    EXPECT_FALSE(ui().timer(RaceTimer::Countdown)->Enabled());

    // One accelerate after the start: 350, faster than the other car at its start speed, slower
    // than the computer cars, which pull away ahead.
    screen->raceKey(KeyCode::W);
    for (int second = 0; second < 90 && !(ui().resultText->Visible() && peer->model.resultShown()); ++second)
        run(1000);

    ASSERT_TRUE(ui().resultText->Visible());
    EXPECT_EQ(ui().resultText->Caption(), QStringLiteral("You Win !"));
    ASSERT_TRUE(peer->model.resultShown());
    EXPECT_EQ(peer->model.result(), RaceResult::Lost);
    EXPECT_TRUE(screen->model.ownCarAhead());
    EXPECT_EQ(ui().finishLine->Top(), 2040);
    // Only the lead reporter and the result repeater run on.
    for (int t = 0; t < kRaceTimerCount; ++t) {
        const auto timer = static_cast<RaceTimer>(t);
        EXPECT_EQ(ui().timer(timer)->Enabled(), timer == RaceTimer::LeadReporter || timer == RaceTimer::ResultRepeater)
            << "timer " << t;
    }
    EXPECT_EQ(screen->model.values.raceTime, ui().timeValue->Caption().toInt() + 1);
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
    // Every message since the pairing arrived, in order, and acted, but the codes behind the first
    // one of the first arrival after the name lines.
    EXPECT_EQ(peer->bytesArrived, wireBytes(sent));
    EXPECT_EQ(bytesArrived, wireBytes(peer->sent));
    EXPECT_TRUE(actedAllButTheTailOfOneArrival(peer->received, sent, 0));
    EXPECT_TRUE(actedAllButTheTailOfOneArrival(received, peer->sent, 0));
}

INSTANTIATE_TEST_SUITE_P(Links, WholeDuel,
                         testing::Combine(testing::Values(LinkKind::InProcess, LinkKind::Tcp),
                                          testing::Values(Role::Host, Role::Guest)),
                         [](const testing::TestParamInfo<std::tuple<LinkKind, Role>>& info) {
                             return std::string(linkName(std::get<0>(info.param)))
                                 + (std::get<1>(info.param) == Role::Host ? "AsHost" : "AsGuest");
                         });

} // namespace
