// The yardstick of the start-up benchmark: a bare Qt window of the title window's size and
// nothing else. Its first frame is taken the same way as the game's (see first_frame.h).
#include "common/first_frame.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstFrame::watch();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Zentrova"));
    // The title window: 8640 by 5265 twips at 15 twips to a pixel.
    window.setFixedSize(576, 351);
    window.show();
    return app.exec();
}
