#pragma once

class Screen;

// The network duel. Shows its race screen modally, owned by the screen that opens it, and returns
// once the screen has closed: by its leave button, its close box, or the other player leaving.
void showNetDuelModal(Screen* opener);
