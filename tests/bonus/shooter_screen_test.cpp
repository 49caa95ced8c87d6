// The shooter screen: its window and controls, the clicks and keys that reach the model, the
// model drawn on the controls, and what survives a closing of the window.
#include "shooter_fixture.h"

#include "bonus/shooter_screen.h"
#include "common/keys.h"
#include "common/program.h"
#include "common/sound.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

class ShooterScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recorder is set before the screen exists, so a sound played while loading would land
        // in `sounds`; the load test expects none. It is cleared only in TearDown, because the
        // lambda holds `this`.
        Sound::setRecorder([this](const QString& file) { sounds << file; });
        m_screen = std::make_unique<ShooterScreen>();
        show();
    }

    // Shows the window, loading it if need be, with the move timer run by hand: the tests call
    // the tick themselves, so a key that lets events run never slips a tick of its own in. The
    // interval the load gave the timer is kept in `designInterval`.
    void show()
    {
        m_screen->Show();
        designInterval = ui().moveTimer->Interval();
        stepByHand(ui().moveTimer);
        // The test machine may have no sound device; the sounds are what is looked at here.
        model().soundOK = 1;
    }

    // Order matters: unload the screen, then run the deleteLater deletions it queued while the
    // screen object still exists, then destroy the screen, and only last stop recording sounds
    // into this fixture.
    void TearDown() override
    {
        m_screen->Unload();
        // Runs every pending deferred delete at once, so no object queued for deletion outlives
        // the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_screen.reset();
        Sound::setRecorder(nullptr);
    }

    ShooterScreen& screen() { return *m_screen; }
    ShooterControls& ui() { return m_screen->ui(); }
    Model& model() { return m_screen->model(); }

    // A real key press and release on the control with the focus, as the player makes them.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // The event goes to whatever has the focus, as a real press would, so the window's key
        // handling is what is under test, not a direct call on the model.
        QTest::keyPress(focused(), key, modifiers);
    }
    void release(Qt::Key key)
    {
        QTest::keyRelease(focused(), key);
        // The tests read the key flags straight after a release, so the release is flushed through
        // to the model here rather than left pending.
        screen().window().keys().flushReleases();
    }
    QWidget* focused()
    {
        // With no focused widget the window itself takes the event, so QTest always has a target.
        QWidget* widget = screen().window().focusWidget();
        return widget ? widget : &screen().window();
    }

    // File names of the sounds played, in order; compared whole, leading backslash included.
    QStringList sounds;
    // Set by each show(); the load test expects 25.
    int designInterval = 0;

private:
    NoKeyRepeats m_noKeyRepeats; // a key held in a test acts once, however long the test takes
    std::unique_ptr<ShooterScreen> m_screen;
};

// The sound every start plays, whichever way the game was started.
const QString kStartSound = QStringLiteral("\\playstart.WAV");

// --- Design -------------------------------------------------------------------------------------

TEST_F(ShooterScreenTest, theWindowIsAsDesigned)
{
    // The design holds twips and the window holds pixels, at 15 twips a pixel: 9600 / 15 = 640 and
    // 6825 / 15 = 455, the size checked below.
    const WindowDesign& design = screen().design();
    EXPECT_EQ(design.caption, QStringLiteral("天穹征途射擊版-By Tarkel"));
    EXPECT_EQ(design.clientWidth, 9600);
    EXPECT_EQ(design.clientHeight, 6825);
    EXPECT_EQ(design.backColor, QColor(0xC0, 0xC0, 0xC0));
    EXPECT_TRUE(design.keyPreview);
    EXPECT_TRUE(design.centred);
    EXPECT_EQ(design.border, WindowDesign::Border::FixedSingle);
    EXPECT_EQ(design.icon, Picture(QStringLiteral("shooterIcon"), 16, 16));
    ScreenWindow& window = screen().window();
    EXPECT_EQ(window.windowTitle(), design.caption);
    EXPECT_EQ(window.size(), QSize(640, 455));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(screen().isShownModally());
}

// One row per control: a name for the generated test name, how to reach the control, its expected
// geometry in twips, whether it shows at load, and its picture.
struct Placement {
    const char* name;
    // An accessor rather than a pointer, because the rows are built when the suite is
    // instantiated, before any fixture has loaded a screen.
    std::function<const Twipped<QWidget>*(ShooterControls&)> control;
    float left, top, width, height;
    bool visible;
    Picture picture;
};

class ShooterDesignTest : public ShooterScreenTest, public ::testing::WithParamInterface<Placement> {};

// Each picture control is a child of the field, not of the window, so its Left and Top are field
// coordinates.
TEST_P(ShooterDesignTest, eachPictureStandsWhereTheDesignPutsIt)
{
    const Placement& p = GetParam();
    const Twipped<QWidget>* control = p.control(ui());
    EXPECT_EQ(control->Left(), p.left);
    EXPECT_EQ(control->Top(), p.top);
    EXPECT_EQ(control->Width(), p.width);
    EXPECT_EQ(control->Height(), p.height);
    EXPECT_EQ(control->Visible(), p.visible);
    EXPECT_EQ(control->parentWidget(), ui().field);
    // Only Image controls have Stretch; anything else here must be a PictureBox, and the cast is
    // not checked.
    if (auto* image = dynamic_cast<const Image*>(control)) {
        EXPECT_EQ(image->Picture(), p.picture);
        // Only wall images stretch: the design gives them 1485 x 1395 twips, that is 99 x 93
        // pixels, for a 96 x 114 picture, while each of the other images matches its picture, e.g.
        // 1215 / 15 = 81 and 1110 / 15 = 74 for player 1's ship.
        EXPECT_EQ(image->Stretch(), p.picture.role() == QStringLiteral("wall"));
    } else {
        EXPECT_EQ(dynamic_cast<const PictureBox*>(control)->Picture(), p.picture);
    }
    // The role is streamed so a missing picture names itself in the failure.
    EXPECT_TRUE(p.picture.exists()) << p.picture.role().toStdString();
}

// Builds an expected picture from a role name and its size in pixels.
Picture pic(const char* role, int width, int height)
{
    return Picture(QString::fromLatin1(role), width, height);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ShooterDesignTest,
    ::testing::Values(
        Placement{"playerOneShip", [](auto& c) { return c.playerOneShip; }, 0, 1440, 1215, 1110, true, pic("greyFighter", 81, 74)},
        Placement{"playerTwoShip", [](auto& c) { return c.playerTwoShip; }, 0, 4320, 1260, 1170, true, pic("greenFighter", 84, 78)},
        Placement{"playerOneShot", [](auto& c) { return c.playerOneShot; }, 0, 120, 1080, 570, false, pic("shipShot", 72, 38)},
        Placement{"playerTwoShot", [](auto& c) { return c.playerTwoShot; }, 0, 0, 1080, 570, false, pic("shipShot", 72, 38)},
        Placement{"wall0", [](auto& c) { return c.walls[0]; }, 3960, 360, 1485, 1395, true, pic("wall", 96, 114)},
        Placement{"wall1", [](auto& c) { return c.walls[1]; }, 4920, 4800, 1365, 1215, true, pic("wall", 96, 114)},
        Placement{"wall2", [](auto& c) { return c.walls[2]; }, 7080, 2520, 1485, 1275, true, pic("wall", 96, 114)},
        Placement{"wallShot0", [](auto& c) { return c.wallShots[0]; }, -360, 0, 645, 420, false, pic("wallShot", 43, 28)},
        Placement{"wallShot1", [](auto& c) { return c.wallShots[1]; }, 0, 0, 645, 420, false, pic("wallShot", 43, 28)},
        Placement{"wallShot2", [](auto& c) { return c.wallShots[2]; }, 0, 120, 645, 420, false, pic("wallShot", 43, 28)},
        Placement{"missile", [](auto& c) { return c.missile; }, 6840, 4440, 735, 735, false, pic("alienFlyer", 60, 57)},
        Placement{"boss", [](auto& c) { return c.boss; }, 7800, 480, 1695, 1335, false, pic("alienBoss", 116, 108)},
        Placement{"bossShot", [](auto& c) { return c.bossShot; }, 8280, 240, 495, 375, false, pic("bossShot", 34, 30)}),
    [](const auto& info) { return std::string(info.param.name); });

// The field is 9615 x 7740 twips against a 9600 x 6825 client area: 15 twips (one pixel) wider and
// 915 twips (61 pixels) taller than the window shows.
TEST_F(ShooterScreenTest, theFieldOverhangsTheWindowAndHoldsEverythingButTheTwoPlayerButton)
{
    ShooterControls& c = ui();
    EXPECT_EQ(c.field->parentWidget(), &screen().window());
    EXPECT_EQ(c.field->Width(), 9615);
    EXPECT_EQ(c.field->Height(), 7740);
    EXPECT_EQ(c.field->ScaleHeight(), 7740);
    EXPECT_EQ(c.field->Picture(), Picture(QStringLiteral("starField"), 640, 480));
    EXPECT_TRUE(c.field->Picture().exists());
    EXPECT_EQ(c.twoPlayerButton->parentWidget(), &screen().window());
    EXPECT_EQ(c.onePlayerButton->parentWidget(), c.field);
    // The window's own button is drawn over the field.
    const QWidgetList children = screen().window().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Qt stacks later siblings above earlier ones, so a higher index means the two-player button
    // is drawn over the field.
    EXPECT_GT(children.indexOf(c.twoPlayerButton), children.indexOf(c.field));
    // The field starts with the focus, so key presses in most tests go to the field first.
    EXPECT_EQ(screen().window().focusWidget(), c.field);
}

// The score and code captions have their own font sizes; the other captions are only checked for
// text and colour.
TEST_F(ShooterScreenTest, theLoadShowsTheButtonsCaptionsAndCodeButNoPromptOrNumbers)
{
    ShooterControls& c = ui();
    EXPECT_EQ(c.onePlayerButton->Caption(), QStringLiteral("1P"));
    EXPECT_EQ(c.twoPlayerButton->Caption(), QStringLiteral("2P"));
    EXPECT_TRUE(c.onePlayerButton->Visible() && c.twoPlayerButton->Visible());
    EXPECT_TRUE(c.onePlayerButton->Enabled() && c.twoPlayerButton->Enabled());
    EXPECT_EQ(c.twoPlayerButton->Left(), 4920);
    EXPECT_EQ(c.onePlayerButton->Left(), 4320);
    EXPECT_EQ(c.playerHpCaption->Caption(), QStringLiteral("Player's HP"));
    EXPECT_EQ(c.enemyHpCaption->Caption(), QStringLiteral("Enemy's HP"));
    EXPECT_EQ(c.scoreCaption->Caption(), QStringLiteral("Score:"));
    EXPECT_EQ(c.scoreCaption->FontSize(), 13.5f);
    EXPECT_EQ(c.codeCaption->Caption(), QStringLiteral("Password:"));
    EXPECT_EQ(c.codeCaption->FontSize(), 15.0f);
    EXPECT_EQ(c.playerHpCaption->ForeColor(), QColor(255, 255, 0));
    EXPECT_EQ(c.codeBox->Text(), QStringLiteral("4826"));
    // All four boxes are disabled, so the player cannot type into them; only the code box starts
    // with text.
    for (const TextBox* box : {c.playerHpBox, c.enemyHpBox, c.scoreBox, c.codeBox})
        EXPECT_FALSE(box->Enabled());
    for (const TextBox* box : {c.playerHpBox, c.enemyHpBox, c.scoreBox})
        EXPECT_EQ(box->Text(), QString());
    EXPECT_EQ(c.gameOverLabel->Caption(), QStringLiteral("Game Over"));
    EXPECT_EQ(c.levelClearLabel->Caption(), QStringLiteral("Level  Clear please use mouse click here"));
    EXPECT_FALSE(c.gameOverLabel->Visible());
    EXPECT_FALSE(c.levelClearLabel->Visible());
    EXPECT_EQ(designInterval, 25);
    // Loading arms nothing: play starts only from a button, a lost focus or a label click.
    EXPECT_FALSE(c.moveTimer->Enabled());
    EXPECT_TRUE(sounds.isEmpty());
}

// --- Starts -----------------------------------------------------------------------------------

TEST_F(ShooterScreenTest, theOnePlayerButtonStartsWithoutTheSecondShip)
{
    // One player starts the enemy at 15 hit points, two players at 30; the 2P button is both
    // hidden and disabled.
    QTest::mouseClick(ui().onePlayerButton, Qt::LeftButton);
    ShooterControls& c = ui();
    EXPECT_TRUE(c.moveTimer->Enabled());
    EXPECT_TRUE(c.playerOneShip->Visible());
    EXPECT_FALSE(c.playerTwoShip->Visible());
    EXPECT_FALSE(c.onePlayerButton->Visible());
    EXPECT_FALSE(c.twoPlayerButton->Visible());
    EXPECT_FALSE(c.twoPlayerButton->Enabled());
    EXPECT_EQ(model().enemyHP, 15);
    EXPECT_EQ(sounds, QStringList{kStartSound});
}

TEST_F(ShooterScreenTest, theTwoPlayerButtonStartsWithBothShipsForGood)
{
    QTest::mouseClick(ui().twoPlayerButton, Qt::LeftButton);
    ShooterControls& c = ui();
    EXPECT_TRUE(c.moveTimer->Enabled());
    EXPECT_TRUE(c.playerTwoShip->Visible());
    EXPECT_FALSE(c.twoPlayerButton->Visible());
    EXPECT_EQ(model().twoPlayer, 1);
    EXPECT_EQ(model().enemyHP, 30);
    EXPECT_EQ(sounds, QStringList{kStartSound});
}

TEST_F(ShooterScreenTest, losingTheFocusStartsWithBothButtonsStillOnShow)
{
    // A lost focus starts a game by itself: both ships are shown, both buttons stay visible, the
    // 2P button is disabled, the two-player mark stays 0, and the enemy still gets the full 30.
    screen().onWindowFocusLost();
    ShooterControls& c = ui();
    EXPECT_TRUE(c.moveTimer->Enabled());
    EXPECT_TRUE(c.playerOneShip->Visible() && c.playerTwoShip->Visible());
    EXPECT_TRUE(c.onePlayerButton->Visible() && c.twoPlayerButton->Visible());
    EXPECT_FALSE(c.twoPlayerButton->Enabled());
    EXPECT_EQ(model().twoPlayer, 0);
    EXPECT_EQ(model().enemyHP, 30);
    EXPECT_EQ(sounds, QStringList{kStartSound});

    // Player 1's shot brings the two-player button back as "Start"; its click is "2P".
    press(Qt::Key_G);
    // G is player 1's fire; the tick launches the shot, and a flying player 1 shot re-enables the
    // 2P button with the caption "Start".
    screen().moveTimerTick();
    EXPECT_EQ(c.twoPlayerButton->Caption(), QStringLiteral("Start"));
    ASSERT_TRUE(c.twoPlayerButton->Enabled());
    QTest::mouseClick(c.twoPlayerButton, Qt::LeftButton);
    EXPECT_EQ(model().twoPlayer, 1);
    EXPECT_FALSE(c.twoPlayerButton->Visible());
}

// After a start by the lost focus both buttons are still on show, and "1P" can be clicked in the
// middle of a game: it takes its 15 from whatever the enemy has left.
TEST_F(ShooterScreenTest, onePlayerClickedDuringAGameHidesTheSecondShipAndTakesFifteenFromTheEnemy)
{
    // Three ticks of a running game before the click, so the click lands mid-game.
    screen().onWindowFocusLost();
    for (int i = 0; i < 3; ++i)
        screen().moveTimerTick();
    model().enemyHP = 12; // worn down by a few hits
    sounds.clear();

    QTest::mouseClick(ui().onePlayerButton, Qt::LeftButton);
    ShooterControls& c = ui();
    // 12 - 15 = -3: the click subtracts rather than setting a fresh value.
    EXPECT_EQ(model().enemyHP, -3);
    EXPECT_TRUE(c.playerOneShip->Visible());
    EXPECT_FALSE(c.playerTwoShip->Visible());
    EXPECT_FALSE(c.onePlayerButton->Visible());
    EXPECT_FALSE(c.twoPlayerButton->Visible());
    EXPECT_TRUE(c.moveTimer->Enabled());
    EXPECT_EQ(model().twoPlayer, 0);
    EXPECT_EQ(sounds, QStringList{kStartSound});

    // The enemy is below 0: the next tick clears the level, and the hidden ship waits in the
    // top left corner.
    screen().moveTimerTick();
    EXPECT_TRUE(c.levelClearLabel->Visible());
    EXPECT_FALSE(c.moveTimer->Enabled());
    // The box shows the enemy's hit points plus one: -3 + 1 = -2.
    EXPECT_EQ(c.enemyHpBox->Text(), QStringLiteral("-2"));
    EXPECT_EQ(c.playerTwoShip->Top(), 0);
}

TEST_F(ShooterScreenTest, withoutASoundDeviceNothingIsPlayed)
{
    // show() set soundOK to 1; setting it back to 0 stands for a machine with no sound device.
    model().soundOK = 0;
    QTest::mouseClick(ui().twoPlayerButton, Qt::LeftButton);
    press(Qt::Key_G);
    screen().moveTimerTick();
    // The shot must really have left, or the empty list would prove nothing about muting.
    ASSERT_TRUE(ui().playerOneShot->Visible());
    EXPECT_TRUE(sounds.isEmpty());
}

// --- Keys -----------------------------------------------------------------------------------------

TEST_F(ShooterScreenTest, keysDoNothingUntilPlayStartsButReleasesAlwaysCount)
{
    // Before any start, presses set nothing.
    press(Qt::Key_W);
    press(Qt::Key_G);
    EXPECT_EQ(model().p1UpKey, 0);
    EXPECT_FALSE(model().fire[0]);
    // The flag is set by hand because a press could not set it yet; the release still clears it.
    model().p2DownKey = 1;
    release(Qt::Key_Down);
    EXPECT_EQ(model().p2DownKey, 0);
}

TEST_F(ShooterScreenTest, realKeysReachTheGameWhicheverControlHasTheFocus)
{
    QTest::mouseClick(ui().twoPlayerButton, Qt::LeftButton);
    // The same keys go once with the field focused and once with the window focused; both must
    // reach the model alike.
    for (QWidget* target : {static_cast<QWidget*>(ui().field), static_cast<QWidget*>(&screen().window())}) {
        target->setFocus();
        press(Qt::Key_W);
        press(Qt::Key_Down);
        press(Qt::Key_G);
        // The keypad's 1 is player 2's fire; without the keypad modifier it is a different key, as
        // the last check shows.
        press(Qt::Key_1, Qt::KeypadModifier);
        EXPECT_EQ(model().p1UpKey, 1);
        EXPECT_EQ(model().p2DownKey, 1);
        EXPECT_EQ(model().fire, (std::array<bool, 2>{true, true}));
        release(Qt::Key_W);
        release(Qt::Key_Down);
        release(Qt::Key_G);
        // release() passes no modifier, so the keypad 1 is released by hand and then flushed the
        // same way.
        QTest::keyRelease(focused(), Qt::Key_1, Qt::KeypadModifier);
        screen().window().keys().flushReleases();
        EXPECT_EQ(model().p1UpKey, 0);
        EXPECT_EQ(model().p2DownKey, 0);
        // No tick ran to use up the fire requests, so they are reset by hand before the second
        // pass.
        model().fire = {false, false};
    }
    // The digit 1 above the letters is not the keypad's.
    press(Qt::Key_1);
    EXPECT_FALSE(model().fire[1]);
}

// Whatever is pending runs before the key acts: here a tick that ends the game. The key's flag is
// still set, and nothing breaks.
TEST_F(ShooterScreenTest, aTickPendingWhenAKeyArrivesRunsFirst)
{
    QTest::mouseClick(ui().onePlayerButton, Qt::LeftButton);
    model().playerHP = 0;
    // -1 marks that the queued tick has not run; 0 afterwards shows the tick ran before W was
    // applied.
    qint16 upKeyDuringTick = -1;
    // The zero-delay timer is queued before the press, so it is already pending when the key event
    // arrives.
    QTimer::singleShot(0, &screen().window(), [&] {
        upKeyDuringTick = model().p1UpKey;
        screen().moveTimerTick();
    });
    press(Qt::Key_W);
    EXPECT_EQ(upKeyDuringTick, 0);
    EXPECT_EQ(model().p1UpKey, 1);
    EXPECT_FALSE(ui().moveTimer->Enabled());
    EXPECT_TRUE(ui().gameOverLabel->Visible());
    // Stopped now: the next key is ignored.
    press(Qt::Key_S);
    EXPECT_EQ(model().p1DownKey, 0);
}

// The window's close box may be pending too. The key then only sets its flag, which outlives the
// window, and the screen is not loaded again by it.
TEST_F(ShooterScreenTest, aClosingPendingWhenAKeyArrivesLeavesTheKeysFlagForTheNextGame)
{
    QTest::mouseClick(ui().twoPlayerButton, Qt::LeftButton);
    // The close is queued before the key, so it runs first and unloads the screen.
    QTimer::singleShot(0, &screen().window(), [&] { screen().window().close(); });
    press(Qt::Key_Up);
    EXPECT_FALSE(screen().isLoaded());
    EXPECT_EQ(model().p2UpKey, 1);
    // The closed window's objects are deleted before show() loads a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    show();
    EXPECT_EQ(model().p2UpKey, 1);
    // The kept flag does not restart play; the timer stays off until a start.
    EXPECT_FALSE(ui().moveTimer->Enabled());
}

// --- The tick on the controls -------------------------------------------------------------------

TEST_F(ShooterScreenTest, eachTickShowsTheModelExactlyOnTheControls)
{
    QTest::mouseClick(ui().twoPlayerButton, Qt::LeftButton);
    clearLevel(model());
    clearLevel(model());
    // Three clears from level 1 reach level 4, where the boss, its shot, the missile and the wall
    // shots are all in play.
    clearLevel(model()); // the boss's level: everything on the field
    // Player 1 fires, player 2 fires, player 1 moves down; the key guard turns each into one press
    // however long the ticks take.
    press(Qt::Key_G);
    press(Qt::Key_1, Qt::KeypadModifier);
    press(Qt::Key_S);
    for (int i = 0; i < 12; ++i)
        screen().moveTimerTick();
    const Shooter::Scene& s = model().scene;
    ShooterControls& c = ui();
    const std::pair<const Twipped<QWidget>*, const Sprite*> shown[] = {
        {c.playerOneShip, &s.playerOneShip}, {c.playerTwoShip, &s.playerTwoShip},
        {c.playerOneShot, &s.playerOneShot}, {c.playerTwoShot, &s.playerTwoShot},
        {c.walls[0], &s.walls[0]},           {c.walls[1], &s.walls[1]},
        {c.walls[2], &s.walls[2]},           {c.wallShots[0], &s.wallShots[0]},
        {c.wallShots[1], &s.wallShots[1]},   {c.wallShots[2], &s.wallShots[2]},
        {c.missile, &s.missile},             {c.boss, &s.boss},
        {c.bossShot, &s.bossShot},
    };
    // Every control mirrors its sprite's position and visibility exactly after the tick.
    for (const auto& [control, sprite] : shown) {
        EXPECT_EQ(control->Left(), sprite->left);
        EXPECT_EQ(control->Top(), sprite->top);
        EXPECT_EQ(control->Visible(), sprite->visible);
    }
    EXPECT_TRUE(c.boss->Visible());
    // Twelve ticks of 300 twips down from the design top: 1440 + 3600 = 5040, short of the 6630
    // bottom limit, so no clamping.
    EXPECT_EQ(c.playerOneShip->Top(), 1440 + 12 * 300 - 0);
    EXPECT_EQ(c.playerHpBox->Text(), QString::number(model().playerHP));
    // The enemy box shows hit points plus one, as the tick test checks on the model.
    EXPECT_EQ(c.enemyHpBox->Text(), QString::number(model().enemyHP + 1));
    EXPECT_EQ(c.scoreBox->Text(), QString::number(model().score));
    // Each player's held fire key fired exactly once, one shot sound each.
    EXPECT_EQ(sounds.count(QStringLiteral("\\Shoot.wav")), 2);
}

TEST_F(ShooterScreenTest, theLabelsClicksRestartAndGoOn)
{
    QTest::mouseClick(ui().onePlayerButton, Qt::LeftButton);
    model().playerHP = 0;
    screen().moveTimerTick();
    ASSERT_TRUE(ui().gameOverLabel->Visible());
    // Clicking the Game Over label restarts at once with the timer on and 6 hit points.
    QTest::mouseClick(ui().gameOverLabel, Qt::LeftButton);
    EXPECT_FALSE(ui().gameOverLabel->Visible());
    EXPECT_TRUE(ui().moveTimer->Enabled());
    EXPECT_TRUE(ui().playerOneShip->Visible());
    EXPECT_EQ(model().playerHP, 6);

    // Hit points below 0 clear the level on the next tick, and the walls are hidden with it.
    model().enemyHP = -1;
    screen().moveTimerTick();
    ASSERT_TRUE(ui().levelClearLabel->Visible());
    EXPECT_FALSE(ui().walls[0]->Visible());
    // Clicking the Level Clear label moves to level 2 and shows the walls again.
    QTest::mouseClick(ui().levelClearLabel, Qt::LeftButton);
    EXPECT_FALSE(ui().levelClearLabel->Visible());
    EXPECT_TRUE(ui().walls[0]->Visible());
    EXPECT_EQ(model().level, 2);
    EXPECT_TRUE(ui().moveTimer->Enabled());
}

// --- Closing and opening again -------------------------------------------------------------------

TEST_F(ShooterScreenTest, aClosedWindowComesBackAsDesignedWithTheKeysAndTheTwoPlayerMarkKept)
{
    QTest::mouseClick(ui().twoPlayerButton, Qt::LeftButton);
    press(Qt::Key_S);
    press(Qt::Key_G);
    for (int i = 0; i < 5; ++i)
        screen().moveTimerTick();
    // A score set before closing, to show the reopened window starts from 0.
    model().score = 90;
    screen().window().close();
    EXPECT_FALSE(screen().isLoaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    show();
    ShooterControls& c = ui();
    EXPECT_EQ(model().score, 0);
    EXPECT_EQ(model().enemyHP, 30);
    // 1440 is the design top from the placement table, so the ship's position was reset too.
    EXPECT_EQ(c.playerOneShip->Top(), 1440);
    EXPECT_TRUE(c.onePlayerButton->Visible() && c.twoPlayerButton->Visible());
    EXPECT_FALSE(c.moveTimer->Enabled());
    // S was pressed before the close and never released, so its flag carries over.
    EXPECT_EQ(model().p1DownKey, 1);

    // One player now, yet the keypad's 1 fires from the hidden second ship.
    QTest::mouseClick(c.onePlayerButton, Qt::LeftButton);
    press(Qt::Key_1, Qt::KeypadModifier);
    screen().moveTimerTick();
    EXPECT_TRUE(c.playerOneShip->Visible());
    EXPECT_FALSE(c.playerTwoShip->Visible());
    EXPECT_TRUE(c.playerTwoShot->Visible());
    // Player 2's shot leaves half a ship (630) behind the hidden ship's left of 0 and flies 500 in
    // the same tick: 0 - 630 + 500 = -130.
    EXPECT_EQ(c.playerTwoShot->Left(), -130);
}

} // namespace
