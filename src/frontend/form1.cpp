#include "form1.h"

#include "common/program.h"

namespace {

WindowDesign form1Design()
{
    WindowDesign design;
    design.caption = QStringLiteral("Zentrova");
    design.clientWidth = 8640;
    design.clientHeight = 5265;
    design.border = WindowDesign::Border::FixedSingle;
    design.backColor = Qt::black;
    design.centred = true;
    design.icon = Picture(QStringLiteral("appIcon"), 64, 64);
    return design;
}

} // namespace

Form1Controls::Form1Controls(ScreenWindow&)
{
    Midi.Left = 7560;
    Midi.Top = -10000;
    Midi.Width = 615;
    Midi.Height = 855;
}

Form1& Form1::get()
{
    return theScreen<Form1>();
}

Form1::Form1()
    : Form<Form1Controls>(form1Design())
{
}

std::unique_ptr<Form1Controls> Form1::createUi(ScreenWindow& window)
{
    return std::make_unique<Form1Controls>(window);
}

void Form1::Form_Load()
{
    ui().Midi.setFileName(QStringLiteral("tvop.Mid"));
}

void Form1::Form_Unload()
{
    Program::End();
}
