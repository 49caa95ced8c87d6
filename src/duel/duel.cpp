#include "duel/duel.h"

#include "duel/duel_screen.h"

void showDuelModal()
{
    DuelScreen::get().Show(1);
}
