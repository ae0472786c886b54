#pragma once

#include "platform/library/geometry.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

class GameDriver;
class Node;

/// A lesson of the game that shows the player something to press or to move, and how a new player comes
/// to it: each is played from a fresh launch through the dialog line that asks for it, as the game asks,
/// until its pointer rests on what it shows.
struct LessonStage {
    /// The name of its `TutorialData` asset.
    std::string_view lesson;
    void (*play)(GameDriver& game);
};

/// Every such lesson of the game.
std::span<const LessonStage> LessonsOfTheGame();

/// Plays the named lesson of LessonsOfTheGame.
void StageLesson(GameDriver& game, std::string_view lesson);

/// What the running lesson shows the player: the controls that it lifts and the board cells that it opens,
/// as rectangles of the world.
struct LessonTarget {
    std::string name;
    Rect area;
    /// A control of the UI, which only what draws over it can hide; none for a board cell.
    Node* control = nullptr;
};
std::vector<LessonTarget> TargetsOfTheLesson();

/// Whatever is drawn over a target of the running lesson and would hide some of it: the dialog's bubble,
/// its Skip button, a panel or a dimmer; each as "what covers which". Its own pointers, the hand and the
/// arrow, are meant to lie on it.
std::vector<std::string> WhatCoversTheLesson();

/// The controls of the scene that the story's Skip button lies on, each by its path.
std::vector<std::string> WhatSkipCovers();

} // namespace varelon
