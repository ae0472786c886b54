/*
 * Turns a UTF-8 text into placed characters and hands them to a draw list. Arrange runs the stages
 * in order: Read measures the characters in ems, ChooseSize may try several sizes, BreakLines cuts
 * the lines, and Place gives each character its pen in the units of the box. Advances in ems do
 * not depend on the size, so one reading serves every size that is tried. Carets and drawing use
 * the pens that Place left behind, and so show the last arrangement.
 */
#include "platform/render/text/text_layout.h"

#include "platform/library/text/utf8.h"
#include "platform/render/drawing/draw_list.h"
#include "platform/render/text/typeface.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace varelon {
namespace {

// An inline sprite is a little taller than the capitals, and centred on them. In ems.
constexpr float kSpriteHeight = 1.1f;
// The middle lies at -0.2 + 1.1 / 2 = 0.35 em, half the height of capitals that are 0.7 em tall.
constexpr float kSpriteBottom = -0.2f;

/// So that text still fits the box that was measured for it, whatever the rounding. In ems.
constexpr float kSlack = 0.002f;
// Each step halves the range that is left: between 12 and 72, nine steps narrow it to 60 / 512,
// about 0.12.
constexpr int kAutoSizeSteps = 9;

constexpr char32_t kNarrowNoBreakSpace = 0x202F;
constexpr char32_t kThinSpace = 0x2009;

bool IsBlank(char32_t code) {
    return code == ' ' || code == '\t' || code == '\r' || code == '\n';
}

/// Removes `before` and all up to the next `after` from the start of the text, and answers what lay between.
std::optional<std::string_view> TakeBetween(std::string_view& text, std::string_view before, char after) {
    if (!text.starts_with(before)) return std::nullopt;
    const std::size_t end = text.find(after, before.size());
    // The text is shortened only after both ends were found, so a failed match leaves it whole.
    if (end == std::string_view::npos) return std::nullopt;

    const std::string_view between = text.substr(before.size(), end - before.size());
    text.remove_prefix(end + 1);
    return between;
}

/// Removes a sprite tag from the start of the text. Anything else is left, to be shown as it stands.
SpriteRef TakeSpriteTag(std::string_view& text) {
    // Works on a copy, so that a malformed tag stays in the text and is read as plain characters.
    std::string_view rest = text;
    auto tag = TakeBetween(rest, "<sprite=", '>');
    if (!tag || tag->empty()) return {};

    std::optional<std::string_view> atlas = "text";
    std::optional<std::string_view> name = tag;
    if (tag->find_first_not_of("0123456789") != std::string_view::npos) {
        // The two calls eat the tag from its front, so the atlas must come before the name, and
        // anything left over refuses the tag.
        atlas = TakeBetween(*tag, "\"", '"');
        name = TakeBetween(*tag, " name=\"", '"');
        if (!atlas || !name || !tag->empty()) return {};
    }

    text = rest;
    return SpriteRef(fmt::format("{}/{}", *atlas, *name));
}

float SpriteWidth(const SpriteRef& sprite) {
    const Vec2 size = sprite.Size();
    // Keeps the proportions at a fixed height: 64 x 32 pixels become 2.2 ems wide. A missing
    // sprite has no height; it takes no room, and nothing is divided by zero.
    return size.y > 0 ? kSpriteHeight * size.x / size.y : 0;
}

/// How much of the room left over goes to the left of a line, or above the text.
float ShareBefore(HorizontalAlign align) {
    return align == HorizontalAlign::Left ? 0 : align == HorizontalAlign::Center ? 0.5f : 1;
}

float ShareBefore(VerticalAlign align) {
    return align == VerticalAlign::Top ? 0 : align == VerticalAlign::Middle ? 0.5f : 1;
}

} // namespace

Vec2 TextLayout::PreferredSize(std::string_view text, const TextFormat& format, float width) {
    const float size = format.autoSize ? format.maxSize : format.size;

    TextLayout layout;
    layout.Read(text, format);
    // Lines are broken in ems: a width of 360 at size 36 leaves room for 10.
    layout.BreakLines(format.wrap ? width / size : kAnyWidth);
    return layout.SizeInEms(format) * size;
}

void TextLayout::Arrange(std::string_view text, const TextFormat& format, const Rect& box) {
    Read(text, format);
    fontSize = format.autoSize ? ChooseSize(format, box.Size()) : format.size;
    // ChooseSize leaves the lines as its last trial broke them, which need not be the size it
    // chose, so they are broken anew.
    BreakLines(format.wrap ? box.Size().x / fontSize : kAnyWidth);
    Place(format, box);
}

void TextLayout::Read(std::string_view text, const TextFormat& format) {
    face = &Typefaces::Current().Find(format.font);
    characters.clear();

    while (!text.empty()) {
        if (const SpriteRef sprite = format.markup ? TakeSpriteTag(text) : SpriteRef()) {
            // The code stays 0, which is no blank, so a sprite next to letters belongs to their
            // word when lines are broken.
            characters.push_back({.sprite = sprite, .advance = SpriteWidth(sprite)});
        } else {
            AddCharacter(TakeCodePoint(text));
        }
    }
}

void TextLayout::AddCharacter(char32_t code) {
    // Line breaks and other control characters keep their place in the list with no advance, so
    // that caret indices count them. A tab is as wide as one space.
    if (code <= ' ') {
        const bool takesRoom = code == ' ' || code == '\t';
        characters.push_back({.code = code, .advance = takesRoom ? face->Advance(' ').value_or(0) : 0});
        return;
    }

    Typeface* source = face->Advance(code) ? face : Typefaces::Current().Fallback();
    if ((!source || !source->Advance(code)) && code == kNarrowNoBreakSpace) {
        // Between the digits of a large number in French. A font without it still has a thin space, or at
        // least a space, whose room it takes; like every space, it draws nothing.
        const float advance = face->Advance(kThinSpace).value_or(face->Advance(' ').value_or(0));
        characters.push_back({.code = code, .advance = advance});
        return;
    }
    if (!source || !source->Advance(code)) {
        // The question mark comes from the requested font, not from the fallback. Should that lack
        // it too, its advance is 0.
        source = face;
        code = '?';
    }

    // Kerning holds only within one font. Blanks and sprites have no face, so the character after
    // them gets none.
    const bool followsKin = !characters.empty() && characters.back().face == source;
    characters.push_back({.code = code,
                          .face = source,
                          .advance = source->Advance(code).value_or(0),
                          .kerning = followsKin ? source->Kerning(characters.back().code, code) : 0});
}

// Fills a line until a character goes over the edge, then returns to the last break and reads on
// from there. With advances of 0.5 and a width of 2, "ab cde" overflows at "d": the first line
// ends behind the blank with a width of 1, and "cde" is measured again on the second.
bool TextLayout::BreakLines(float widthInEms) {
    lines.clear();
    bool wordsAreWhole = true;

    Line line;
    // The line as it would be if it ended at the last place that allows a break.
    std::optional<Line> atLastBreak;
    float pen = 0;
    // Taken by value, because `line` itself may be passed in and is overwritten here.
    const auto finish = [&](Line finished) {
        lines.push_back(finished);
        line = {.begin = finished.end, .end = finished.end};
        atLastBreak.reset();
        pen = 0;
    };

    while (line.end < characters.size()) {
        const Character& character = characters[line.end];
        const bool isFirst = line.end == line.begin;
        const bool isBlank = IsBlank(character.code);
        pen += character.advance + (isFirst ? 0 : character.kerning);

        // Blanks may hang over the edge. The first character of a line is taken however wide it
        // is, or a very narrow box would yield empty lines without end.
        if (!isBlank && !isFirst && pen > widthInEms + kSlack) {
            // With no break on this line, the word is split in front of the current character.
            wordsAreWhole = wordsAreWhole && atLastBreak;
            finish(atLastBreak.value_or(line));
            continue;
        }

        // "well-known" may break behind its hyphen, but "-5" after a blank stays whole. Testing
        // `isFirst` before looking back also keeps the index from going below the start.
        const bool isHyphen = character.code == '-' && !isFirst && !IsBlank(characters[line.end - 1].code);
        ++line.end;
        if (!isBlank) line.width = pen;
        if (isBlank || isHyphen) atLastBreak = line;
        if (character.code == '\n') finish(line);
    }

    // Added even when empty, so a text always has at least one line, and a final line break opens
    // another. SizeInEms, which subtracts one from the count, relies on it.
    lines.push_back(line);
    return wordsAreWhole;
}

Vec2 TextLayout::SizeInEms(const TextFormat& format) const {
    float width = 0;
    for (const Line& line : lines) {
        width = std::max(width, line.width);
    }
    const float betweenBaselines = face->LineHeight() * format.lineSpacing * (lines.size() - 1);
    return {width, face->Ascent() + betweenBaselines + face->Descent()};
}

bool TextLayout::FitsAt(float size, const TextFormat& format, Vec2 room) {
    const Vec2 roomInEms = room / size;
    const bool wordsAreWhole = BreakLines(format.wrap ? roomInEms.x : kAnyWidth);
    const Vec2 needed = SizeInEms(format);
    // A size that splits a word counts as too large, even if the pieces would fit.
    return wordsAreWhole && needed.x <= roomInEms.x + kSlack && needed.y <= roomInEms.y + kSlack;
}

float TextLayout::ChooseSize(const TextFormat& format, Vec2 room) {
    if (FitsAt(format.maxSize, format, room)) return format.maxSize;

    // The smallest size is never tested for success here: if every trial fails, it is the answer
    // and the text sticks out. Taking the lesser of the two keeps the range in order when
    // `minSize` is above `maxSize`.
    float chosen = std::min(format.minSize, format.maxSize);
    float tooLarge = format.maxSize;
    for (int step = 0; step < kAutoSizeSteps; ++step) {
        const float middle = (chosen + tooLarge) / 2;
        if (FitsAt(middle, format, room)) {
            chosen = middle;
        } else {
            tooLarge = middle;
        }
    }
    return chosen;
}

void TextLayout::Place(const TextFormat& format, const Rect& box) {
    const auto leftFor = [&](float width) {
        return box.min.x + (box.Size().x - width) * ShareBefore(format.horizontal);
    };
    const Vec2 size = SizeInEms(format) * fontSize;
    const float top = box.max.y - (box.Size().y - size.y) * ShareBefore(format.vertical);
    bounds = {{leftFor(size.x), top - size.y}, {leftFor(size.x) + size.x, top}};

    float baseline = top - face->Ascent() * fontSize;
    for (Line& line : lines) {
        Vec2 pen(leftFor(line.width * fontSize), baseline);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            // Must skip the kerning of the first character just as BreakLines does, or the line
            // would not have the width it was aligned by.
            if (i > line.begin) pen.x += characters[i].kerning * fontSize;
            characters[i].pen = pen;
            pen.x += characters[i].advance * fontSize;
        }
        line.endPen = pen;
        baseline -= face->LineHeight() * format.lineSpacing * fontSize;
    }
}

Rect TextLayout::CaretAt(std::size_t index) const {
    if (lines.empty()) return {};

    // An empty text still has one line after Arrange, so its caret stands where the first
    // character would.
    const Vec2 pen = index < characters.size() ? characters[index].pen : lines.back().endPen;
    return {pen - Vec2(0, face->Descent() * fontSize), pen + Vec2(0, face->Ascent() * fontSize)};
}

std::size_t TextLayout::CaretNearest(Vec2 point) const {
    // The nearest line first, and then the nearest place on it.
    const auto distanceTo = [&](std::size_t index) {
        const Vec2 offset = glm::abs(CaretAt(index).Center() - point);
        // Pairs compare their first part first, so the vertical distance decides and the
        // horizontal one settles ties within a line.
        return std::pair(offset.y, offset.x);
    };

    std::size_t nearest = 0;
    // Runs one past the last character, to include the place behind the text. On a tie the lower
    // index stays.
    for (std::size_t index = 1; index <= characters.size(); ++index) {
        if (distanceTo(index) < distanceTo(nearest)) nearest = index;
    }
    return nearest;
}

void TextLayout::Draw(DrawList& list, const TextLook& look, std::size_t visibleCharacters) const {
    // Outline, shadow and accents all stay within an em of the lines.
    if (!list.IsVisible({bounds.min - fontSize, bounds.max + fontSize})) return;

    // `first` must not be asked for more than there is, and kAllCharacters is far more.
    const auto visible = std::span(characters).first(std::min(visibleCharacters, characters.size()));
    const auto drawGlyphs = [&](Vec2 offset, float outline, Color color) {
        for (const Character& character : visible) {
            if (!character.face) continue;
            list.AddGlyph(*character.face, character.code, character.pen + offset, fontSize, outline, color);
        }
    };

    // Layer by layer, so that no outline covers the letter before it.
    const Color opacity = kWhite.WithAlpha(look.color.a);
    if (look.shadowOffset != Vec2(0)) {
        drawGlyphs(look.shadowOffset * fontSize, look.outlineWidth, look.shadowColor * opacity);
    }
    if (look.outlineWidth > 0) drawGlyphs({0, 0}, look.outlineWidth, look.outlineColor * opacity);
    drawGlyphs({0, 0}, 0, look.color);

    for (const Character& character : visible) {
        if (!character.sprite) continue;
        const Vec2 corner = character.pen + Vec2(0, kSpriteBottom * fontSize);
        list.AddRect(character.sprite, {corner, corner + Vec2(character.advance, kSpriteHeight) * fontSize},
                     opacity);
    }
}

} // namespace varelon
