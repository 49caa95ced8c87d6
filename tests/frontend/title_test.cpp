// The title screen around the story: credits, menu, links, closing.
#include "frontend_fixture.h"

#include <QFontMetrics>
#include <QTest>

namespace {

using TitleTest = FrontEndTest;

TEST_F(TitleTest, startsWithTheTitleTuneAndOnlyTheMainButton)
{
    Form1Controls& c = title();
    EXPECT_EQ(c.Midi.FileName(), QStringLiteral("tvop.Mid"));
    EXPECT_EQ(c.Text1->Text(), blanks(21) + QStringLiteral("銀翼飆速錦標戰"));
    EXPECT_TRUE(c.Command1->Visible());
    EXPECT_EQ(c.Command1->Caption(), QStringLiteral("按此"));
    EXPECT_TRUE(menuHidden());
    EXPECT_EQ(shownPortraits(), QString());
    EXPECT_FALSE(c.Text2->Visible());
    EXPECT_EQ(c.Picture1->Picture(), Picture(QStringLiteral("titleArt"), 640, 480));
    // Every control sits on Picture1.
    for (QWidget* w : std::initializer_list<QWidget*>{c.Text1, c.Text2, c.Command1, c.Command2, c.Command3,
                                                      c.Command4, c.Label1, c.Label2, c.Image1, c.Image2,
                                                      c.Image3, c.Image4, c.Image5, c.Picture2, c.Picture6})
        EXPECT_EQ(w->parentWidget(), c.Picture1);
    EXPECT_FALSE(storyStep.has_value());
}

TEST_F(TitleTest, fourClicksShowTheCreditsAndTheFifthOpensTheSetupDialog)
{
    struct Credit {
        QString text;
        std::optional<int> step;
        bool menu;
        QString caption;
    };
    const Credit credits[] = {
        {blanks(26) + QStringLiteral("Zentrova"), std::nullopt, false, QStringLiteral("按此")},
        {blanks(26) + QStringLiteral("「迅雷新試煉」"), std::nullopt, false, QStringLiteral("按此")},
        {blanks(26) + QStringLiteral("By Tarkel"), std::nullopt, false, QStringLiteral("按此")},
        {QStringLiteral("www.zentrova.example.org"), 1, true, QStringLiteral("故事")},
    };
    int click = 0;
    for (const Credit& credit : credits) {
        SCOPED_TRACE(++click);
        QTest::mouseClick(title().Command1, Qt::LeftButton);
        EXPECT_EQ(title().Text1->Text(), credit.text);
        EXPECT_EQ(storyStep, credit.step);
        EXPECT_EQ(menuShown(), credit.menu);
        EXPECT_EQ(title().Command1->Caption(), credit.caption);
        EXPECT_FALSE(Form6::get().isLoaded());
    }
    bool dialogShown = false;
    ASSERT_TRUE(insideModal(clickToOpen, [&] {
        dialogShown = Form6::get().isShownModally();
        Form6::get().Unload();
    }));
    EXPECT_TRUE(dialogShown);
    // The credits end with the fourth click: later ones leave the dialogue box alone.
    EXPECT_EQ(title().Text1->Text(), QStringLiteral("www.zentrova.example.org"));
    EXPECT_EQ(Form1::get().clicks, 5);
}

TEST_F(TitleTest, anEmptyNameBoxBecomesOlvexAtTheNextClick)
{
    title().Text2->setText(QString());
    clickMain();
    EXPECT_EQ(title().Text2->Text(), QStringLiteral("Olvex"));
    title().Text2->setText(QStringLiteral("Kai"));
    clickMain();
    EXPECT_EQ(title().Text2->Text(), QStringLiteral("Kai"));
}

TEST_F(TitleTest, theLinksOpenTheHomePageAndAMailMessageThroughTheDesktop)
{
    Form1Controls& c = title();
    EXPECT_EQ(c.Label1->Caption(), blanks(13) + QStringLiteral("http://www.zentrova.example.org"));
    EXPECT_EQ(c.Label2->Caption(), blanks(14) + QStringLiteral("By Tarkel "));
    QTest::mouseClick(c.Label1, Qt::LeftButton);
    QTest::mouseClick(c.Label2, Qt::LeftButton);
    EXPECT_EQ(openedUrls, QStringList({QStringLiteral("http://www.zentrova.example.org"),
                                       QStringLiteral("mailto:tarkel@zentrova.example.org")}));
    // The home page shown at the fourth credit is the same address without its scheme.
    clickMain(4);
    EXPECT_EQ(QStringLiteral("http://") + c.Text1->Text(), openedUrls.first());
}

TEST_F(TitleTest, theHelpButtonShowsTheHelpScreenUntilItsCloseBox)
{
    clickMain(4);
    bool shownModally = false;
    ASSERT_TRUE(insideModal([] { QTest::mouseClick(title().Command2, Qt::LeftButton); }, [&] {
        shownModally = Form2::get().isShownModally();
        Form2::get().window().close();
    }));
    EXPECT_TRUE(shownModally);
    EXPECT_FALSE(Form2::get().isLoaded());
    // The story does not move.
    EXPECT_EQ(storyStep, 1);
    EXPECT_TRUE(menuShown());
}

TEST_F(TitleTest, theHelpScreenShowsTheKeysOnItsBackdrop)
{
    Form2& help = Form2::get();
    EXPECT_EQ(help.window().windowTitle(), QStringLiteral("Help"));
    EXPECT_EQ(help.picture(), Picture(QStringLiteral("backdrop"), 640, 480));
    EXPECT_EQ(help.design().backColor, QColor(0, 128, 0));
    const Form2Controls& c = help.ui();
    EXPECT_EQ(c.Label4->Caption(), QStringLiteral("右方:以左右鍵移動,以上鍵加速,以下鍵減速,") + blanks(7)
                                       + QStringLiteral("Num1放飛彈,Num2用Turbo"));
    EXPECT_TRUE(c.Label6->Caption().endsWith(QStringLiteral("H用Turbo\r\n")));
    EXPECT_TRUE(c.Label1->font().underline() && c.Label3->font().underline());
    EXPECT_FALSE(c.Label2->font().underline());
    for (const Label* label : {c.Label1, c.Label2, c.Label3, c.Label4, c.Label6, c.Label7}) {
        EXPECT_TRUE(label->font().bold() && label->font().italic());
        EXPECT_FALSE(label->autoFillBackground()) << "labels lie on the backdrop";
    }
}

// The dialogue box is as wide as the designers made it; the longest lines, or a long name, are drawn
// smaller rather than cut off, and short ones keep the full size.
TEST_F(TitleTest, aLongLineIsDrawnWholeInTheDialogueBox)
{
    TextBox& box = *title().Text1;
    const int fullSize = Fonts::make(QStringLiteral("新細明體"), 18).pixelSize();
    struct Case {
        int step;
        QString name;
        bool full; // drawn at the full 18 pt
    };
    const Case cases[] = {
        {2, QStringLiteral("Kai"), true},
        {23, QStringLiteral("Kai"), false},
        {21, QStringLiteral("Kai"), true},
        {4, QStringLiteral("Kai"), true},
        {21, QStringLiteral("Alexandra Kovac"), false},
        {46, QStringLiteral("Kai"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        startStoryAt(c.step);
        title().Text2->setText(c.name);
        clickMain();
        // Within the frame and the edit's margin of 2 pixels a side.
        EXPECT_LE(QFontMetrics(box.font()).horizontalAdvance(box.Text()), box.width() - 6);
        EXPECT_EQ(box.font().pixelSize() == fullSize, c.full);
        EXPECT_EQ(box.cursorPosition(), 0);
        EXPECT_EQ(box.FontSize(), 18);
    }
}

TEST_F(TitleTest, closingTheTitleWindowEndsTheProgram)
{
    Form1::get().window().close();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(Form1::get().isLoaded());
}

} // namespace
