/*
 * Arranges text in a box and checks line breaks, sizes, carets and captured pixels. The fixture's
 * node carries a TextView, which draws the shared layout. Changes to the format or box count from
 * the next Arrange, which Show and Wrapped call, while look and visible are passed at each draw,
 * so a new Capture is enough for them. Expected lengths mostly follow from the font size of 40.
 */
#include "platform/library/text/utf8.h"
#include "platform/render/picture_test.h"
#include "platform/render/renderer.h"
#include "platform/render/text/text_layout.h"

namespace varelon {
namespace {

struct TextView final : Drawable {
    void Draw(DrawList& list) const override {
        layout.Draw(list, look, visible);
    }

    TextLayout layout;
    TextLook look;
    std::size_t visible = TextLayout::kAllCharacters;
};

class Text : public PictureTest {
public:
    Text() {
        // The screen matches the box, so layout units and captured pixels coincide.
        SetScreenSize(box.Size());
    }

    // The result refers to the fixture's picture, which the next capture overwrites. Copy it
    // before comparing two pictures.
    const PixelImage& Show(std::string_view text) {
        layout.Arrange(text, format, box);
        Capture();
        return picture;
    }

    float WidthOf(std::string_view text) const {
        return TextLayout::PreferredSize(text, format).x;
    }

    /// The text with a bar at the start of each further line.
    std::string Wrapped(std::string_view text, float width) {
        layout.Arrange(text, format, {{0, 0}, {width, 100}});

        std::string result;
        std::size_t index = 0;
        for (const char32_t code : DecodeUtf8(text)) {
            AppendUtf8(result, code);
            ++index;
            // The y axis points up, so a caret lower than the one before it has moved to a new
            // line. In "one two ten", CaretAt(8) lies below CaretAt(7), and the bar lands after
            // the second space. The index counts code points, not bytes.
            if (layout.CaretAt(index).min.y < layout.CaretAt(index - 1).min.y) result += '|';
        }
        return result;
    }

    Rect box{{0, 0}, {200, 100}};
    TextFormat format{.size = 40};
    TextView& view = AddNode().Add<TextView>();
    // Has to be declared after view, since it binds to a member of it.
    TextLayout& layout = view.layout;
};

TEST_F(Text, LinesBreakBetweenWordsAndOnlyThenInsideThem) {
    // The width comes from measuring the second text, which keeps the cases free of font metrics.
    // Spaces at a line's end need no room, so "one   " fits the width of "two". A hyphen inside a
    // word allows a break after it, but a minus before a number does not. A word wider than the
    // line is split, with at least one character on each line.
    const struct {
        const char* text;
        const char* widest;
        const char* expected;
    } cases[] = {
        {"one two", "one two", "one two"},   {"one two ten", "one two t", "one two |ten"},
        {"one   two", "two", "one   |two"},  {"a\n\nb\n", "wide", "a\n|\n|b\n|"},
        {"ice-cold", "ice-co", "ice-|cold"}, {"at -50", "at -5", "at |-50"},
        {"a ööööö", "ööö", "a |ööö|öö"},     {"ab", "", "a|b"},
    };
    for (const auto& [text, widest, expected] : cases) {
        EXPECT_EQ(Wrapped(text, WidthOf(widest)), expected);
    }

    format.wrap = false;
    EXPECT_EQ(Wrapped("one two", 1), "one two");
}

TEST_F(Text, PairsAreKerned) {
    EXPECT_LT(WidthOf("To"), WidthOf("T") + WidthOf("o") - 1);
    EXPECT_NEAR(WidthOf("HH"), 2 * WidthOf("H"), 0.2);
}

TEST_F(Text, AutoSizeTakesTheLargestSizeThatFitsWithoutSplittingAWord) {
    // Measured at size 40, before the format is replaced. Half this width therefore calls for size
    // 20, and a height of 30 for size 24, as a line is 1.25 times its size. Where nothing fits,
    // minSize stands.
    const float fullWidth = WidthOf("Marmalade");
    format = {.autoSize = true, .minSize = 10, .maxSize = 40};

    const std::pair<Vec2, float> cases[] = {
        {{999, 999}, 40}, {{fullWidth / 2, 999}, 20}, {{999, 30}, 24}, {{5, 5}, 10}};
    for (const auto& [room, expected] : cases) {
        layout.Arrange("Marmalade", format, {{0, 0}, room});
        EXPECT_NEAR(layout.FontSize(), expected, 0.2);
    }
}

TEST_F(Text, InkLiesWhereTheAlignmentPutsIt) {
    Show("H");
    EXPECT_NEAR(BoundsOf(kWhitePixel).Center().x, 100, 1);
    EXPECT_NEAR(BoundsOf(kWhitePixel).Center().y, 49, 1);
    EXPECT_NEAR(BoundsOf(kWhitePixel).Size().y, 28, 1);

    format.horizontal = HorizontalAlign::Right;
    format.vertical = VerticalAlign::Bottom;
    // Trailing spaces do not push the ink away from the right edge.
    Show("H  ");
    EXPECT_NEAR(BoundsOf(kWhitePixel).max.x, 197, 2);
    EXPECT_NEAR(BoundsOf(kWhitePixel).min.y, 10, 1);
}

TEST_F(Text, OutlineAndShadowSurroundTheLettersInOneDrawCall) {
    // Both lengths are fractions of the font size: 0.1 of 40 is a 4 pixel outline, 0.2 a shadow 8
    // pixels lower. The shadow is cast by the outlined shape, so it is measured from the outline's
    // edge.
    view.look = {.outlineWidth = 0.1f,
                 .outlineColor = ToColor(kRedPixel),
                 .shadowOffset = {0, -0.2f},
                 .shadowColor = ToColor(kBluePixel)};
    Show("HH");

    const Rect letters = BoundsOf(kWhitePixel, 127);
    const Rect outline = BoundsOf(kRedPixel, 127);
    EXPECT_NEAR(letters.min.x - outline.min.x, 4, 1);
    EXPECT_NEAR(outline.max.y - letters.max.y, 4, 1);
    EXPECT_NEAR(outline.min.y - BoundsOf(kBluePixel, 127).min.y, 8, 1);
    EXPECT_EQ(Renderer::Current().Stats().drawCalls, 1);

    const PixelImage before = picture;
    // Glyphs made anew must give the same picture, pixel for pixel.
    format.font.ClearGlyphs();
    EXPECT_EQ(Show("HH"), before);
}

TEST_F(Text, EnlargedTextStaysSharp) {
    format.size = 2;
    // Size and box are small, but the scale of 40 brings them to 80 and 200 by 100 pixels. Blurred
    // glyphs would show as a wide gap between the nearly white area and the area with any ink.
    box = {{0, 0}, {5, 2.5f}};
    view.GetNode().SetScale(40);
    Show("H");
    EXPECT_NEAR(BoundsOf(kWhitePixel, 10).Size().x, BoundsOf(kWhitePixel, 245).Size().x, 4);
}

TEST_F(Text, SpriteTagsBecomeOneUntintedCharacterUnlessTheTextIsPlain) {
    view.look.color = ToColor(kGreenPixel);
    Show("<sprite=0> 30");
    EXPECT_EQ(layout.CharacterCount(), 4u);
    // A sprite is 1.1 times the font size high, so 44 pixels. The flag below is twice as wide as
    // high, hence 88.
    EXPECT_EQ(BoundsOf(kBluePixel).Size(), Vec2(44, 44));
    EXPECT_LT(BoundsOf(kBluePixel).max.x, BoundsOf(kGreenPixel).min.x);

    Show(R"(<sprite="ui" name="flag">x2)");
    EXPECT_EQ(BoundsOf(kRedPixel).Size().x, 88);

    for (const std::string_view notATag : {"1 < 2 > 0", "<sprite=0", "<sprite=>", R"(<sprite="ui">)"}) {
        layout.Arrange(notATag, format, box);
        // Text that is no valid tag is kept character by character. Comparing with the byte count
        // works because these strings are ASCII.
        EXPECT_EQ(layout.CharacterCount(), notATag.size());
    }

    format.markup = false;
    Show("<sprite=0>");
    EXPECT_EQ(layout.CharacterCount(), 10u);
}

TEST_F(Text, HiddenCharactersKeepTheirRoom) {
    Show("Go...");
    const Rect whole = BoundsOf(kWhitePixel);

    view.visible = 3;
    Capture();
    // The left edge stays put because centring still counts the hidden characters.
    EXPECT_EQ(BoundsOf(kWhitePixel).min.x, whole.min.x);
    EXPECT_NEAR(BoundsOf(kWhitePixel).max.x, layout.CaretAt(3).min.x, 4);
}

TEST_F(Text, TheNearestCaretIsFoundOnThePointsOwnLine) {
    layout.Arrange("abcdef\ngh", format, box);
    for (std::size_t index = 0; index <= layout.CharacterCount(); ++index) {
        EXPECT_EQ(layout.CaretNearest(layout.CaretAt(index).Center() + Vec2(3, 10)), index);
    }
    // Nine characters have ten caret places. A point far to the right at y 40 is level with the
    // second line, so it gets the caret at that line's end.
    EXPECT_EQ(layout.CaretNearest({999, 40}), 9u);

    layout.Arrange("", format, box);
    EXPECT_EQ(layout.CaretAt(0).Center(), box.Center());
}

TEST_F(Text, WhatIsMissingHasAStandIn) {
    const PixelImage questionMark = Show("?");
    EXPECT_EQ(Show("猫"), questionMark);
    // A malformed byte is drawn like a character the font lacks.
    EXPECT_EQ(Show("\xFF"), questionMark);
    EXPECT_NE(Show("∞"), questionMark);
    EXPECT_FALSE(BoundsOf(kWhitePixel).IsEmpty());

    format.font = FontRef("gothic");
    Show("?");
    EXPECT_EQ(Show("?"), questionMark);
    // Two shows with the unknown font log one error.
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("gothic")));
}

TEST_F(Text, ANarrowNoBreakSpaceKeepsADigitGroupTogetherAndShowsNoStandIn) {
    // The no-break space is no place to split, so the line ends at the ordinary space although
    // "345 6" would still fit.
    EXPECT_EQ(Wrapped("12\u202f345 678", WidthOf("12\u202f345 6")), "12\u202f345 |678");
    EXPECT_GT(WidthOf("1\u202f2"), WidthOf("12"));
    EXPECT_LE(WidthOf("1\u202f2"), WidthOf("1 2"));
    Show("\u202f");
    EXPECT_TRUE(BoundsOf(kWhitePixel).IsEmpty());
}

} // namespace
} // namespace varelon
