#pragma once

#include "common/gamestate.h"

#include <QtGlobal>

// The five race stages of the story, as the story opens them.

// Shows story stage `stage` (1 to 5) modally at the given difficulty and returns once the player
// has passed it; a failed race starts again on the same showing.
void showStageModal(int stage, qint16 difficulty);
