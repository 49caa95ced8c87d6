// Render-ahead: a picture box's drawing made on the background thread is the drawing made on the
// spot, and a box hidden before the drawing begins leaves the background thread nothing to do.
#include "test_support.h"

#include "common/controls.h"
#include "common/picture.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Builds the reference image: the role's SVG resource rendered straight onto a transparent
// premultiplied ARGB32 image of the given size, with antialiasing and smooth scaling. QImage
// equality compares pixels and format, so each test converts the picture's output to this same
// format before comparing.
QImage drawnOnTheSpot(const QString& role, QSize at)
{
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(role));
    QImage image(at, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory; without the fill, the areas the drawing leaves bare
    // would differ from run to run and break the comparison.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(at)));
    return image;
}

// Turns render-ahead on for each test. Teardown also lets go of any hold a test left, so one held
// thread cannot carry over into the next test.
class RenderAhead : public ::testing::Test {
protected:
    void SetUp() override { Picture::setRenderAhead(true); }
    void TearDown() override
    {
        Picture::holdRenderAhead(false);
        Picture::setRenderAhead(false);
    }

    QWidget window;
};

TEST_F(RenderAhead, isOffUnlessTheProgramTurnsItOn)
{
    // Undoes the fixture's switch, so setting the picture here must start no background drawing at
    // all.
    Picture::setRenderAhead(false);
    const Picture art(QStringLiteral("titleArt"), 160, 121);
    PictureBox box(&window);
    box.setPicture(art);
    EXPECT_FALSE(art.isRenderingAhead());
}

TEST_F(RenderAhead, theDrawingMadeAheadIsTheDrawingMadeOnTheSpot)
{
    // Text, gradients and strokes: every kind of thing the game's drawings hold.
    const Picture art(QStringLiteral("titleArt"), 160, 120);
    PictureBox box(&window);
    box.setPicture(art);
    // Blocks until the background drawing is done. The request still counts as rendering ahead
    // until pixmap() collects the result, as the next checks show.
    Picture::waitForRenderAhead();
    EXPECT_TRUE(art.isRenderingAhead());

    const QImage ahead = art.pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_FALSE(art.isRenderingAhead());
    EXPECT_EQ(ahead, drawnOnTheSpot(QStringLiteral("titleArt"), QSize(160, 120)));
}

TEST_F(RenderAhead, aBoxHiddenBeforeTheDrawingBeginsDropsItAndStillDrawsWhenShown)
{
    // Holding keeps the background thread from starting, so the hide below happens before any
    // drawing begins.
    Picture::holdRenderAhead(true);
    const Picture scene(QStringLiteral("sceneStage1"), 139, 98);
    PictureBox box(&window);
    box.setPicture(scene);
    EXPECT_TRUE(scene.isRenderingAhead());
    box.hide();
    // Hiding the box withdrew the pending request.
    EXPECT_FALSE(scene.isRenderingAhead());
    Picture::holdRenderAhead(false);

    // With the request dropped, pixmap() still has to produce the full drawing by drawing it on
    // the spot.
    const QImage drawn = scene.pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(drawn, drawnOnTheSpot(QStringLiteral("sceneStage1"), QSize(139, 98)));
}

TEST_F(RenderAhead, aHiddenBoxAsksForNothingUntilItIsShownAndPaints)
{
    const Picture scene(QStringLiteral("sceneStage2"), 144, 81);
    PictureBox box(&window);
    box.hide();
    // The box is hidden before it is given the picture, so no request is ever made.
    box.setPicture(scene);
    EXPECT_FALSE(scene.isRenderingAhead());
    const QImage drawn = scene.pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(drawn, drawnOnTheSpot(QStringLiteral("sceneStage2"), QSize(144, 81)));
}

TEST_F(RenderAhead, aPaintThatComesBeforeTheThreadTakesTheDrawingOver)
{
    Picture::holdRenderAhead(true);
    const Picture art(QStringLiteral("titleArt"), 96, 72);
    PictureBox box(&window);
    box.setPicture(art);
    // The thread is held: the paint draws on the spot instead of waiting.
    const QImage drawn = art.pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The on-the-spot paint consumed the request, so the held thread is left nothing to draw.
    EXPECT_FALSE(art.isRenderingAhead());
    EXPECT_EQ(drawn, drawnOnTheSpot(QStringLiteral("titleArt"), QSize(96, 72)));
}

// The build draws the title art ahead for the first frame; a drawing that no longer matches its
// vector drawing (a changed drawing, another font) would show a stale picture.
TEST(PredrawnPictures, areTheirVectorDrawingsDrawnNow)
{
    // 640 by 480 is the size the build drew ahead, so this picture takes the built PNG.
    const Picture art(QStringLiteral("titleArt"), 640, 480);
    ASSERT_TRUE(art.isPredrawn());
    const QImage built(QStringLiteral(":/predrawn/titleArt-640x480.png"), "PNG");
    ASSERT_FALSE(built.isNull());
    EXPECT_EQ(built.convertToFormat(QImage::Format_ARGB32_Premultiplied),
              drawnOnTheSpot(QStringLiteral("titleArt"), QSize(640, 480)));
    // drawnFromDrawing renders from the vector drawing even for a predrawn picture, so it must
    // also match the reference.
    EXPECT_EQ(art.drawnFromDrawing(art.size()), drawnOnTheSpot(QStringLiteral("titleArt"), QSize(640, 480)));
}

TEST(PredrawnPictures, onlyTheSizeTheBuildDrewIsTaken)
{
    EXPECT_FALSE(Picture(QStringLiteral("titleArt"), 320, 240).isPredrawn());
    EXPECT_FALSE(Picture(QStringLiteral("sceneStage1"), 557, 392).isPredrawn());
    // Asking a predrawn picture for another size gives the drawing rendered at that size, equal to
    // the 320 by 240 reference rather than a shrunken copy of the built image.
    const QImage half = Picture(QStringLiteral("titleArt"), 640, 480).pixmap(QSize(320, 240)).toImage();
    EXPECT_EQ(half.convertToFormat(QImage::Format_ARGB32_Premultiplied),
              drawnOnTheSpot(QStringLiteral("titleArt"), QSize(320, 240)));
}

TEST_F(RenderAhead, aPredrawnPictureIsTakenAheadAsTheBuildDrewIt)
{
    const Picture art(QStringLiteral("titleArt"), 640, 480);
    PictureBox box(&window);
    box.setPicture(art);
    // Even ahead of time, the predrawn size takes the built PNG unchanged.
    Picture::waitForRenderAhead();
    const QImage built = QImage(QStringLiteral(":/predrawn/titleArt-640x480.png"), "PNG")
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(art.pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), built);
}

} // namespace
