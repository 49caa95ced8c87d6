// A screen's window as designed: its border and close box, its default font, its own focus-loss
// event and its enabled state.
#include "test_support.h"

#include "common/controls.h"
#include "common/screen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct PanelControls {
    PanelControls(ScreenWindow& window, bool withView)
        : caption(new Label(&window))
    {
        caption->setBounds(120, 120, 2000, 300);
        if (withView) {
            view = new PictureBox(&window);
            view->setBounds(0, 600, 3000, 2000);
        }
    }
    Label* caption;
    PictureBox* view = nullptr;
};

class PanelScreen : public Form<PanelControls> {
public:
    PanelScreen(WindowDesign design, bool withView)
        : Form<PanelControls>(std::move(design))
        , m_withView(withView)
    {
    }

    int unloads = 0;
    int lostFocus = 0;
    std::vector<int> viewKeys;

    void Form_LostFocus() override { ++lostFocus; }

private:
    std::unique_ptr<PanelControls> createUi(ScreenWindow& window) override
    {
        auto ui = std::make_unique<PanelControls>(window, m_withView);
        if (ui->view)
            ui->view->keys().keyDown = [this](int code) { viewKeys.push_back(code); };
        return ui;
    }
    void Form_Unload() override { ++unloads; }
    bool m_withView;
};

WindowDesign design(WindowDesign::Border border)
{
    WindowDesign d;
    d.caption = QStringLiteral("Panel");
    d.clientWidth = 4680;
    d.clientHeight = 3195;
    d.border = border;
    return d;
}

void activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << window.windowTitle().toStdString();
}

TEST(ScreenWindow, aSizableWindowHasMinimiseAndMaximiseBoxesAndCanBeResized)
{
    PanelScreen sizable(design(WindowDesign::Border::Sizable), false);
    const ScreenWindow& window = sizable.window();
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(window.size(), QSize(312, 213));
    EXPECT_NE(window.minimumSize(), window.maximumSize());

    PanelScreen fixed(design(WindowDesign::Border::FixedSingle), false);
    EXPECT_FALSE(fixed.window().windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(fixed.window().minimumSize(), QSize(312, 213));
    EXPECT_EQ(fixed.window().maximumSize(), QSize(312, 213));
    sizable.Unload();
    fixed.Unload();
}

// A stage's window has no close box: a close request from the desktop must not end the race as
// if it had been passed.
TEST(ScreenWindow, aWindowWithoutACloseBoxIgnoresACloseRequest)
{
    PanelScreen screen(design(WindowDesign::Border::None), false);
    bool stillShown = false;
    QTimer::singleShot(0, [&] {
        screen.window().close();
        stillShown = screen.isShownModally() && screen.isShown();
        screen.Unload();
    });
    screen.Show(1);
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(screen.unloads, 1);
}

TEST(ScreenWindow, theScreensDefaultFontIsTheFontOfEveryControlThatSetsNoneOfItsOwn)
{
    WindowDesign d = design(WindowDesign::Border::Sizable);
    d.font = GameFont{.name = QStringLiteral("新細明體"), .points = 12};
    PanelScreen screen(d, false);
    Label& plain = *screen.ui().caption;
    auto* later = new Label(&screen.window());
    const QFont expected = Fonts::make(QStringLiteral("新細明體"), 12);
    for (Label* label : {&plain, later}) {
        EXPECT_EQ(label->font().family(), expected.family());
        EXPECT_EQ(label->font().pixelSize(), 16);
        EXPECT_FLOAT_EQ(label->FontSize(), 12);
    }
    later->setGameFont(QStringLiteral("MS Sans Serif"), 9);
    EXPECT_FLOAT_EQ(later->FontSize(), 9);
    EXPECT_NE(later->font().family(), expected.family());
    screen.Unload();
}

// The window's own focus-loss event: only when the window itself, not a control, held the focus.
TEST(ScreenWindow, theWindowHearsItsOwnFocusLossWhenItHeldTheFocusItself)
{
    PanelScreen own(design(WindowDesign::Border::FixedSingle), false);
    own.Show();
    activate(own.window());
    QWidget other;
    activate(other);
    EXPECT_EQ(own.lostFocus, 1);

    PanelScreen withView(design(WindowDesign::Border::FixedSingle), true);
    withView.Show();
    activate(withView.window());
    ASSERT_EQ(withView.window().focusWidget(), withView.ui().view);
    activate(other);
    EXPECT_EQ(withView.lostFocus, 0) << "the view held the focus, not the window";
    own.Unload();
    withView.Unload();
}

TEST(ScreenWindow, theWindowHearsItsOwnFocusLossWhenAControlTakesTheFocus)
{
    PanelScreen screen(design(WindowDesign::Border::FixedSingle), false);
    screen.Show();
    activate(screen.window());
    auto* button = new CommandButton(&screen.window());
    button->show();
    button->setFocus();
    EXPECT_EQ(screen.lostFocus, 1);
    screen.Unload();
}

TEST(ScreenWindow, aDisabledWindowTakesNoKeysAndGivesTheFocusBackWhenEnabled)
{
    PanelScreen screen(design(WindowDesign::Border::FixedSingle), true);
    screen.Show();
    activate(screen.window());
    PictureBox* view = screen.ui().view;
    ASSERT_EQ(screen.window().focusWidget(), view);

    screen.setEnabled(false);
    EXPECT_FALSE(screen.Enabled());
    QTest::keyClick(screen.window().focusWidget() ? screen.window().focusWidget() : view, Qt::Key_W);
    EXPECT_TRUE(screen.viewKeys.empty());

    screen.setEnabled(true);
    EXPECT_TRUE(screen.Enabled());
    EXPECT_EQ(screen.window().focusWidget(), view);
    QTest::keyClick(view, Qt::Key_W);
    EXPECT_EQ(screen.viewKeys, (std::vector<int>{87}));
    screen.Unload();
}

} // namespace
