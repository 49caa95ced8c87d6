#pragma once

#include "common/controls.h"
#include "common/screen.h"

struct Form6Controls {
    explicit Form6Controls(ScreenWindow& window);

    Label* Label1;
    TextBox* Text1;          // the player's name
    CommandButton* Command1; // Easy
    CommandButton* Command2; // Normal
    CommandButton* Command3; // Hard
    Label* Label2;
    TextBox* Text2;          // a stage code
};

// The setup dialog, opened by the story's first step: the player's name, an optional stage code
// and a mode. Choosing a mode readies the title screen for the story and closes the dialog; the
// close box only closes it.
class Form6 : public Form<Form6Controls> {
public:
    static Form6& get();

    Form6();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    std::unique_ptr<Form6Controls> createUi(ScreenWindow& window) override;
    void Form_Load() override;

private:
    struct Mode;
    void chooseMode(const Mode& mode);
};
