#include "netduel/netduel.h"

#include "netduel/net_race_screen.h"

void showNetDuelModal()
{
    NetDuel::NetRaceScreen::get().Show(1);
}
