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

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Fifteen twips make one pixel here: each pixel value below is the twip value divided by 15 and
// rounded, while Left() and Top() give back the twips unrounded.
TEST(Controls, positionsAreKeptInTwipsExactlyAndRoundedOnlyOnScreen)
{
    QWidget window;
    Image car(&window, true);
    // Left 2760, top 3840, width 915, height 1245 twips. After the two setters the top is 3832.5,
    // so y is 3832.5 / 15 = 255.5, rounded to 256, and x is -122 / 15 ≈ -8.13, rounded to -8.
    car.setBounds(2760.f, 3840.f, 915.f, 1245.f);
    car.setTop(car.Top() - 7.5f);
    car.setLeft(-122.f);

    EXPECT_FLOAT_EQ(car.Top(), 3832.5f);
    EXPECT_FLOAT_EQ(car.Left(), -122.f);
    EXPECT_EQ(car.geometry(), QRect(-8, 256, 61, 83));

    // A move to both places at once keeps them as exactly, and moves the widget.
    car.moveTo(1500.25f, -1400.f);
    EXPECT_EQ(car.Left(), 1500.25f);
    EXPECT_EQ(car.Top(), -1400.f);
    // 1500.25 / 15 ≈ 100.02 gives x 100 and -1400 / 15 ≈ -93.3 gives y -93, while the size stays
    // 61 by 83.
    EXPECT_EQ(car.geometry(), QRect(100, -93, 61, 83));
}

TEST(Controls, gameFontNamesMapToInstalledFaces)
{
    struct Case {
        const char* gameName;
        const char* latinFace;
    };
    // Each game name must give a family list with its Latin face first and the Ming face second,
    // so Latin text takes the first face and glyphs it lacks fall to the second.
    const Case cases[] = {
        {"新細明體", "Liberation Serif"},
        {"細明體", "Liberation Serif"},
        {"MS Sans Serif", "DejaVu Sans"},
    };
    const QString ming = QStringLiteral("AR PL UMing TW");
    for (const Case& c : cases) {
        const QFont font = Fonts::make(QString::fromUtf8(c.gameName), 18.f);
        EXPECT_EQ(font.families(), (QStringList{QString::fromUtf8(c.latinFace), ming})) << c.gameName;
        // 18 points become 24 pixels, four thirds of the point size.
        EXPECT_EQ(font.pixelSize(), 24) << c.gameName;
        // QFontInfo reports the face actually resolved, so this fails where the Latin face is not
        // installed.
        EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(c.latinFace)) << c.gameName << ": face not installed";
        // Chinese is drawn by the Ming face.
        QFont mingOnly(ming);
        mingOnly.setPixelSize(24);
        const QString chinese = QStringLiteral("閣下電腦的IP");
        // Only the first five characters, all Chinese, are measured. Equal widths with a Ming-only
        // font show that the Latin face leaves these glyphs to the Ming face.
        EXPECT_EQ(QFontMetrics(font).horizontalAdvance(chinese.left(5)),
                  QFontMetrics(mingOnly).horizontalAdvance(chinese.left(5)))
            << c.gameName;
    }
}

// English captions of the Ming-faced labels wrap where their layout plans it.
TEST(Controls, englishCaptionsInTheMingFaceWrapAsLaidOut)
{
    struct Case {
        const char* caption;
        float width; // twips
        float points;
        bool boldItalic;
        int lines;
    };
    // The widths are 169, 121 and 57 pixels at 15 twips a pixel. The 3000-twip height (200 pixels)
    // leaves room for more lines than any case expects.
    const Case cases[] = {
        {"  Press Space       to Start", 2535, 24, false, 2},
        {"Over Heat !", 1815, 18, true, 1},
        {"Rank :", 855, 15.75f, false, 1},
    };
    QWidget window;
    for (const Case& c : cases) {
        Label label(&window);
        label.setGameFont(QStringLiteral("新細明體"), c.points, c.boldItalic, c.boldItalic);
        label.setBounds(0, 0, c.width, 3000);
        label.setCaption(QString::fromLatin1(c.caption));
        // The box the text takes when wrapped at word breaks inside the label's contents
        // rectangle, in the label's own font.
        const QRect used = QFontMetrics(label.font()).boundingRect(label.contentsRect(), Qt::TextWordWrap,
                                                                   label.text());
        const int lineSpacing = QFontMetrics(label.font()).lineSpacing();
        // Adding half a line spacing before dividing rounds the height to the nearest whole number
        // of lines, so a little leading does not change the count. A height of 2.2 spacings gives
        // (2.2 + 0.5) / 1 = 2.7, truncated to 2.
        EXPECT_EQ((used.height() + lineSpacing / 2) / lineSpacing, c.lines) << c.caption;
    }
}

TEST(Controls, labelsShowTextAsPlainTextAndKeepTheCaptionExactly)
{
    QWidget window;
    Label label(&window);
    // The markup and the ampersand must appear literally. Only the CR LF pair changes on screen,
    // to a single LF, while Caption() still returns the CR LF.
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
    // Both events land at (5, 5), inside the 100 by 20 pixels that 1500 by 300 twips make. A press
    // followed by a release must count as exactly one click.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, {}, {});
    QCoreApplication::sendEvent(&label, &press);
    QCoreApplication::sendEvent(&label, &release);
    EXPECT_EQ(clicks, 1);
}

TEST(Pictures, everyDrawingInTheProgramIsValidSvg)
{
    int count = 0;
    // Walks the drawings in the Qt resource directory. The count check after the loop keeps an
    // empty directory from passing unnoticed.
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
    // 61 by 83 is not square, so this stretch does not keep the icon's shape.
    const QImage stretched = icon.pixmap(QSize(61, 83)).toImage();
    EXPECT_EQ(stretched.size(), QSize(61, 83));

    // Something is drawn: not every pixel is transparent.
    int opaque = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x)
            opaque += qAlpha(own.pixel(x, y)) > 0;
    // More than a quarter of the 4096 pixels, that is over 1024, must have some opacity.
    EXPECT_GT(opaque, 64 * 64 / 4);
}

TEST(Pictures, anUnknownRoleDrawsNothingAndDoesNotFail)
{
    const Picture missing(QStringLiteral("noSuchPicture"), 10, 10);
    EXPECT_FALSE(missing.exists());
    const QImage image = missing.pixmap().toImage();
    EXPECT_EQ(image.size(), QSize(10, 10));
    // (5, 5) is the middle of the 10 by 10 image, and it must be fully transparent.
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0);
}

} // namespace

namespace {

// Renders the widget offscreen and reads one pixel, so colours can be checked without showing a
// window.
QColor pixelAt(QWidget& widget, int x, int y)
{
    return widget.grab().toImage().pixelColor(x, y);
}

TEST(Controls, anAutoSizedLabelTakesTheSizeOfItsTextAndKeepsItsPlace)
{
    QWidget window;
    Label label(&window);
    // The 100 by 100 twips are only a starting size. With auto size on, the size comes from the
    // caption.
    label.setBounds(360, 2640, 100, 100);
    label.setGameFont(QStringLiteral("新細明體"), 12);
    label.setCaption(QStringLiteral("閣下電腦的IP:"));
    label.setAutoSize(true);
    const QFontMetrics metrics(label.font());
    const int oneLine = metrics.height();
    EXPECT_GE(label.width(), metrics.horizontalAdvance(label.text()));
    EXPECT_EQ(label.height(), oneLine);
    // The twip sizes follow the pixel sizes at 15 twips a pixel, so they stay whole multiples of
    // 15.
    EXPECT_FLOAT_EQ(label.Width(), label.width() * 15.f);
    EXPECT_FLOAT_EQ(label.Height(), label.height() * 15.f);

    const float shortWidth = label.Width();
    label.setCaption(QStringLiteral("輸入連結主機的IP:"));
    EXPECT_GT(label.Width(), shortWidth);
    EXPECT_EQ(label.height(), oneLine) << "an auto-sized label grows sideways, it does not wrap";

    // CR LF breaks the line for the size as well as the text: two lines give exactly twice one
    // line's height.
    label.setCaption(QStringLiteral("一\r\n二"));
    EXPECT_EQ(label.height(), 2 * oneLine);

    label.setFontSize(24);
    // At 24 points each line is taller, so only a lower bound of two new lines is checked. Left
    // and top must stay at 360 and 2640 twips while the size changes.
    EXPECT_GE(label.height(), 2 * QFontMetrics(label.font()).height());
    EXPECT_FLOAT_EQ(label.Left(), 360);
    EXPECT_FLOAT_EQ(label.Top(), 2640);
}

TEST(Controls, aLabelWithABorderDrawsItAroundItsBox)
{
    QWidget window;
    Label label(&window);
    label.setBounds(0, 0, 1500, 375);
    label.setBackColor(Qt::yellow);
    // 1500 by 375 twips are 100 by 25 pixels. The corner pixel shows the back colour until the
    // border is on.
    EXPECT_EQ(pixelAt(label, 0, 0), QColor(Qt::yellow));
    label.setBorder(true);
    EXPECT_NE(pixelAt(label, 0, 0), QColor(Qt::yellow));
    // Pixel (10, 10) is inside the border and the twip width is unchanged, so the border is drawn
    // within the box, not added around it.
    EXPECT_EQ(pixelAt(label, 10, 10), QColor(Qt::yellow));
    EXPECT_FLOAT_EQ(label.Width(), 1500);
}

// A bordered picture box: its inner size leaves the border out, and its picture and its controls
// start at the inner corner, whether they came before or after the border.
TEST(Controls, aPictureBoxWithABorderPlacesItsContentInsideIt)
{
    QWidget window;
    PictureBox field(&window, false);
    field.setBounds(0, 0, 9615, 7740);
    // Without a border the inner height equals the outer height.
    EXPECT_FLOAT_EQ(field.ScaleHeight(), 7740);
    Image before(&field, false);
    before.setBounds(0, 1440, 1215, 1110);
    // The border is set between the two child images, so one was placed before it and one after.
    field.setBorder(true);
    Image after(&field, false);
    after.setBounds(0, 4320, 1260, 1170);

    // The border takes 60 twips from each dimension, 30 on a side, which is 2 pixels at 15 twips a
    // pixel.
    EXPECT_FLOAT_EQ(field.ScaleHeight(), 7740 - 60);
    EXPECT_FLOAT_EQ(field.ScaleWidth(), 9615 - 60);
    EXPECT_FLOAT_EQ(field.Height(), 7740);
    // A child's twips count from the inner corner. 1440 / 15 = 96, plus the 2-pixel border, gives
    // y 98. 4320 / 15 = 288, plus 2, gives 290. X 0 becomes 2, and Top() still reports the twips
    // as set.
    EXPECT_EQ(before.pos(), QPoint(2, 98));
    EXPECT_EQ(after.pos(), QPoint(2, 290));
    EXPECT_FLOAT_EQ(after.Top(), 4320);

    field.setBackColor(Qt::black);
    field.setPicture(Picture(QStringLiteral("appIcon"), 64, 64));
    const QImage drawn = field.grab().toImage();
    const QImage icon = Picture(QStringLiteral("appIcon"), 64, 64).pixmap().toImage();
    EXPECT_NE(drawn.pixelColor(0, 0), QColor(Qt::black)) << "the border";
    // The icon's middle, drawn from the inner corner over black.
    const QColor middle = icon.pixelColor(32, 32);
    // The middle pixel must be fully opaque so the black background cannot blend into it. The
    // icon's pixel (32, 32) then sits at (34, 34), shifted by the 2-pixel border.
    ASSERT_EQ(middle.alpha(), 255);
    EXPECT_EQ(drawn.pixelColor(34, 34), middle);
}

// Positions the game computes can run away (a race that never ends, a hostile peer's numbers):
// every float maps to a defined pixel within Qt's reach, in order.
TEST(Twips, everyFloatBecomesAPixelWithinQtsReach)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Twips::kMaxPixels is the largest pixel coordinate a control is given. Values past it,
    // infinities included, clamp to it with their sign kept.
    constexpr int edge = Twips::kMaxPixels;
    struct Case {
        float twips;
        int pixels;
    };
    // 15 twips is one pixel. 22.5 is 1.5 pixels and gives 2, and -22.5 gives -2. 3.0e9 / 15 = 2e8
    // pixels already lies past the edge. NaN gives pixel 0.
    const Case cases[] = {
        {0.f, 0},       {15.f, 1},     {22.5f, 2},       {-22.5f, -2},     {-1400.f, -93},
        {3.0e9f, edge}, {1.0e12f, edge}, {-1.0e12f, -edge}, {std::numeric_limits<float>::max(), edge},
        {inf, edge},    {-inf, -edge}, {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Twips::toPixels(c.twips), c.pixels) << c.twips;
}

TEST(Twips, aControlAtARunawayPositionKeepsItAndStaysOnTheEdge)
{
    QWidget window;
    Image car(&window, true);
    car.setBounds(120, 2040, 915, 1245);
    // A NaN top is kept as NaN in Top(), while the widget is placed at y 0.
    car.setTop(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(car.Top()));
    EXPECT_EQ(car.y(), 0);
    car.setTop(-std::numeric_limits<float>::infinity());
    car.setLeft(1.0e20f);
    EXPECT_EQ(car.Top(), -std::numeric_limits<float>::infinity());
    // Negative infinity and 1.0e20 both clamp to the edge, and the 61 by 83 size is not disturbed.
    EXPECT_EQ(car.pos(), QPoint(Twips::kMaxPixels, -Twips::kMaxPixels));
    EXPECT_EQ(car.size(), QSize(61, 83));
}

// The contrast of two colours as the usual rule for readable text computes it: the ratio of
// their relative luminances, each lifted by 0.05. Channels are taken as the screen shows them,
// eight bits each.
double contrastRatio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto linear = [](int channel) {
            const double v = channel / 255.0;
            // Undoes the screen's gamma for one 8-bit channel. Values up to 0.04045 are scaled
            // linearly, and the rest follow the 2.4 power curve.
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        // The three weights sum to 1, so white has luminance 1 and black 0. Green counts most and
        // blue least.
        return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter luminance is always on top, so the ratio runs from 1 for equal colours to 21 for
    // white on black (1.05 / 0.05).
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A disabled text box (the shooter's hit points and score, a stage's code) must still be read:
// its text stands at least 4.5 to 1 on its box, in the colours the box paints with.
TEST(Controls, aDisabledTextBoxDrawsItsTextReadablyOnItsBox)
{
    struct Case {
        const char* name;
        // Each case sets colours through the window's palette or the box itself before the loop
        // disables the box.
        std::function<void(QWidget& parent, TextBox& box)> colour;
    };
    const Case cases[] = {
        {"the system's colours", [](QWidget&, TextBox&) {}},
        {"a pale ForeColor", [](QWidget&, TextBox& box) { box.setForeColor(QColor(255, 255, 0)); }},
        {"a ForeColor given while disabled", [](QWidget&, TextBox& box) {
             box.setEnabled(false);
             box.setForeColor(QColor(0xC0, 0xC0, 0xC0));
         }},
        {"a dark box from its window", [](QWidget& parent, TextBox&) {
             // Grey 0x50 text on 0x30 base comes to about 1.75 to 1 by contrastRatio. The check
             // below therefore passes only if the box does not paint with these two colours
             // unchanged.
             QPalette dark = parent.palette();
             dark.setColor(QPalette::Disabled, QPalette::Base, QColor(0x30, 0x30, 0x30));
             dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x50, 0x50, 0x50));
             parent.setPalette(dark);
         }},
    };
    for (const Case& c : cases) {
        QWidget window;
        // The window is the box's Qt parent and deletes it when the window goes out of scope at
        // the end of each pass.
        auto* box = new TextBox(&window);
        box->setText(QStringLiteral("4826"));
        c.colour(window, *box);
        // Disabling comes after each case's colours, so every case is checked disabled. The third
        // case was already disabled when it set its colour.
        box->setEnabled(false);
        const QPalette& colours = box->palette();
        // The Disabled group must be the one in use, or the colours read below would not be the
        // ones painted.
        ASSERT_EQ(colours.currentColorGroup(), QPalette::Disabled) << c.name;
        const QColor text = colours.color(QPalette::Disabled, QPalette::Text);
        const QColor ground = colours.color(QPalette::Disabled, QPalette::Base);
        EXPECT_GE(contrastRatio(text, ground), 4.5)
            << c.name << ": " << text.name().toStdString() << " on " << ground.name().toStdString();
    }
}

} // namespace
