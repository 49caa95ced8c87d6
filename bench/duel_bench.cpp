// Cost of one race tick of the duel: the model's tick alone, and on a shown screen with the moved
// pictures and labels of both views and a repaint of the window, as happens every 25 ms.
#include "duel/duel_screen.h"
#include "duel/duel_values.h"

#include "common/keys.h"
#include "common/program.h"

#include <benchmark/benchmark.h>

namespace {

// Both players at the top speed, bending now and then, firing now and then; the finish line is
// kept out of reach so that every measured tick is a racing one.
void drive(Duel::DuelModel& m, long tick)
{
    if (m.one.speed + Duel::kCar.accelStep <= Duel::kCar.topSpeed)
        m.keyDown(Duel::LeftView, KeyCode::W);
    if (m.two.speed + Duel::kCar.accelStep <= Duel::kCar.topSpeed - 100)
        m.keyDown(Duel::LeftView, KeyCode::Up);
    if (tick % 80 == 0)
        m.keyDown(Duel::LeftView, tick % 160 == 0 ? KeyCode::A : KeyCode::D);
    if (tick % 80 == 10)
        m.keyUp(tick % 160 == 10 ? KeyCode::A : KeyCode::D);
    if (tick % 40 == 0)
        m.keyDown(Duel::LeftView, KeyCode::G);
    for (Duel::Player* p : {&m.one, &m.two}) {
        if (p->distance > Duel::kCar.finishDistance - 100)
            p->distance = 0;
    }
}

void BM_DuelModelTick(benchmark::State& state)
{
    Duel::DuelModel m;
    m.load();
    for (int i = 0; i < 5; ++i)
        m.countdownEvent();
    long ticks = 0;
    for (auto _ : state) {
        drive(m, ticks);
        m.raceTick();
        m.sounds.clear();
        ++ticks;
    }
    state.SetItemsProcessed(ticks);
}
BENCHMARK(BM_DuelModelTick);

void BM_DuelTick(benchmark::State& state)
{
    DuelScreen screen;
    screen.Show();
    Program::DoEvents();
    for (int i = 0; i < 5; ++i)
        screen.countdownTimerTick();
    // The ticks are driven here, not by the timer.
    screen.ui().raceTimer->setInterval(3600 * 1000);
    long ticks = 0;
    for (auto _ : state) {
        drive(screen.model, ticks);
        screen.raceTimerTick();
        screen.window().repaint();
        ++ticks;
    }
    state.SetItemsProcessed(ticks);
    screen.Unload();
    Program::DoEvents();
}
BENCHMARK(BM_DuelTick)->Unit(benchmark::kMicrosecond);

} // namespace
