// Cost of one race tick of a story stage: on the model alone, and on a shown screen with the
// moved pictures and labels and a repaint of the window, as happens every 25 ms of a race.
#include "common/keys.h"
#include "common/program.h"
#include "stages/stage_model.h"
#include "stages/stage_screen.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

// A player at the top speed, bending now and then, on a race that never reaches its finish line
// so that every measured tick is a racing one.
void drive(StageModel& model, long ticks, const std::function<void(int)>& keyDown,
           const std::function<void(int)>& keyUp)
{
    const Race::CarModel& car = model.values->car;
    if (model.speed + car.accelStep <= car.topSpeed)
        keyDown(KeyCode::Up);
    if (ticks % 80 == 0)
        keyDown(ticks % 160 == 0 ? KeyCode::Left : KeyCode::Right);
    if (ticks % 80 == 20)
        keyUp(ticks % 160 == 20 ? KeyCode::Left : KeyCode::Right);
    if (model.distance > car.finishDistance - 100)
        model.distance = 0;
}

void BM_StageTickHeadless(benchmark::State& state)
{
    StageModel model(stageValues(static_cast<int>(state.range(0))));
    StageRules::load(model);
    StageRules::keyDown(model, KeyCode::Space);
    for (int i = 0; i < 5; ++i)
        StageRules::countdownTick(model);

    const auto keyDown = [&model](int key) { StageRules::keyDown(model, key); };
    const auto keyUp = [&model](int key) { StageRules::keyUp(model, key); };
    long ticks = 0;
    for (auto _ : state) {
        drive(model, ticks, keyDown, keyUp);
        StageRules::raceTick(model);
        ++ticks;
    }
    benchmark::DoNotOptimize(model.playerCar);
    state.SetItemsProcessed(ticks);
}
BENCHMARK(BM_StageTickHeadless)->Arg(1)->Arg(5)->Unit(benchmark::kNanosecond);

void BM_StageTick(benchmark::State& state)
{
    StageScreen screen(static_cast<int>(state.range(0)));
    screen.Show();
    Program::DoEvents();
    screen.onKeyDown(KeyCode::Space);
    for (int i = 0; i < 5; ++i)
        screen.countdownTick();
    // The ticks are driven here: no events are processed, so the race timer never fires.

    const auto keyDown = [&screen](int key) { screen.onKeyDown(key); };
    const auto keyUp = [&screen](int key) { screen.onKeyUp(key); };
    long ticks = 0;
    for (auto _ : state) {
        drive(screen.model, ticks, keyDown, keyUp);
        screen.raceTick();
        screen.window().repaint();
        ++ticks;
    }
    state.SetItemsProcessed(ticks);
    screen.Unload();
    Program::DoEvents();
}
BENCHMARK(BM_StageTick)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

} // namespace
