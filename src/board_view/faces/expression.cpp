/*
 * Matches faces to tiles and steps a face's frames on a sprite renderer, from the first frame set
 * on construction to the default picture restored by End.
 */
#include "board_view/faces/expression.h"

#include "board/tiles/puzzle_tile.h"
#include "board/tiles/tile_extensions.h"
#include "core/messages/message_center.h"
#include "platform/render/sprite_renderer.h"

namespace varelon {

bool Expression::IsMatch(const IPuzzleTile& tile) const {
    return TileExtensions::IsTypeMatch(tile.SpecialType(), Type) &&
           TileExtensions::IsColorMatch(tile.Color(), Color);
}

ExpressionAnimation::ExpressionAnimation(SpriteRenderer* graphic,
                                         std::shared_ptr<const Expression> expression, bool looping)
    : graphic(graphic), expression(std::move(expression)), IsLooping(looping) {
    // The parameter has been moved from, so the member must be read through `this`. With no
    // expression or no frames, `currentFrame` stays null and the animation is done from the start.
    if (this->expression && !this->expression->Frames.empty()) {
        currentFrame = &this->expression->Frames.front();
        SetGraphicSprite(currentFrame->Sprite);
    }
}

void ExpressionAnimation::UpdateGraphic(float deltaTime) {
    if (IsDone()) return;
    time += deltaTime;
    if (time < currentFrame->Time) return;
    // The surplus is carried over to keep the pace: with 0.1 second frames and a delta of 0.25,
    // 0.15 remains and the next call moves on again.
    time -= currentFrame->Time;
    ++frameIndex;
    if (frameIndex >= expression->Frames.size()) {
        if (!IsLooping) return End(true);
        frameIndex = 0;
    }
    currentFrame = &expression->Frames[frameIndex];
    SetGraphicSprite(currentFrame->Sprite);
}

void ExpressionAnimation::End(bool sendCompletedMessage) {
    currentFrame = nullptr;
    frameIndex = 0;
    time = 0;
    if (expression) SetGraphicSprite(expression->DefaultSprite);
    // `shared_from_this` needs the animation to be owned by a shared_ptr, otherwise it throws.
    if (sendCompletedMessage) MessageCenter::QueueMessage<MessageID::ExpressionCompleted>(shared_from_this());
}

void ExpressionAnimation::SetGraphicSprite(const SpriteRef& sprite) {
    if (auto* renderer = graphic.Get()) renderer->sprite = sprite;
}

} // namespace varelon
