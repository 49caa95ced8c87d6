#pragma once

#include <QtGlobal>

// The five race stages of the story, as the story opens them.

// The difficulties the player can choose: each is added to every rival's move, so the rivals fall
// back that many twips per tick more, and it decides when the blocker is sent out of the way.
namespace Difficulty {
constexpr qint16 Easy = 20;
constexpr qint16 Normal = 10;
constexpr qint16 Hard = 0;
} // namespace Difficulty

class Screen;

// Shows story stage `stage` (1 to 5) modally at the given difficulty, owned by the screen that
// opens it, and returns once the player has passed it; a failed race starts again on the same
// showing.
void showStageModal(int stage, qint16 difficulty, Screen* opener);
