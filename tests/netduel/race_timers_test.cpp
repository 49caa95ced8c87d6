// The start countdown and the timers that keep the other machine told.
#include "net_fixture.h"

using namespace NetDuel;

namespace {

// --- Countdown --------------------------------------------------------------------------------

TEST_F(NetModelTest, theCountdownCountsFiveToGoAndStartsTheRaceASecondLater)
{
    // Only the countdown timer is switched on, so each of the seven ticks stands for one second of
    // the countdown and nothing else runs; the text is recorded after every tick.
    model.setTimerEnabled(RaceTimer::Countdown, true);
    // A speed set before the start must not survive it: after the seventh tick all four speeds
    // read 300, so starting the race overwrites the 150 set here.
    model.values.ownSpeed = 150; // a key pressed during the countdown
    QStringList texts;
    for (int second = 0; second < 7; ++second) {
        model.countdownTick();
        texts << model.view.countdownText;
    }
    // Ticks one to five show 5 down to 1, the sixth shows "Go" and the seventh clears the text;
    // that seventh tick, a second after "Go", is the one that starts the race, which is why the
    // loop runs seven times.
    EXPECT_EQ(texts, (QStringList{"5", "4", "3", "2", "1", "Go", ""}));
    // Each digit beeps and "Go" rings the bell, while the clearing tick plays nothing: six sounds
    // for seven ticks.
    EXPECT_EQ(sounds, (QList<Sound::Effect>{Sound::Effect::Beep, Sound::Effect::Beep, Sound::Effect::Beep,
                                            Sound::Effect::Beep, Sound::Effect::Beep, Sound::Effect::Bell}));
    for (qint16 speed : {model.values.ownSpeed, model.values.otherSpeed, model.values.hostRivalSpeed,
                         model.values.guestRivalSpeed})
        EXPECT_EQ(speed, 300);
    // Starting the race hands over from the countdown to the three race timers; the countdown must
    // end disabled or it would keep ticking into the race.
    EXPECT_TRUE(model.timerEnabled(RaceTimer::RaceTick));
    EXPECT_TRUE(model.timerEnabled(RaceTimer::SpeedReporter));
    EXPECT_TRUE(model.timerEnabled(RaceTimer::LaneReporter));
    EXPECT_FALSE(model.timerEnabled(RaceTimer::Countdown));
    // The countdown is local to each machine: no message goes out while it runs or when the race
    // starts.
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(NetModelTest, aCountdownStartedAgainCountsOnSilentlyAndStartsNothing)
{
    startRace();
    model.values.ownSpeed = 420;
    // A name line arriving during a race switches the countdown on again; the last check shows it
    // stays on.
    model.receive(Message{Code::NameLine, QStringLiteral("1P : again")});
    model.countdownTick();
    // The count does not restart at 5: it goes on below zero, one less on each tick.
    EXPECT_EQ(model.view.countdownText, QStringLiteral("-2"));
    model.countdownTick();
    EXPECT_EQ(model.view.countdownText, QStringLiteral("-3"));
    // Below zero a tick neither sounds nor starts the race again, so the speed set above stays at
    // 420.
    EXPECT_TRUE(sounds.isEmpty());
    EXPECT_EQ(model.values.ownSpeed, 420);
    EXPECT_TRUE(model.timerEnabled(RaceTimer::Countdown));
}

// --- Speed reporter ---------------------------------------------------------------------------

struct SpeedReportCase {
    qint16 speed;
    // The codes of all messages sent by one tick, joined; empty means the tick sent nothing.
    const char* codes;
};

class SpeedReports : public NetModelTest, public testing::WithParamInterface<SpeedReportCase> {};

TEST_P(SpeedReports, sendTheBandOfTheOwnSpeed)
{
    model.values.ownSpeed = GetParam().speed;
    model.speedReporterTick();
    EXPECT_EQ(sentCodes(), QString::fromLatin1(GetParam().codes));
}

// Each speed band sends fixed codes and the gaps between bands send none. For example, 10 sends
// "k" and 11 nothing, 26 to 74 send "ll" and 75 nothing, and 550 alone sends "33". The qint16
// extremes check that the lowest band has no floor and that very high speeds send nothing.
INSTANTIATE_TEST_SUITE_P(
    Bands, SpeedReports,
    testing::Values(SpeedReportCase{-32768, "k"}, SpeedReportCase{-100, "k"}, SpeedReportCase{0, "k"},
                    SpeedReportCase{10, "k"}, SpeedReportCase{11, ""}, SpeedReportCase{25, ""},
                    SpeedReportCase{26, "ll"}, SpeedReportCase{74, "ll"}, SpeedReportCase{75, ""},
                    SpeedReportCase{100, "mm"}, SpeedReportCase{150, "nn"}, SpeedReportCase{224, "oo"},
                    SpeedReportCase{226, "pp"}, SpeedReportCase{300, "qq"}, SpeedReportCase{374, "gg"},
                    SpeedReportCase{375, ""}, SpeedReportCase{390, ""}, SpeedReportCase{391, "h"},
                    SpeedReportCase{400, "h"}, SpeedReportCase{409, "h"}, SpeedReportCase{410, ""},
                    SpeedReportCase{441, "00"}, SpeedReportCase{450, "00"}, SpeedReportCase{460, ""},
                    SpeedReportCase{491, "=="}, SpeedReportCase{509, "=="}, SpeedReportCase{510, ""},
                    SpeedReportCase{549, ""}, SpeedReportCase{550, "33"}, SpeedReportCase{551, ""},
                    SpeedReportCase{560, ""}, SpeedReportCase{32767, ""}));

// --- Lane reporter ----------------------------------------------------------------------------

struct LaneReportCase {
    float left;
    const char* codes;
};

class LaneReports : public NetModelTest, public testing::WithParamInterface<LaneReportCase> {};

TEST_P(LaneReports, sendTheWindowOfTheOwnLane)
{
    // The tick reads only the own car's Left; the reported window depends on it alone.
    model.view.ownCar.left = GetParam().left;
    model.laneReporterTick();
    EXPECT_EQ(sentCodes(), QString::fromLatin1(GetParam().codes));
}

// Each lane window sends one code pair and the gaps send none. For example, -199 to 120 send "zz",
// while -200 and 200 both send nothing and 201 sends "yy".
INSTANTIATE_TEST_SUITE_P(
    Windows, LaneReports,
    testing::Values(LaneReportCase{0, "zz"}, LaneReportCase{120, "zz"}, LaneReportCase{-199, "zz"},
                    LaneReportCase{-200, ""}, LaneReportCase{200, ""}, LaneReportCase{201, "yy"},
                    LaneReportCase{600, ""}, LaneReportCase{799, "xx"}, LaneReportCase{1000, ""},
                    LaneReportCase{1100, ""}, LaneReportCase{1101, "rr"}, LaneReportCase{1800, "vv"},
                    LaneReportCase{2000, ""}, LaneReportCase{2001, "uu"}, LaneReportCase{2100, "uu"},
                    LaneReportCase{2200, ""}, LaneReportCase{2201, "tt"}, LaneReportCase{2600, ""},
                    LaneReportCase{2640, "ss"}, LaneReportCase{2999, "ss"}, LaneReportCase{3000, ""}));

// The lead report, and the result repeats of a race that started while a result was shown. The
// own car stands at Left 1000, where no lane code goes out.
struct LaneResultCase {
    // Used both for printing a failing case and as the generated test name.
    const char* name;
    // Given to otherCarAhead; the cases named "ahead" use negative values, so a negative value
    // puts the own car in front.
    float otherAhead;
    RaceResult result;
    const char* codes;
    bool finishAtOwnCar;
};

// Lets the test framework print a failing parameter by its name instead of its raw bytes.
void PrintTo(const LaneResultCase& c, std::ostream* out)
{
    *out << c.name;
}

class LaneReporterResults : public NetModelTest, public testing::WithParamInterface<LaneResultCase> {};

TEST_P(LaneReporterResults, reportTheLeadOrRepeatTheShownResult)
{
    const LaneResultCase& c = GetParam();
    model.view.ownCar.left = 1000;
    otherCarAhead(c.otherAhead);
    if (c.result != RaceResult::None)
        showResult(c.result);
    // Hidden before the tick so that the last check proves the tick itself shows the line whenever
    // a result is shown.
    model.view.finishLineVisible = false;
    model.laneReporterTick();
    EXPECT_EQ(sentCodes(), QString::fromLatin1(c.codes));
    // A finish at the own car puts the line's top at 2040; otherwise it must still be at -99999,
    // untouched.
    EXPECT_EQ(model.view.finishLine.top, c.finishAtOwnCar ? 2040.0f : -99999.0f);
    EXPECT_EQ(model.view.finishLineVisible, c.result != RaceResult::None);
}

// While racing, one lead code goes out: "8" ahead, "9" behind, nothing when level. With a result
// shown, the codes depend on position as well as result. A win ahead sends "wwwwww", but a loss
// ahead sends "www>>>", the same as a win behind.
INSTANTIATE_TEST_SUITE_P(
    Table, LaneReporterResults,
    testing::Values(LaneResultCase{"levelRacing", 0, RaceResult::None, "", false},
                    LaneResultCase{"aheadRacing", -500, RaceResult::None, "8", false},
                    LaneResultCase{"behindRacing", 500, RaceResult::None, "9", false},
                    LaneResultCase{"winShownAhead", -500, RaceResult::Won, "wwwwww", true},
                    LaneResultCase{"winShownBehind", 500, RaceResult::Won, "www>>>", true},
                    LaneResultCase{"winShownLevel", 0, RaceResult::Won, "www", true},
                    LaneResultCase{"lossShownBehind", 500, RaceResult::Lost, ">>>>>>", false},
                    LaneResultCase{"lossShownAhead", -500, RaceResult::Lost, "www>>>", true}),
    [](const testing::TestParamInfo<LaneResultCase>& info) { return std::string(info.param.name); });

// --- Finish check -----------------------------------------------------------------------------

struct FinishCase {
    float lineTop;
    float otherAhead;
    const char* codes;
    float lineAfter;
};

class FinishChecks : public NetModelTest, public testing::WithParamInterface<FinishCase> {};

TEST_P(FinishChecks, claimTheWinWhileTheOwnCarLeadsOnOrPastTheLine)
{
    const FinishCase& c = GetParam();
    model.view.finishLine.top = c.lineTop;
    otherCarAhead(c.otherAhead);
    model.view.upMarkerVisible = true;
    // The up marker is shown first, so the check below proves the tick hides it exactly when it
    // claims the win.
    model.finishCheckTick();
    EXPECT_EQ(sentCodes(), QString::fromLatin1(c.codes));
    EXPECT_EQ(model.view.finishLine.top, c.lineAfter);
    EXPECT_EQ(model.view.upMarkerVisible, *c.codes == 0);
    EXPECT_FALSE(model.resultShown()); // the answer of the other machine decides
}

// Only a leading own car claims the win, and only with the line at 2040 or past it. At 2500 the
// claim also pulls the line back to 2040, while at 2000, or when level or behind, nothing is sent
// and the line stays.
INSTANTIATE_TEST_SUITE_P(Table, FinishChecks,
                         testing::Values(FinishCase{2040, -100, "www", 2040}, FinishCase{2500, -100, "www", 2040},
                                         FinishCase{2000, -100, "", 2000}, FinishCase{2040, 0, "", 2040},
                                         FinishCase{2500, 100, "", 2500}));

// --- Lead reporter ----------------------------------------------------------------------------

struct LeadReportCase {
    const char* name;
    float otherAhead;
    RaceResult result;
    bool racing;
    const char* codes;
    float lineAfter;
    bool talkEnabled;
};

void PrintTo(const LeadReportCase& c, std::ostream* out)
{
    *out << c.name;
}

class LeadReports : public NetModelTest, public testing::WithParamInterface<LeadReportCase> {};

TEST_P(LeadReports, reportTheLeadAndKeepTheTalkButtonAndFinishLineInStep)
{
    const LeadReportCase& c = GetParam();
    // startRace runs only for the racing cases; the other cases keep the state the fixture gives
    // them.
    if (c.racing)
        startRace();
    otherCarAhead(c.otherAhead);
    if (c.result != RaceResult::None)
        showResult(c.result);
    // Both flags are cleared first, so the checks show what the tick itself sets.
    model.view.talkEnabled = false;
    model.view.finishLineVisible = false;
    model.leadReporterTick();
    EXPECT_EQ(sentCodes(), QString::fromLatin1(c.codes));
    EXPECT_EQ(model.view.finishLine.top, c.lineAfter);
    EXPECT_EQ(model.view.finishLineVisible, c.result != RaceResult::None);
    EXPECT_EQ(model.view.talkEnabled, c.talkEnabled);
}

// A lead code goes out only while racing, and the talk button is enabled only when not racing. A
// win puts the line at 2040. A loss ends at 2040 minus otherAhead, e.g. 2040 - (-300) = 2340 for
// lostAhead.
INSTANTIATE_TEST_SUITE_P(
    Table, LeadReports,
    testing::Values(LeadReportCase{"beforeTheRace", 0, RaceResult::None, false, "", -99999, true},
                    LeadReportCase{"racingAhead", -300, RaceResult::None, true, "8", -99999, false},
                    LeadReportCase{"racingBehind", 300, RaceResult::None, true, "9", -99999, false},
                    LeadReportCase{"wonAhead", -300, RaceResult::Won, false, "", 2040, true},
                    LeadReportCase{"wonBehind", 300, RaceResult::Won, false, "", 2040, true},
                    // The line goes to the own car first, then to the other car: the last wins.
                    LeadReportCase{"lostAhead", -300, RaceResult::Lost, false, "", 2340, true},
                    LeadReportCase{"lostBehind", 300, RaceResult::Lost, false, "", 1740, true}),
    [](const testing::TestParamInfo<LeadReportCase>& info) { return std::string(info.param.name); });

// --- Result repeater --------------------------------------------------------------------------

struct RepeatCase {
    float otherAhead;
    RaceResult result;
    const char* codes;
};

class ResultRepeats : public NetModelTest, public testing::WithParamInterface<RepeatCase> {};

// Without a result nothing is repeated. With one, each tick sends one code chosen by position
// alone: "w" when ahead, ">" when behind, nothing when level. A loss ahead therefore sends "w"
// like a win ahead.
TEST_P(ResultRepeats, followTheCarInFrontWhateverTheResultText)
{
    otherCarAhead(GetParam().otherAhead);
    if (GetParam().result != RaceResult::None)
        showResult(GetParam().result);
    model.resultRepeaterTick();
    EXPECT_EQ(sentCodes(), QString::fromLatin1(GetParam().codes));
}

INSTANTIATE_TEST_SUITE_P(Table, ResultRepeats,
                         testing::Values(RepeatCase{-10, RaceResult::None, ""}, RepeatCase{10, RaceResult::None, ""},
                                         RepeatCase{-10, RaceResult::Won, "w"}, RepeatCase{10, RaceResult::Won, ">"},
                                         RepeatCase{-10, RaceResult::Lost, "w"}, RepeatCase{0, RaceResult::Lost, ""}));

} // namespace
