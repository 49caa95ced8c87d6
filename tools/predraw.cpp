// Draws one picture of the game at build time: usage `zentrova_predraw ROLE WIDTH HEIGHT OUT.png`.
// The program takes such a drawing instead of drawing the picture's vector drawing at start-up.
#include "common/picture.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    // Fonts need an application; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: zentrova_predraw ROLE WIDTH HEIGHT OUT.png\n");
        return 2;
    }
    const QString role = QString::fromLocal8Bit(argv[1]);
    const int width = QByteArray(argv[2]).toInt();
    const int height = QByteArray(argv[3]).toInt();
    const Picture picture(role, width, height);
    if (!picture.exists() || width <= 0 || height <= 0) {
        std::fprintf(stderr, "zentrova_predraw: no picture %s at %dx%d\n", argv[1], width, height);
        return 1;
    }
    if (!picture.drawnFromDrawing(picture.size()).save(QString::fromLocal8Bit(argv[4]), "PNG")) {
        std::fprintf(stderr, "zentrova_predraw: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
