/*
 * Opens the bonus shooter screen returned by ShooterScreen::get(), with the calling screen as its
 * opener.
 */
#include "bonus/bonus.h"

#include "bonus/shooter_screen.h"

void showBonusStage(Screen* opener)
{
    ShooterScreen::get().Show(0, opener);
}
