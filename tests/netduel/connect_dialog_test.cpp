// The connection dialog over the race screen: its first opening, the two options, OK, Exit, and
// its opening again after an earlier OK.
#include "screen_fixture.h"

using namespace NetDuel;

namespace {

// Each test shows the race screen first and works on the dialog inside the inDialog callback.
// Every callback ends with a click on OK or Exit, after which the later checks find the dialog no
// longer shown.
class ConnectDialogTest : public NetScreenTest {};

TEST_F(ConnectDialogTest, theFirstOpeningFocusesExitChoosesHostAndDisablesTheRaceScreen)
{
    showScreen();
    // The checks before the Exit click see the dialog and the race screen as they are while the
    // dialog is up; Exit is clicked last so the show can end and the test can go on.
    inDialog([&](ConnectDialog& dialog, ConnectControls& c) {
        ScreenWindow& window = dialog.window();
        EXPECT_TRUE(dialog.isShownModally());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("網絡大賽車"));
        EXPECT_EQ(window.size(), QSize(312, 213));
        EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_EQ(dialog.picture(), Picture(QStringLiteral("backdrop"), 640, 480));
        EXPECT_EQ(window.focusWidget(), c.exitButton);
        EXPECT_TRUE(c.hostOption->Value());
        EXPECT_FALSE(c.guestOption->Value());
        EXPECT_EQ(c.addressCaption->Caption(), QStringLiteral("閣下電腦的IP:"));
        EXPECT_EQ(c.addressBox->Text(), screen->session.link().localIp());
        EXPECT_EQ(c.nameBox->FontSize(), 12);

        // While the dialog is open, the race screen behind it is disabled, hides its connect
        // button, keeps talk disabled and reports no connection, and the model already holds the
        // host role that the dialog opens with.
        EXPECT_EQ(screen->model.values.role, Role::Host);
        EXPECT_FALSE(screen->window().isEnabled());
        EXPECT_FALSE(ui().connectButton->Visible());
        EXPECT_FALSE(ui().talkButton->Enabled());
        EXPECT_EQ(ui().statusLine->Caption(), QStringLiteral("尚未連線"));
        QTest::mouseClick(c.exitButton, Qt::LeftButton);
    });
}

// The address caption sizes itself to the longer text of the guest and back.
TEST_F(ConnectDialogTest, guestThenHostPutsTheAddressTheRoleAndTheCarsBack)
{
    showScreen();
    inDialog([&](ConnectDialog&, ConnectControls& c) {
        // The host caption's width is taken before any switch, so the test can check that the
        // guest's caption is wider and that switching back restores this exact width.
        const float hostCaptionWidth = c.addressCaption->Width();
        clickOption(c.guestOption);
        EXPECT_EQ(c.addressCaption->Caption(), QStringLiteral("輸入連結主機的IP:"));
        EXPECT_GT(c.addressCaption->Width(), hostCaptionWidth);
        EXPECT_EQ(c.addressBox->Text(), QStringLiteral("0.0.0.0"));
        EXPECT_EQ(screen->model.values.role, Role::Guest);
        // Choosing guest swaps the cars: the own car goes to 2640 and the other to 120, the
        // reverse of the host's places checked below.
        EXPECT_EQ(ui().ownCar->Left(), 2640);
        EXPECT_EQ(ui().otherCar->Left(), 120);

        clickOption(c.hostOption);
        EXPECT_EQ(c.addressCaption->Caption(), QStringLiteral("閣下電腦的IP:"));
        EXPECT_EQ(c.addressCaption->Width(), hostCaptionWidth);
        EXPECT_EQ(c.addressBox->Text(), screen->session.link().localIp());
        EXPECT_EQ(screen->model.values.role, Role::Host);
        EXPECT_EQ(ui().ownCar->Left(), 120);
        EXPECT_EQ(ui().otherCar->Left(), 2640);
        QTest::mouseClick(c.exitButton, Qt::LeftButton);
    });
}

TEST_F(ConnectDialogTest, okAsHostWithAnEmptyNameListensAndShowsTheBareLine)
{
    showScreen();
    // OK is clicked with the name box left as it opened, so the first player's line shows the
    // prefix "1P : " with no name behind it.
    inDialog([&](ConnectDialog&, ConnectControls& c) { QTest::mouseClick(c.okButton, Qt::LeftButton); });
    ConnectDialog& dialog = screen->connectDialog();
    // OK hides the dialog but keeps it loaded, unlike Exit, which unloads it.
    EXPECT_TRUE(dialog.isLoaded());
    EXPECT_FALSE(dialog.isShown());
    EXPECT_EQ(ui().playerOneLine->Caption(), QStringLiteral("1P : "));
    EXPECT_EQ(ui().playerTwoLine->Caption(), QString());
    EXPECT_EQ(ui().statusLine->Caption(), QStringLiteral("等待加入中"));
    EXPECT_EQ(screen->session.link().state(), Link::State::Listening);
    EXPECT_TRUE(screen->window().isEnabled());
    EXPECT_FALSE(ui().connectButton->Visible());
}

TEST_F(ConnectDialogTest, exitRightAfterOpeningOpensNothingAndGivesTheRaceScreenBack)
{
    showScreen();
    inDialog([&](ConnectDialog&, ConnectControls& c) { QTest::mouseClick(c.exitButton, Qt::LeftButton); });
    EXPECT_FALSE(screen->connectDialog().isLoaded());
    EXPECT_TRUE(screen->window().isEnabled());
    EXPECT_EQ(ui().statusLine->Caption(), QStringLiteral("尚未連線"));
    EXPECT_FALSE(ui().connectButton->Visible()); // until the screen is opened anew
    EXPECT_EQ(screen->session.link().state(), Link::State::Closed);
    // Pending deliveries run first, so anything Exit had sent would show up in the peer's received
    // list.
    settle();
    EXPECT_TRUE(peer->received.isEmpty());

    // The race screen takes the player's keys again.
    QTest::mouseClick(ui().raceSurface, Qt::LeftButton);
    QTest::keyClick(screen->window().windowHandle(), Qt::Key_W);
    EXPECT_EQ(screen->model.values.ownSpeed, 50);
}

// A hidden dialog keeps its name, address and choice, and its load step does not run again: the
// freshly loaded race screen stays enabled, keeps its connect button and its cars at the host's
// places, although the role is still the guest's.
TEST_F(ConnectDialogTest, theDialogOpenedAgainAfterAnEarlierOkAsGuestKeepsItsChoice)
{
    showScreen();
    // The peer hosts as Amy and this screen joins it as a guest named 小明, so the second show
    // starts from an earlier OK as guest.
    peerHosts(QStringLiteral("Amy"));
    confirmInDialog(Role::Guest, QStringLiteral("小明"));
    // The wait ends once the host's name reaches the first player's line, which shows the pairing
    // finished; the rest of the test relies on it, so a failure stops the test here.
    ASSERT_TRUE(waitFor([&] { return ui().playerOneLine->Caption() == QStringLiteral("1P : Amy"); }));
    // Leave unloads the race screen, and the showScreen call below loads it afresh while the
    // dialog stays loaded but hidden.
    QTest::mouseClick(ui().leaveButton, Qt::LeftButton);
    EXPECT_FALSE(screen->isLoaded());

    showScreen();
    EXPECT_TRUE(ui().connectButton->Visible());
    inDialog([&](ConnectDialog& dialog, ConnectControls& c) {
        EXPECT_TRUE(dialog.isShownModally());
        EXPECT_TRUE(c.guestOption->Value());
        EXPECT_EQ(c.nameBox->Text(), QStringLiteral("小明"));
        EXPECT_EQ(c.addressBox->Text(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(screen->model.values.role, Role::Guest);
        EXPECT_TRUE(screen->window().isEnabled());
        EXPECT_TRUE(ui().connectButton->Visible());
        EXPECT_EQ(ui().ownCar->Left(), 120);
        EXPECT_EQ(ui().otherCar->Left(), 2640);
        QTest::mouseClick(c.exitButton, Qt::LeftButton);
    });
    // Nothing may have been reported in the whole round of pairing, leaving and reopening; any
    // report lines are printed on failure.
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
}

} // namespace
