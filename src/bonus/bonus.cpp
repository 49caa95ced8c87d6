#include "bonus/bonus.h"

#include "bonus/shooter_screen.h"

void showBonusStage()
{
    ShooterScreen::get().Show();
}
