#pragma once

#include "common/controls.h"
#include "common/screen.h"

struct SetupControls {
    explicit SetupControls(ScreenWindow& window);

    Label* nameCaption;
    TextBox* nameBox;
    CommandButton* easyButton;
    CommandButton* normalButton;
    CommandButton* hardButton;
    Label* codeCaption;
    TextBox* codeBox; // a stage code, to start the story further on
};

// The setup dialog, opened by the story's first step: the player's name, an optional stage code
// and a mode. Choosing a mode readies the title screen for the story and closes the dialog; the
// close box only closes it.
class SetupDialog : public Form<SetupControls> {
public:
    static SetupDialog& get();

    SetupDialog();

    void onEasy();
    void onNormal();
    void onHard();

protected:
    std::unique_ptr<SetupControls> createUi(ScreenWindow& window) override;
    void Form_Load() override;

private:
    struct Mode;
    void chooseMode(const Mode& mode);
};
