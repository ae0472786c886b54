/*
 * Checks the image codecs, then sprites that share a packed page, mostly by comparing pixels. The
 * first two tests use PixelImage alone. The others run on the PictureTest fixture and replace or
 * remove the page file on disk while sprites refer to it. What shows afterwards tells whether the
 * page was read before or after the change, so the order of writing, stepping, releasing and
 * capturing is what each of them tests.
 */
#include "platform/library/disk/files.h"
#include "platform/library/encoding/base64.h"
#include "platform/render/picture_test.h"
#include "platform/render/textures/sprite_catalog.h"

namespace varelon {
namespace {

using Sprites = PictureTest;
using testing::ElementsAre;
using testing::HasSubstr;

/// Red, 16 by 8.
constexpr std::string_view kJpeg =
    "/9j/4AAQSkZJRgABAgAAAQABAAD/2wBDAAgEBAQEBAUFBQUFBQYGBgYGBgYGBgYGBgYHBwcICAgHBwcGBgcHCAgICAkJCQgICAgJ"
    "CQoKCgwMCwsODg4RERT/xABMAAEBAAAAAAAAAAAAAAAAAAAABgEBAQAAAAAAAAAAAAAAAAAABgcQAQAAAAAAAAAAAAAAAAAAAAAR"
    "AQAAAAAAAAAAAAAAAAAAAAD/wAARCAAIABADASIAAhEAAxEA/9oADAMBAAIRAxEAPwCLAFF/f//Z";

TEST(PixelImages, PngKeepsEveryPixelAndJpegIsRead) {
    PixelImage image = ImageOf({"RG.", "BWK"});
    // A translucent pixel with uneven channels would come back changed if the encoder multiplied
    // colour by alpha.
    image.At(2, 0) = {10, 20, 30, 40};
    EXPECT_EQ(PixelImage::Decode(image.EncodePng()), image);

    const PixelImage photo = PixelImage::Decode(FromBase64(kJpeg).value());
    EXPECT_EQ(photo.Width(), 16);
    EXPECT_EQ(photo.Height(), 8);
    // JPEG is lossy, so the colour gets a tolerance, unlike the PNG above.
    EXPECT_THAT(photo.At(3, 3), IsNear(kRedPixel, 5));
}

TEST(PixelImages, OversizedAndDamagedFilesAreRefused) {
    const Bytes png = PixelImage(40, 40, kRedPixel).EncodePng();
    const Bytes jpeg = FromBase64(kJpeg).value();
    Bytes hugeJpeg = jpeg;
    // FF C0 starts the JPEG frame header. After two marker bytes, two of length and one of
    // precision comes the height, high byte first, so 0x7F before the old low byte 8 claims 0x7F08
    // = 32520 rows.
    hugeJpeg[AsText(jpeg).find("\xFF\xC0") + 5] = 0x7F;

    const std::pair<Bytes, const char*> cases[] = {
        {{}, "neither"},
        {ToBytes("GIF89a"), "neither"},
        {PixelImage(PixelImage::kMaxSide + 1, 1).EncodePng(), "4097 x 1"},
        {hugeJpeg, "16 x 32520"},
        {Bytes(jpeg.begin(), jpeg.begin() + 30), "cut short"},
        {Bytes(png.begin(), png.begin() + 50), "cannot be read"},
    };
    for (const auto& [file, reason] : cases) {
        EXPECT_THAT([&] { PixelImage::Decode(file); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr(reason)));
    }
}

TEST_F(Sprites, APackedSpriteShowsItsOwnPartOfThePageAtItsLogicalSize) {
    const SpriteRef flag("ui/flag");
    EXPECT_EQ(flag.Size(), Vec2(20, 10));
    EXPECT_EQ(flag.Border(), (Insets{1, 2, 3, 4}));

    AddNode().Add<SpriteRenderer>(flag);
    Capture();
    // The logical 20 by 10 covers 40 by 20 pixels here, green in the lower half and red in the
    // upper.
    EXPECT_EQ(BoundsOf(kGreenPixel, 127), (Rect{{0, 0}, {40, 10}}));
    EXPECT_EQ(BoundsOf(kRedPixel, 127), (Rect{{0, 10}, {40, 20}}));
    EXPECT_EQ(At(39, 19), kRedPixel) << "its neighbour on the page must not bleed in";
}

TEST_F(Sprites, WhatIsMissingIsReportedOnceAndDrawsNothing) {
    EXPECT_FALSE(SpriteRef("ui/maybe").Exists());
    AddNode().Add<SpriteRenderer>(SpriteRef("ui/nothing"));
    AddNode().Add<SpriteRenderer>(SpriteRef("ui/nothing"));
    AddNode().Add<SpriteRenderer>(SpriteRef("ui/flag"));
    std::filesystem::remove(media / "atlases/page.png");

    Capture();
    Capture();
    // The list is exact: asking Exists() about "ui/maybe" logs nothing, and two renderers over two
    // captures give one entry per cause.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("ui/nothing"), HasSubstr("page.png")));
    EXPECT_THAT(picture.Pixels(), testing::Each(kBlackPixel));
}

TEST_F(Sprites, APageIsReadAheadOnlyWhereEveryFrameIsDrawn) {
    const auto page = media / "atlases/page.png";
    const Bytes packed = ReadFile(page);

    for (const bool readsAhead : {false, true}) {
        SpriteCatalog::Current().readsAhead = readsAhead;
        // Without this the second round would still hold the page from the first.
        ReleaseUnusedTextures();
        WriteFileAtomically(page, packed);

        const SpriteRef flag("ui/flag");
        ASSERT_TRUE(flag.Exists());
        Engine::Current().Step(0);
        WriteFileAtomically(page, PixelImage(1, 1).EncodePng());
        // The file now holds a single pixel. Only a page read during the step above can still
        // equal the packed one; otherwise this call is the first to read it.
        EXPECT_EQ(flag.Data()->page->Image() == PixelImage::Decode(packed), readsAhead);
    }
}

TEST_F(Sprites, APageIsReleasedOnlyOnceNoSpriteOfItIsInUse) {
    auto& renderer = AddNode().Add<SpriteRenderer>(SpriteRef("ui/flag"));
    Capture();

    // Whether the page is read again shows in what a sprite that is new to the screen looks like.
    WriteFileAtomically(media / "atlases/page.png", PixelImage(4, 4, kWhitePixel).EncodePng());
    // The renderer still shows a sprite of the page, so the page must stay loaded although its
    // file is now white.
    ReleaseUnusedTextures();
    renderer.sprite = SpriteRef("text/0");
    Capture();
    EXPECT_EQ(At(1, 1), kBluePixel);

    // With no sprite left in use the release drops the page, and the next draw reads the white
    // file.
    renderer.sprite = {};
    ReleaseUnusedTextures();
    renderer.sprite = SpriteRef("ui/flag");
    renderer.GetNode().SetScale(Vec2(1, 0.1f));
    Capture();
    EXPECT_EQ(At(1, 1), kWhitePixel);
}

} // namespace
} // namespace varelon
