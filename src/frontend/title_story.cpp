// The story driven by the title screen's main button: the lines of the racing team, the five race
// stages between them, and the ending.
#include "frontend/title_screen.h"

#include "frontend/setup_dialog.h"

#include "common/music.h"
#include "stages/stages.h"
#include "bonus/bonus.h"

#include <array>
#include <optional>

namespace {

// What a step shows or hides on the title screen.
enum Part : unsigned {
    kKexin = 1u << 0,    // 可欣
    kXiangyu = 1u << 1,  // 雷岡 翔宇
    kWeisi = 1u << 2,    // 韋斯
    kMingyuan = 1u << 3, // 石堂 明遠
    kTieyuan = 1u << 4,  // 鐵原
    kDialogue = 1u << 5, // the dialogue box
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
    std::optional<Tune> music; // a tune that starts with the line
};

constexpr StoryLine say(int step, const char* text, unsigned shows, unsigned hides, int next,
                        std::optional<Tune> music = std::nullopt)
{
    return {step, 0, text, false, "", shows, hides, next, music};
}

constexpr StoryLine sayName(int step, const char* before, const char* after, unsigned shows,
                            unsigned hides, int next)
{
    return {step, 0, before, true, after, shows, hides, next, std::nullopt};
}

constexpr StoryLine banner(int step, const char* text, unsigned hides, int next)
{
    return {step, 26, text, false, "", 0, hides, next, std::nullopt};
}

constexpr std::array kStoryLines = {
    say(2, "雷岡 翔宇:哈哈,有前途呢^^", 0, 0, 3),
    say(3, "可欣:哪要看他能不能通過初次預賽了", kKexin, 0, 4),
    sayName(4, "", ":嗯......", 0, 0, 5),
    banner(5, "(預賽開始)", kKexin | kXiangyu, 6),
    // stage 1
    say(7, "雷岡 翔宇:恭喜你通過了預賽啊~~", kXiangyu | kDialogue, 0, 8),
    sayName(8, "", ":嗯...多謝前輩", 0, 0, 9),
    say(9, "韋斯:看來東峰隊的新手也不錯呢", kWeisi, 0, 10),
    say(10, "雷岡 翔宇:韋斯?!對了,你們會在下場碰上的", kWeisi, 0, 11),
    sayName(11, "韋斯:不錯,我很期待和", "比試呢", kWeisi, 0, 12),
    sayName(12, "", ":.......(冒冷汗)", kWeisi, 0, 13),
    say(13, "可欣:不用太緊張呢,下次可用新車了^^", kKexin, kWeisi, 14),
    sayName(14, "", ":.......(依然緊張)", 0, 0, 15),
    banner(15, "(賽事開始)", kXiangyu | kKexin, 16),
    // stage 2
    sayName(17, "韋斯:", "果然很有潛質 ", kWeisi | kDialogue, kKexin, 18),
    sayName(18, "", " (臉紅):不過始終不及前輩啊 ", kWeisi, kKexin, 19),
    banner(19, "(另一方面) ", kWeisi | kKexin, 20),
    say(20, "可欣:明遠,你怎麼呀? ", kKexin, kMingyuan, 21),
    sayName(21, "石堂 明遠:下場比賽要和你隊的", "較量了 ", kMingyuan | kKexin, 0, 22),
    say(22, "可欣:哈哈,想不到我的偶像會怕一個新手呢", kMingyuan | kKexin, 0, 23),
    say(23, "石堂 明遠:不,只是覺得他有點似以前的我罷了", kMingyuan | kKexin, 0, 24),
    banner(24, "(比賽開始)", kMingyuan | kKexin | kXiangyu, 25),
    // stage 3
    say(26, "鐵原:我們又要再一決高下了", kTieyuan | kDialogue, kKexin, 27),
    sayName(27, "雷岡 翔宇:我今次會和", "交換坐駕的", kTieyuan | kXiangyu, 0, 28),
    say(28, "鐵原:什麼?!你想放棄Super KVR嗎?!", kTieyuan | kXiangyu, 0, 29),
    say(29, "雷岡 翔宇:你也只用舊車吧,我要靠實力取勝", kTieyuan | kXiangyu, 0, 30),
    banner(30, "(比賽開始)", kTieyuan | kXiangyu, 31),
    // stage 4
    say(32, "雷岡 翔宇:下場是決賽了,你繼續用我的車吧", kXiangyu | kDialogue, kTieyuan, 33),
    sayName(33, "", ":前輩,哪你呢?", kXiangyu, kTieyuan, 34),
    say(34, "可欣:翔宇在上次弄壞了你的GPS啊", kKexin | kXiangyu, 0, 35),
    say(35, "可欣:何仿他今次不出賽也拿定總冠軍的了", kKexin | kXiangyu, 0, 36),
    say(36, "雷岡 翔宇:一定要最快衝過終點啊", kKexin | kXiangyu, 0, 37),
    sayName(37, "", ":一定!!", kKexin | kXiangyu, 0, 38),
    banner(38, "(決賽開始)", kKexin | kXiangyu, 39),
    // stage 5
    say(40, "韋斯:今次大賽又是翔宇勝出了", kWeisi | kDialogue, kKexin, 41, Tune::Ending),
    say(41, "石堂 明遠:連第二名也是東峰隊的人呢,", kMingyuan | kWeisi, 0, 42),
    say(42, "鐵原:真是英雄出少年", kMingyuan | kTieyuan, kWeisi, 43),
    sayName(43, "", ":嗯...你們見笑了", kMingyuan | kTieyuan, 0, 44),
    say(44, "雷岡 翔宇:我們去食飯慶祝吧", kXiangyu, kMingyuan | kWeisi | kTieyuan, 45),
    sayName(45, "", ":好啊~~", kXiangyu, kMingyuan | kWeisi | kTieyuan, 46),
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
    StoryStage{6, 1, 0, kDialogue, 7},
    StoryStage{16, 2, kDialogue | kXiangyu | kKexin, 0, 17},
    StoryStage{25, 3, kDialogue | kMingyuan | kKexin, 0, 26},
    StoryStage{31, 4, kDialogue | kTieyuan | kXiangyu, 0, 32},
    StoryStage{39, 5, kDialogue | kKexin | kXiangyu, 0, 40},
};

void setParts(TitleControls& c, unsigned parts, bool visible)
{
    const std::pair<unsigned, QWidget*> widgets[] = {
        {kKexin, c.kexin}, {kXiangyu, c.xiangyu}, {kWeisi, c.weisi},
        {kMingyuan, c.mingyuan}, {kTieyuan, c.tieyuan}, {kDialogue, c.dialogueBox},
    };
    for (const auto& [part, widget] : widgets) {
        if (parts & part)
            widget->setVisible(visible);
    }
}

} // namespace

void TitleScreen::runStoryStep(int step)
{
    if (step == 46 || step == 49) {
        // From step 49 on, every click plays the ending again and brings up the bonus stage
        // without waiting for it.
        showEnding();
        if (step == 49)
            showBonusStage(this);
        return;
    }
    if (step == 1) {
        // The setup dialog moves the story on when a mode is chosen; its close box leaves it here.
        SetupDialog::get().Show(1, this);
        return;
    }
    if (!showLine(step))
        runStage(step);
}

bool TitleScreen::showLine(int step)
{
    for (const StoryLine& line : kStoryLines) {
        if (line.step != step)
            continue;
        TitleControls& c = ui();
        QString text = blanks(line.leadingBlanks) + QString::fromUtf8(line.before);
        if (line.namesPlayer)
            text += playerNameText();
        text += QString::fromUtf8(line.after);
        c.dialogueBox->setText(text);
        setParts(c, line.shows, true);
        setParts(c, line.hides, false);
        if (line.music)
            Music::play(*line.music);
        storyStep = line.next;
        return true;
    }
    return false;
}

void TitleScreen::runStage(int step)
{
    for (const StoryStage& entry : kStoryStages) {
        if (entry.step != step)
            continue;
        setParts(ui(), entry.hidesBefore, false);
        // The stage shows itself again after every failed race; this returns after a pass.
        showStageModal(entry.stage, difficulty, this);
        TitleControls& c = ui();
        setParts(c, entry.hidesAfter, false);
        // The scene replaces the title artwork (or the scene before it) for good.
        c.face->setPicture(c.sceneAfterStage.at(static_cast<std::size_t>(entry.stage - 1))->Picture());
        storyStep = entry.next;
        return;
    }
}

void TitleScreen::showEnding()
{
    TitleControls& c = ui();
    c.dialogueBox->setText(blanks(26) + QStringLiteral("~THE END~"));
    setParts(c, kXiangyu | kWeisi | kMingyuan | kTieyuan, false);
    c.mainButton->setCaption(QStringLiteral("Special"));
    c.helpButton->show();
    c.duelButton->show();
    c.netDuelButton->show();
    storyStep = 49;
}

QString TitleScreen::playerNameText()
{
    return ui().playerName->Text();
}
