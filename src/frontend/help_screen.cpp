/*
 * Builds the help screen: a fixed-size window with a dark green background colour and a backdrop
 * picture, holding six labels. The labels give the keys for the story mode and for each of the two
 * players sharing one keyboard in the duel. Every label is made by helpLabel, so all share one
 * height and font face and differ only in place, width, colour, size and underline. createUi
 * builds them on the window it is given. get returns the screen through theScreen.
 */
#include "frontend/help_screen.h"

#include "frontend/blanks.h"

#include "common/palette.h"
#include "common/textfit.h"

namespace {

WindowDesign helpWindow()
{
    WindowDesign design;
    design.caption = QStringLiteral("Help");
    design.clientWidth = 8145;
    design.clientHeight = 5190;
    design.border = WindowDesign::Border::FixedSingle;
    design.backColor = Palette::darkGreen;
    // The setup and connection dialogs take this picture as their own background, so changing it
    // changes theirs too.
    design.picture = Picture(QStringLiteral("backdrop"), 640, 480);
    design.icon = Picture(QStringLiteral("appIcon"), 64, 64);
    return design;
}

Label* helpLabel(QWidget* parent, float left, float top, float width, const QColor& colour,
                 float points, bool underline, const QString& caption)
{
    auto* label = new Label(parent);
    // Every label is 855 twips tall; fitWrapped shrinks the font so the caption's lines fit this
    // height.
    label->setBounds(left, top, width, 855);
    label->setGameFont(Fonts::ming, points, true, true, underline);
    label->setForeColor(colour);
    label->setCaption(caption);
    // The shipped face runs a little longer than the one the screen was laid out for: a caption
    // that would wrap onto a line more than its box holds is drawn small enough to keep every line.
    fitWrapped(*label);
    return label;
}

} // namespace

HelpControls::HelpControls(ScreenWindow& window)
{
    storyHeading = helpLabel(&window, 120, 120, 2655, Palette::purple, 18, true,
                             QStringLiteral("故事模式:"));
    storyKeys = helpLabel(&window, 240, 600, 7815, Palette::black, 18, false,
                          QStringLiteral("以左右鍵移動,以上鍵加速,以下鍵減速,按P暫停遊戲,按Shift結束遊戲"));
    duelHeading = helpLabel(&window, 120, 1440, 2655, Palette::purple, 18, true,
                            QStringLiteral("對戰模式:"));
    // The seven blanks separate the movement keys from the missile and Turbo keys within one
    // caption.
    rightPlayerKeys = helpLabel(&window, 720, 1920, 8055, Palette::blue, 18, false,
                                QStringLiteral("右方:以左右鍵移動,以上鍵加速,以下鍵減速,") + blanks(7)
                                    + QStringLiteral("Num1放飛彈,Num2用Turbo"));
    leftPlayerKeys = helpLabel(&window, 720, 2760, 6975, Palette::red, 18, false,
                               QStringLiteral("左方:以A,D鍵移動,以W鍵加速,以S鍵減速, G放飛彈,H用Turbo\r\n"));
    // This caption is 14.25 points, smaller than the others' 18, and starts at the window's left
    // edge.
    speedAdvice = helpLabel(&window, 0, 4200, 8055, Palette::white, 14.25f, false,
                            QStringLiteral("(左右移動時,車速會減慢,不停按鍵加速時,可到達極速境界,"
                                           "但速度太快時便會OverHeat,勝負關鍵在於能否以適當速度"
                                           "不停按加速鍵以保持極速但又不至OverHeat)"));
}

HelpScreen& HelpScreen::get()
{
    return theScreen<HelpScreen>();
}

HelpScreen::HelpScreen()
    : Form<HelpControls>(helpWindow())
{
}

std::unique_ptr<HelpControls> HelpScreen::createUi(ScreenWindow& window)
{
    return std::make_unique<HelpControls>(window);
}
