#pragma once

#include "platform/render/text/text_layout.h"
#include "platform/widgets/graphics/graphic.h"

#include <optional>
#include <string>

namespace varelon {

/// A text set in its rectangle. It lets the pointer through unless `takesHits` is turned on.
/// It is set anew only when its text, format or rectangle has changed, so all of them may be written freely.
/// With no canvas above it, it is drawn in the world at its `sorting`, with its size in the node's units.
class Label final : public Graphic {
public:
    explicit Label(std::string text = {}, TextFormat format = {}, TextLook look = {});

    const std::string& Text() const {
        return text;
    }

    void SetText(std::string newText);

    /// The text as it is set now: its bounds, chosen size, characters and lines.
    const TextLayout& Layout() const;

    /// Forgets how it was set, as after a change of language.
    void Refresh();

    void Draw(DrawList& list) const override;

    /// The width of the unwrapped text; the height of the text wrapped at the rectangle's width.
    float PreferredLength(Axis axis) const override;

    /// Turn `format.markup` off for whatever a player wrote.
    TextFormat format;

    /// `look.color` is that of the letters alone, whereas `color` also tints outline, shadow and sprites.
    TextLook look;

    std::size_t visibleCharacters = TextLayout::kAllCharacters;

private:
    /// What was worked out for the present text in one format.
    struct Cache {
        TextFormat format;
        std::optional<Rect> arrangedIn;
        std::optional<float> preferredWidth;
        std::optional<float> heightMeasuredAt;
        float preferredHeight = 0;
    };

    Cache& CurrentCache() const;

    std::string text;
    mutable TextLayout layout;
    mutable Cache cache;
};

} // namespace varelon
