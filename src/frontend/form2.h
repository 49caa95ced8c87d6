#pragma once

#include "common/controls.h"
#include "common/screen.h"

// The help screen's labels: the keys of the story stages and of the duel at one keyboard.
struct Form2Controls {
    explicit Form2Controls(ScreenWindow& window);

    Label* Label1;
    Label* Label2;
    Label* Label3;
    Label* Label4;
    Label* Label6;
    Label* Label7;
};

// The help screen: a backdrop and a few labels, nothing more. Its picture is also the background of
// the setup dialog and the connection dialog, which load it hidden to read it.
class Form2 : public Form<Form2Controls> {
public:
    static Form2& get();

    Form2();

protected:
    std::unique_ptr<Form2Controls> createUi(ScreenWindow& window) override;
};
