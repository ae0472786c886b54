#pragma once

#include "platform/library/color.h"
#include "platform/library/geometry.h"
#include "platform/render/font.h"
#include "platform/render/sprite.h"

#include <limits>
#include <string_view>
#include <vector>

namespace varelon {

class DrawList;
class Typeface;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

/// What decides where the characters of a text go.
struct TextFormat {
    FontRef font;
    /// The height of an em, in the units of the box.
    float size = 36;

    /// Takes the largest size from `minSize` to `maxSize` at which the text fits its box, in place of `size`.
    bool autoSize = false;
    float minSize = 12;
    float maxSize = 72;

    /// Breaks lines at the box's width: between words, and inside a word only when it fills a line alone.
    bool wrap = true;
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;
    /// Times the font's own distance between lines.
    float lineSpacing = 1;

    /// Shows `<sprite="Atlas" name="x">` as the sprite "Atlas/x", and `<sprite=0>` as "text/0".
    /// Turn it off for whatever a player wrote.
    bool markup = true;

    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

/// How the characters are painted. Lengths are in ems, so they follow the size of the text.
/// Inline sprites keep their own colours and take only the opacity.
struct TextLook {
    Color color;
    /// About 0.1 for a heading.
    float outlineWidth = 0;
    Color outlineColor = kBlack;
    /// The shadow has the shape of the outlined text. About (0, -0.07) for a heading; none at zero.
    Vec2 shadowOffset{};
    Color shadowColor = kBlack;

    friend bool operator==(const TextLook&, const TextLook&) = default;
};

/// A UTF-8 text set in a box. Keep it, and arrange it again when text, format or box change.
/// A character is one code point or one inline sprite; blanks and line breaks count. What the font lacks is
/// taken from the font "fallback" if one was packed, and is otherwise shown as "?"; a narrow no-break space
/// that neither has takes the room of a thin space.
class TextLayout {
public:
    static constexpr std::size_t kAllCharacters = std::numeric_limits<std::size_t>::max();
    static constexpr float kAnyWidth = std::numeric_limits<float>::infinity();

    /// The box that the text needs at its full size, when its lines may be so wide.
    static Vec2 PreferredSize(std::string_view text, const TextFormat& format, float width = kAnyWidth);

    /// What does not fit sticks out of the box.
    void Arrange(std::string_view text, const TextFormat& format, const Rect& box);

    /// The size that was chosen.
    float FontSize() const {
        return fontSize;
    }

    /// What the lines cover.
    const Rect& Bounds() const {
        return bounds;
    }

    std::size_t CharacterCount() const {
        return characters.size();
    }

    std::size_t LineCount() const {
        return lines.size();
    }

    /// An upright line with no width in front of that character; behind the last one for any greater index.
    Rect CaretAt(std::size_t index) const;

    /// The index of the caret position nearest to the point.
    std::size_t CaretNearest(Vec2 point) const;

    /// Hiding characters moves none of the others.
    void Draw(DrawList& list, const TextLook& look, std::size_t visibleCharacters = kAllCharacters) const;

private:
    /// Lengths are in ems, but for the pen.
    struct Character {
        char32_t code = 0;
        /// Null for what has no glyph to draw.
        Typeface* face = nullptr;
        SpriteRef sprite;
        float advance = 0;
        /// Towards the character before it, when that is on the same line.
        float kerning = 0;
        Vec2 pen{};
    };

    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        /// In ems, without the blanks at its end.
        float width = 0;
        /// Where a character added to it would stand.
        Vec2 endPen{};
    };

    void Read(std::string_view text, const TextFormat& format);
    void AddCharacter(char32_t code);
    /// Answers false if a word had to be split.
    bool BreakLines(float widthInEms);
    Vec2 SizeInEms(const TextFormat& format) const;
    bool FitsAt(float size, const TextFormat& format, Vec2 room);
    float ChooseSize(const TextFormat& format, Vec2 room);
    void Place(const TextFormat& format, const Rect& box);

    Typeface* face = nullptr;
    std::vector<Character> characters;
    std::vector<Line> lines;
    float fontSize = 0;
    Rect bounds;
};

} // namespace varelon
