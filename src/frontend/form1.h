#pragma once

#include "common/controls.h"
#include "common/music.h"
#include "common/screen.h"

// The title screen: the program's first window and its hub. It carries the game's only music
// player, Midi.
struct Form1Controls {
    explicit Form1Controls(ScreenWindow& window);

    MediaPlayer Midi;
};

class Form1 : public Form<Form1Controls> {
public:
    static Form1& get();

    Form1();

protected:
    std::unique_ptr<Form1Controls> createUi(ScreenWindow& window) override;
    void Form_Load() override;
    void Form_Unload() override;
};
