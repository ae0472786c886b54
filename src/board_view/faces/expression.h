#pragma once

#include "board/tiles/tile_type.h"
#include "content/tile_color.h"
#include "platform/engine/bundles/asset.h"
#include "platform/library/handle.h"
#include "platform/render/sprite.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace varelon {

class IPuzzleTile;
class SpriteRenderer;

enum class ExpressionStyle : std::uint8_t { None = 0, Blink = 1, Smile = 2, Surprise = 3, Worried = 4 };
BOOST_DESCRIBE_ENUM(ExpressionStyle, None, Blink, Smile, Surprise, Worried)

struct ExpressionFrame {
    SpriteRef Sprite;
    /// Seconds.
    float Time = 0.1f;
};
BOOST_DESCRIBE_STRUCT(ExpressionFrame, (), (Sprite, Time))

/// One face that tiles of some kinds and colours can make: its frames, and the picture to go back to.
class Expression final : public Asset {
public:
    /// The tile shares a kind and a colour with the face.
    bool IsMatch(const IPuzzleTile& tile) const;

    ExpressionStyle Style = ExpressionStyle::None;
    TileType Type = TileType::Any;
    TileColor Color = TileColor::All;
    SpriteRef DefaultSprite;
    std::vector<ExpressionFrame> Frames;
};
BOOST_DESCRIBE_STRUCT(Expression, (Asset), (Style, Type, Color, DefaultSprite, Frames))

/// A face running on a tile's base art. Its view advances it every frame; when it ends it puts the default
/// picture back.
class ExpressionAnimation final : public std::enable_shared_from_this<ExpressionAnimation> {
public:
    ExpressionAnimation(SpriteRenderer* graphic, std::shared_ptr<const Expression> expression, bool looping);

    bool IsDone() const {
        return !currentFrame;
    }

    /// At most one frame a call.
    void UpdateGraphic(float deltaTime);
    /// Shows the default picture; `sendCompletedMessage` queues `ExpressionCompleted` with itself.
    void End(bool sendCompletedMessage);

    const Expression& GetExpression() const {
        return *expression;
    }

private:
    void SetGraphicSprite(const SpriteRef& sprite);

    Handle<SpriteRenderer> graphic;
    std::shared_ptr<const Expression> expression;
    bool IsLooping;
    const ExpressionFrame* currentFrame = nullptr;
    std::size_t frameIndex = 0;
    float time = 0;
};

} // namespace varelon
