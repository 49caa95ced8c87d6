#pragma once

#include "common/controls.h"
#include "common/screen.h"

// The help screen's labels: the keys of the story stages and of the duel at one keyboard.
struct HelpControls {
    explicit HelpControls(ScreenWindow& window);

    Label* storyHeading;
    Label* storyKeys;
    Label* duelHeading;
    Label* rightPlayerKeys;
    Label* leftPlayerKeys;
    Label* speedAdvice;
};

// The help screen: a backdrop and a few labels, nothing more. Its picture is also the background of
// the setup dialog and the connection dialog, which load it hidden to read it.
class HelpScreen : public Form<HelpControls> {
public:
    static HelpScreen& get();

    HelpScreen();

protected:
    std::unique_ptr<HelpControls> createUi(ScreenWindow& window) override;
};
