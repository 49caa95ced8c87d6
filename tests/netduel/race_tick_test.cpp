// The race tick, step by step: each table puts the race where a step shows itself and runs one
// tick, with the computer cars and the missiles far from the cars unless a case says otherwise.
#include "net_fixture.h"

#include "common/keys.h"

#include <vector>

using namespace NetDuel;

namespace {

class NetTickTest : public NetModelTest {
protected:
    // Runs clearTrack after startRace, so the computer cars and missiles the tick sees are the
    // far-off ones set here.
    void racingOnAClearTrack(Role role = Role::Host)
    {
        startRace(role);
        clearTrack();
    }

    // Puts both computer cars 20000 and both missiles 30000 above the origin, each at its own
    // Left. A tick moves the computer cars by the own speed less their own, so loops over many
    // ticks call this again after each tick to keep them far from the cars.
    void clearTrack()
    {
        model.view.hostRival = {480, -20000};
        model.view.guestRival = {2280, -20000};
        model.view.ownMissile = {840, -30000};
        model.view.otherMissile = {1560, -30000};
    }
};

// --- Speeds -----------------------------------------------------------------------------------

struct SpeedCase {
    qint16 before;
    qint16 after;
    const char* status; // the status text after the tick; it read "earlier" before
    bool red;
    // The codes sent to the other machine during the tick, in order, as sentCodes joins them.
    const char* codes;
};

class OwnSpeedSteps : public NetTickTest, public testing::WithParamInterface<SpeedCase> {};

// Setting the status text to "earlier" first lets each case show whether the tick rewrote it. At
// 90 it is cleared to empty, while 74 and below leave it alone.
TEST_P(OwnSpeedSteps, snapDecayOverheatAndFloorTheOwnSpeed)
{
    const SpeedCase& c = GetParam();
    racingOnAClearTrack();
    model.view.statusText = QStringLiteral("earlier");
    model.values.ownSpeed = c.before;
    model.raceTick();
    EXPECT_EQ(model.values.ownSpeed, c.after);
    EXPECT_EQ(model.view.ownSpeedText, QString::number(c.after));
    EXPECT_EQ(model.view.statusText, QString::fromUtf8(c.status));
    EXPECT_EQ(model.view.ownSpeedRed, c.red);
    EXPECT_EQ(sentCodes(), QString::fromLatin1(c.codes));
}

// Cases come in pairs on each side of a mark: 374/375 and 390/391 around the band that is left as
// it is, 409/410 around the top speed, 560/561 around overheating, 24/25 around the low floor, and
// -24/-25 around a negative speed that also sends "k". 32767 and -32768 show that the qint16
// limits are handled like any other speed past a mark.
INSTANTIATE_TEST_SUITE_P(
    Table, OwnSpeedSteps,
    testing::Values(SpeedCase{374, 350, "", false, ""}, SpeedCase{375, 375, "", false, ""},
                    SpeedCase{390, 390, "", false, ""}, SpeedCase{391, 400, "", false, ""},
                    SpeedCase{409, 400, "", false, ""},
                    // Over the top speed: red, the top-speed text, and 10 lost in the same tick.
                    SpeedCase{410, 400, "極速 !!", true, ""}, SpeedCase{560, 550, "極速 !!", true, ""},
                    SpeedCase{561, 0, "OverHeat !!", true, "k"}, SpeedCase{610, 0, "OverHeat !!", true, "k"},
                    SpeedCase{32767, 0, "OverHeat !!", true, "k"},
                    // Slow: the status text stays.
                    SpeedCase{90, 100, "", false, ""}, SpeedCase{74, 50, "earlier", false, ""},
                    SpeedCase{24, 0, "earlier", false, ""}, SpeedCase{25, 25, "earlier", false, ""},
                    SpeedCase{-24, 0, "earlier", false, ""}, SpeedCase{-25, 0, "earlier", false, "k"},
                    SpeedCase{-32768, 0, "earlier", false, "k"}));

// The same before/after steps as for the own speed, with only the red flag checked besides the
// speed.
struct OtherSpeedCase {
    qint16 before;
    qint16 after;
    bool red;
};

class OtherSpeedSteps : public NetTickTest, public testing::WithParamInterface<OtherSpeedCase> {};

// The other car follows the own speed's steps, red over 400 included, but never sends "k", even
// when it overheats at 561 or is floored from -300.
TEST_P(OtherSpeedSteps, snapDecayAndFloorTheOtherSpeedSilently)
{
    racingOnAClearTrack();
    model.values.otherSpeed = GetParam().before;
    model.raceTick();
    EXPECT_EQ(model.values.otherSpeed, GetParam().after);
    EXPECT_EQ(model.view.otherSpeedRed, GetParam().red);
    EXPECT_FALSE(sentCodes().contains('k'));
}

INSTANTIATE_TEST_SUITE_P(Table, OtherSpeedSteps,
                         testing::Values(OtherSpeedCase{374, 350, false}, OtherSpeedCase{410, 400, true},
                                         OtherSpeedCase{560, 550, true}, OtherSpeedCase{561, 0, true},
                                         OtherSpeedCase{-300, 0, false}));

// Sixteen ticks after one press of H bring the speed back to 400, the top speed. One more tick
// after pressing H and then W takes it past the overheat mark: the speed drops to 0 with the
// overheat text.
TEST_F(NetTickTest, aTurboPressDecaysBackToTheTopSpeedAndOneMoreAccelerationOverheats)
{
    racingOnAClearTrack();
    model.pressKey(KeyCode::H);
    qint16 speed = 0;
    for (int tick = 0; tick < 16; ++tick) {
        model.raceTick();
        // Keeps the computer cars, which move by the own speed less their own, from reaching the
        // own car during the sixteen ticks.
        clearTrack();
        speed = model.values.ownSpeed;
    }
    EXPECT_EQ(speed, 400);
    model.pressKey(KeyCode::H);
    model.pressKey(KeyCode::W);
    // Clearing here makes the count below cover only the overheating tick, not the ticks of the
    // decay.
    sent.clear();
    model.raceTick();
    EXPECT_EQ(model.values.ownSpeed, 0);
    EXPECT_EQ(model.view.statusText, QStringLiteral("OverHeat !!"));
    EXPECT_EQ(sentCodes().count('k'), 1);
}

// --- Reports to the other machine -------------------------------------------------------------

struct ReportCase {
    // The other car's Top for the tick; the own car stands at 2040 in these races.
    float otherTop;
    qint16 otherSpeed;
    const char* codes;
};

class TickReports : public NetTickTest, public testing::WithParamInterface<ReportCase> {};

// From the table: a Top above 2040 sends "8888", and one from 4101 to 5099 adds "1". A Top from 1
// to 999 sends "6". An other speed under 25 sends "7".
TEST_P(TickReports, tellTheLeadWhereTheOtherCarStandsHereAndWhenItStopped)
{
    racingOnAClearTrack();
    model.view.otherCar.top = GetParam().otherTop;
    model.values.otherSpeed = GetParam().otherSpeed;
    model.values.ownSpeed = GetParam().otherSpeed; // the other car keeps its place on screen
    model.raceTick();
    EXPECT_EQ(sentCodes(), QString::fromLatin1(GetParam().codes));
}

// Boundaries traced: 2040 sends nothing but 2040.5 does, 4100 and 5100 send no "1" while 4101 and
// 5099 do, and 0 and 1040 send nothing while 1 and 999 send "6".
INSTANTIATE_TEST_SUITE_P(
    Table, TickReports,
    testing::Values(ReportCase{2040, 300, ""}, ReportCase{2040.5f, 300, "8888"}, ReportCase{4100, 300, "8888"},
                    ReportCase{4101, 300, "88881"}, ReportCase{5099, 300, "88881"}, ReportCase{5100, 300, "8888"},
                    ReportCase{1040, 300, ""}, ReportCase{999, 300, "6"}, ReportCase{1, 300, "6"},
                    ReportCase{0, 300, ""}, ReportCase{2040, 24, "7"}, ReportCase{2040, 25, ""}));

// --- Special name -----------------------------------------------------------------------------

struct SpecialCase {
    const char* name;
    Role role;
    const char* playerOne;
    const char* playerTwo;
    bool ownGold;
    bool otherGold;
};

// gtest prints a parameter with PrintTo, so failure messages show only the case's name.
void PrintTo(const SpecialCase& c, std::ostream* out)
{
    *out << c.name;
}

class SpecialName : public NetTickTest, public testing::WithParamInterface<SpecialCase> {};

// The player whose line holds the special name gets 999 turbo and the gold car. The other player
// starts with 200 turbo, and the received Turbo message lowers that to 199, so a 999 can only come
// from the name.
TEST_P(SpecialName, givesEndlessTurboAndTheGoldCarToItsPlayer)
{
    const SpecialCase& c = GetParam();
    racingOnAClearTrack(c.role);
    // The role decides which of the two lines is the own player's. The host takes line one as its
    // own and the guest takes line two, so the same lines give mirrored results on the two
    // machines.
    model.values.role = c.role;
    model.view.playerOneLine = QString::fromUtf8(c.playerOne);
    model.view.playerTwoLine = QString::fromUtf8(c.playerTwo);
    model.receive(Message{Code::Turbo, {}}); // the other player spends a charge
    // Five differs from both the starting 200 and the gold 999, so a kept 5 shows that no gold was
    // given.
    model.values.ownTurbo = 5;
    model.raceTick();
    EXPECT_EQ(model.values.ownTurbo, c.ownGold ? 999 : 5);
    EXPECT_EQ(model.values.otherTurbo, c.otherGold ? 999 : 199);
    EXPECT_EQ(model.view.ownCarGold, c.ownGold);
    EXPECT_EQ(model.view.otherCarGold, c.otherGold);
    EXPECT_EQ(model.view.ownTurboText, QString::number(model.values.ownTurbo));
}

// The last two cases show the match is exact: a lower-case name, or an added blank before or after
// it, gives no gold. The empty second line matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, SpecialName,
    testing::Values(SpecialCase{"hostIsTarkelOnTheHost", Role::Host, "1P : Tarkel", "2P : Ann", true, false},
                    SpecialCase{"hostIsTarkelOnTheGuest", Role::Guest, "1P : Tarkel", "2P : Ann", false, true},
                    SpecialCase{"guestIsTarkelOnTheGuest", Role::Guest, "1P : Ann", "2P : Tarkel", true, false},
                    SpecialCase{"guestIsTarkelOnTheHost", Role::Host, "1P : Ann", "2P : Tarkel", false, true},
                    SpecialCase{"bothOnTheHost", Role::Host, "1P : Tarkel", "2P : Tarkel", true, true},
                    SpecialCase{"noRole", Role::Unset, "1P : Tarkel", "2P : Tarkel", false, false},
                    SpecialCase{"caseCounts", Role::Host, "1P : tarkel", "", false, false},
                    SpecialCase{"blanksCount", Role::Host, "1P :  Tarkel", "2P : Tarkel ", false, false}),
    [](const testing::TestParamInfo<SpecialCase>& info) { return std::string(info.param.name); });

// --- Computer cars ----------------------------------------------------------------------------

TEST_F(NetTickTest, computerCarsGainSpeedToTheirOwnTopSpeeds)
{
    // All speeds are 300 after the start. The host's computer car gains 10 a tick and holds at
    // 390. The guest's gains 25 a tick and holds at 375, reached in the third tick.
    racingOnAClearTrack();
    QList<qint16> host, guest;
    for (int tick = 0; tick < 10; ++tick) {
        model.raceTick();
        clearTrack();
        host << model.values.hostRivalSpeed;
        guest << model.values.guestRivalSpeed;
    }
    EXPECT_EQ(host, (QList<qint16>{310, 320, 330, 340, 350, 360, 370, 380, 390, 390}));
    EXPECT_EQ(guest, (QList<qint16>{325, 350, 375, 375, 375, 375, 375, 375, 375, 375}));
}

// The computer cars move down by the own speed less their own: 350 - 200 = 150 for the host's, and
// 350 - 380 = -30, a move up, for the guest's.
TEST_F(NetTickTest, computerCarsMoveByTheOwnSpeedLessTheirOwn)
{
    racingOnAClearTrack();
    model.values.ownSpeed = 350;
    model.values.hostRivalSpeed = 200;
    model.values.guestRivalSpeed = 380;
    model.raceTick();
    EXPECT_EQ(model.view.hostRival.top, -20000 + 150);
    EXPECT_EQ(model.view.guestRival.top, -20000 - 30);
}

struct RivalSteerCase {
    const char* name;
    Role role;
    float ownLeft;
    float otherLeft;
    float hostRivalBefore;
    float guestRivalBefore;
    float hostRivalAfter;
    float guestRivalAfter;
};

void PrintTo(const RivalSteerCase& c, std::ostream* out)
{
    *out << c.name;
}

class RivalSteering : public NetTickTest, public testing::WithParamInterface<RivalSteerCase> {};

// Each computer car steps 10 towards the Left of its own player's car. On the host that is the own
// car for the host's computer car and the other car for the guest's, and the reverse on the guest.
// With no role neither moves.
TEST_P(RivalSteering, eachComputerCarFollowsItsPlayersCar)
{
    const RivalSteerCase& c = GetParam();
    // The fixture is started in the case's role and values.role is then set to the same role, so
    // the noRole case runs with the role unset when the tick looks at it.
    racingOnAClearTrack(c.role);
    model.values.role = c.role;
    model.view.ownCar.left = c.ownLeft;
    model.view.otherCar.left = c.otherLeft;
    model.view.hostRival.left = c.hostRivalBefore;
    model.view.guestRival.left = c.guestRivalBefore;
    model.raceTick();
    EXPECT_EQ(model.view.hostRival.left, c.hostRivalAfter);
    EXPECT_EQ(model.view.guestRival.left, c.guestRivalAfter);
}

// In hostTowards, 500 steps to 510 towards 1000 and 2500 to 2490 towards 2000. In justLeft on the
// guest, the host's computer car follows the other car at 1000 and moves from 995 to 1005, while
// the guest's already stands on the own car at 2000 and stays.
INSTANTIATE_TEST_SUITE_P(
    Table, RivalSteering,
    testing::Values(RivalSteerCase{"hostTowards", Role::Host, 1000, 2000, 500, 2500, 510, 2490},
                    RivalSteerCase{"guestTowards", Role::Guest, 1000, 2000, 2500, 500, 2490, 510},
                    // Less than one step right of its car: back and forth, ending where it began.
                    RivalSteerCase{"justRight", Role::Host, 1000, 2000, 1005, 2000, 1005, 2000},
                    // Less than one step left of it: a step right, past the car.
                    RivalSteerCase{"justLeft", Role::Guest, 2000, 1000, 995, 2000, 1005, 2000},
                    RivalSteerCase{"noRole", Role::Unset, 1000, 2000, 500, 2500, 500, 2500}),
    [](const testing::TestParamInfo<RivalSteerCase>& info) { return std::string(info.param.name); });

// --- Markers and lanes ------------------------------------------------------------------------

struct MarkerCase {
    float otherTop;
    bool up;
    bool down;
};

class Markers : public NetTickTest, public testing::WithParamInterface<MarkerCase> {};

// Both markers are shown before the tick, so a case where the tick leaves them alone reads true.
// The up marker shows for an other car above -1000 and the down marker for one below 5200, and
// both take the other car's Left.
TEST_P(Markers, pointToAnOtherCarOutOfSight)
{
    racingOnAClearTrack();
    model.view.otherCar = {1700, GetParam().otherTop};
    model.view.upMarkerVisible = true;
    model.view.downMarkerVisible = true;
    model.raceTick();
    EXPECT_EQ(model.view.upMarkerVisible, GetParam().up);
    EXPECT_EQ(model.view.downMarkerVisible, GetParam().down);
    EXPECT_EQ(model.view.upMarker.left, 1700);
    EXPECT_EQ(model.view.downMarker.left, 1700);
}

// Exactly at either mark both markers keep what they showed.
INSTANTIATE_TEST_SUITE_P(Table, Markers,
                         testing::Values(MarkerCase{-1001, true, false}, MarkerCase{-1000, true, true},
                                         MarkerCase{-999, false, false}, MarkerCase{5199, false, false},
                                         MarkerCase{5200, true, true}, MarkerCase{5201, false, true}));

// The own car is held at 2800 at most and the other car at 0 at least. The own missile stands 1000
// below the other car, as the Hits table places a missile on its target, so the hit stops the
// other car and sends "7".
TEST_F(NetTickTest, carsAreKeptOnTheRoadBeforeTheHitsAreChecked)
{
    racingOnAClearTrack();
    model.view.ownCar.left = 2801;
    model.view.otherCar = {-5, 2040};
    // Only the corrected Left of the other car puts it within the own missile's hit box.
    model.view.ownMissile = {997, 2040 + 1000};
    model.raceTick();
    EXPECT_EQ(model.view.ownCar.left, 2800);
    EXPECT_EQ(model.view.otherCar.left, 0);
    EXPECT_EQ(model.values.otherSpeed, 0);
    EXPECT_EQ(sentCodes(), QStringLiteral("7"));
}

// --- Hits -------------------------------------------------------------------------------------

enum class Piece { OwnCar, OtherCar, HostRival, GuestRival, OwnMissile, OtherMissile };

struct HitCase {
    const char* name;
    Piece hitter; // a car is hit where it stands; a missile climbs onto what it hits
    Piece target;
    qint16 ownSpeed;
    qint16 otherSpeed;
    qint16 hostRivalSpeed;
    qint16 guestRivalSpeed;
    const char* codes;
    bool crash;
};

void PrintTo(const HitCase& c, std::ostream* out)
{
    *out << c.name;
}

class Hits : public NetTickTest, public testing::WithParamInterface<HitCase> {};

// Gives a reference into the view, so the test can write a piece's place directly. OtherMissile
// leaves the switch and reaches the last return, as would any value outside the enum.
Race::Place& placeOf(RaceView& view, Piece piece)
{
    switch (piece) {
    case Piece::OwnCar:
        return view.ownCar;
    case Piece::OtherCar:
        return view.otherCar;
    case Piece::HostRival:
        return view.hostRival;
    case Piece::GuestRival:
        return view.guestRival;
    case Piece::OwnMissile:
        return view.ownMissile;
    case Piece::OtherMissile:
        break;
    }
    return view.otherMissile;
}

TEST_P(Hits, stopWhatWasHitAndTellTheOtherMachine)
{
    const HitCase& c = GetParam();
    racingOnAClearTrack();
    RaceView& view = model.view;
    // Moving both computer cars to -500 keeps them off the cars, while every Top used below stays
    // reachable by the tick's hit checks.
    view.hostRival.top = -500; // ahead, away from both cars
    view.guestRival.top = -500;
    Race::Place& target = placeOf(view, c.target);
    // A car hitter puts the target 300 to the right of the own car at the same Top. A missile
    // hitter is put 300 right of the target and 1000 below it.
    if (c.hitter == Piece::OwnCar)
        target = {view.ownCar.left + 300, view.ownCar.top};
    else
        placeOf(view, c.hitter) = {target.left + 300, target.top + 1000};
    model.raceTick();
    EXPECT_EQ(model.values.ownSpeed, c.ownSpeed);
    EXPECT_EQ(model.values.otherSpeed, c.otherSpeed);
    EXPECT_EQ(model.values.hostRivalSpeed, c.hostRivalSpeed);
    EXPECT_EQ(model.values.guestRivalSpeed, c.guestRivalSpeed);
    EXPECT_EQ(sentCodes(), QString::fromLatin1(c.codes));
    // As a std::vector: comparing two empty QLists of plain values passes a null pointer to memcmp.
    const std::vector<Sound::Effect> played(sounds.begin(), sounds.end());
    // Each crash plays NetCrash exactly once; two cars touching plays nothing.
    EXPECT_EQ(played, c.crash ? std::vector{Sound::Effect::NetCrash} : std::vector<Sound::Effect>{});
}

// After the start all speeds are 300 and the computer cars gain theirs in the tick.
INSTANTIATE_TEST_SUITE_P(
    Table, Hits,
    testing::Values(
        HitCase{"ownCarOnHostRival", Piece::OwnCar, Piece::HostRival, 0, 300, 50, 325, "k", true},
        HitCase{"ownCarOnGuestRival", Piece::OwnCar, Piece::GuestRival, 0, 300, 310, 50, "k", true},
        HitCase{"ownMissileOnGuestRival", Piece::OwnMissile, Piece::GuestRival, 300, 300, 310, 0, "", true},
        HitCase{"ownMissileOnHostRival", Piece::OwnMissile, Piece::HostRival, 300, 300, 0, 325, "", true},
        HitCase{"otherMissileOnGuestRival", Piece::OtherMissile, Piece::GuestRival, 300, 300, 310, 0, "", true},
        HitCase{"otherMissileOnHostRival", Piece::OtherMissile, Piece::HostRival, 300, 300, 0, 325, "", true},
        HitCase{"carsTouch", Piece::OwnCar, Piece::OtherCar, 0, 0, 310, 325, "7k", false},
        HitCase{"ownMissileOnOtherCar", Piece::OwnMissile, Piece::OtherCar, 300, 0, 310, 325, "7", true},
        HitCase{"otherMissileOnOwnCar", Piece::OtherMissile, Piece::OwnCar, 0, 300, 310, 325, "k", true}),
    [](const testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

// --- Finish line and results ------------------------------------------------------------------

struct FinishMoveCase {
    float before;
    qint16 speed;
    float after;
};

class FinishLineMoves : public NetTickTest, public testing::WithParamInterface<FinishMoveCase> {};

// The other speed is set equal to the own speed so that the other car keeps its place and sends no
// reports.
TEST_P(FinishLineMoves, byATenthOfTheOwnSpeedFarUpAndWithTheRoadWhenNear)
{
    racingOnAClearTrack();
    model.view.finishLine.top = GetParam().before;
    model.values.ownSpeed = GetParam().speed;
    model.values.otherSpeed = GetParam().speed;
    model.raceTick();
    EXPECT_EQ(model.view.finishLine.top, GetParam().after);
}

// Above -1400 the line moves by a tenth of the own speed: -99999 + 30 = -99969. At -1400 or below
// it moves by the whole speed: -1400 + 300 = -1100. 385 lies in the band the speed step leaves as
// it is (375 to 390), so it moves the line by 38.5.
INSTANTIATE_TEST_SUITE_P(Table, FinishLineMoves,
                         testing::Values(FinishMoveCase{-99999, 300, -99969}, FinishMoveCase{-99999, 385, -99960.5f},
                                         FinishMoveCase{-1401, 300, -1371}, FinishMoveCase{-1430, 300, -1400},
                                         // Exactly at the near mark it moves on with the road.
                                         FinishMoveCase{-1400, 300, -1100}, FinishMoveCase{-1000, 300, -700}));

// At a steady 400 with the own car in front the line, far up at the start, passes the own car in
// the 2474th tick: twelve wins go out in that tick and the race stops.
TEST_F(NetTickTest, aSteadyLeadWinsInTheTickTheFinishLinePassesTheOwnCar)
{
    racingOnAClearTrack();
    model.values.ownSpeed = 400;
    model.values.otherSpeed = 0;
    // The other car stands 500 below the own car's 2040 with speed 0, so the own car keeps the
    // lead throughout.
    model.view.otherCar.top = 2540;
    int ticks = 0;
    // The bound of 5000 ends the loop even if the tick never stops its own timer.
    while (model.timerEnabled(RaceTimer::RaceTick) && ticks < 5000) {
        // Cleared each tick, so after the loop the twelve "w" are those of the winning tick alone.
        sent.clear();
        model.raceTick();
        clearTrack();
        ++ticks;
    }
    EXPECT_EQ(ticks, 2474);
    EXPECT_TRUE(model.resultShown());
    EXPECT_EQ(model.result(), RaceResult::Won);
    EXPECT_EQ(sentCodes().count('w'), 12);
    EXPECT_EQ(model.view.finishLine.top, 2040);
    for (RaceTimer timer : {RaceTimer::RaceTick, RaceTimer::Countdown, RaceTimer::SpeedReporter,
                            RaceTimer::FinishCheck, RaceTimer::LaneReporter})
        EXPECT_FALSE(model.timerEnabled(timer));
}

// The line must pass the car: landing exactly on it wins nothing yet; the next tick wins.
TEST_F(NetTickTest, aFinishLineThatLandsExactlyOnTheOwnCarDoesNotWinThatTick)
{
    racingOnAClearTrack();
    model.view.otherCar.top = 2540;
    model.values.ownSpeed = 300;
    model.values.otherSpeed = 300;
    // 1740 is below the near mark, so the line moves by the whole 300 and lands on 2040, the own
    // car's Top.
    model.view.finishLine.top = 2040 - 300;
    model.raceTick();
    EXPECT_EQ(model.view.finishLine.top, 2040);
    EXPECT_EQ(model.result(), RaceResult::None);
    EXPECT_FALSE(sentCodes().contains('w'));
    EXPECT_TRUE(model.timerEnabled(RaceTimer::RaceTick));
    clearTrack();
    sent.clear();
    model.raceTick();
    EXPECT_EQ(model.result(), RaceResult::Won);
    EXPECT_EQ(sentCodes().count('w'), 12);
}

TEST_F(NetTickTest, theOtherCarPastTheFinishLineInFrontLosesTheRace)
{
    racingOnAClearTrack();
    // The other car at 500 is above the line at 600, so it has passed the line.
    model.view.otherCar.top = 500;
    model.view.finishLine.top = 600;
    model.view.downMarkerVisible = true;
    model.raceTick();
    EXPECT_TRUE(model.resultShown());
    EXPECT_EQ(model.result(), RaceResult::Lost);
    // Losing sends fourteen ">" codes, hides the down marker and stops the race tick.
    EXPECT_EQ(sentCodes().count('>'), 14);
    EXPECT_FALSE(model.view.downMarkerVisible);
    EXPECT_FALSE(model.timerEnabled(RaceTimer::RaceTick));
}

TEST_F(NetTickTest, levelCarsNeitherWinNorLoseNorHideTheFinishLine)
{
    racingOnAClearTrack();
    // Setting the line hidden first shows that a tick with neither car leading leaves its
    // visibility alone and sends nothing.
    model.view.finishLine.top = 2100;
    model.view.finishLineVisible = false;
    model.raceTick();
    EXPECT_FALSE(model.resultShown());
    EXPECT_FALSE(model.view.finishLineVisible);
    EXPECT_EQ(sentCodes(), QString());
}

TEST_F(NetTickTest, theFinishLineHidesWhileTheOtherCarLeads)
{
    racingOnAClearTrack();
    // Ahead by 300 hides the line; ahead by -300, so behind, shows it again.
    otherCarAhead(300);
    model.raceTick();
    EXPECT_FALSE(model.view.finishLineVisible);
    otherCarAhead(-300);
    model.raceTick();
    EXPECT_TRUE(model.view.finishLineVisible);
}

// A race that started while "You Win !" was shown keeps claiming that win on every tick.
TEST_F(NetTickTest, aRaceAfterAShownWinRepeatsTheWin)
{
    // Shown before the tick, the win makes the tick open its codes with exactly two "w". The tick
    // also sets the other car's Top to 6000, shows the down marker and turns the speed reporter
    // off, but leaves the race tick running.
    racingOnAClearTrack();
    showResult(RaceResult::Won);
    otherCarAhead(300);
    model.raceTick();
    EXPECT_EQ(sentCodes().left(2), QStringLiteral("ww"));
    EXPECT_EQ(sentCodes().count('w'), 2);
    EXPECT_EQ(model.view.otherCar.top, 6000);
    EXPECT_TRUE(model.view.downMarkerVisible);
    EXPECT_FALSE(model.timerEnabled(RaceTimer::SpeedReporter));
    EXPECT_TRUE(model.timerEnabled(RaceTimer::RaceTick));
}

// --- What else a tick shows -------------------------------------------------------------------

TEST_F(NetTickTest, aTickShowsTimeAndTurboAndTakesTheConnectAndTalkButtonsAway)
{
    // Two ticks: the time text shows the count from before the second tick's increment, and both
    // turbo counts are still the starting 200.
    racingOnAClearTrack();
    model.raceTick();
    model.raceTick();
    EXPECT_EQ(model.view.timeText, QStringLiteral("1")); // the count before this tick's
    EXPECT_EQ(model.values.raceTime, 2);
    EXPECT_EQ(model.view.ownTurboText, QStringLiteral("200"));
    EXPECT_EQ(model.view.otherTurboText, QStringLiteral("200"));
    EXPECT_FALSE(model.view.talkEnabled);
    EXPECT_FALSE(model.view.connectButtonVisible);
}

// At 32767 a tick leaves the race time as it is, so it does not wrap.
TEST_F(NetTickTest, raceTimeHoldsAtItsLimit)
{
    racingOnAClearTrack();
    model.values.raceTime = 32767;
    model.raceTick();
    EXPECT_EQ(model.values.raceTime, 32767);
}

// A dash below 5500 moves up to -1400 and then moves with the road in the same tick: -1400 + 300 =
// -1100. A dash exactly at 5500 does not wrap and just moves by 300.
TEST_F(NetTickTest, roadDashesWrapFromTheBottomToTheTop)
{
    racingOnAClearTrack();
    model.view.leftDash.top = 5501;
    model.view.rightDash.top = 5500;
    model.raceTick();
    EXPECT_EQ(model.view.leftDash.top, -1400 + 300);
    EXPECT_EQ(model.view.rightDash.top, 5500 + 300);
}

} // namespace
