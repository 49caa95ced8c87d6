// Controls keep the game's twips exactly, map the game's font names and show text as typed.
#include "test_support.h"

#include "common/controls.h"
#include "common/picture.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QMouseEvent>
#include <QSvgRenderer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(Controls, positionsAreKeptInTwipsExactlyAndRoundedOnlyOnScreen)
{
    QWidget window;
    Image car(&window, true);
    car.setBounds(2760.f, 3840.f, 915.f, 1245.f);
    car.setTop(car.Top() - 7.5f);
    car.setLeft(-122.f);

    EXPECT_FLOAT_EQ(car.Top(), 3832.5f);
    EXPECT_FLOAT_EQ(car.Left(), -122.f);
    EXPECT_EQ(car.geometry(), QRect(-8, 256, 61, 83));
}

TEST(Controls, gameFontNamesMapToInstalledFaces)
{
    struct Case {
        const char* gameName;
        const char* family;
    };
    const Case cases[] = {
        {"新細明體", "AR PL UMing TW"},
        {"細明體", "AR PL UMing TW"},
        {"MS Sans Serif", "DejaVu Sans"},
    };
    for (const Case& c : cases) {
        const QFont font = Fonts::make(QString::fromUtf8(c.gameName), 18.f);
        EXPECT_EQ(font.family(), QString::fromUtf8(c.family)) << c.gameName;
        EXPECT_EQ(font.pixelSize(), 24) << c.gameName;
        EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(c.family)) << c.gameName << ": face not installed";
    }
}

TEST(Controls, labelsShowTextAsPlainTextAndKeepTheCaptionExactly)
{
    QWidget window;
    Label label(&window);
    const QString typed = QStringLiteral("<b>Olvex</b> & co\r\nline two");
    label.setCaption(typed);
    EXPECT_EQ(label.Caption(), typed);
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.text(), QStringLiteral("<b>Olvex</b> & co\nline two"));
}

TEST(Controls, labelClickRunsItsHandler)
{
    QWidget window;
    Label label(&window);
    label.setBounds(0, 0, 1500, 300);
    int clicks = 0;
    label.onClick = [&] { ++clicks; };
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, {}, {});
    QCoreApplication::sendEvent(&label, &press);
    QCoreApplication::sendEvent(&label, &release);
    EXPECT_EQ(clicks, 1);
}

TEST(Pictures, everyDrawingInTheProgramIsValidSvg)
{
    int count = 0;
    QDirIterator it(QStringLiteral(":/pictures"));
    while (it.hasNext()) {
        const QString path = it.next();
        QSvgRenderer renderer(path);
        EXPECT_TRUE(renderer.isValid()) << path.toStdString();
        ++count;
    }
    EXPECT_GT(count, 0);
}

TEST(Pictures, aPictureRendersAtItsOwnSizeAndAtAnyStretchedSize)
{
    const Picture icon(QStringLiteral("appIcon"), 64, 64);
    ASSERT_TRUE(icon.exists());
    const QImage own = icon.pixmap().toImage();
    EXPECT_EQ(own.size(), QSize(64, 64));
    const QImage stretched = icon.pixmap(QSize(61, 83)).toImage();
    EXPECT_EQ(stretched.size(), QSize(61, 83));

    // Something is drawn: not every pixel is transparent.
    int opaque = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x)
            opaque += qAlpha(own.pixel(x, y)) > 0;
    EXPECT_GT(opaque, 64 * 64 / 4);
}

TEST(Pictures, anUnknownRoleDrawsNothingAndDoesNotFail)
{
    const Picture missing(QStringLiteral("noSuchPicture"), 10, 10);
    EXPECT_FALSE(missing.exists());
    const QImage image = missing.pixmap().toImage();
    EXPECT_EQ(image.size(), QSize(10, 10));
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0);
}

} // namespace
