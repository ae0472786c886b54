/*
 * Reacts to the press of a cell with two independent sequences: one scales the tile's art up and
 * back, the other cleans up the selection effect once its time has run out. Both hold handles and
 * look the object up again after a wait, since the tile can be gone by then. The listener lives
 * from Start to OnDestroy.
 */
#include "board_view/graphics/tile_press_feedback.h"

#include "board/grid/puzzle_grid_interface.h"
#include "board_view/graphics/puzzle_tile_graphic.h"
#include "board_view/vfx/vfx_effects.h"
#include "core/messages/message_center.h"
#include "platform/engine/animation/curve.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/render/sprite_renderer.h"

namespace varelon {

TilePressFeedback::TilePressFeedback(IPuzzleGrid& grid) : grid(grid) {}

void TilePressFeedback::Start() {
    MessageCenter::AddListener<MessageID::AbilityJewelInput>(*this, &TilePressFeedback::OnPress);
}

void TilePressFeedback::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::AbilityJewelInput>(*this);
}

void TilePressFeedback::OnPress(Int2 cell) {
    const auto* view = PuzzleTileGraphic::Of(grid.GetTileAtPoint(cell));
    const SpriteRenderer* art = view ? view->GetBaseRenderer() : nullptr;
    if (art) StartSequence(Swell(art->GetNode()));

    Node* base = view ? view->BaseGraphic() : nullptr;
    if (auto* effects = base ? base->Get<TileGraphicVFX>() : nullptr) {
        const float lasts = effects->TriggerFx(TileGraphicVFX::VFXType::Selected);
        if (lasts > 0) StartSequence(EndEffects(*effects, lasts));
    }
}

Sequence TilePressFeedback::EndEffects(Handle<TileGraphicVFX> effects, float seconds) {
    co_await Seconds(seconds);
    if (auto* still = effects.Get()) still->Cleanup();
}

Sequence TilePressFeedback::Swell(Handle<Node> art) {
    // The curve peaks at 0.35 of the length: with the defaults the scale reaches 1.16 after about
    // 0.077 s, then falls back to 1.
    const Curve shape = Curve::Smooth({{0, 0}, {0.35f, 1}, {1, 0}});
    for (float t = 0; t < length; t += Clock::Delta()) {
        if (Node* node = art.Get()) node->SetScale(1 + swell * shape.Evaluate(t / length));
        co_await NextFrame();
    }
    // The loop ends before the curve's last point is drawn, so the exact rest scale is set here.
    if (Node* node = art.Get()) node->SetScale(1.f);
}

} // namespace varelon
