// A screen's window as designed: its border and close box, its default font, its own focus-loss
// event and its enabled state.
#include "test_support.h"

#include "common/controls.h"
#include "common/screen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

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

// How a window stands before the show under test: never shown, shown and hidden again (a modal
// dialog closed with Hide stays loaded), or still shown. In the last two another window was shown
// and activated after it, so it lies behind that window.
enum class Before { NeverShown, HiddenBehindAnother, ShownBehindAnother };

struct ShowCase {
    const char* name;
    Before before;
    bool modal;
};

void PrintTo(const ShowCase& c, std::ostream* out)
{
    *out << c.name;
}

class ShowBringsToFront : public ::testing::TestWithParam<ShowCase> {};

// Counts the raises of a window: a raise of a top-level window tells it of its new place in the
// stack.
class RaiseCounter : public QObject {
public:
    int raises = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            ++raises;
        return QObject::eventFilter(watched, event);
    }
};

// Mapping a window again leaves it where it lay in the stack; with no window manager a modal
// dialog shown again then sits under the window opened since, and every click goes to nothing.
// So every show raises the window and makes it the active one.
TEST_P(ShowBringsToFront, theShownWindowIsRaisedAndBecomesTheActiveWindow)
{
    const ShowCase& c = GetParam();
    PanelScreen screen(design(WindowDesign::Border::FixedSingle), false);
    QWidget other;
    other.resize(200, 100);
    if (c.before != Before::NeverShown) {
        screen.Show();
        activate(screen.window());
        if (c.before == Before::HiddenBehindAnother)
            screen.Hide();
        activate(other);
        ASSERT_EQ(QApplication::activeWindow(), &other);
    }
    RaiseCounter counter;
    screen.window().installEventFilter(&counter);

    bool raised = false;
    bool active = false;
    const auto check = [&] {
        raised = counter.raises > 0;
        active = QTest::qWaitForWindowActive(&screen.window())
            && QApplication::activeWindow() == &screen.window();
    };
    if (c.modal) {
        QTimer::singleShot(0, [&] {
            check();
            screen.Hide();
        });
        screen.Show(1);
    } else {
        screen.Show();
        check();
    }
    EXPECT_TRUE(raised) << c.name;
    EXPECT_TRUE(active) << c.name;
    screen.Unload();
}

INSTANTIATE_TEST_SUITE_P(
    EveryShow, ShowBringsToFront,
    ::testing::Values(ShowCase{"first modeless show", Before::NeverShown, false},
                      ShowCase{"first modal show", Before::NeverShown, true},
                      ShowCase{"modeless show of a hidden window", Before::HiddenBehindAnother, false},
                      ShowCase{"modal show of a hidden window", Before::HiddenBehindAnother, true},
                      ShowCase{"modeless show of a shown window", Before::ShownBehindAnother, false},
                      ShowCase{"modal show of a shown window", Before::ShownBehindAnother, true}),
    [](const ::testing::TestParamInfo<ShowCase>& info) {
        QString name = QString::fromLatin1(info.param.name);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.toStdString();
    });

} // namespace
