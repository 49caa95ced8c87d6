// The race screen's load, its race keys and buttons, and the connection dialog's part in the race.
#include "net_fixture.h"

#include "common/keys.h"

#include <functional>

using namespace NetDuel;

namespace {

TEST_F(NetModelTest, aLoadStartsAfreshButKeepsTheRole)
{
    // Dirties the race state first so that every value below has to come from the load.
    startRace(Role::Guest);
    model.values.ownTurbo = 3;
    model.values.raceTime = 999;
    showResult(RaceResult::Lost);
    model.view.otherChat = QStringLiteral("bye");
    // Only the role survives the load.
    model.load();

    EXPECT_EQ(model.values.role, Role::Guest);
    // The countdown starts at 6 before its first tick.
    EXPECT_EQ(model.values.countdown, 6);
    EXPECT_EQ(model.values.ownSpeed, 0);
    EXPECT_EQ(model.values.otherSpeed, 0);
    EXPECT_EQ(model.values.raceTime, 0);
    // Each side starts with 200 turbo presses.
    EXPECT_EQ(model.values.ownTurbo, 200);
    EXPECT_EQ(model.values.otherTurbo, 200);
    EXPECT_FALSE(model.resultShown());
    EXPECT_EQ(model.result(), RaceResult::None);
    EXPECT_EQ(model.view.otherChat, QString());
    EXPECT_EQ(model.linkStatus(), LinkStatus::None);
    EXPECT_TRUE(model.view.connectButtonVisible);
    EXPECT_EQ(model.view.ownCar.left, 120); // the design's places are the host's
    // -99999 keeps the finish line far off the road until a result places it.
    EXPECT_EQ(model.view.finishLine.top, -99999);
    EXPECT_FALSE(model.connected());
    // The race, countdown and reporting timers wait for a race to start.
    for (RaceTimer off : {RaceTimer::RaceTick, RaceTimer::Countdown, RaceTimer::SpeedReporter, RaceTimer::LaneReporter})
        EXPECT_FALSE(model.timerEnabled(off));
    // These three run from the load on and must stay quiet until connected.
    for (RaceTimer on : {RaceTimer::FinishCheck, RaceTimer::LeadReporter, RaceTimer::ResultRepeater})
        EXPECT_TRUE(model.timerEnabled(on));
}

// Before a connection the timers that run from the load send nothing.
TEST_F(NetModelTest, theTimersRunningBeforeAConnectionSendNothing)
{
    // Ten ticks of each timer that runs from the load on.
    for (int tick = 0; tick < 10; ++tick) {
        model.finishCheckTick();
        model.leadReporterTick();
        model.resultRepeaterTick();
    }
    EXPECT_TRUE(sent.isEmpty());
}

// --- Race keys --------------------------------------------------------------------------------

struct KeyCase {
    // Case label, printed by PrintTo and used as the generated test name.
    const char* name;
    int key;
    qint16 speedBefore;
    qint16 turboBefore;
    // The other car's lead here; a negative value means the own car leads.
    float otherAhead;
    qint16 speedAfter;
    qint16 turboAfter;
    float leftAfter; // the own car starts at 1000
    // The one code the key must send to the other machine.
    char code;
};

// Makes failure messages show the row's name in place of a byte dump.
void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.name;
}

class RaceKeys : public NetModelTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(RaceKeys, actHereAndTellTheOtherMachine)
{
    const KeyCase& c = GetParam();
    // Each row sets the state that the key reads before the key is pressed.
    model.values.ownSpeed = c.speedBefore;
    model.values.ownTurbo = c.turboBefore;
    model.view.ownCar.left = 1000;
    otherCarAhead(c.otherAhead);
    // pressKey reports true for a race key.
    EXPECT_TRUE(model.pressKey(c.key));
    EXPECT_EQ(model.values.ownSpeed, c.speedAfter);
    EXPECT_EQ(model.values.ownTurbo, c.turboAfter);
    EXPECT_EQ(model.view.ownCar.left, c.leftAfter);
    // Each race key sends exactly one code, even when it changes nothing locally.
    EXPECT_EQ(sentCodes(), QString(QChar(c.code)));
}

// H sets the speed to 560 and costs one turbo while any remain; W adds 50 up to 32767; S takes 100
// below zero; A and D steer 100, or 50 while the own car leads.
INSTANTIATE_TEST_SUITE_P(
    Table, RaceKeys,
    testing::Values(KeyCase{"turbo", KeyCode::H, 300, 200, 0, 560, 199, 1000, 'a'},
                    KeyCase{"lastTurbo", KeyCode::H, 300, 1, 0, 560, 0, 1000, 'a'},
                    KeyCase{"noTurboLeftStillSends", KeyCode::H, 300, 0, 0, 300, 0, 1000, 'a'},
                    KeyCase{"accelerate", KeyCode::W, 300, 200, 0, 350, 200, 1000, 'b'},
                    KeyCase{"accelerateAtTheLimit", KeyCode::W, 32760, 200, 0, 32767, 200, 1000, 'b'},
                    KeyCase{"brakeBelowZero", KeyCode::S, 0, 200, 0, -100, 200, 1000, 'e'},
                    KeyCase{"leftLevel", KeyCode::A, 300, 200, 0, 300, 200, 900, 'c'},
                    KeyCase{"leftBehind", KeyCode::A, 300, 200, 500, 300, 200, 900, 'c'},
                    KeyCase{"leftAhead", KeyCode::A, 300, 200, -500, 300, 200, 950, 'c'},
                    KeyCase{"rightLevel", KeyCode::D, 300, 200, 0, 300, 200, 1100, 'd'},
                    KeyCase{"rightAhead", KeyCode::D, 300, 200, -0.5f, 300, 200, 1050, 'd'}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(NetModelTest, theMissileKeyPutsTheMissileBackOnTheOwnCarEachTime)
{
    // The own car stands at left 700 and top 2040, and the missile starts from there.
    model.view.ownCar = {700, 2040};
    model.pressKey(KeyCode::G);
    // Moves the missile as if it were in flight, so the second press has to bring it back.
    model.view.ownMissile.top = -5000; // on its way
    model.pressKey(KeyCode::G);
    EXPECT_EQ(model.view.ownMissile.left, 700);
    EXPECT_EQ(model.view.ownMissile.top, 2040);
    // Each press sends an 'f' and plays the shot sound, even while a missile is in flight.
    EXPECT_EQ(sentCodes(), QStringLiteral("ff"));
    EXPECT_EQ(sounds, (QList<Sound::Effect>{Sound::Effect::NetShot, Sound::Effect::NetShot}));
}

TEST_F(NetModelTest, otherKeysAreNoRaceKeys)
{
    // These keys, and 0, are not race keys: pressKey returns false and nothing goes out.
    for (int key : {KeyCode::Space, KeyCode::Up, KeyCode::Left, KeyCode::P, KeyCode::Shift, 0})
        EXPECT_FALSE(model.pressKey(key));
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(NetModelTest, talkShowsTheOwnLineAndSendsItEvenWhenEmpty)
{
    // The own line shows and is sent as a chat message.
    model.talk(QStringLiteral("加油!"));
    EXPECT_EQ(model.view.ownChat, QStringLiteral("加油!"));
    // An empty line is still sent, so the other side can clear its copy.
    model.talk(QString());
    EXPECT_EQ(model.view.ownChat, QString());
    EXPECT_EQ(sent, (QList<Message>{Message{Code::Chat, QStringLiteral("加油!")}, Message{Code::Chat, QString()}}));
}

// The other machine keeps no more than the cap of a text: no more goes out, and the own chat line
// shows what went out.
TEST_F(NetModelTest, talkSendsAndShowsNoMoreThanTheTextCap)
{
    QString line;
    // Odd indices add "中" and even ones add a flag emoji made of two UTF-16 units, giving 300
    // characters before the cap.
    for (int i = 0; i < 300; ++i)
        line += i % 2 ? QStringLiteral("中") : QStringLiteral("🏁");
    model.talk(line);
    // The fixture's capText gives the expected capped line to compare against.
    const QString capped = capText(line);
    ASSERT_EQ(capped.size(), 128 * 2 + 128); // 256 characters, half of them two UTF-16 units
    // What is shown matches what was sent, not what was typed.
    EXPECT_EQ(model.view.ownChat, capped);
    EXPECT_EQ(sent, (QList<Message>{Message{Code::Chat, capped}}));
}

TEST_F(NetModelTest, theNameLineSendsNoMoreThanTheTextCap)
{
    // 400 characters is well past the cap.
    const QString name(400, QChar('n'));
    model.dialogLoaded();
    model.guestChosen();
    model.guestConfirmed(name);
    // The guest sends its line only once connected, cut to kTextCap with left.
    model.connectedToHost();
    EXPECT_EQ(sent, (QList<Message>{Message{Code::NameLine, (QStringLiteral("2P : ") + name).left(kTextCap)}}));

    sent.clear();
    // Switching to host on the same model checks the answering path.
    model.hostChosen();
    model.hostConfirmed(name);
    // The guest's line reaching the host triggers the host's capped answer.
    model.receive(Message{Code::NameLine, QStringLiteral("2P : Ben")});
    EXPECT_EQ(sent, (QList<Message>{Message{Code::NameLine, (QStringLiteral("1P : ") + name).left(kTextCap)}}));
}

// --- Connection dialog and pairing ------------------------------------------------------------

TEST_F(NetModelTest, theDialogTakesTheRaceScreenUntilItsOk)
{
    model.dialogLoaded();
    // The dialog disables the race screen and hides connect and talk.
    EXPECT_FALSE(model.view.screenEnabled);
    EXPECT_FALSE(model.view.connectButtonVisible);
    EXPECT_FALSE(model.view.talkEnabled);
    // The dialog starts with the host option chosen.
    EXPECT_EQ(model.values.role, Role::Host);

    // Even an empty name yields the prefix "1P : ".
    model.hostConfirmed(QString());
    EXPECT_TRUE(model.view.screenEnabled);
    EXPECT_EQ(model.view.playerOneLine, QStringLiteral("1P : "));
    // The second line stays empty until the guest's line arrives.
    EXPECT_EQ(model.view.playerTwoLine, QString());
    EXPECT_EQ(model.linkStatus(), LinkStatus::WaitingForGuest);
    EXPECT_FALSE(model.connected());
}

TEST_F(NetModelTest, theOptionsPutTheHostsCarLeftAndTheGuestsRightOnBothMachines)
{
    // Choosing guest swaps the cars so that the host's car still appears at 120.
    model.guestChosen();
    EXPECT_EQ(model.values.role, Role::Guest);
    EXPECT_EQ(model.view.ownCar.left, 2640);
    EXPECT_EQ(model.view.otherCar.left, 120);
    model.hostChosen();
    EXPECT_EQ(model.values.role, Role::Host);
    EXPECT_EQ(model.view.ownCar.left, 120);
    EXPECT_EQ(model.view.otherCar.left, 2640);
}

TEST_F(NetModelTest, theGuestSendsItsNameLineOnceItsConnectionOpens)
{
    model.dialogLoaded();
    model.guestChosen();
    model.guestConfirmed(QStringLiteral("小明"));
    // The guest waits for the host's line and shows nothing in the first line yet.
    EXPECT_EQ(model.view.playerOneLine, QString());
    EXPECT_EQ(model.linkStatus(), LinkStatus::ConnectingToHost);
    // Nothing is sent before the connection opens.
    EXPECT_TRUE(sent.isEmpty());

    model.connectedToHost();
    EXPECT_TRUE(model.connected());
    EXPECT_TRUE(model.view.talkEnabled);
    EXPECT_EQ(sent, (QList<Message>{Message{Code::NameLine, QStringLiteral("2P : 小明")}}));
}

TEST_F(NetModelTest, theHostIsConnectedOnceItAcceptsTheGuest)
{
    model.dialogLoaded();
    model.hostConfirmed(QStringLiteral("Amy"));
    // Accepting the guest connects the host, but the host sends nothing until the guest's line
    // arrives.
    model.guestAccepted();
    EXPECT_TRUE(model.connected());
    EXPECT_TRUE(model.view.talkEnabled);
    EXPECT_TRUE(sent.isEmpty());
}

// What the link's failure and its close show, from each step of the pairing. A failure of an open
// connection (a peer that stops reading) shows nothing until the connection closes.
struct LinkEventCase {
    const char* name;
    // Brings a freshly loaded model to one step of the pairing.
    std::function<void(RaceModel&)> reach;
    // The status expected if the link fails at that step.
    LinkStatus afterFailure;
    // The status expected if the link closes at that step.
    LinkStatus afterClose;
};

// Names each row in failure output.
void PrintTo(const LinkEventCase& c, std::ostream* out)
{
    *out << c.name;
}

class LinkEvents : public NetModelTest, public testing::WithParamInterface<LinkEventCase> {};

TEST_P(LinkEvents, showWhatWentWrongAndEndTheConnection)
{
    const LinkEventCase& c = GetParam();
    // Reaches the row's step.
    c.reach(model);
    // A copy from the same step, so the failure and the close are each tried from the same state.
    RaceModel closing = model;
    model.linkFailed();
    EXPECT_EQ(model.linkStatus(), c.afterFailure);
    closing.linkClosed();
    EXPECT_EQ(closing.linkStatus(), c.afterClose);
    // Every row ends the connection on close, even where the status stays as it was.
    EXPECT_FALSE(closing.connected());
}

// A failure while hosting or joining reports that listening or connecting was impossible, and once
// connected it leaves Connected shown; a close once connected reports that the other player left.
INSTANTIATE_TEST_SUITE_P(
    Table, LinkEvents,
    testing::Values(LinkEventCase{"loaded", [](RaceModel&) {}, LinkStatus::None, LinkStatus::None},
                    LinkEventCase{"hosting", [](RaceModel& m) { m.hostConfirmed(QStringLiteral("Amy")); },
                                  LinkStatus::CannotListen, LinkStatus::WaitingForGuest},
                    LinkEventCase{"joining", [](RaceModel& m) { m.guestConfirmed(QStringLiteral("Ben")); },
                                  LinkStatus::CannotConnect, LinkStatus::ConnectingToHost},
                    LinkEventCase{"hostConnected",
                                  [](RaceModel& m) {
                                      m.hostConfirmed(QStringLiteral("Amy"));
                                      m.guestAccepted();
                                  },
                                  LinkStatus::Connected, LinkStatus::OtherLeft},
                    LinkEventCase{"guestConnected",
                                  [](RaceModel& m) {
                                      m.guestConfirmed(QStringLiteral("Ben"));
                                      m.connectedToHost();
                                  },
                                  LinkStatus::Connected, LinkStatus::OtherLeft}),
    [](const testing::TestParamInfo<LinkEventCase>& info) { return std::string(info.param.name); });

} // namespace
