#pragma once

// The network duel. Shows its race screen modally and returns once the screen has closed: by its
// leave button, its close box, or the other player leaving.
void showNetDuelModal();
