// Zentrova: the program starts on the title screen.
#include "common/program.h"
#include "common/sound.h"
#include "frontend/title_screen.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Program::init(app);
    Sound::preload(Sound::allEffects());
    TitleScreen::get().Show();
    return app.exec();
}
