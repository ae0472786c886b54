/*
 * Checks the pictures that the packer makes, from the finished files down to the parts that
 * compute them. Sprites are packed and looked up through the index, then single pixels of the
 * atlas page are compared. The layout of an atlas and the values of a clip are tested directly,
 * without files. A packed video is taken apart again with ffprobe and ffmpeg to check its tracks
 * and frames.
 */
#include "packer/packer_test.h"
#include "packer/pictures/atlas_layout.h"
#include "packer/pictures/bitmap.h"
#include "packer/pictures/clip_values.h"
#include "packer/tool.h"

namespace varelon {
namespace {

using PackedPictures = PackerTest;
using Pixel = Bitmap::Pixel;

TEST_F(PackedPictures, ASpriteLiesWhereTheIndexSaysWithItsEdgeExtrudedAndItsColourBled) {
    // The commented-out tag has a width of its own and comes first, so a reader that does not skip
    // comments would take its size. Resolution 0.5 turns the 16 × 8 picture into 8 × 4 pixels,
    // while the index keeps 16 and 8 as its width and height.
    Source(
        "art/ui/icons/half.svg",
        "<!-- <svg width='1'> -->" +
            Svg(16, 8, R"(<rect width="8" height="8" fill="#f00"/>)",
                R"(data-border="1 2 3 4" data-pivot='0 1' data-pixels-per-unit="64" data-resolution="0.5")"));
    Source("art/ui/veil.svg", Svg(6, 6, R"(<rect width="6" height="6" fill="#00f" opacity="0.2"/>)"));
    Source("art/ui-sky/wide.svg", Svg(2100, 2, R"(<rect width="2100" height="2" fill="#0f0"/>)"));
    Pack(options);

    const Json index = OutputJson("media/sprites.json");
    EXPECT_EQ(index["ui/icons/half"], Json::Parse(R"({"page": "ui-0.png", "x": 12, "y": 2, "w": 8, "h": 4,
        "width": 16, "height": 8, "border": [1, 2, 3, 4], "pivot": [0, 1], "pixelsPerUnit": 64})"));

    const Bitmap page = Bitmap::LoadPng(Output("media/atlases/ui-0.png"));
    // The sprite starts at (12, 2), and its red half is 8 × 0.5 = 4 pixels wide, so x = 15 is the
    // last red column and 16 the first clear one.
    EXPECT_EQ(page.At(15, 2), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(page.At(10, 0), (Pixel{255, 0, 0, 255})) << "the corner is extruded";
    // Clear pixels take the colour of their neighbours, so that smoothing at the edge does not mix
    // in black.
    EXPECT_EQ(page.At(16, 2), (Pixel{255, 0, 0, 0})) << "the colour is bled";
    // Opacity 0.2 gives 0.2 × 255 = 51. Premultiplied colour would have 51 in blue as well, not
    // 255.
    EXPECT_EQ(page.At(4, 4), (Pixel{0, 0, 255, 51})) << "alpha is straight";

    const Bitmap ownPage =
        Bitmap::LoadPng(Output("media/atlases/" + index["ui-sky/wide"]["page"].AsString()));
    // The page is exactly as large as the picture, with no extruded edge around it.
    EXPECT_EQ(ownPage.Size(), glm::ivec2(2100, 2));
    EXPECT_EQ(ownPage.At(2099, 1), (Pixel{0, 255, 0, 255}));
}

TEST(AtlasLayout, PicturesStayOnTheirPagesAndApart) {
    std::vector<glm::ivec2> sizes{{2044, 2044}};
    for (int i = 0; i < 90; ++i) {
        // Gives widths from 1 to 700 and heights from 1 to 600, mixed but the same on each run.
        // For i = 6 that is 1 + 822 % 700 = 123 by 1 + 1506 % 600 = 307.
        sizes.emplace_back(1 + i * 137 % 700, 1 + i * 251 % 600);
    }

    const std::vector<PageLayout> pages = LayOutAtlas(sizes);

    std::set<std::size_t> placed;
    for (const PageLayout& page : pages) {
        EXPECT_LE(std::max(page.size.x, page.size.y), kMaxPageSize);
        for (const auto& [picture, position] : page.slots) {
            // The insertion fails for a picture that was already placed, on this page or an
            // earlier one.
            EXPECT_TRUE(placed.insert(picture).second);
            // `end` takes in the extruded edge on the right and below, while `position` is the
            // corner of the picture itself.
            const glm::ivec2 end = position + sizes[picture] + kExtrusion;
            EXPECT_TRUE(std::min(position.x, position.y) >= kExtrusion && end.x <= page.size.x &&
                        end.y <= page.size.y);

            for (const auto& other : page.slots) {
                // Every pair on a page is tested in both orders. In the order where the other
                // picture lies to the right or below, its start and this one's end both include
                // the extrusion, so the two edges may touch but not overlap.
                const glm::ivec2 start = other.position - kExtrusion;
                const glm::ivec2 otherEnd = other.position + sizes[other.picture];
                const bool apart = start.x >= end.x || start.y >= end.y || otherEnd.x < position.x ||
                                   otherEnd.y < position.y;
                EXPECT_TRUE(apart || other.picture == picture) << picture << " and " << other.picture;
            }
        }
    }
    EXPECT_EQ(placed.size(), sizes.size());
    EXPECT_LE(pages.size(), 5u) << "the pictures cover three pages' worth";
}

TEST(ClipValues, NumbersEaseBetweenKeysAndTextsStep) {
    const Json values = Json::Parse(R"({
        "x": [[1, 10], [3, 50, "linear"], [4, 150, "in"], [5, 0, "step"], [6, 100, "back"]],
        "eyes": [[0, "open"], [3, "shut"]],
        "arm": 45})");
    const ClipValues clip{JsonReader(values)};
    // The easing belongs to the key being approached. At 1.5 s, x is a quarter of the way from 10
    // to 50, which is 20. At 3.5 s "in" has covered 0.5² of the way from 50 to 150, which is 75.
    // "step" holds 150 until 5 s, and "back" overshoots 100 on its way. After the last key its
    // value stays.
    const std::pair<double, const char*> cases[] = {
        {0, "10 open 45 7"},    {1.5, "20 open 45 7"},     {3.5, "75 shut 45 7"},
        {4.9, "150 shut 45 7"}, {5.5, "108.75 shut 45 7"}, {9, "100 shut 45 7"},
    };

    for (const auto& [seconds, picture] : cases) {
        // `arm` has a value, so its default 0 is ignored, while `leg` has none and falls back to
        // 7.
        EXPECT_EQ(clip.Fill("{{x}} {{eyes}} {{arm=0}} {{leg=7}}", seconds), picture);
    }
}

// Half a second at 8 frames a second is 4 frames. The red square moves from x = 0 to 32 in the
// first 0.25 s and then rests.
TEST_F(PackedPictures, AClipMovesOverItsKeyColourAndCarriesATrackPerLanguage) {
    Source("video/hero.svg", Svg(64, 32, R"(<rect x="{{x}}" width="32" height="32" fill="#f00"/>)"));
    Source("sounds/hi.json", R"({"voices": [{"pitch": 440, "length": 0.2}]})");
    Source("video/walk.json", R"({"picture": "hero.svg", "seconds": 0.5, "fps": 8,
        "values": {"x": [[0, 0], [0.25, 32]]}, "audio": {"eng": "sounds/hi", "fra": "sounds/hi"}})");
    Pack(options);

    const std::string clip = Output("media/video/walk.webm");
    EXPECT_EQ(RunTool({"ffprobe", "-v", "error", "-of", "csv=p=0", "-show_entries",
                       "stream=codec_name:stream_tags=language", clip}),
              "vp9\nvorbis,eng\nvorbis,fra\n");

    RunTool({"ffmpeg", "-v", "error", "-i", clip, folder / "%d.png"});
    // The pixel (8, 16) lies in the square on the first frame and to the left of it on the last,
    // where the green key colour shows. The limits leave room for what lossy coding changes.
    const Pixel first = Bitmap::LoadPng(folder / "1.png").At(8, 16);
    const Pixel last = Bitmap::LoadPng(folder / "4.png").At(8, 16);
    EXPECT_TRUE(first.r > 240 && first.g < 15);
    EXPECT_TRUE(last.r < 15 && last.g > 240);
    // ffmpeg numbers the pictures from 1, so a fifth one would mean a frame too many.
    EXPECT_FALSE(std::filesystem::exists(folder / "5.png"));
}

} // namespace
} // namespace varelon
