// Cost of one race tick of a story stage on a shown screen: the tick's logic, the moved pictures
// and labels, and a repaint of the window, as happens every 25 ms of a race.
#include "common/keys.h"
#include "common/program.h"
#include "stages/stage_design.h"
#include "stages/stage_screen.h"

#include <benchmark/benchmark.h>

namespace {

void BM_StageTick(benchmark::State& state)
{
    StageScreen screen(static_cast<int>(state.range(0)));
    screen.Show();
    Program::DoEvents();
    screen.Picture1_KeyDown(KeyCode::Space);
    for (int i = 0; i < 5; ++i)
        screen.Timer2_Timer();
    // The ticks are driven here, not by the timer.
    screen.ui().Timer1->setEnabled(false);

    const int topSpeed = screen.values().topSpeed;
    long ticks = 0;
    for (auto _ : state) {
        // A player at the top speed, bending now and then.
        if (screen.speed + StageDesign::accelStep <= topSpeed)
            screen.Picture1_KeyDown(KeyCode::Up);
        if (ticks % 80 == 0)
            screen.Picture1_KeyDown(ticks % 160 == 0 ? KeyCode::Left : KeyCode::Right);
        if (ticks % 80 == 20)
            screen.Picture1_KeyUp(ticks % 160 == 20 ? KeyCode::Left : KeyCode::Right);
        // Keep the finish line out of reach so that every measured tick is a racing one.
        if (screen.distance > StageDesign::finishDistance - 100)
            screen.distance = 0;

        screen.Timer1_Timer();
        screen.window().repaint();
        ++ticks;
    }
    state.SetItemsProcessed(ticks);
    screen.Unload();
    Program::DoEvents();
}
BENCHMARK(BM_StageTick)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

} // namespace
