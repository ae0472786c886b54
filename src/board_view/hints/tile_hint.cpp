/*
 * Counts a timer down in Update and shows the marker once it drops below zero; Deactivate hides it
 * and zeroes the timer, which also cancels a countdown still running.
 */
#include "board_view/hints/tile_hint.h"

#include "platform/engine/clock.h"
#include "platform/engine/node.h"

namespace varelon {

TileHint::TileHint(Node& display) : display(display) {}

void TileHint::SetPosition(Int2 cell) {
    GetNode().SetPosition(Vec3(cell));
}

void TileHint::SetActivationTime(float timeout) {
    t = timeout;
}

void TileHint::Activate() {
    display.SetActive(true);
}

void TileHint::Deactivate() {
    t = 0;
    display.SetActive(false);
}

void TileHint::Update() {
    if (t <= 0) return;
    t -= Clock::Delta();
    if (t < 0) Activate();
}

} // namespace varelon
