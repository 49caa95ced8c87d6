// Zentrova: the program starts on the title screen.
#include "common/first_frame.h"
#include "common/picture.h"
#include "common/program.h"
#include "common/sound.h"
#include "frontend/form1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    Program::readFontSetupAhead();
    QApplication app(argc, argv);
    Program::init(app);
    // The title art draws on a second core while the title screen builds its controls.
    Picture::setRenderAhead(true);
    Form1::get().Show();
    // The effects load once the title window is on screen, long before the first countdown.
    FirstFrame::whenDrawn([] { Sound::preload(Sound::allEffects()); });
    return app.exec();
}
