#pragma once

class Screen;

// The duel of two players at one keyboard. Shows its window modally, owned by the screen that
// opens it, and returns once the window has been closed; every opening runs a new race.
void showDuelModal(Screen* opener);
