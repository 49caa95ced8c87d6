/*
 * Opens the network duel by showing its one race screen modally over the opener.
 */
#include "netduel/netduel.h"

#include "netduel/net_race_screen.h"

void showNetDuelModal(Screen* opener)
{
    // The same screen object serves every duel, and each load starts the race model afresh.
    NetDuel::NetRaceScreen::get().Show(1, opener);
}
