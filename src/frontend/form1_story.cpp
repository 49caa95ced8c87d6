// The story driven by the title screen's main button: the lines of the racing team, the five race
// stages between them, and the ending.
#include "form1.h"

#include "form6.h"

#include "bonus/bonus.h"
#include "common/gamestate.h"
#include "stages/stage_screen.h"

#include <array>

namespace {

// What a step shows or hides on the title screen.
enum Part : unsigned {
    kImage1 = 1u << 0, // 可欣
    kImage2 = 1u << 1, // 雷岡 翔宇
    kImage3 = 1u << 2, // 韋斯
    kImage4 = 1u << 3, // 石堂 明遠
    kImage5 = 1u << 4, // 鐵原
    kText1 = 1u << 5,  // the dialogue box
};

// One line of the story: its text is `before`, then (if namesPlayer) the player's name as it
// stands at that click, then `after`; a banner starts with a run of blanks.
struct StoryLine {
    int step;
    int leadingBlanks;
    const char* before;
    bool namesPlayer;
    const char* after;
    unsigned shows;
    unsigned hides;
    int next;
    const char* music; // a tune that starts with the line, or null
};

constexpr StoryLine say(int step, const char* text, unsigned shows, unsigned hides, int next,
                        const char* music = nullptr)
{
    return {step, 0, text, false, "", shows, hides, next, music};
}

constexpr StoryLine sayName(int step, const char* before, const char* after, unsigned shows,
                            unsigned hides, int next)
{
    return {step, 0, before, true, after, shows, hides, next, nullptr};
}

constexpr StoryLine banner(int step, const char* text, unsigned hides, int next)
{
    return {step, 26, text, false, "", 0, hides, next, nullptr};
}

constexpr std::array kStoryLines = {
    say(2, "雷岡 翔宇:哈哈,有前途呢^^", 0, 0, 3),
    say(3, "可欣:哪要看他能不能通過初次預賽了", kImage1, 0, 4),
    sayName(4, "", ":嗯......", 0, 0, 5),
    banner(5, "(預賽開始)", kImage1 | kImage2, 6),
    // stage 1
    say(7, "雷岡 翔宇:恭喜你通過了預賽啊~~", kImage2 | kText1, 0, 8),
    sayName(8, "", ":嗯...多謝前輩", 0, 0, 9),
    say(9, "韋斯:看來東峰隊的新手也不錯呢", kImage3, 0, 10),
    say(10, "雷岡 翔宇:韋斯?!對了,你們會在下場碰上的", kImage3, 0, 11),
    sayName(11, "韋斯:不錯,我很期待和", "比試呢", kImage3, 0, 12),
    sayName(12, "", ":.......(冒冷汗)", kImage3, 0, 13),
    say(13, "可欣:不用太緊張呢,下次可用新車了^^", kImage1, kImage3, 14),
    sayName(14, "", ":.......(依然緊張)", 0, 0, 15),
    banner(15, "(賽事開始)", kImage2 | kImage1, 16),
    // stage 2
    sayName(17, "韋斯:", "果然很有潛質 ", kImage3 | kText1, kImage1, 18),
    sayName(18, "", " (臉紅):不過始終不及前輩啊 ", kImage3, kImage1, 19),
    banner(19, "(另一方面) ", kImage3 | kImage1, 20),
    say(20, "可欣:明遠,你怎麼呀? ", kImage1, kImage4, 21),
    sayName(21, "石堂 明遠:下場比賽要和你隊的", "較量了 ", kImage4 | kImage1, 0, 22),
    say(22, "可欣:哈哈,想不到我的偶像會怕一個新手呢", kImage4 | kImage1, 0, 23),
    say(23, "石堂 明遠:不,只是覺得他有點似以前的我罷了", kImage4 | kImage1, 0, 24),
    banner(24, "(比賽開始)", kImage4 | kImage1 | kImage2, 25),
    // stage 3
    say(26, "鐵原:我們又要再一決高下了", kImage5 | kText1, kImage1, 27),
    sayName(27, "雷岡 翔宇:我今次會和", "交換坐駕的", kImage5 | kImage2, 0, 28),
    say(28, "鐵原:什麼?!你想放棄Super KVR嗎?!", kImage5 | kImage2, 0, 29),
    say(29, "雷岡 翔宇:你也只用舊車吧,我要靠實力取勝", kImage5 | kImage2, 0, 30),
    banner(30, "(比賽開始)", kImage5 | kImage2, 31),
    // stage 4
    say(32, "雷岡 翔宇:下場是決賽了,你繼續用我的車吧", kImage2 | kText1, kImage5, 33),
    sayName(33, "", ":前輩,哪你呢?", kImage2, kImage5, 34),
    say(34, "可欣:翔宇在上次弄壞了你的GPS啊", kImage1 | kImage2, 0, 35),
    say(35, "可欣:何仿他今次不出賽也拿定總冠軍的了", kImage1 | kImage2, 0, 36),
    say(36, "雷岡 翔宇:一定要最快衝過終點啊", kImage1 | kImage2, 0, 37),
    sayName(37, "", ":一定!!", kImage1 | kImage2, 0, 38),
    banner(38, "(決賽開始)", kImage1 | kImage2, 39),
    // stage 5
    say(40, "韋斯:今次大賽又是翔宇勝出了", kImage3 | kText1, kImage1, 41, "come_orl.mid"),
    say(41, "石堂 明遠:連第二名也是東峰隊的人呢,", kImage4 | kImage3, 0, 42),
    say(42, "鐵原:真是英雄出少年", kImage4 | kImage5, kImage3, 43),
    sayName(43, "", ":嗯...你們見笑了", kImage4 | kImage5, 0, 44),
    say(44, "雷岡 翔宇:我們去食飯慶祝吧", kImage2, kImage4 | kImage3 | kImage5, 45),
    sayName(45, "", ":好啊~~", kImage2, kImage4 | kImage3 | kImage5, 46),
};

// A step that opens a race stage and waits until it has been passed. Stage 1 runs with its banner
// still in view; the others hide the dialogue box and the portraits first.
struct StoryStage {
    int step;
    int stage;
    unsigned hidesBefore;
    unsigned hidesAfter;
    int next;
};

constexpr std::array kStoryStages = {
    StoryStage{6, 1, 0, kText1, 7},
    StoryStage{16, 2, kText1 | kImage2 | kImage1, 0, 17},
    StoryStage{25, 3, kText1 | kImage4 | kImage1, 0, 26},
    StoryStage{31, 4, kText1 | kImage5 | kImage2, 0, 32},
    StoryStage{39, 5, kText1 | kImage1 | kImage2, 0, 40},
};

void setParts(Form1Controls& c, unsigned parts, bool visible)
{
    const std::pair<unsigned, QWidget*> widgets[] = {
        {kImage1, c.Image1}, {kImage2, c.Image2}, {kImage3, c.Image3},
        {kImage4, c.Image4}, {kImage5, c.Image5}, {kText1, c.Text1},
    };
    for (const auto& [part, widget] : widgets) {
        if (parts & part)
            widget->setVisible(visible);
    }
}

// The picture box that holds the scene shown after a stage.
PictureBox* sceneAfter(Form1Controls& c, int stage)
{
    PictureBox* const holders[] = {c.Picture2, c.Picture3, c.Picture4, c.Picture5, c.Picture6};
    return holders[stage - 1];
}

} // namespace

void Form1::runStoryStep(int step)
{
    if (step == 46 || step == 49) {
        // From step 49 on, every click plays the ending again and brings up the bonus stage
        // without waiting for it.
        showEnding();
        if (step == 49)
            showBonusStage();
        return;
    }
    if (step == 1) {
        // The setup dialog moves the story on when a mode is chosen; its close box leaves it here.
        Form6::get().Show(1);
        return;
    }
    if (!showLine(step))
        runStage(step);
}

bool Form1::showLine(int step)
{
    for (const StoryLine& line : kStoryLines) {
        if (line.step != step)
            continue;
        Form1Controls& c = ui();
        QString text = blanks(line.leadingBlanks) + QString::fromUtf8(line.before);
        if (line.namesPlayer)
            text += playerName();
        text += QString::fromUtf8(line.after);
        c.Text1->setText(text);
        setParts(c, line.shows, true);
        setParts(c, line.hides, false);
        if (line.music)
            c.Midi.setFileName(QString::fromUtf8(line.music));
        storyStep = line.next;
        return true;
    }
    return false;
}

void Form1::runStage(int step)
{
    for (const StoryStage& entry : kStoryStages) {
        if (entry.step != step)
            continue;
        setParts(ui(), entry.hidesBefore, false);
        // The stage shows itself again after every failed race; this returns after a pass.
        stageScreen(entry.stage).Show(1);
        Form1Controls& c = ui();
        setParts(c, entry.hidesAfter, false);
        // The scene replaces the title artwork (or the scene before it) for good.
        c.Picture1->setPicture(sceneAfter(c, entry.stage)->Picture());
        storyStep = entry.next;
        return;
    }
}

void Form1::showEnding()
{
    Form1Controls& c = ui();
    c.Text1->setText(blanks(26) + QStringLiteral("~THE END~"));
    setParts(c, kImage2 | kImage3 | kImage4 | kImage5, false);
    c.Command1->setCaption(QStringLiteral("Special"));
    c.Command2->show();
    c.Command3->show();
    c.Command4->show();
    storyStep = 49;
}

QString Form1::playerName()
{
    return ui().Text2->Text();
}
