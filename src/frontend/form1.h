#pragma once

#include "blanks.h"

#include "common/controls.h"
#include "common/music.h"
#include "common/screen.h"

#include <QString>

// Where the title screen's two links lead.
namespace Links {
inline const QString kHomeHost = QStringLiteral("www.zentrova.example.org");
inline const QString kHomePage = QStringLiteral("http://") + kHomeHost;
inline const QString kMailAddress = QStringLiteral("tarkel@zentrova.example.org");
} // namespace Links

// The title screen's controls. Picture1 is the face of the screen and holds every other control;
// their positions are relative to it. The widgets belong to the window.
struct Form1Controls {
    explicit Form1Controls(ScreenWindow& window);

    PictureBox* Picture1;
    TextBox* Text1;   // the dialogue box: credits, story lines, banners
    TextBox* Text2;   // hidden: the player's name
    CommandButton* Command1; // the main button
    CommandButton* Command3; // the duel at one keyboard
    CommandButton* Command4; // the network duel
    CommandButton* Command2; // help
    Label* Label1;    // link to the home page
    Label* Label2;    // link to a mail message
    Image* Image2;    // 雷岡 翔宇, left
    Image* Image4;    // 石堂 明遠, left
    Image* Image1;    // 可欣, right
    Image* Image3;    // 韋斯, right
    Image* Image5;    // 鐵原, right
    PictureBox* Picture2; // the scenes shown after stages 1 to 5
    PictureBox* Picture3;
    PictureBox* Picture4;
    PictureBox* Picture5;
    PictureBox* Picture6;
    MediaPlayer& Midi = Music::player();
};

// The title screen: the program's first window and its hub. The main button walks the credits and
// then the story, one step per click; the story opens the setup dialog and the five race stages.
// It carries the game's only music player, Midi. Closing it ends the program.
class Form1 : public Form<Form1Controls> {
public:
    static Form1& get();

    Form1();

    // Clicks on the main button so far; only 1 to 4 mean anything (the credits).
    qint16 clicks = 0;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Label1_Click();
    void Label2_Click();

protected:
    std::unique_ptr<Form1Controls> createUi(ScreenWindow& window) override;
    void Form_Load() override;
    void Form_Unload() override;

private:
    void showCredit(int click);
    // Story steps, in form1_story.cpp.
    void runStoryStep(int step);
    bool showLine(int step); // false when the step is not a line
    void runStage(int step);
    void showEnding();
    QString playerName();
};
