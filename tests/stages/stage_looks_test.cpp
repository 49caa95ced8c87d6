// The racer of stages 4 and 5 and its three looks: normal, turning and fast.
#include "stage_fixture.h"

namespace {

using Look = CarLook;

// Maps each look to the picture role that the player's car must show on screen; the empty return
// is reached only for a value that is none of the three looks.
QString roleOf(Look look)
{
    switch (look) {
    case Look::Normal:
        return QStringLiteral("blueRacer");
    case Look::Turning:
        return QStringLiteral("blueRacerTurn");
    case Look::Fast:
        return QStringLiteral("blueRacerFast");
    }
    return {};
}

// What a case does after setting the look and speed: press Up or Down, run a plain tick, run a
// tick with Left held, or run a tick with the blocker in front of the car.
enum class Action { Up, Down, Tick, SteeringTick, HitTick };

struct LookCase {
    int stage;
    State state;
    Look before;
    Action action;
    qint16 speed; // before the action
    Look after;
};

class Looks : public StageRulesTest, public ::testing::WithParamInterface<LookCase> {};

// A case puts the stage in its state, forces the look and the speed, runs its action and checks
// only the look that results.
TEST_P(Looks, theRacerLooksAsItDrives)
{
    const LookCase& c = GetParam();
    StageModel m = inState(c.stage, c.state);
    // Only a running race is cleared, so that no rival or blocker but the one a HitTick places can
    // hit the car and change its speed.
    if (c.state == State::Racing)
        clearTrack(m);
    m.look = c.before;
    m.speed = c.speed;
    switch (c.action) {
    case Action::Up:
        StageRules::keyDown(m, KeyCode::Up);
        break;
    case Action::Down:
        StageRules::keyDown(m, KeyCode::Down);
        break;
    case Action::Tick:
        StageRules::raceTick(m);
        break;
    case Action::SteeringTick:
        StageRules::keyDown(m, KeyCode::Left);
        StageRules::raceTick(m);
        break;
    case Action::HitTick:
        // 500 ahead on the car's own left is inside the hit box, as the hit cases show, so the
        // tick must stop the car.
        placeAhead(m.blocker, 500, m.playerCar.left);
        StageRules::raceTick(m);
        EXPECT_EQ(m.speed, 0);
        break;
    }
    EXPECT_EQ(m.look, c.after);
}

constexpr State R = State::Racing;

// A tick with steering makes the car Turning; letting go keeps it Turning. A plain tick makes it
// Fast only above 360: 360 stays, 361 turns Fast. A steering tick at 372 ends Fast on stage 4, but
// one at 362 ends Turning on stage 5. A hit keeps the look. Up from 320 (to 370) makes it Fast,
// and Down from 500 (to 400) makes it Fast on stage 4. Up from 250 and Down from 300 bring Normal.
INSTANTIATE_TEST_SUITE_P(
    DuringTheRace, Looks,
    ::testing::Values(LookCase{4, R, Look::Normal, Action::SteeringTick, 200, Look::Turning},
                      LookCase{5, R, Look::Normal, Action::SteeringTick, 200, Look::Turning},
                      // Letting go of the key does not straighten the car.
                      LookCase{4, R, Look::Turning, Action::Tick, 200, Look::Turning},
                      LookCase{4, R, Look::Normal, Action::Tick, 360, Look::Normal},
                      LookCase{5, R, Look::Turning, Action::Tick, 360, Look::Turning},
                      LookCase{5, R, Look::Normal, Action::Tick, 361, Look::Fast},
                      LookCase{4, R, Look::Turning, Action::Tick, 361, Look::Fast},
                      LookCase{4, R, Look::Normal, Action::SteeringTick, 372, Look::Fast},
                      LookCase{5, R, Look::Normal, Action::SteeringTick, 362, Look::Turning},
                      LookCase{5, R, Look::Turning, Action::HitTick, 400, Look::Turning},
                      LookCase{4, R, Look::Normal, Action::HitTick, 361, Look::Normal},
                      LookCase{4, R, Look::Turning, Action::Up, 320, Look::Fast},
                      LookCase{5, R, Look::Fast, Action::Up, 250, Look::Normal},
                      LookCase{4, R, Look::Turning, Action::Down, 500, Look::Fast},
                      LookCase{5, R, Look::Fast, Action::Down, 300, Look::Normal}));

// Outside a race the keys leave stage 4's look alone.
INSTANTIATE_TEST_SUITE_P(
    WhileTheRaceIsStill, Looks,
    ::testing::Values(LookCase{4, State::Waiting, Look::Turning, Action::Up, 320, Look::Turning},
                      LookCase{4, State::Counting, Look::Turning, Action::Down, 500, Look::Turning},
                      LookCase{4, State::Paused, Look::Turning, Action::Down, 300, Look::Turning},
                      LookCase{4, State::Finished, Look::Fast, Action::Down, 300, Look::Fast},
                      LookCase{5, State::Waiting, Look::Turning, Action::Up, 320, Look::Turning},
                      LookCase{5, State::Paused, Look::Fast, Action::Up, 400, Look::Fast},
                      // Stage 5's Down straightens the car even now, but never makes it fast.
                      LookCase{5, State::Waiting, Look::Turning, Action::Down, 500, Look::Normal},
                      LookCase{5, State::Counting, Look::Turning, Action::Down, 300, Look::Normal},
                      LookCase{5, State::Paused, Look::Fast, Action::Down, 300, Look::Normal},
                      LookCase{5, State::Finished, Look::Fast, Action::Down, 300, Look::Normal}));

// On screen, each look is the picture of its holder, on the car's own place and size.
class LooksOnScreen : public StageScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(LooksOnScreen, aRaceFinishedAboveTheTopSpeedEndsFastAndALoadStraightensTheCar)
{
    StageScreen& s = stage(GetParam());
    startRace(s);
    s.onKeyDown(KeyCode::Left);
    s.raceTick();
    StageControls& c = s.ui();
    EXPECT_EQ(c.playerCar->Picture().role(), roleOf(Look::Turning));
    EXPECT_EQ(c.playerCar->Picture(), c.turningLook->Picture());
    s.onKeyUp(KeyCode::Left);

    readyFinish(s.model, 4);
    // 371 is above 360, so the last tick must leave the car Fast even though the race ends in that
    // tick.
    s.model.speed = 371;
    s.raceTick();
    EXPECT_FALSE(c.raceTimer->Enabled());
    EXPECT_EQ(c.playerCar->Picture().role(), roleOf(Look::Fast));
    // Whatever the look, the car keeps its place, size and stretching.
    EXPECT_EQ(c.playerCar->Top(), kCarTop);
    EXPECT_EQ(c.playerCar->Width(), 915);
    EXPECT_EQ(c.playerCar->Height(), 1245);
    EXPECT_TRUE(c.playerCar->Stretch());

    // Unloading the screen must put the Normal look back on the car.
    s.Unload();
    EXPECT_EQ(s.ui().playerCar->Picture().role(), roleOf(Look::Normal));
}

INSTANTIATE_TEST_SUITE_P(ByStage, LooksOnScreen, ::testing::Values(4, 5));

// Stage 5's three look holders stay hidden and unstretched. The Normal holder carries the same
// picture as the car's design, while the Turning and Fast holders have their own pixel sizes of
// 24x34 and 28x34.
TEST_F(StageScreenTest, theHoldersStayHiddenWhereTheDesignPutsThem)
{
    StageScreen& s = stage(5);
    s.Show();
    StageControls& c = s.ui();
    for (const Image* holder : {c.turningLook, c.fastLook, c.normalLook}) {
        EXPECT_FALSE(holder->isVisible());
        EXPECT_FALSE(holder->Stretch());
    }
    EXPECT_EQ(c.normalLook->Picture(), c.playerCar->Picture());
    EXPECT_EQ(c.turningLook->Picture().size(), QSize(24, 34));
    EXPECT_EQ(c.fastLook->Picture().size(), QSize(28, 34));
}

class SingleLook : public StageScreenTest, public ::testing::WithParamInterface<int> {};

// Stages 1 to 3 keep Normal and their design picture through a fast steering tick and both speed
// keys.
TEST_P(SingleLook, theCarsOfTheFirstThreeStagesKeepTheirPicture)
{
    StageScreen& s = stage(GetParam());
    startRace(s);
    clearTrack(s.model);
    const Picture design = s.ui().playerCar->Picture();
    s.model.speed = 400;
    s.onKeyDown(KeyCode::Left);
    s.raceTick();
    s.onKeyDown(KeyCode::Up);
    s.onKeyDown(KeyCode::Down);
    EXPECT_EQ(s.model.look, Look::Normal);
    EXPECT_EQ(s.ui().playerCar->Picture(), design);
    // These stages have no Turning holder at all, so code that swaps the car's pictures must not
    // rely on it there.
    EXPECT_EQ(s.ui().turningLook, nullptr);
}

INSTANTIATE_TEST_SUITE_P(ByStage, SingleLook, ::testing::Values(1, 2, 3));

} // namespace
