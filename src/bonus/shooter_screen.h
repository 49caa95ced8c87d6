#pragma once

#include "bonus/shooter_model.h"
#include "common/controls.h"
#include "common/screen.h"

#include <array>
#include <memory>

// The controls of the shooter window, made with their design values by a load. All but the
// two-player button and the move timer lie on the star field.
struct ShooterControls {
    explicit ShooterControls(ScreenWindow& window);

    PictureBox* field; // the star field, taller than the window

    Image* playerOneShip;
    Image* playerTwoShip;
    Image* playerOneShot;
    Image* playerTwoShot;
    std::array<Image*, 3> walls;
    std::array<Image*, 3> wallShots; // wall i drops wall shot i
    PictureBox* missile;
    PictureBox* boss;
    PictureBox* bossShot;

    Label* playerHpCaption;
    TextBox* playerHpBox;
    Label* enemyHpCaption;
    TextBox* enemyHpBox; // the enemy's hit points + 1
    Label* scoreCaption;
    TextBox* scoreBox;
    Label* codeCaption;
    TextBox* codeBox; // the bonus stage's code

    Label* gameOverLabel;   // a click restarts at level 1
    Label* levelClearLabel; // a click starts the next level

    CommandButton* onePlayerButton; // "1P", on the field
    CommandButton* twoPlayerButton; // "2P", on the window, over the field

    Timer* moveTimer; // the tick
};

// The bonus shooter for one or two players at one keyboard. It opens beside the title screen and
// closes only by its close box.
class ShooterScreen : public Form<ShooterControls> {
public:
    static ShooterScreen& get();

    ShooterScreen();

    // The game's fields and what the controls show; they live as long as the screen.
    Shooter::Model& model() { return m_model; }

    void onePlayerClicked();
    void twoPlayerClicked();
    void gameOverClicked();
    void levelClearClicked();
    // The window itself lost the focus: play starts with both ships.
    void onWindowFocusLost();
    void moveTimerTick();

    void Form_KeyDown(int keyCode) override;
    void Form_KeyUp(int keyCode) override;
    void Form_LostFocus() override { onWindowFocusLost(); }

protected:
    std::unique_ptr<ShooterControls> createUi(ScreenWindow& window) override;
    void Form_Load() override;

private:
    // Shows the model on the controls and plays the sounds it asked for.
    void showModel();

    Shooter::Model m_model;
};
