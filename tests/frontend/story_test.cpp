// The story as a player walks it: one click of the main button at a time, from the credits through
// the setup dialog, every line, all five stages and the ending.
#include "frontend_fixture.h"

#include "common/music.h"

#include <QTest>

#include <map>

namespace {

// Act selects how the test loop performs a click. Click is a plain click that stays on the title
// screen. Setup is a click that opens the setup dialog modally, which the test then fills in.
// Stage is a click that opens a stage screen modally, which the test then passes.
enum class Act { Click, Setup, Stage };

// What the title screen shows after one click of the main button.
struct Expected {
    // Chooses which branch of the loop's switch performs this click.
    Act act;
    int stage; // the stage the click opens, for Act::Stage
    QString text;
    // Whether the dialogue box is visible after the click; false only for the stage entries.
    bool textShown;
    const char* portraits; // the initials of the portraits shown (shownPortraits())
    // The expected story().storyStep after the click; it stays nullopt through the first three
    // credits and becomes 1 at the fourth.
    std::optional<int> stepAfter;
    const char* caption;   // of the main button
    bool menu;             // the three menu buttons shown
};

// Prefixes blanks(26) to a credit or stage banner, so banner("~THE END~") is those blanks followed
// by the text.
QString banner(const char* text)
{
    return blanks(26) + QString::fromUtf8(text);
}

// A dialogue line has no leading blanks; the UTF-8 literal is converted as it stands.
QString line(const char* text)
{
    return QString::fromUtf8(text);
}

// The player is called "Kai" in the setup dialog and plays Easy Mode without a stage code.
const std::vector<Expected>& wholeStory()
{
    // Each entry is one click, in order. A Stage entry repeats the banner before it because the
    // box keeps its text while hidden. The step jumps from 46 to 49 at the ending. The two
    // identical last entries show that a click after the ending changes nothing.
    static const std::vector<Expected> story = {
        {Act::Click, 0, banner("Zentrova"), true, "", std::nullopt, "按此", false},
        {Act::Click, 0, banner("「迅雷新試煉」"), true, "", std::nullopt, "按此", false},
        {Act::Click, 0, banner("By Tarkel"), true, "", std::nullopt, "按此", false},
        {Act::Click, 0, line("www.zentrova.example.org"), true, "", 1, "故事", true},
        {Act::Setup, 0, line("雷岡 翔宇:你就是新來的Kai?!"), true, "X", 2, "按此", false},
        {Act::Click, 0, line("雷岡 翔宇:哈哈,有前途呢^^"), true, "X", 3, "按此", false},
        {Act::Click, 0, line("可欣:哪要看他能不能通過初次預賽了"), true, "KX", 4, "按此", false},
        {Act::Click, 0, line("Kai:嗯......"), true, "KX", 5, "按此", false},
        {Act::Click, 0, banner("(預賽開始)"), true, "", 6, "按此", false},
        {Act::Stage, 1, banner("(預賽開始)"), false, "", 7, "按此", false},
        {Act::Click, 0, line("雷岡 翔宇:恭喜你通過了預賽啊~~"), true, "X", 8, "按此", false},
        {Act::Click, 0, line("Kai:嗯...多謝前輩"), true, "X", 9, "按此", false},
        {Act::Click, 0, line("韋斯:看來東峰隊的新手也不錯呢"), true, "XW", 10, "按此", false},
        {Act::Click, 0, line("雷岡 翔宇:韋斯?!對了,你們會在下場碰上的"), true, "XW", 11, "按此", false},
        {Act::Click, 0, line("韋斯:不錯,我很期待和Kai比試呢"), true, "XW", 12, "按此", false},
        {Act::Click, 0, line("Kai:.......(冒冷汗)"), true, "XW", 13, "按此", false},
        {Act::Click, 0, line("可欣:不用太緊張呢,下次可用新車了^^"), true, "KX", 14, "按此", false},
        {Act::Click, 0, line("Kai:.......(依然緊張)"), true, "KX", 15, "按此", false},
        {Act::Click, 0, banner("(賽事開始)"), true, "", 16, "按此", false},
        {Act::Stage, 2, banner("(賽事開始)"), false, "", 17, "按此", false},
        {Act::Click, 0, line("韋斯:Kai果然很有潛質 "), true, "W", 18, "按此", false},
        {Act::Click, 0, line("Kai (臉紅):不過始終不及前輩啊 "), true, "W", 19, "按此", false},
        {Act::Click, 0, banner("(另一方面) "), true, "", 20, "按此", false},
        {Act::Click, 0, line("可欣:明遠,你怎麼呀? "), true, "K", 21, "按此", false},
        {Act::Click, 0, line("石堂 明遠:下場比賽要和你隊的Kai較量了 "), true, "KM", 22, "按此", false},
        {Act::Click, 0, line("可欣:哈哈,想不到我的偶像會怕一個新手呢"), true, "KM", 23, "按此", false},
        {Act::Click, 0, line("石堂 明遠:不,只是覺得他有點似以前的我罷了"), true, "KM", 24, "按此", false},
        {Act::Click, 0, banner("(比賽開始)"), true, "", 25, "按此", false},
        {Act::Stage, 3, banner("(比賽開始)"), false, "", 26, "按此", false},
        {Act::Click, 0, line("鐵原:我們又要再一決高下了"), true, "T", 27, "按此", false},
        {Act::Click, 0, line("雷岡 翔宇:我今次會和Kai交換坐駕的"), true, "XT", 28, "按此", false},
        {Act::Click, 0, line("鐵原:什麼?!你想放棄Super KVR嗎?!"), true, "XT", 29, "按此", false},
        {Act::Click, 0, line("雷岡 翔宇:你也只用舊車吧,我要靠實力取勝"), true, "XT", 30, "按此", false},
        {Act::Click, 0, banner("(比賽開始)"), true, "", 31, "按此", false},
        {Act::Stage, 4, banner("(比賽開始)"), false, "", 32, "按此", false},
        {Act::Click, 0, line("雷岡 翔宇:下場是決賽了,你繼續用我的車吧"), true, "X", 33, "按此", false},
        {Act::Click, 0, line("Kai:前輩,哪你呢?"), true, "X", 34, "按此", false},
        {Act::Click, 0, line("可欣:翔宇在上次弄壞了你的GPS啊"), true, "KX", 35, "按此", false},
        {Act::Click, 0, line("可欣:何仿他今次不出賽也拿定總冠軍的了"), true, "KX", 36, "按此", false},
        {Act::Click, 0, line("雷岡 翔宇:一定要最快衝過終點啊"), true, "KX", 37, "按此", false},
        {Act::Click, 0, line("Kai:一定!!"), true, "KX", 38, "按此", false},
        {Act::Click, 0, banner("(決賽開始)"), true, "", 39, "按此", false},
        {Act::Stage, 5, banner("(決賽開始)"), false, "", 40, "按此", false},
        {Act::Click, 0, line("韋斯:今次大賽又是翔宇勝出了"), true, "W", 41, "按此", false},
        {Act::Click, 0, line("石堂 明遠:連第二名也是東峰隊的人呢,"), true, "WM", 42, "按此", false},
        {Act::Click, 0, line("鐵原:真是英雄出少年"), true, "MT", 43, "按此", false},
        {Act::Click, 0, line("Kai:嗯...你們見笑了"), true, "MT", 44, "按此", false},
        {Act::Click, 0, line("雷岡 翔宇:我們去食飯慶祝吧"), true, "X", 45, "按此", false},
        {Act::Click, 0, line("Kai:好啊~~"), true, "X", 46, "按此", false},
        {Act::Click, 0, banner("~THE END~"), true, "", 49, "Special", true},
        {Act::Click, 0, banner("~THE END~"), true, "", 49, "Special", true},
    };
    // A reference to the function-local static, which is built on the first call only.
    return story;
}

// The portrait of whoever speaks a line, by the name the line starts with.
const std::map<QString, const char*>& speakers()
{
    // Keys include the colon, so a line must start with the full name and colon to match. Kai's
    // lines, including "Kai (臉紅):", match no key and are never checked for a portrait.
    static const std::map<QString, const char*> names = {
        {QStringLiteral("雷岡 翔宇:"), "X"}, {QStringLiteral("石堂 明遠:"), "M"},
        {QStringLiteral("可欣:"), "K"},       {QStringLiteral("韋斯:"), "W"},
        {QStringLiteral("鐵原:"), "T"},
    };
    return names;
}

// Adds two helpers to FrontEndTest: a portrait check for speakers and a way to fill in the setup
// dialog.
class StoryTest : public FrontEndTest {
protected:
    // A line that starts with a character's name is never shown without that character's face.
    void expectSpeakerShown(int click)
    {
        // A hidden box, as behind stages 2 to 5, has no speaker to check.
        if (!title().dialogueBox->Visible())
            return;
        const QString text = title().dialogueBox->Text();
        // At most one prefix can match. A banner or a line spoken by the player matches none, and
        // it passes without a check.
        for (const auto& [name, initial] : speakers()) {
            if (text.startsWith(name)) {
                // shownPortraits() is a string of initials. For example, a line starting "可欣:"
                // needs "K" in it, as in "KX".
                EXPECT_TRUE(shownPortraits().contains(QLatin1String(initial)))
                    << "click " << click << ": " << text.toStdString();
            }
        }
    }

    // The setup dialog as the player fills it in: a name, a code, one of the mode buttons.
    static void fillSetup(const QString& name, const QString& code, CommandButton* SetupControls::*button)
    {
        SetupDialog& setup = SetupDialog::get();
        // Meant to run from an insideModal callback, while the dialog is up.
        EXPECT_TRUE(setup.isShownModally());
        setup.ui().nameBox->setText(name);
        setup.ui().codeBox->setText(code);
        // The member pointer picks the mode button, for example &SetupControls::easyButton. The
        // Setup case expects the dialog to be unloaded after this click.
        QTest::mouseClick(setup.ui().*button, Qt::LeftButton);
    }
};

TEST_F(StoryTest, wholeStoryShowsEveryLineAndPortraitClickByClick)
{
    // Starts from the title art, so even the first stage must change the scene.
    QString sceneBefore = title().face->Picture().role();
    // Counted from 1 so that trace messages match the table's order.
    int click = 0;
    for (const Expected& want : wholeStory()) {
        ++click;
        SCOPED_TRACE(::testing::Message() << "click " << click);
        switch (want.act) {
        case Act::Click:
            // Plain clicks go through withoutModalShow. The Setup and Stage cases use insideModal
            // instead, so that they can act while the modal window is up.
            withoutModalShow([] { QTest::mouseClick(title().mainButton, Qt::LeftButton); });
            break;
        case Act::Setup:
            // insideModal performs the click and runs the second callback while the modal window
            // is up. The ASSERT stops the test if that fails.
            ASSERT_TRUE(insideModal([] { QTest::mouseClick(title().mainButton, Qt::LeftButton); },
                                    [] { fillSetup(QStringLiteral("Kai"), QString(), &SetupControls::easyButton); }));
            EXPECT_FALSE(SetupDialog::get().isLoaded());
            // Easy mode, as chosen in fillSetup, is expected to set a difficulty of 20.
            EXPECT_EQ(story().difficulty, 20);
            break;
        case Act::Stage: {
            // While the stage runs, the dialogue box is in view behind stage 1 only.
            bool textShownDuringStage = true;
            // "?" is a marker. If the callback never runs, it cannot compare equal to the empty
            // string expected below.
            QString portraitsDuringStage = QStringLiteral("?");
            // Stays 0 when stageShownModally() finds no stage. The fallback to want.stage still
            // passes a stage, so the modal loop can end.
            int shownStage = 0;
            ASSERT_TRUE(insideModal([] { QTest::mouseClick(title().mainButton, Qt::LeftButton); }, [&] {
                shownStage = stageShownModally();
                textShownDuringStage = title().dialogueBox->Visible();
                portraitsDuringStage = shownPortraits();
                passStage(stageScreen(shownStage ? shownStage : want.stage));
            }));
            EXPECT_EQ(shownStage, want.stage);
            // The box is expected to be visible only behind stage 1.
            EXPECT_EQ(textShownDuringStage, want.stage == 1);
            EXPECT_EQ(portraitsDuringStage, QString());
            // Passing a stage is expected to unload its screen.
            EXPECT_FALSE(stageScreen(want.stage).isLoaded());
            // After stage N the face shows the role "sceneStageN", and each stage must change it
            // from the scene before.
            const QString scene = QStringLiteral("sceneStage%1").arg(want.stage);
            EXPECT_EQ(title().face->Picture().role(), scene);
            EXPECT_NE(scene, sceneBefore);
            sceneBefore = scene;
            break;
        }
        }
        EXPECT_EQ(title().dialogueBox->Text(), want.text);
        EXPECT_EQ(title().dialogueBox->Visible(), want.textShown);
        EXPECT_EQ(shownPortraits(), QString::fromLatin1(want.portraits));
        EXPECT_EQ(story().storyStep, want.stepAfter);
        EXPECT_EQ(title().mainButton->Caption(), QString::fromUtf8(want.caption));
        EXPECT_EQ(menuShown(), want.menu);
        // menuShown() being false does not prove every menu button is hidden, so menuHidden()
        // checks that separately.
        if (!want.menu) {
            EXPECT_TRUE(menuHidden());
        }
        expectSpeakerShown(click);
        // The ending's tune starts with the first line after the final.
        if (want.stepAfter == 41) {
            EXPECT_EQ(Music::current(), Tune::Ending);
            EXPECT_EQ(Music::player().FileName(), QStringLiteral("come_orl.mid"));
        }
    }
    // No click in the whole story may end the program.
    EXPECT_EQ(ends, 0);
}

TEST_F(StoryTest, aStageFailedTwiceTakesOneClickAndMovesOnOnlyAfterThePass)
{
    // At step 6 the next click opens stage 1, as the story table shows.
    startStoryAt(6);
    int races = 0;
    // Before failing, race re-arms itself with a zero-delay timer, so it runs again inside the
    // event loop when stage 1 is shown once more. Races 1 and 2 fail and race 3 passes, all within
    // one click.
    std::function<void()> race = [&] {
        StageScreen& stage = stageScreen(1);
        ASSERT_TRUE(stage.isShownModally());
        ++races;
        // The click is still waiting: nothing of what follows the stage has happened yet.
        EXPECT_EQ(story().storyStep, 6);
        EXPECT_EQ(title().face->Picture().role(), QStringLiteral("titleArt"));
        EXPECT_TRUE(title().dialogueBox->Visible());
        if (races < 3) {
            QTimer::singleShot(0, race);
            failStage(stage);
        } else {
            passStage(stage);
        }
    };
    ASSERT_TRUE(insideModal(clickToOpen, race));
    EXPECT_EQ(races, 3);
    // Three races still advance the story by exactly one step, from 6 to 7.
    EXPECT_EQ(story().storyStep, 7);
    EXPECT_FALSE(title().dialogueBox->Visible());
    EXPECT_EQ(title().face->Picture().role(), QStringLiteral("sceneStage1"));

    // The following click gives the same first line after stage 1 as the story table.
    clickMain();
    EXPECT_EQ(title().dialogueBox->Text(), QStringLiteral("雷岡 翔宇:恭喜你通過了預賽啊~~"));
}

TEST_F(StoryTest, aNameLineReadsTheNameBoxAtThatClick)
{
    struct Case {
        int step;
        QString name; // in the title screen's name box before the click
        QString text;
    };
    // Each case sets the name box just before the click from that step. An empty box yields
    // "Olvex" in the line; for example, step 21 gives "…和你隊的Olvex較量了 ".
    const Case cases[] = {
        {4, QStringLiteral("Kai"), QStringLiteral("Kai:嗯......")},
        {11, QStringLiteral("阿明"), QStringLiteral("韋斯:不錯,我很期待和阿明比試呢")},
        {18, QStringLiteral("Ada Lu"), QStringLiteral("Ada Lu (臉紅):不過始終不及前輩啊 ")},
        {21, QString(), QStringLiteral("石堂 明遠:下場比賽要和你隊的Olvex較量了 ")},
        {27, QString(), QStringLiteral("雷岡 翔宇:我今次會和Olvex交換坐駕的")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        startStoryAt(c.step);
        title().playerName->setText(c.name);
        clickMain();
        EXPECT_EQ(title().dialogueBox->Text(), c.text);
        // The click also writes "Olvex" back into an empty name box and leaves any other name as
        // typed.
        EXPECT_EQ(title().playerName->Text(), c.name.isEmpty() ? QStringLiteral("Olvex") : c.name);
        EXPECT_EQ(story().storyStep, c.step + 1);
    }
}

// From each stage code the story runs on to the end; every line is spoken with its face in view.
TEST_F(StoryTest, everyStageCodeLeadsThroughTheRestOfTheStoryWithSpeakersInView)
{
    // Each code is paired with the stage that the first stage click is expected to open.
    const struct {
        const char* code;
        int firstStage;
    } codes[] = {{"8140", 2}, {"5017", 3}, {"6148", 4}, {"7391", 5}};
    for (const auto& entry : codes) {
        SCOPED_TRACE(entry.code);
        // Each code starts from fresh screens, so one run cannot leak into the next.
        resetScreens();
        TitleScreen::get().Show();
        // Four credit clicks; the fifth click, in clickToOpen, opens the setup dialog.
        clickMain(4);
        ASSERT_TRUE(insideModal(clickToOpen, [&] {
            fillSetup(QStringLiteral("Kai"), QLatin1String(entry.code), &SetupControls::normalButton);
        }));
        int nextStage = entry.firstStage;
        // A reference, so the loop condition sees the step as each click changes it.
        const std::optional<int>& step = story().storyStep;
        // The limit of 60 ends the loop if the story ever stops short of step 49.
        for (int click = 1; step != 49 && click < 60; ++click) {
            // These are the steps at which the next click opens a stage, as the story table shows.
            if (step == 6 || step == 16 || step == 25 || step == 31 || step == 39) {
                int shown = 0;
                ASSERT_TRUE(insideModal(clickToOpen, [&] {
                    shown = stageShownModally();
                    passStage(stageScreen(shown ? shown : nextStage));
                }));
                EXPECT_EQ(shown, nextStage);
                ++nextStage;
            } else {
                clickMain();
            }
            expectSpeakerShown(click);
        }
        // Reaching 6 means every stage from the first up to 5 was passed in order. For example,
        // "6148" passes stages 4 and 5.
        EXPECT_EQ(nextStage, 6);
        EXPECT_EQ(title().dialogueBox->Text(), banner("~THE END~"));
    }
}

TEST_F(StoryTest, theEndingRepeatsOnEveryLaterClick)
{
    // From step 45, the two clicks go to 46 and then to 49, the ending.
    startStoryAt(45);
    title().playerName->setText(QStringLiteral("Kai"));
    clickMain(2);
    ASSERT_EQ(story().storyStep, 49);
    for (int again = 0; again < 3; ++again) {
        // Whatever was changed in between, the click brings the ending back.
        title().dialogueBox->setText(QStringLiteral("x"));
        title().helpButton->hide();
        title().netDuelButton->hide();
        title().mainButton->setCaption(QStringLiteral("按此"));
        // The menu, caption, text and a portrait are all disturbed before each click, so the click
        // must restore every one of them.
        title().weisi->show();
        clickMain();
        EXPECT_EQ(title().dialogueBox->Text(), banner("~THE END~"));
        EXPECT_TRUE(menuShown());
        EXPECT_EQ(title().mainButton->Caption(), QStringLiteral("Special"));
        // The portrait shown just before is hidden again by the click.
        EXPECT_EQ(shownPortraits(), QString());
        EXPECT_EQ(story().storyStep, 49);
    }
}

} // namespace
