#include "platform/widgets/graphics/image.h"

#include "platform/render/drawing/draw_list.h"

#include <algorithm>
#include <cmath>

namespace varelon {
namespace {

/// The part of the unit square that a bar covers.
Rect FilledPart(Fill fill, float amount) {
    if (fill == Fill::FromLeft) return {{0, 0}, {amount, 1}};
    if (fill == Fill::FromRight) return {{1 - amount, 0}, {1, 1}};
    if (fill == Fill::FromBottom) return {{0, 0}, {1, amount}};
    return {{0, 1 - amount}, {1, 1}};
}

/// Where a clock hand that has made so much of a turn meets the rim of the unit square.
Vec2 RimAt(float turns) {
    const Vec2 hand(std::sin(turns * 2 * kPi), std::cos(turns * 2 * kPi));
    return Align::kCenter + hand * 0.5f / std::max(std::abs(hand.x), std::abs(hand.y));
}

} // namespace

Image::Image(SpriteRef sprite, Color tint) : sprite(std::move(sprite)) {
    color = tint;
}

Image::Image(Color plainColor) : Image({}, plainColor) {}

void Image::SetNativeSize() {
    if (sprite) GetRect().SetSize(sprite.Size());
}

Rect Image::PictureBounds() const {
    const Rect bounds = GetRect().Bounds();
    if (!keepAspect) return bounds;

    const Vec2 native = sprite.Size();
    if (native.x <= 0 || native.y <= 0) return bounds;

    const Vec2 room = bounds.Size() / native;
    const Vec2 size = native * std::min(room.x, room.y);
    const Vec2 corner = bounds.min + (bounds.Size() - size) * GetRect().Pivot();
    return {corner, corner + size};
}

float Image::PreferredLength(Axis axis) const {
    const Vec2 native = sprite.Size();
    const float width = GetRect().Size().x;
    if (keepAspect && axis == kVertical && width > 0 && width < native.x) return native.y * width / native.x;
    if (!IsSliced()) return native[axis];

    const Insets border = sprite.Border();
    return borderScale * (axis == kHorizontal ? border.left + border.right : border.top + border.bottom);
}

bool Image::IsSliced() const {
    return !keepAspect && sprite.Border() != Insets();
}

void Image::Draw(DrawList& list) const {
    const Rect whole = PictureBounds();
    // Written so that an amount that is not a number, as from 0 / 0, shows nothing.
    if (whole.IsEmpty() || !(fillAmount > 0)) return;

    const bool isRound = fill == Fill::Clockwise || fill == Fill::CounterClockwise;
    if (isRound && fillAmount < 1) {
        DrawSector(list, whole, fillAmount);
    } else {
        DrawBar(list, whole, std::min(fillAmount, 1.0f));
    }
}

void Image::DrawBar(DrawList& list, const Rect& whole, float amount) const {
    const Rect part = FilledPart(fill, amount);
    const Rect covered{whole.min + whole.Size() * part.min, whole.min + whole.Size() * part.max};
    if (!IsSliced()) return list.AddRect(sprite, covered, kWhite, part);

    // Too short for its two ends, a meter shrinks as a whole: a sliver would poke out of a round track.
    const Axis along = fill == Fill::FromBottom || fill == Fill::FromTop ? kVertical : kHorizontal;
    const float ends = std::min(PreferredLength(along), whole.Size()[along]);
    const float shrink = covered.Size()[along] < ends ? covered.Size()[along] / ends : 1;

    Vec2 trim = covered.Size() * (1 - shrink) / 2.0f;
    trim[along] = 0;
    list.AddSliced(sprite, {covered.min + trim, covered.max - trim}, kWhite, borderScale * shrink);
}

void Image::DrawSector(DrawList& list, const Rect& whole, float amount) const {
    // A fan about the middle: the top, each corner that the hand has passed, and the hand.
    constexpr std::array<Mesh::Index, 15> kFan{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6};
    std::array<Vertex, 7> vertices;
    std::size_t count = 0;
    const auto add = [&](Vec2 uv) {
        if (fill == Fill::CounterClockwise) uv.x = 1 - uv.x;
        vertices[count++] = {whole.min + whole.Size() * uv, uv};
    };

    add(Align::kCenter);
    add(Align::kTop);
    for (const float corner : {0.125f, 0.375f, 0.625f, 0.875f}) {
        if (corner < amount) add(RimAt(corner));
    }
    add(RimAt(amount));

    list.AddTriangles(sprite, std::span(vertices).first(count), std::span(kFan).first((count - 2) * 3));
}

} // namespace varelon
