// What each message from the other machine does to this machine's race.
#include "net_fixture.h"

using namespace NetDuel;

namespace {

// Decodes one raw arrival into its messages and hands each to the model in turn, so a single
// arrival that holds several codes acts like several messages received one after another.
void receiveArrival(RaceModel& model, const QByteArray& arrival)
{
    // Every decoded message reaches receive in the order decodeArrival gives it; the
    // merged-arrival tests depend on none being dropped after the first.
    for (const Message& message : decodeArrival(arrival))
        model.receive(message);
}

// --- Speed and lane codes ---------------------------------------------------------------------

struct SpeedCodeCase {
    // The single byte that arrives alone as the whole arrival.
    char code;
    // The other car's speed the model must hold after that byte.
    qint16 speed;
};

// Combines the fixture's model and its record of sent messages with one row of the speed table.
class SpeedCodes : public NetModelTest, public testing::WithParamInterface<SpeedCodeCase> {};

TEST_P(SpeedCodes, setTheOtherCarsSpeed)
{
    // 123 appears nowhere in the table, so a code that left the speed untouched fails the check
    // below.
    model.values.otherSpeed = 123;
    receiveArrival(model, QByteArray(1, GetParam().code));
    EXPECT_EQ(model.values.otherSpeed, GetParam().speed);
    // A speed report is taken as it is and never answered.
    EXPECT_TRUE(sent.isEmpty());
}

// Twelve rows covering speeds from 0 to 550 in steps of 50, one code each.
INSTANTIATE_TEST_SUITE_P(Table, SpeedCodes,
                         testing::Values(SpeedCodeCase{'k', 0}, SpeedCodeCase{'l', 50}, SpeedCodeCase{'m', 100},
                                         SpeedCodeCase{'n', 150}, SpeedCodeCase{'o', 200}, SpeedCodeCase{'p', 250},
                                         SpeedCodeCase{'q', 300}, SpeedCodeCase{'g', 350}, SpeedCodeCase{'h', 400},
                                         SpeedCodeCase{'0', 450}, SpeedCodeCase{'=', 500}, SpeedCodeCase{'3', 550}));

struct LaneCodeCase {
    char code;
    // The other car's left edge expected after the code.
    float left;
};

class LaneCodes : public NetModelTest, public testing::WithParamInterface<LaneCodeCase> {};

TEST_P(LaneCodes, placeTheOtherCarAcrossTheRoad)
{
    // Left starts at 1234, which is not in the table, and top at 777, which a lane code must leave
    // alone.
    model.view.otherCar = {1234, 777};
    receiveArrival(model, QByteArray(1, GetParam().code));
    EXPECT_EQ(model.view.otherCar.left, GetParam().left);
    // A lane code moves the car across the road only, never along it.
    EXPECT_EQ(model.view.otherCar.top, 777);
}

// The rightmost code places the car at 2600, short of the lane's edge.
INSTANTIATE_TEST_SUITE_P(Table, LaneCodes,
                         testing::Values(LaneCodeCase{'z', 50}, LaneCodeCase{'y', 400}, LaneCodeCase{'x', 800},
                                         LaneCodeCase{'r', 1300}, LaneCodeCase{'v', 1800}, LaneCodeCase{'u', 2100},
                                         LaneCodeCase{'t', 2400}, LaneCodeCase{'s', 2600}));

// --- The other player's keys ------------------------------------------------------------------

struct KeyCodeCase {
    // The raw arrival, which may repeat a key code to stand for several presses.
    const char* arrival;
    qint16 speedBefore;
    qint16 turboBefore;
    qint16 speedAfter;
    qint16 turboAfter;
};

class OtherPlayersKeys : public NetModelTest, public testing::WithParamInterface<KeyCodeCase> {};

TEST_P(OtherPlayersKeys, changeItsSpeedAndTurboAsKnownHere)
{
    // Rows are worked by hand: for example "aaa" from speed 0 and turbo 2 gives 560 with turbo 1,
    // then 560 with turbo 0, and the third press finds no turbo and changes nothing.
    const KeyCodeCase& c = GetParam();
    model.values.otherSpeed = c.speedBefore;
    model.values.otherTurbo = c.turboBefore;
    // Each byte acts in turn, so "bbbb" adds 50 four times: 300 becomes 500.
    receiveArrival(model, c.arrival);
    EXPECT_EQ(model.values.otherSpeed, c.speedAfter);
    // The turbo count kept here only ever falls by one per turbo press, and only while it is above
    // zero.
    EXPECT_EQ(model.values.otherTurbo, c.turboAfter);
}

// "a" is a turbo press that sets the speed to 560 and costs one turbo, and only while turbo is
// above zero, so 0 and -3 stay put; "b" adds 50 and "e" takes 100.
INSTANTIATE_TEST_SUITE_P(Table, OtherPlayersKeys,
                         testing::Values(KeyCodeCase{"a", 300, 1, 560, 0},
                                         KeyCodeCase{"a", 300, 0, 300, 0},
                                         KeyCodeCase{"a", 300, -3, 300, -3},
                                         KeyCodeCase{"aaa", 0, 2, 560, 0},
                                         KeyCodeCase{"b", 300, 200, 350, 200},
                                         KeyCodeCase{"bbbb", 300, 200, 500, 200},
                                         KeyCodeCase{"e", 0, 200, -100, 200},
                                         // A flood of keys holds the speed at its 16-bit limits.
                                         KeyCodeCase{"bb", 32740, 200, 32767, 200},
                                         KeyCodeCase{"ee", -32700, 200, -32768, 200}));

struct SteerCase {
    char code;
    float otherAhead; // the other car's lead on this screen
    // The other car's left edge after one steering code, starting from 1000.
    float leftAfter;
};

class OtherSteering : public NetModelTest, public testing::WithParamInterface<SteerCase> {};

TEST_P(OtherSteering, movesTheOtherCarLessWhileItLeads)
{
    // A fixed start of 1000 makes the step size readable straight from leftAfter.
    model.view.otherCar.left = 1000;
    // Sets how far the other car leads on this screen before the code arrives; a positive lead
    // halves its steering step.
    otherCarAhead(GetParam().otherAhead);
    receiveArrival(model, QByteArray(1, GetParam().code));
    EXPECT_EQ(model.view.otherCar.left, GetParam().leftAfter);
}

// 'c' steers left and 'd' right by 100 when the lead is zero or negative, and by 50 when it is
// positive, even at only 0.5.
INSTANTIATE_TEST_SUITE_P(Table, OtherSteering,
                         testing::Values(SteerCase{'c', 0, 900}, SteerCase{'d', 0, 1100},
                                         SteerCase{'c', 0.5f, 950}, SteerCase{'d', 300, 1050},
                                         SteerCase{'c', -300, 900}, SteerCase{'d', -0.5f, 1100}));

TEST_F(NetModelTest, noLaneLimitAppliesToASteeringMessage)
{
    // Starting at 0, three left steps of 100 reach -300; nothing clamps the car to the lane.
    model.view.otherCar.left = 0;
    receiveArrival(model, "ccc");
    EXPECT_EQ(model.view.otherCar.left, -300);
}

TEST_F(NetModelTest, theOtherMissileStartsFromTheOtherCarWithItsSound)
{
    // The other car's position is the missile's start point, checked on both axes.
    model.view.otherCar = {2100, 1500};
    receiveArrival(model, "f");
    EXPECT_EQ(model.view.otherMissile.left, 2100);
    EXPECT_EQ(model.view.otherMissile.top, 1500);
    // The shot is heard here too, exactly once for one 'f'.
    EXPECT_EQ(sounds, QList<Sound::Effect>{Sound::Effect::NetShot});
}

TEST_F(NetModelTest, placingAndStoppingCodesActWhateverTheSpeeds)
{
    // Both speeds start well above zero to show that these codes ignore them.
    model.values.ownSpeed = 400;
    model.values.otherSpeed = 400;
    // '7' stops this machine's own car.
    receiveArrival(model, "7");
    EXPECT_EQ(model.values.ownSpeed, 0);
    // '1' puts the other car at top -520, and '6' puts it at 3580; neither depends on the speeds
    // set above.
    receiveArrival(model, "1");
    EXPECT_EQ(model.view.otherCar.top, -520);
    receiveArrival(model, "6");
    EXPECT_EQ(model.view.otherCar.top, 3580);
    // None of the three codes is answered.
    EXPECT_TRUE(sent.isEmpty());
}

// --- Texts ------------------------------------------------------------------------------------

TEST_F(NetModelTest, aChatLineShowsAsTheOtherPlayersLine)
{
    // Everything after the '5' in the arrival is the chat text, multibyte UTF-8 included.
    receiveArrival(model, "5再見!");
    EXPECT_EQ(model.view.otherChat, QStringLiteral("再見!"));
    // A bare '5' is an empty line and clears what was shown before.
    receiveArrival(model, "5");
    EXPECT_EQ(model.view.otherChat, QString());
}

// The rest of a name line that the connection cut in two completes the line; the first part has
// answered and started the countdown already.
TEST_F(NetModelTest, theRestOfANameLineCompletesItWithoutAnsweringAgain)
{
    model.values.role = Role::Host;
    // Confirming as host with the name Amy is what lets the first part answer with the host's own
    // line.
    model.hostConfirmed(QStringLiteral("Amy"));
    // The first part alone shows, answers and starts the countdown.
    model.receive(Message{Code::NameLine, QStringLiteral("2P : 小")});
    // Turning the countdown off lets the check below prove that the rest does not start it again.
    model.setTimerEnabled(RaceTimer::Countdown, false);
    // Clearing the record leaves only whatever the rest might send.
    sent.clear();
    // The trailing true marks this message as the rest of the earlier line, carrying the whole
    // line.
    model.receive(Message{Code::NameLine, QStringLiteral("2P : 小明"), true});
    EXPECT_EQ(model.view.playerTwoLine, QStringLiteral("2P : 小明"));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_FALSE(model.timerEnabled(RaceTimer::Countdown));

    // As guest, the rest of a "1P" line completes the host's line and likewise sends nothing.
    model.values.role = Role::Guest;
    model.receive(Message{Code::NameLine, QStringLiteral("1P : Amy Lee"), true});
    EXPECT_EQ(model.view.playerOneLine, QStringLiteral("1P : Amy Lee"));
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(NetModelTest, theHostShowsTheGuestsNameLineAnswersOnceAndCountsDown)
{
    model.values.role = Role::Host;
    model.hostConfirmed(QStringLiteral("Amy"));
    // Code '2' followed by the guest's line; the host shows it as the second player's line.
    receiveArrival(model, "22P : 小明");
    EXPECT_EQ(model.view.playerTwoLine, QStringLiteral("2P : 小明"));
    // The host answers once, with its own line built from the confirmed name.
    EXPECT_EQ(sent, (QList<Message>{Message{Code::NameLine, QStringLiteral("1P : Amy")}}));
    EXPECT_TRUE(model.timerEnabled(RaceTimer::Countdown));
}

TEST_F(NetModelTest, theGuestShowsTheHostsNameLineWithoutAnsweringAndCountsDown)
{
    model.values.role = Role::Guest;
    // The guest's own line is shown from its own confirmed name; the host's line arrives
    // afterwards.
    model.guestConfirmed(QStringLiteral("Ben"));
    receiveArrival(model, "21P : Amy");
    EXPECT_EQ(model.view.playerOneLine, QStringLiteral("1P : Amy"));
    EXPECT_EQ(model.view.playerTwoLine, QStringLiteral("2P : Ben"));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(model.timerEnabled(RaceTimer::Countdown));
}

// --- Results ----------------------------------------------------------------------------------

TEST_F(NetModelTest, aWinOfTheOtherMachineStopsTheRaceWithALossAnsweredEightTimes)
{
    // Starts the race so the result meets running timers and markers.
    startRace();
    otherCarAhead(-400); // this screen showed its own car in front
    model.view.downMarkerVisible = true;
    receiveArrival(model, "w");
    // A win from the other machine is answered by eight loss codes.
    EXPECT_EQ(sentCodes(), repeated('>', 8));
    EXPECT_TRUE(model.resultShown());
    EXPECT_EQ(model.result(), RaceResult::Lost);
    for (RaceTimer timer : {RaceTimer::RaceTick, RaceTimer::Countdown, RaceTimer::SpeedReporter,
                            RaceTimer::FinishCheck, RaceTimer::LaneReporter})
        EXPECT_FALSE(model.timerEnabled(timer));
    // The lead reporter and the result repeater keep running after the result; the timers above
    // stop.
    EXPECT_TRUE(model.timerEnabled(RaceTimer::LeadReporter));
    EXPECT_TRUE(model.timerEnabled(RaceTimer::ResultRepeater));
    EXPECT_FALSE(model.view.downMarkerVisible);
    // The other car is sent far ahead to -2000 and the up marker shows it, whatever this screen
    // showed before.
    EXPECT_EQ(model.view.otherCar.top, -2000);
    EXPECT_TRUE(model.view.upMarkerVisible);
}

TEST_F(NetModelTest, aLossOfTheOtherMachineShowsTheWinAnsweredNineTimes)
{
    // The race runs here so the result meets a running race.
    startRace();
    otherCarAhead(700); // this screen showed the other car in front
    model.view.upMarkerVisible = true;
    receiveArrival(model, ">");
    // A loss from the other machine is answered by nine win codes, one more than the eight losses
    // sent for a win.
    EXPECT_EQ(sentCodes(), repeated('w', 9));
    EXPECT_TRUE(model.resultShown());
    EXPECT_EQ(model.result(), RaceResult::Won);
    // The finish line comes onto the road at 2040, with the other car put behind at 6000 and the
    // down marker on.
    EXPECT_EQ(model.view.finishLine.top, 2040);
    EXPECT_FALSE(model.view.upMarkerVisible);
    EXPECT_EQ(model.view.otherCar.top, 6000);
    EXPECT_TRUE(model.view.downMarkerVisible);
    EXPECT_FALSE(model.timerEnabled(RaceTimer::RaceTick));
    EXPECT_FALSE(model.timerEnabled(RaceTimer::LaneReporter));
}

// Before the race the cars are level: a result shows, goes unanswered and moves neither the
// other car nor a marker.
struct EarlyResultCase {
    char code;
    // The result this machine shows, which is the opposite of the code's sender.
    RaceResult result;
};

class EarlyResults : public NetModelTest, public testing::WithParamInterface<EarlyResultCase> {};

TEST_P(EarlyResults, showWithoutAnswerAndLeaveLevelCarsWhereTheyAre)
{
    // No race has started, so the cars are still level at 2040.
    receiveArrival(model, QByteArray(1, GetParam().code));
    EXPECT_EQ(model.result(), GetParam().result);
    EXPECT_TRUE(sent.isEmpty());
    // 2040 is the level place used in the lead-claim table as well.
    EXPECT_EQ(model.view.otherCar.top, 2040);
    EXPECT_FALSE(model.view.upMarkerVisible);
    EXPECT_FALSE(model.view.downMarkerVisible);
}

INSTANTIATE_TEST_SUITE_P(Table, EarlyResults,
                         testing::Values(EarlyResultCase{'w', RaceResult::Lost}, EarlyResultCase{'>', RaceResult::Won}));

// A result that arrives while the countdown runs ends it: no race starts.
TEST_F(NetModelTest, aResultDuringTheCountdownStopsIt)
{
    // Both result codes are tried in turn from a fresh load.
    for (const char code : {'w', '>'}) {
        // load clears the previous round's result, which would otherwise make the second code a
        // late result.
        model.load();
        model.values.role = Role::Guest;
        // The host's name line reaching the guest is what starts the countdown.
        receiveArrival(model, "21P : Amy");
        // Two ticks move the countdown text to "4"; it must still read "4" after the result,
        // frozen there.
        model.countdownTick();
        model.countdownTick();
        receiveArrival(model, QByteArray(1, code));
        EXPECT_FALSE(model.timerEnabled(RaceTimer::Countdown)) << code;
        EXPECT_EQ(model.view.countdownText, QStringLiteral("4")) << code;
        // The countdown never reached its end, so the race tick never started.
        EXPECT_FALSE(model.timerEnabled(RaceTimer::RaceTick)) << code;
    }
}

// A shown result is final: the other result arriving afterwards changes it not, and is not
// answered, whichever result came first.
struct LateResultCase {
    // The result that arrives first and is shown.
    char first;
    // Sent three times afterwards, to show that no copy takes effect.
    char then;
    RaceResult result;
    // Every answer expected across both arrivals; only the first result's answers appear.
    const char* answers;
};

class LateResults : public NetModelTest, public testing::WithParamInterface<LateResultCase> {};

TEST_P(LateResults, leaveTheShownResultAsItIs)
{
    const LateResultCase& c = GetParam();
    startRace();
    // The first result is answered in full.
    receiveArrival(model, QByteArray(1, c.first));
    // Three copies of the opposite result arrive in one arrival and change nothing.
    receiveArrival(model, QByteArray(3, c.then));
    EXPECT_EQ(model.result(), c.result);
    EXPECT_EQ(sentCodes(), QString::fromLatin1(c.answers));
}

// Won is answered by nine 'w' and Lost by eight '>', the same counts as for a single result.
INSTANTIATE_TEST_SUITE_P(Table, LateResults,
                         testing::Values(LateResultCase{'>', 'w', RaceResult::Won, "wwwwwwwww"},
                                         LateResultCase{'w', '>', RaceResult::Lost, ">>>>>>>>"}));

// The copies that make up for lost messages do no harm when they all arrive, merged or not.
TEST_F(NetModelTest, mergedCopiesOfAWinActOnce)
{
    startRace();
    // Twelve merged 'w' plus three more act as one win: one burst of eight answers.
    receiveArrival(model, QByteArray(12, 'w'));
    receiveArrival(model, "www");
    EXPECT_EQ(sentCodes(), repeated('>', 8));
    EXPECT_EQ(model.result(), RaceResult::Lost);
    // Even the opposite code after the win neither changes the result nor adds answers.
    receiveArrival(model, ">>>");
    EXPECT_EQ(model.result(), RaceResult::Lost);
    EXPECT_EQ(sentCodes(), repeated('>', 8));
}

TEST_F(NetModelTest, messagesMergedBehindOthersAllAct)
{
    startRace();
    // 'l' sets the speed to 50 and 'b' adds 50, making 100; 'z' puts the car at 50; '5' takes the
    // rest, "hi", as the chat line.
    receiveArrival(model, "lzb5hi");
    EXPECT_EQ(model.values.otherSpeed, 100);
    EXPECT_EQ(model.view.otherCar.left, 50);
    EXPECT_EQ(model.view.otherChat, QStringLiteral("hi"));
}

// --- Lead claims ------------------------------------------------------------------------------

struct LeadCase {
    // The lead claim, repeated five times in one arrival.
    char code;
    float otherAhead;
    // Whether the claim matches this screen, which levels the cars and echoes it back.
    bool levels;
};

class LeadClaims : public NetModelTest, public testing::WithParamInterface<LeadCase> {};

TEST_P(LeadClaims, levelTheCarsAndEchoOnlyWhenBothClaimTheSamePlace)
{
    const LeadCase& c = GetParam();
    // Positive means the other car leads here and negative means the own car leads.
    otherCarAhead(c.otherAhead);
    const float before = model.view.otherCar.top;
    // Five copies in one arrival; a matching claim still echoes only once.
    receiveArrival(model, QByteArray(5, c.code));
    // Levelling puts the other car back at 2040.
    EXPECT_EQ(model.view.otherCar.top, c.levels ? 2040.0f : before);
    EXPECT_EQ(sentCodes(), c.levels ? QString(QChar(c.code)) : QString());
}

// '8' matches only when the own car leads (-600) and '9' only when the other car leads (600); a
// lead of zero matches neither claim.
INSTANTIATE_TEST_SUITE_P(Table, LeadClaims,
                         testing::Values(LeadCase{'8', -600, true}, LeadCase{'8', 600, false}, LeadCase{'8', 0, false},
                                         LeadCase{'9', 600, true}, LeadCase{'9', -600, false}, LeadCase{'9', 0, false}));

// --- Leaving ----------------------------------------------------------------------------------

TEST_F(NetModelTest, aLeavingMessageClosesTheDuelHere)
{
    // Code '4' is a leaving from the other machine.
    receiveArrival(model, "4");
    // leaves counts how many times the fixture saw the duel closed here; one leaving closes it
    // once.
    EXPECT_EQ(leaves, 1);
}

} // namespace
