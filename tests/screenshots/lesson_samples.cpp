/*
 * Stages the "CharmButton" lesson by passing its name to StageLesson.
 */
#include "screenshots/lesson_samples.h"

#include "support/game/lesson_stage.h"

namespace varelon {

void ShowCharmButtonLesson(GameDriver& game) {
    StageLesson(game, "CharmButton");
}

} // namespace varelon
