#pragma once

#include "frontend/blanks.h"

#include "common/controls.h"
#include "common/screen.h"

#include <QString>

#include <array>
#include <optional>

// Where the title screen's two links lead.
namespace Links {
inline const QString kHomeHost = QStringLiteral("www.zentrova.example.org");
inline const QString kHomePage = QStringLiteral("http://") + kHomeHost;
inline const QString kMailAddress = QStringLiteral("tarkel@zentrova.example.org");
} // namespace Links

// The title screen's controls. The face holds every other control; their positions are relative
// to it. The widgets belong to the window.
struct TitleControls {
    explicit TitleControls(ScreenWindow& window);

    PictureBox* face;             // the title artwork, later the scene of the last stage passed
    TextBox* dialogueBox;         // credits, story lines, banners
    TextBox* playerName;          // hidden: the player's name
    CommandButton* mainButton;    // the credits, then the story
    CommandButton* duelButton;    // the duel at one keyboard
    CommandButton* netDuelButton; // the network duel
    CommandButton* helpButton;
    Label* homePageLink;
    Label* mailLink;

    // The portraits of the racing team: two places on the left, three on the right.
    Image* xiangyu;  // 雷岡 翔宇, left
    Image* mingyuan; // 石堂 明遠, left
    Image* kexin;    // 可欣, right
    Image* weisi;    // 韋斯, right
    Image* tieyuan;  // 鐵原, right

    // Hidden holders of the scenes shown after stages 1 to 5.
    std::array<PictureBox*, 5> sceneAfterStage;
};

// The title screen: the program's first window and its hub. The main button walks the credits and
// then the story, one step per click; the story opens the setup dialog and the five race stages.
// Closing it ends the program.
class TitleScreen : public Form<TitleControls> {
public:
    static TitleScreen& get();

    TitleScreen();

    // Clicks on the main button so far; only 1 to 4 mean anything (the credits).
    qint16 clicks = 0;

    // Where the story stands: empty until the credits are over, then 1 to 46, or 49 at the end.
    std::optional<int> storyStep;

    // The difficulty the player chose in the setup dialog, for the stages.
    qint16 difficulty = 0;

    void onMainButton();
    void onHelpButton();
    void onDuelButton();
    void onNetDuelButton();
    void onHomePageLink();
    void onMailLink();

protected:
    std::unique_ptr<TitleControls> createUi(ScreenWindow& window) override;
    void Form_Load() override;
    void Form_Unload() override;

private:
    void showCredit(int click);
    // Story steps, in title_story.cpp.
    void runStoryStep(int step);
    bool showLine(int step); // false when the step is not a line
    void runStage(int step);
    void showEnding();
    QString playerNameText();
};
