// Zentrova: the program starts on the title screen.
#include "common/first_frame.h"
#include "common/picture.h"
#include "common/program.h"
#include "common/sound.h"
#include "frontend/title_screen.h"

#include <QApplication>

int main(int argc, char** argv)
{
    Program::keepQtQuiet();
    Program::readFontSetupAhead();
    QApplication app(argc, argv);
    Program::init(app);
    // The pictures draw on a second core while their screens build their controls; the title art,
    // the largest drawing of the first frame, starts at once.
    Picture::setRenderAhead(true);
    Picture(QStringLiteral("titleArt"), 640, 480).renderAhead(nullptr);
    TitleScreen::get().Show();
    // The effects load once the title window is on screen, long before the first countdown.
    FirstFrame::whenDrawn([] { Sound::preload(Sound::allEffects()); });
    return app.exec();
}
