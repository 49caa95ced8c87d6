// The title screen around the story: credits, menu, links, closing.
#include "frontend_fixture.h"

#include "common/music.h"

#include <QFontMetrics>
#include <QTest>

namespace {

using TitleTest = FrontEndTest;

// The state right after the fixture opens the title screen, before any click.
TEST_F(TitleTest, startsWithTheTitleTuneAndOnlyTheMainButton)
{
    TitleControls& c = title();
    EXPECT_EQ(Music::current(), Tune::Title);
    EXPECT_EQ(Music::player().FileName(), QStringLiteral("tvop.Mid"));
    // The title text starts with blanks(21), not the 26 used for the credits.
    EXPECT_EQ(c.dialogueBox->Text(), blanks(21) + QStringLiteral("銀翼飆速錦標戰"));
    EXPECT_TRUE(c.mainButton->Visible());
    EXPECT_EQ(c.mainButton->Caption(), QStringLiteral("按此"));
    EXPECT_TRUE(menuHidden());
    EXPECT_EQ(shownPortraits(), QString());
    EXPECT_FALSE(c.playerName->Visible());
    // Picture is compared by role and size, here the title art at 640 by 480.
    EXPECT_EQ(c.face->Picture(), Picture(QStringLiteral("titleArt"), 640, 480));
    // Every control sits on the face.
    for (QWidget* w : std::initializer_list<QWidget*>{c.dialogueBox, c.playerName, c.mainButton, c.helpButton,
                                                      c.duelButton, c.netDuelButton, c.homePageLink, c.mailLink,
                                                      c.kexin, c.xiangyu, c.weisi, c.mingyuan, c.tieyuan,
                                                      c.sceneAfterStage[0], c.sceneAfterStage[4]})
        EXPECT_EQ(w->parentWidget(), c.face);
    // The story has no step until the fourth credit click.
    EXPECT_FALSE(story().storyStep.has_value());
}

TEST_F(TitleTest, fourClicksShowTheCreditsAndTheFifthOpensTheSetupDialog)
{
    struct Credit {
        QString text;
        std::optional<int> step;
        bool menu;
        QString caption;
    };
    // These mirror the first four story entries. Only the fourth sets step 1, shows the menu and
    // changes the caption to 故事.
    const Credit credits[] = {
        {blanks(26) + QStringLiteral("Zentrova"), std::nullopt, false, QStringLiteral("按此")},
        {blanks(26) + QStringLiteral("「迅雷新試煉」"), std::nullopt, false, QStringLiteral("按此")},
        {blanks(26) + QStringLiteral("By Tarkel"), std::nullopt, false, QStringLiteral("按此")},
        {QStringLiteral("www.zentrova.example.org"), 1, true, QStringLiteral("故事")},
    };
    int click = 0;
    for (const Credit& credit : credits) {
        SCOPED_TRACE(++click);
        withoutModalShow([] { QTest::mouseClick(title().mainButton, Qt::LeftButton); });
        EXPECT_EQ(title().dialogueBox->Text(), credit.text);
        EXPECT_EQ(story().storyStep, credit.step);
        EXPECT_EQ(menuShown(), credit.menu);
        EXPECT_EQ(title().mainButton->Caption(), credit.caption);
        // The setup dialog must not load during the credits.
        EXPECT_FALSE(SetupDialog::get().isLoaded());
    }
    bool dialogShown = false;
    // The fifth click opens the dialog modally. Unloading it ends the modal loop so that
    // insideModal returns.
    ASSERT_TRUE(insideModal(clickToOpen, [&] {
        dialogShown = SetupDialog::get().isShownModally();
        SetupDialog::get().Unload();
    }));
    EXPECT_TRUE(dialogShown);
    // The credits end with the fourth click: later ones leave the dialogue box alone.
    EXPECT_EQ(title().dialogueBox->Text(), QStringLiteral("www.zentrova.example.org"));
    // The click counter keeps counting past the credits and includes the click that opened the
    // dialog.
    EXPECT_EQ(story().clicks, 5);
}

TEST_F(TitleTest, anEmptyNameBoxBecomesOlvexAtTheNextClick)
{
    title().playerName->setText(QString());
    clickMain();
    // An empty box is filled in by the click; a typed name is kept.
    EXPECT_EQ(title().playerName->Text(), QStringLiteral("Olvex"));
    title().playerName->setText(QStringLiteral("Kai"));
    clickMain();
    EXPECT_EQ(title().playerName->Text(), QStringLiteral("Kai"));
}

TEST_F(TitleTest, theLinksOpenTheHomePageAndAMailMessageThroughTheDesktop)
{
    TitleControls& c = title();
    EXPECT_EQ(c.homePageLink->Caption(), blanks(13) + QStringLiteral("http://www.zentrova.example.org"));
    EXPECT_EQ(c.mailLink->Caption(), blanks(14) + QStringLiteral("By Tarkel "));
    QTest::mouseClick(c.homePageLink, Qt::LeftButton);
    QTest::mouseClick(c.mailLink, Qt::LeftButton);
    // openedUrls records each link in order. The mail link opens a mailto address that its caption
    // does not show.
    EXPECT_EQ(openedUrls, QStringList({QStringLiteral("http://www.zentrova.example.org"),
                                       QStringLiteral("mailto:tarkel@zentrova.example.org")}));
    // The home page shown at the fourth credit is the same address without its scheme.
    clickMain(4);
    EXPECT_EQ(QStringLiteral("http://") + c.dialogueBox->Text(), openedUrls.first());
}

TEST_F(TitleTest, theHelpButtonShowsTheHelpScreenUntilItsCloseBox)
{
    clickMain(4);
    bool shownModally = false;
    ASSERT_TRUE(insideModal([] { QTest::mouseClick(title().helpButton, Qt::LeftButton); }, [&] {
        shownModally = HelpScreen::get().isShownModally();
        // Closing through the window's close box ends the modal loop; after it the screen is
        // expected to be unloaded.
        HelpScreen::get().window().close();
    }));
    EXPECT_TRUE(shownModally);
    EXPECT_FALSE(HelpScreen::get().isLoaded());
    // The story does not move.
    EXPECT_EQ(story().storyStep, 1);
    EXPECT_TRUE(menuShown());
}

TEST_F(TitleTest, theHelpScreenShowsTheKeysOnItsBackdrop)
{
    // The help screen is checked without being opened from the title screen.
    HelpScreen& help = HelpScreen::get();
    EXPECT_EQ(help.window().windowTitle(), QStringLiteral("Help"));
    EXPECT_EQ(help.picture(), Picture(QStringLiteral("backdrop"), 640, 480));
    EXPECT_EQ(help.design().backColor, QColor(0, 128, 0));
    const HelpControls& c = help.ui();
    EXPECT_EQ(c.rightPlayerKeys->Caption(), QStringLiteral("右方:以左右鍵移動,以上鍵加速,以下鍵減速,") + blanks(7)
                                                + QStringLiteral("Num1放飛彈,Num2用Turbo"));
    // The left player's keys end with a CR LF pair.
    EXPECT_TRUE(c.leftPlayerKeys->Caption().endsWith(QStringLiteral("H用Turbo\r\n")));
    EXPECT_TRUE(c.storyHeading->font().underline() && c.duelHeading->font().underline());
    EXPECT_FALSE(c.storyKeys->font().underline());
    for (const Label* label : {c.storyHeading, c.storyKeys, c.duelHeading, c.rightPlayerKeys, c.leftPlayerKeys,
                               c.speedAdvice}) {
        EXPECT_TRUE(label->font().bold() && label->font().italic());
        // With no filled background, the backdrop shows through each label.
        EXPECT_FALSE(label->autoFillBackground()) << "labels lie on the backdrop";
    }
}

// The dialogue box is as wide as the designers made it; the longest lines, or a long name, are drawn
// smaller rather than cut off, and short ones keep the full size.
TEST_F(TitleTest, aLongLineIsDrawnWholeInTheDialogueBox)
{
    TextBox& box = *title().dialogueBox;
    // The pixel size that an 18 pt face gives; a box drawn smaller has a different pixel size.
    const int fullSize = Fonts::make(QStringLiteral("新細明體"), 18).pixelSize();
    struct Case {
        int step;
        QString name;
        bool full; // drawn at the full 18 pt
    };
    // The same step can fit or not depending on the name. Step 21 keeps full size with "Kai" but
    // shrinks with "Alexandra Kovac". Step 23 shrinks with any of these names.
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
        title().playerName->setText(c.name);
        clickMain();
        // Within the frame and the edit's margin of 2 pixels a side.
        EXPECT_LE(QFontMetrics(box.font()).horizontalAdvance(box.Text()), box.width() - 6);
        EXPECT_EQ(box.font().pixelSize() == fullSize, c.full);
        // The cursor at 0 keeps the start of the line in view.
        EXPECT_EQ(box.cursorPosition(), 0);
        // FontSize() still reports 18 even when the text is drawn smaller.
        EXPECT_EQ(box.FontSize(), 18);
    }
}

TEST_F(TitleTest, closingTheTitleWindowEndsTheProgram)
{
    TitleScreen::get().window().close();
    // Closing the window runs the end handler exactly once and unloads the title screen.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(TitleScreen::get().isLoaded());
}

} // namespace
