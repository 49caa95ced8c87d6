// Every text of every screen lies whole inside its control: no letter cut at an edge, no line of a
// wrapped caption lost below the box. Each screen is opened as the game opens it, and every label's
// and button's text is laid out as the control draws it, in the control's own font, and the ink of
// its glyphs (their ascent and descent as well as their width) must lie inside the control.
#include "frontend/help_screen.h"
#include "frontend/setup_dialog.h"
#include "frontend/title_screen.h"

#include "bonus/shooter_screen.h"
#include "common/program.h"
#include "common/sound.h"
#include "duel/duel_screen.h"
#include "netduel/connect_dialog.h"
#include "netduel/local_link.h"
#include "netduel/net_race_screen.h"
#include "stages/stage_screen.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>

namespace {

// Where the glyphs of `text` leave ink when it is drawn into `area` as QPainter::drawText draws
// a control's text: lines broken at words within the area's width where the control wraps, the
// font's leading between lines, each line aligned on its own and the block aligned as a whole. The
// ink is that of the glyphs' outlines, as far above and below the baseline as each glyph reaches
// and as far as an italic leans: the glyph boxes of the font metrics are rounded out to whole
// pixels, and for the slanted Chinese faces reach well past the ink, so they would find cuts that
// no player sees.
QRectF inkOf(const QString& text, const QFont& font, const QPaintDevice* device, const QRectF& area,
             Qt::Alignment align, bool wrap)
{
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(shown, font, device);
    QTextOption option(align & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(font, device).leading();
    qreal height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
    }
    layout.endLayout();

    qreal top = area.top();
    if (align & Qt::AlignBottom)
        top = area.bottom() - height;
    else if (align & Qt::AlignVCenter)
        top += (area.height() - height) / 2;

    QPainterPath glyphs;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const QPointF baseline(area.left() + line.naturalTextRect().left(), top + line.y() + line.ascent());
        glyphs.addText(baseline, font, shown.mid(line.textStart(), line.textLength()));
    }
    return glyphs.boundingRect();
}

// A text that does not lie whole inside its control.
struct Cut {
    QString text;
    QRectF room; // where the text may leave ink, in the control's pixels
    QRectF ink;  // where it does
};

void PrintTo(const Cut& cut, std::ostream* out)
{
    const auto rect = [](const QRectF& r) {
        return QStringLiteral("(%1, %2) to (%3, %4)")
            .arg(r.left(), 0, 'f', 1)
            .arg(r.top(), 0, 'f', 1)
            .arg(r.right(), 0, 'f', 1)
            .arg(r.bottom(), 0, 'f', 1);
    };
    *out << '"' << cut.text.toStdString() << "\" inks " << rect(cut.ink).toStdString() << " in room "
         << rect(cut.room).toStdString();
}

// The room and the ink of one control's text; nothing for a control without text.
std::optional<Cut> measure(QWidget* control)
{
    if (auto* label = dynamic_cast<Label*>(control)) {
        if (label->text().isEmpty())
            return std::nullopt;
        // As QLabel places plain text: inside the frame, indented by half an x beside a border.
        QRectF area = label->contentsRect();
        const Qt::Alignment align = label->alignment();
        if (label->frameWidth() > 0 && label->indent() < 0) {
            const qreal indent = QFontMetricsF(label->font(), label).horizontalAdvance(QLatin1Char('x')) / 2;
            if (align & Qt::AlignLeft)
                area.setLeft(area.left() + indent);
            if (align & Qt::AlignRight)
                area.setRight(area.right() - indent);
            if (align & Qt::AlignTop)
                area.setTop(area.top() + indent);
            if (align & Qt::AlignBottom)
                area.setBottom(area.bottom() - indent);
        }
        return Cut{label->text(), label->contentsRect(),
                   inkOf(label->text(), label->font(), label, area, align, label->wordWrap())};
    }
    if (auto* button = dynamic_cast<CommandButton*>(control)) {
        if (button->text().isEmpty())
            return std::nullopt;
        // One line, centred in the button's contents; ink over the bevel counts as cut.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect area = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
        return Cut{button->text(), QRectF(button->rect().adjusted(frame, frame, -frame, -frame)),
                   inkOf(button->text(), button->font(), button, area, Qt::AlignCenter, false)};
    }
    if (auto* option = dynamic_cast<OptionButton*>(control)) {
        if (option->text().isEmpty())
            return std::nullopt;
        // One line beside the round indicator, centred in height.
        QStyleOptionButton styleOption;
        styleOption.initFrom(option);
        styleOption.text = option->text();
        const QRect area = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &styleOption, option);
        return Cut{option->text(), QRectF(option->rect()),
                   inkOf(option->text(), option->font(), option, area, Qt::AlignLeft | Qt::AlignVCenter, false)};
    }
    return std::nullopt;
}

// Every text of a window that reaches past its control, shown or hidden: a hidden label shows its
// caption later (a win text, a prompt).
std::vector<Cut> cutTexts(QWidget& window)
{
    window.ensurePolished();
    std::vector<Cut> cuts;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const std::optional<Cut> cut = measure(control);
        // An edge that covers less than half a pixel lights no pixel of its own.
        if (cut && !cut->room.adjusted(-0.5, -0.5, 0.5, 0.5).contains(cut->ink))
            cuts.push_back(*cut);
    }
    return cuts;
}

// One screen as the game opens it; close() undoes what open() did.
struct ScreenCase {
    const char* name;
    std::function<QWidget&()> open;
    std::function<void()> close;
};

void PrintTo(const ScreenCase& screen, std::ostream* out)
{
    *out << screen.name;
}

// The network race screen and its dialog, on a link inside the program: nothing here may reach
// the network.
NetDuel::NetRaceScreen& netRace()
{
    static auto* screen = new NetDuel::NetRaceScreen(NetDuel::LocalLink::makePair().first);
    return *screen;
}

// Shown without waiting, so that the test goes on while the screen is up: it looks the same as
// when the game shows it modally.
QWidget& opened(Screen& screen)
{
    screen.Show();
    return screen.window();
}

template <class S>
ScreenCase shown(const char* name, S& (*screen)())
{
    return ScreenCase{name, [screen]() -> QWidget& { return opened(screen()); }, [screen] { screen().Unload(); }};
}

ScreenCase stage(const char* name, int number)
{
    return ScreenCase{name, [number]() -> QWidget& { return opened(stageScreen(number)); },
                      [number] { stageScreen(number).Unload(); }};
}

const ScreenCase kScreens[] = {
    shown("title", &TitleScreen::get),
    shown("setupDialog", &SetupDialog::get),
    shown("help", &HelpScreen::get),
    stage("stage1", 1),
    stage("stage2", 2),
    stage("stage3", 3),
    stage("stage4", 4),
    stage("stage5", 5),
    shown("duel", &DuelScreen::get),
    shown("networkRace", &netRace),
    ScreenCase{"connectionDialog", []() -> QWidget& { return opened(netRace().connectDialog()); },
               [] {
                   netRace().connectDialog().Unload();
                   netRace().Unload();
               }},
    shown("shooter", &ShooterScreen::get),
};

class TextsFit : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override
    {
        Program::setEndHandler([] {});
        Sound::setRecorder([](const QString&) {});
    }

    void TearDown() override
    {
        GetParam().close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Program::setEndHandler({});
        Sound::setRecorder(nullptr);
    }
};

TEST_P(TextsFit, everyLabelAndButtonShowsItsWholeText)
{
    QWidget& window = GetParam().open();
    for (const Cut& cut : cutTexts(window))
        ADD_FAILURE() << ::testing::PrintToString(cut);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, TextsFit, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

} // namespace
