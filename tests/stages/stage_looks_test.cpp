// The racer of stages 4 and 5 and its three looks: normal, turning and fast.
#include "stage_fixture.h"

namespace {

enum class Look { Normal, Turning, Fast };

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

void showLook(StageScreen& s, Look look)
{
    StageControls& c = s.ui();
    const Image* holders[3] = {c.normal, c.trun, c.speed2};
    c.Image1->setPicture(holders[static_cast<int>(look)]->Picture());
}

enum class Action { Up, Down, Tick, SteeringTick, HitTick };

struct LookCase {
    int stage;
    State state;
    Look before;
    Action action;
    qint16 speed; // before the action
    Look after;
};

class Looks : public StageTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(Looks, theRacerLooksAsItDrives)
{
    const LookCase& c = GetParam();
    StageScreen& s = inState(c.stage, c.state);
    StageControls& ui = s.ui();
    if (c.state == State::Racing)
        clearTrack(s);
    showLook(s, c.before);
    s.speed = c.speed;
    switch (c.action) {
    case Action::Up:
        s.Picture1_KeyDown(KeyCode::Up);
        break;
    case Action::Down:
        s.Picture1_KeyDown(KeyCode::Down);
        break;
    case Action::Tick:
        s.Timer1_Timer();
        break;
    case Action::SteeringTick:
        s.Picture1_KeyDown(KeyCode::Left);
        s.Timer1_Timer();
        break;
    case Action::HitTick:
        placeAhead(ui.Image5, 500, ui.Image1->Left());
        s.Timer1_Timer();
        EXPECT_EQ(s.speed, 0);
        break;
    }
    EXPECT_EQ(ui.Image1->Picture().role(), roleOf(c.after));
    // Whatever the look, the car keeps its place, size and stretching.
    EXPECT_EQ(ui.Image1->Width(), 915);
    EXPECT_EQ(ui.Image1->Height(), 1245);
    EXPECT_TRUE(ui.Image1->Stretch());
}

constexpr State R = State::Racing;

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

TEST_F(StageTest, aRaceFinishedAboveTheTopSpeedEndsFastAndALoadStraightensTheCar)
{
    StageScreen& s = racing(4);
    lineUpForRank(s, 4);
    s.distance = 4000;
    s.ui().Image6->setTop(3800);
    s.speed = 371;
    s.Timer1_Timer();
    EXPECT_FALSE(s.ui().Timer1->Enabled());
    EXPECT_EQ(s.ui().Image1->Picture().role(), roleOf(Look::Fast));

    s.Unload();
    EXPECT_EQ(s.ui().Image1->Picture().role(), roleOf(Look::Normal));
}

TEST_F(StageTest, theHoldersStayHiddenWhereTheDesignPutsThem)
{
    StageScreen& s = stage(5);
    s.Show();
    StageControls& c = s.ui();
    for (const Image* holder : {c.trun, c.speed2, c.normal}) {
        EXPECT_FALSE(holder->isVisible());
        EXPECT_FALSE(holder->Stretch());
    }
    EXPECT_EQ(c.normal->Picture(), c.Image1->Picture());
    EXPECT_EQ(c.trun->Picture().size(), QSize(24, 34));
    EXPECT_EQ(c.speed2->Picture().size(), QSize(28, 34));
}

class SingleLook : public StageTest, public ::testing::WithParamInterface<int> {};

TEST_P(SingleLook, theCarsOfTheFirstThreeStagesKeepTheirPicture)
{
    StageScreen& s = racingAlone(GetParam());
    const Picture design = s.ui().Image1->Picture();
    s.speed = 400;
    s.Picture1_KeyDown(KeyCode::Left);
    s.Timer1_Timer();
    s.Picture1_KeyDown(KeyCode::Up);
    s.Picture1_KeyDown(KeyCode::Down);
    EXPECT_EQ(s.ui().Image1->Picture(), design);
    EXPECT_EQ(s.ui().trun, nullptr);
}

INSTANTIATE_TEST_SUITE_P(ByStage, SingleLook, ::testing::Values(1, 2, 3));

} // namespace
