#pragma once

#include <QtGlobal>

#include <optional>

// The two values that more than one part of the game reads.
//
// storyStep: where the story stands; empty until the title screen's credits are over.
// difficulty: added to every rival car's move in the stages: 20 Easy, 10 Normal, 0 Hard.
inline std::optional<int> storyStep;
inline qint16 difficulty = 0;

// The values of difficulty the setup dialog's three modes set.
namespace Difficulty {
constexpr qint16 Easy = 20;
constexpr qint16 Normal = 10;
constexpr qint16 Hard = 0;
} // namespace Difficulty
