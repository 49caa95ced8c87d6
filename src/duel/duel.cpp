/*
 * Passes the opener to the duel screen's Show, which runs the duel window.
 */
#include "duel/duel.h"

#include "duel/duel_screen.h"

void showDuelModal(Screen* opener)
{
    DuelScreen::get().Show(1, opener);
}
