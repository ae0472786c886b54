#pragma once

#include "platform/render/sprite.h"
#include "platform/widgets/graphics/graphic.h"

namespace varelon {

/// How a partly filled image grows. The round ones start at the top.
enum class Fill { FromLeft, FromRight, FromBottom, FromTop, Clockwise, CounterClockwise };

/// Shows a sprite over its rectangle, or plain colour while it has none.
/// A sprite with a border is nine-sliced; borders that do not fit shrink.
class Image : public Graphic {
public:
    explicit Image(SpriteRef sprite = {}, Color tint = kWhite);
    explicit Image(Color plainColor);

    /// Gives the rectangle the size that the sprite was drawn in.
    void SetNativeSize();

    /// What the whole picture covers, in the node's units.
    Rect PictureBounds() const;

    void Draw(DrawList& list) const override;
    float PreferredLength(Axis axis) const override;

    SpriteRef sprite;

    /// Shows the sprite unsliced, as large as fits undistorted. The pivot shares out the spare room.
    bool keepAspect = false;

    /// Enlarges or reduces a nine-slice border.
    float borderScale = 1;

    /// From 0 to 1. A plain sprite is cut off; a nine-sliced one gets shorter and keeps both of its ends.
    float fillAmount = 1;
    Fill fill = Fill::FromLeft;

private:
    bool IsSliced() const;
    void DrawBar(DrawList& list, const Rect& whole, float amount) const;
    void DrawSector(DrawList& list, const Rect& whole, float amount) const;
};

} // namespace varelon
