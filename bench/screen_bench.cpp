// Frame cost of a shown screen: N pictures moved and the window painted, as a race tick does.
#include "common/controls.h"
#include "common/program.h"
#include "common/screen.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Builds the race scene: a track picture inside the window, with the given number of car images
// placed on it.
struct RaceControls {
    RaceControls(ScreenWindow& window, int cars)
        : track(new PictureBox(&window))
    {
        track->setBounds(1920, 0, 3735, 5175);
        track->setPicture(Picture(QStringLiteral("greyChip"), 4, 6));
        // Each car is a child of the track, so its bounds are within the track; for i = 5, left is
        // 900 and top is 3000, with left cycling through 0, 900, 1800 and 2700.
        for (int i = 0; i < cars; ++i) {
            auto* car = new Image(track, true);
            car->setBounds(static_cast<float>(i % 4) * 900, static_cast<float>(i) * 600, 915, 1245);
            car->setPicture(Picture(QStringLiteral("redCar"), 23, 34));
            images.push_back(car);
        }
    }

    PictureBox* track;
    std::vector<Image*> images;
};

class RaceScreen : public Form<RaceControls> {
public:
    explicit RaceScreen(int cars)
        : Form<RaceControls>(design())
        , m_cars(cars)
    {
    }

private:
    static WindowDesign design()
    {
        WindowDesign d;
        d.caption = QStringLiteral("bench");
        d.clientWidth = 8115;
        d.clientHeight = 5130;
        d.border = WindowDesign::Border::None;
        d.backColor = QColor(0, 128, 0);
        d.picture = Picture(QStringLiteral("grass"), 308, 383);
        return d;
    }
    std::unique_ptr<RaceControls> createUi(ScreenWindow& window) override
    {
        return std::make_unique<RaceControls>(window, m_cars);
    }
    int m_cars;
};

void BM_MovePicturesAndPaint(benchmark::State& state)
{
    // The car count comes from the benchmark's argument, so each registered argument builds its
    // own screen.
    const int cars = static_cast<int>(state.range(0));
    RaceScreen screen(cars);
    screen.Show();
    Program::DoEvents();
    float step = 0;
    for (auto _ : state) {
        step += 50;
        // Each car moves down 50 per iteration and wraps to -1400 once it would pass 5200: a car
        // at 5180 jumps to -1400, and one starting at 18600 wraps on its first step.
        for (Image* car : screen.ui().images)
            car->setTop(car->Top() + 50 > 5200 ? -1400 : car->Top() + 50);
        screen.window().repaint();
        benchmark::DoNotOptimize(step);
    }
    screen.Unload();
    Program::DoEvents();
}
// Runs the benchmark with 1, 7 and 32 cars.
BENCHMARK(BM_MovePicturesAndPaint)->Arg(1)->Arg(7)->Arg(32)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Defaults to the offscreen platform so the benchmark runs without a display; a platform the
    // caller sets is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Program::init(app);
    // The benchmark library takes its own flags from the arguments.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
