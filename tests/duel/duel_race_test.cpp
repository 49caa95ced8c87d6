// Whole races of two scripted drivers, on the model, from the countdown to the win.
#include "duel_fixture.h"

#include <cmath>
#include <string>

namespace {

using Duel::LeftView;
using Duel::RightView;

struct Style {
    const char* name;
    int turboAt;   // the tick at which the driver starts holding the turbo key; 0: never
    int cruise;    // the speed the accelerator is kept at
    bool shoots;   // fires at the computer car ahead
};

constexpr Style kSteady{"Steady", 0, 400, false};
constexpr Style kTurboEarly{"TurboEarly", 1, 400, true};
constexpr Style kTurboLate{"TurboLate", 1200, 400, true};
constexpr Style kCautious{"Cautious", 0, 300, true};

// Drives one player with that player's own keys, looking only at that player's own view, the way
// a player at the keyboard would.
class Driver {
public:
    Driver(Duel::DuelModel& m, Side side, Style style)
        : m_model(m)
        , m_side(side)
        , m_style(style)
    {
    }

    // The keys pressed and released before a tick.
    void drive(int tick)
    {
        Duel::Player& me = player(m_model, m_side);
        const Duel::View view = ownView(m_side);
        const bool one = m_side == Side::One;

        // The computer car that chases this player, and the other player's car, as this player
        // sees them.
        const Race::Place car = me.car[view];
        const Race::Place chaser = (one ? m_model.rivalOne : m_model.rivalTwo).car[view];
        const Race::Place other = otherPlayer(m_model, m_side).car[view];
        const float ahead = car.top - chaser.top;
        const bool inLane = std::abs(car.left - chaser.left) < 1100;
        const bool blocked = ahead > -1000 && ahead < 1000 && inLane;

        // No use pushing against a computer car sitting on the bonnet: let it get away first.
        if (!blocked && me.speed + Duel::kCar.accelStep <= m_style.cruise)
            press(one ? KeyCode::W : KeyCode::Up);
        if (m_style.turboAt && tick == m_style.turboAt)
            press(one ? KeyCode::H : KeyCode::Numpad2);
        if (m_style.shoots && ahead > 0 && ahead < 4000 && inLane && tick % 6 == 0)
            press(one ? KeyCode::G : KeyCode::Numpad1);

        // Out of its way, away from the other player's car while that is alongside; back to
        // this player's own half of the road once the way is clear.
        const int leftKey = one ? KeyCode::A : KeyCode::Left;
        const int rightKey = one ? KeyCode::D : KeyCode::Right;
        const bool alongside = std::abs(other.top - car.top) < 1500;
        const float homeMin = one || alongside ? (one ? 0 : 1600) : 0;
        const float homeMax = !one || alongside ? (one ? 1200 : 2800) : 2800;
        const bool threatened = ahead > -1000 && ahead < 3000 && inLane;
        int wanted = 0;
        if (threatened) {
            const bool awayIsLeft = chaser.left >= car.left;
            if (awayIsLeft)
                wanted = car.left - 100 >= homeMin ? leftKey : rightKey;
            else
                wanted = car.left + 100 <= homeMax ? rightKey : leftKey;
        } else if (car.left < (one ? 0 : 1600)) {
            wanted = rightKey;
        } else if (car.left > (one ? 1200 : 2800)) {
            wanted = leftKey;
        }
        if (m_steering && m_steering != wanted)
            m_model.keyUp(m_steering);
        if (wanted)
            press(wanted);
        m_steering = wanted;
    }

private:
    void press(int key) { m_model.keyDown(ownView(m_side), key); }

    Duel::DuelModel& m_model;
    Side m_side;
    Style m_style;
    int m_steering = 0;
};

struct RaceCase {
    Style one;
    Style two;
};

struct Result {
    int ticks = 0;
    bool redWins = false;
    bool blueWins = false;
};

class ScriptedRace : public DuelRace, public ::testing::WithParamInterface<RaceCase> {
protected:
    void SetUp() override
    {
        m.load();
        for (int i = 0; i < 5; ++i)
            m.countdownEvent();
        m.sounds.clear();
    }

    Result race(int bound)
    {
        Driver one(m, Side::One, GetParam().one);
        Driver two(m, Side::Two, GetParam().two);
        Result result;
        while (m.raceRunning && result.ticks < bound) {
            ++result.ticks;
            one.drive(result.ticks);
            two.drive(result.ticks);
            m.raceTick();
            m.sounds.clear();
        }
        result.redWins = m.left().winShown;
        result.blueWins = m.right().winShown;
        return result;
    }
};

// Everything the tick moves or shows, for comparing before and after.
std::string picture(const Duel::DuelModel& m)
{
    std::string out;
    auto add = [&out](const Race::Place& p) { out += std::to_string(p.left) + "," + std::to_string(p.top) + ";"; };
    for (Duel::View v : {LeftView, RightView}) {
        add(m.one.car[v]);
        add(m.two.car[v]);
        add(m.rivalOne.car[v]);
        add(m.rivalTwo.car[v]);
        add(m.views[v].roadDash);
        add(m.views[v].finishLine);
        add(m.views[v].aheadMarker.place);
        add(m.views[v].behindMarker.place);
        out += std::to_string(m.views[v].dashShown) + std::to_string(m.views[v].aheadMarker.shown)
            + std::to_string(m.views[v].behindMarker.shown) + std::to_string(m.views[v].winShown);
    }
    for (const Duel::Player* p : {&m.one, &m.two})
        out += (p->speedText + p->turboText).toStdString() + std::to_string(int(p->look));
    out += m.timeText.toStdString();
    return out;
}

TEST_P(ScriptedRace, oneDriverWinsWithinTheBoundAndThenNothingMoves)
{
    const Result result = race(3000); // 75 s of racing
    ASSERT_FALSE(m.raceRunning) << "no winner after " << result.ticks << " ticks";
    EXPECT_NE(result.redWins, result.blueWins) << "exactly one win text shows";
    RecordProperty("ticks", result.ticks);
    RecordProperty("winner", result.redWins ? "red" : "blue");

    // After the win the timer is off; the keys still change speeds and fire, and nothing else.
    const std::string before = picture(m);
    for (int key : {KeyCode::W, KeyCode::S, KeyCode::Up, KeyCode::Down, KeyCode::A, KeyCode::Right,
                    KeyCode::G, KeyCode::Numpad1, KeyCode::H})
        m.keyDown(LeftView, key);
    EXPECT_EQ(picture(m), before);
    EXPECT_FALSE(m.raceRunning);
    EXPECT_EQ(m.one.missile[LeftView].top, m.one.car[LeftView].top);
}

INSTANTIATE_TEST_SUITE_P(ByStyles, ScriptedRace,
                         ::testing::Values(RaceCase{kTurboEarly, kTurboLate}, RaceCase{kTurboLate, kTurboEarly},
                                           RaceCase{kSteady, kCautious}, RaceCase{kCautious, kTurboEarly}),
                         [](const ::testing::TestParamInfo<RaceCase>& info) {
                             return std::string(info.param.one.name) + "Against" + info.param.two.name;
                         });

} // namespace
