// Cost of one tick of the bonus shooter on a shown screen: the tick on the model, the pictures,
// labels and displays it moves, and a repaint of the window, as happens every 25 ms of play.
#include "bonus/shooter_model.h"
#include "bonus/shooter_screen.h"
#include "common/keys.h"
#include "common/program.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ShooterTick(benchmark::State& state)
{
    ShooterScreen screen;
    screen.Show();
    Program::DoEvents();
    screen.twoPlayerClicked();
    Shooter::Model& m = screen.model();
    // The boss's level, where everything is on the field.
    m.level = 4;

    long ticks = 0;
    for (auto _ : state) {
        // Both players fire all the time and sweep up and down the field.
        m.keyDown(KeyCode::G);
        m.keyDown(KeyCode::Numpad1);
        const bool goingDown = (ticks / 20) % 2 == 0;
        m.keyDown(goingDown ? KeyCode::S : KeyCode::W);
        m.keyDown(goingDown ? KeyCode::Up : KeyCode::Down);
        // Keep the game going: every measured tick is one of play.
        m.playerHP = 50;
        m.enemyHP = 50;

        screen.moveTimerTick();
        screen.window().repaint();
        ++ticks;
    }
    state.SetItemsProcessed(ticks);
    screen.Unload();
    Program::DoEvents();
}
BENCHMARK(BM_ShooterTick)->Unit(benchmark::kMicrosecond);

// The same tick on the model alone, as the tests and the scripted player run it.
void BM_ShooterModelTick(benchmark::State& state)
{
    Shooter::Model m;
    m.load(0);
    m.startTwoPlayers();
    m.level = 4;
    long ticks = 0;
    for (auto _ : state) {
        m.keyDown(KeyCode::G);
        m.keyDown(KeyCode::Numpad1);
        const bool goingDown = (ticks / 20) % 2 == 0;
        m.keyDown(goingDown ? KeyCode::S : KeyCode::W);
        m.keyDown(goingDown ? KeyCode::Up : KeyCode::Down);
        m.playerHP = 50;
        m.enemyHP = 50;
        m.tick();
        benchmark::DoNotOptimize(m.scene);
        ++ticks;
    }
    state.SetItemsProcessed(ticks);
}
BENCHMARK(BM_ShooterModelTick)->Unit(benchmark::kNanosecond);

} // namespace
