// A screen's keys: they reach the control with the focus (or the screen, with key preview) once,
// held keys follow the focus or are released, Tab and clicks move the focus, buttons take Enter.
#include "test_support.h"

#include "common/controls.h"
#include "common/keys.h"
#include "common/screen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Two race views side by side, as in a duel; the left one holds a button and a text box, as the
// network race's view does.
struct ViewControls {
    ViewControls(ScreenWindow& window, bool withViews, bool withInputs)
    {
        if (!withViews)
            return;
        leftView = new PictureBox(&window);
        leftView->setBounds(0, 0, 3000, 4500);
        if (withInputs) {
            button = new CommandButton(leftView);
            button->setBounds(120, 120, 1200, 375);
            textBox = new TextBox(leftView);
            textBox->setBounds(120, 600, 1200, 375);
        }
        rightView = new PictureBox(&window);
        rightView->setBounds(3000, 0, 3000, 4500);
        car = new Image(rightView, true);
        car->setBounds(600, 600, 915, 1245);
    }
    PictureBox* leftView = nullptr;
    PictureBox* rightView = nullptr;
    Image* car = nullptr;
    CommandButton* button = nullptr;
    TextBox* textBox = nullptr;
};

struct Layout {
    bool keyPreview = false;
    bool withViews = true;
    bool withInputs = true;
};

class ViewScreen : public Form<ViewControls> {
public:
    explicit ViewScreen(Layout layout)
        : Form<ViewControls>(design(layout.keyPreview))
        , m_layout(layout)
    {
    }

    std::vector<QString> heard;

    void Form_KeyDown(int code) override { hear(QStringLiteral("form down %1").arg(code)); }
    void Form_KeyUp(int code) override { hear(QStringLiteral("form up %1").arg(code)); }

    void hear(const QString& what) { heard.push_back(what); }
    int count(const QString& what) const { return static_cast<int>(std::count(heard.begin(), heard.end(), what)); }

private:
    static WindowDesign design(bool keyPreview)
    {
        WindowDesign d;
        d.caption = QStringLiteral("Views");
        d.clientWidth = 6000;
        d.clientHeight = 4500;
        d.keyPreview = keyPreview;
        return d;
    }
    std::unique_ptr<ViewControls> createUi(ScreenWindow& window) override
    {
        auto ui = std::make_unique<ViewControls>(window, m_layout.withViews, m_layout.withInputs);
        const auto listen = [this](PictureBox* view, const QString& name) {
            view->keys().keyDown = [this, name](int code) { hear(QStringLiteral("%1 down %2").arg(name).arg(code)); };
            view->keys().keyUp = [this, name](int code) { hear(QStringLiteral("%1 up %2").arg(name).arg(code)); };
        };
        if (ui->leftView) {
            listen(ui->leftView, QStringLiteral("left"));
            listen(ui->rightView, QStringLiteral("right"));
        }
        if (ui->button)
            ui->button->onClick = [this] { hear(QStringLiteral("click")); };
        return ui;
    }
    Layout m_layout;
};

// Sends a key event where the platform sends it: to the control with the focus, or to the window
// when none has it.
void send(ViewScreen& screen, QEvent::Type type, int key, bool autoRepeat = false)
{
    QWidget* focus = screen.window().focusWidget();
    QKeyEvent event(type, key, {}, QString(), autoRepeat);
    QApplication::sendEvent(focus ? focus : &screen.window(), &event);
}

void press(ViewScreen& screen, int key) { send(screen, QEvent::KeyPress, key); }
void release(ViewScreen& screen, int key) { send(screen, QEvent::KeyRelease, key); }

void click(ViewScreen& screen, int key)
{
    press(screen, key);
    release(screen, key);
    screen.window().keys().flushReleases();
}

class ScreenKeys : public ::testing::Test {
protected:
    ScreenKeys()
    {
        Keyboard::setTimeByHand(true);
        Keyboard::setRepeatTiming({100, 20});
    }
    ~ScreenKeys() override
    {
        for (ViewScreen* screen : m_screens) {
            screen->Unload();
            delete screen;
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Keyboard::setTimeByHand(false);
        Keyboard::setRepeatTiming(m_timing);
    }

    // A screen of this test, shown and active.
    ViewScreen& shown(Layout layout)
    {
        auto* screen = new ViewScreen(layout);
        m_screens.push_back(screen);
        screen->Show();
        screen->window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&screen->window()));
        return *screen;
    }

private:
    std::vector<ViewScreen*> m_screens;
    Keyboard::RepeatTiming m_timing = Keyboard::repeatTiming();
};

TEST_F(ScreenKeys, keysGoToTheControlWithTheFocusOnly)
{
    ViewScreen& screen = shown({});
    ASSERT_EQ(screen.window().focusWidget(), screen.ui().leftView);
    click(screen, Qt::Key_Space);
    EXPECT_EQ(screen.heard, (std::vector<QString>{QStringLiteral("left down 32"), QStringLiteral("left up 32")}));
}

TEST_F(ScreenKeys, aScreenWithoutControlsThatTakeTheFocusGetsItsOwnKeys)
{
    ViewScreen& screen = shown({.withViews = false});
    click(screen, Qt::Key_Up);
    EXPECT_EQ(screen.heard, (std::vector<QString>{QStringLiteral("form down 38"), QStringLiteral("form up 38")}));
}

// A button or a text box inside a race view keeps its keys: they never drive the car.
TEST_F(ScreenKeys, aKeyForAButtonOrTextBoxInAViewNeverReachesTheView)
{
    ViewScreen& screen = shown({});
    screen.ui().button->setFocus();
    click(screen, Qt::Key_W);
    screen.ui().textBox->setFocus();
    click(screen, Qt::Key_Up);
    EXPECT_TRUE(screen.heard.empty()) << screen.heard.front().toStdString();
}

struct PreviewCase {
    const char* focused;
    std::function<QWidget*(ViewScreen&)> focus; // makes the control if need be, returns it
};

class KeyPreview : public ScreenKeys, public ::testing::WithParamInterface<PreviewCase> {};

// With key preview on, the screen hears each key exactly once before the focused control does,
// whatever has the focus, controls made after the load included.
TEST_P(KeyPreview, theScreenHearsEachKeyOnceWhateverHasTheFocus)
{
    ViewScreen& screen = shown({.keyPreview = true});
    QWidget* focused = GetParam().focus(screen);
    focused->show();
    focused->setFocus();
    ASSERT_EQ(screen.window().focusWidget(), focused);
    for (int key : {Qt::Key_W, Qt::Key_Up, Qt::Key_Space})
        click(screen, key);
    EXPECT_EQ(screen.count(QStringLiteral("form down 87")), 1);
    EXPECT_EQ(screen.count(QStringLiteral("form down 38")), 1);
    EXPECT_EQ(screen.count(QStringLiteral("form up 38")), 1);
    EXPECT_EQ(screen.count(QStringLiteral("form down 32")), 1);
    EXPECT_EQ(screen.heard.front(), QStringLiteral("form down 87"));
    if (focused == screen.ui().leftView) {
        EXPECT_EQ(screen.heard.at(1), QStringLiteral("left down 87")) << "the view hears it after the screen";
    }
}

INSTANTIATE_TEST_SUITE_P(
    ByFocus, KeyPreview,
    ::testing::Values(
        PreviewCase{"view", [](ViewScreen& s) -> QWidget* { return s.ui().leftView; }},
        PreviewCase{"buttonInView", [](ViewScreen& s) -> QWidget* { return s.ui().button; }},
        PreviewCase{"textBoxInView", [](ViewScreen& s) -> QWidget* { return s.ui().textBox; }},
        PreviewCase{"buttonMadeAfterTheLoad",
                    [](ViewScreen& s) -> QWidget* { return new CommandButton(&s.window()); }},
        PreviewCase{"textBoxMadeAfterTheLoadInAView",
                    [](ViewScreen& s) -> QWidget* { return new TextBox(s.ui().rightView); }}),
    [](const ::testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.focused); });

// A dialog whose tab order differs from the order its controls were made in opens with the focus
// on the first control of its tab order.
TEST_F(ScreenKeys, theFocusStartsOnTheFirstControlOfTheTabOrder)
{
    ViewScreen screen({});
    ViewControls& ui = screen.ui();
    QWidget::setTabOrder(ui.button, ui.leftView);
    screen.Show();
    EXPECT_EQ(screen.window().focusWidget(), ui.button);
    screen.Unload();
}

TEST_F(ScreenKeys, tabMovesTheFocusFromViewToView)
{
    ViewScreen& screen = shown({.withInputs = false});
    ViewControls& ui = screen.ui();
    ASSERT_EQ(screen.window().focusWidget(), ui.leftView);
    press(screen, Qt::Key_Tab);
    EXPECT_EQ(screen.window().focusWidget(), ui.rightView);
    press(screen, Qt::Key_Tab);
    EXPECT_EQ(screen.window().focusWidget(), ui.leftView);
    EXPECT_TRUE(screen.heard.empty());
}

TEST_F(ScreenKeys, aClickOnAViewOrOnAPictureInItGivesTheViewTheFocus)
{
    ViewScreen& screen = shown({});
    ViewControls& ui = screen.ui();
    QTest::mouseClick(ui.car, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(screen.window().focusWidget(), ui.rightView);
    QTest::mouseClick(ui.leftView, Qt::LeftButton, {}, QPoint(150, 250));
    EXPECT_EQ(screen.window().focusWidget(), ui.leftView);
}

class ButtonKeys : public ScreenKeys, public ::testing::WithParamInterface<int> {};

TEST_P(ButtonKeys, aFocusedButtonIsClickedByTheKey)
{
    ViewScreen& screen = shown({});
    screen.ui().button->setFocus();
    click(screen, GetParam());
    EXPECT_EQ(screen.heard, (std::vector<QString>{QStringLiteral("click")}));
}

INSTANTIATE_TEST_SUITE_P(SpaceAndEnter, ButtonKeys, ::testing::Values(Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == Qt::Key_Space ? "space"
                                                    : info.param == Qt::Key_Return ? "return" : "keypadEnter");
                         });

// Two players at one keyboard: W held by one, Up held by the other; the platform repeats only Up.
// Both keys go on into the focused view, at one rate.
TEST_F(ScreenKeys, twoPlayersHeldKeysBothRepeatIntoTheFocusedView)
{
    ViewScreen& screen = shown({});
    constexpr int one[] = {KeyCode::W};
    constexpr int two[] = {KeyCode::Up};
    screen.window().keys().setPlayerKeys(1, one);
    screen.window().keys().setPlayerKeys(2, two);
    press(screen, Qt::Key_W);
    press(screen, Qt::Key_Up);
    for (int i = 0; i < 20; ++i) {
        screen.window().keys().advance(10);
        send(screen, QEvent::KeyRelease, Qt::Key_Up, true);
        send(screen, QEvent::KeyPress, Qt::Key_Up, true);
    }
    EXPECT_EQ(screen.count(QStringLiteral("left down 87")), 1 + 6);
    EXPECT_EQ(screen.count(QStringLiteral("left down 38")), 1 + 6);
}

TEST_F(ScreenKeys, heldKeysGoOnIntoTheViewThatTakesTheFocus)
{
    ViewScreen& screen = shown({});
    press(screen, Qt::Key_A);
    screen.ui().rightView->setFocus(Qt::MouseFocusReason);
    screen.window().keys().advance(120);
    EXPECT_EQ(screen.count(QStringLiteral("right down 65")), 2);
    release(screen, Qt::Key_A);
    screen.window().keys().flushReleases();
    EXPECT_EQ(screen.count(QStringLiteral("right up 65")), 1);
    EXPECT_EQ(screen.count(QStringLiteral("left up 65")), 0);
    EXPECT_EQ(screen.count(QStringLiteral("left down 65")), 1);
}

TEST_F(ScreenKeys, aHeldKeyIsReleasedWhenTheFocusMovesToAButton)
{
    ViewScreen& screen = shown({});
    press(screen, Qt::Key_D);
    screen.ui().button->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(screen.heard, (std::vector<QString>{QStringLiteral("left down 68"), QStringLiteral("left up 68")}));
    EXPECT_FALSE(screen.window().keys().isHeld(KeyCode::D));
}

TEST_F(ScreenKeys, heldKeysAreReleasedWhenTheWindowLosesTheKeyboard)
{
    ViewScreen& screen = shown({});
    press(screen, Qt::Key_W);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_EQ(screen.count(QStringLiteral("left up 87")), 1);
    const size_t heard = screen.heard.size();
    screen.window().keys().advance(1000);
    EXPECT_EQ(screen.heard.size(), heard) << "a released key repeated";
}

// A duel closed while a player holds a key: the key's flag stays as it was, and nothing of the
// closed screen runs any more.
TEST_F(ScreenKeys, aHeldKeyNeitherRepeatsNorReleasesOnceItsScreenHasUnloaded)
{
    ViewScreen& screen = shown({});
    press(screen, Qt::Key_H);
    Keyboard& keys = screen.window().keys();
    screen.Unload();
    keys.advance(1000); // the window waits for its deletion

    EXPECT_EQ(screen.heard, (std::vector<QString>{QStringLiteral("left down 72")}));
    EXPECT_FALSE(screen.isLoaded());
}

} // namespace
