#pragma once

#include "common/controls.h"
#include "common/screen.h"

#include <memory>

namespace NetDuel {

class NetRaceScreen;

// The connection dialog's controls, made in the order the focus walks them: "結束" first.
struct ConnectControls {
    explicit ConnectControls(ScreenWindow& window);

    Label* title;
    Label* nameCaption;    // sizes itself to its text
    Label* addressCaption; // sizes itself to its text; says whose address the box holds
    CommandButton* exitButton;
    CommandButton* okButton;
    TextBox* addressBox;
    Frame* roleFrame;
    OptionButton* guestOption; // join a game
    OptionButton* hostOption;  // open a new game; chosen at design
    TextBox* nameBox;
};

// Where a player chooses to host the network duel or to join one, types a name and sees or types
// the address. Its OK opens the race screen's connection as listener or caller and hides the
// dialog, which stays loaded with its name, address and choice; Exit and the close box unload it.
class ConnectDialog : public Form<ConnectControls> {
public:
    explicit ConnectDialog(NetRaceScreen& race);

    void hostChosen();
    void guestChosen();
    void okClicked();
    void exitClicked();

protected:
    std::unique_ptr<ConnectControls> createUi(ScreenWindow& window) override;
    void Form_Load() override;
    void Form_Unload() override;

private:
    NetRaceScreen& m_race;
};

} // namespace NetDuel
