#pragma once

// The duel of two players at one keyboard. Shows its window modally and returns once the window
// has been closed; every opening runs a new race.
void showDuelModal();
