/*
 * Prepares a small packed media folder and a camera for tests that look at pixels, and reads the
 * captured picture back. The constructor writes the media, relaunches the engine on them and fits
 * the camera to the screen. After that a test adds sprites, calls Capture, and asks At or
 * BoundsOf, which both read the last picture.
 */
#include "platform/render/picture_test.h"

#include "platform/engine/input/screen.h"
#include "platform/library/disk/files.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "support/default_font.h"

namespace varelon {
namespace {

// On the 4 by 4 page the flag takes the left two columns, red over green, and text/0 the blue
// square in the right two. Width and height differ from w and h, so a sprite is not as large as
// its place on the page.
constexpr std::string_view kSpriteIndex = R"({
    "ui/flag": {"page": "page.png", "x": 0, "y": 0, "w": 2, "h": 4, "width": 20, "height": 10,
                "border": [1, 2, 3, 4], "pivot": [0, 0], "pixelsPerUnit": 0.5},
    "text/0": {"page": "page.png", "x": 2, "y": 1, "w": 2, "h": 2, "width": 8, "height": 8,
               "border": [0, 0, 0, 0], "pivot": [0.5, 0.5], "pixelsPerUnit": 1}})";

// The largest difference of the three colour channels; alpha is left out.
int Difference(Pixel a, Pixel b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

} // namespace

void PrintTo(Pixel pixel, std::ostream* out) {
    *out << fmt::format("({}, {}, {}, {})", pixel.r, pixel.g, pixel.b, pixel.a);
}

testing::Matcher<Pixel> IsNear(Pixel expected, int tolerance) {
    const auto difference = [expected](Pixel actual) { return Difference(actual, expected); };
    return testing::ResultOf("distance from " + testing::PrintToString(expected), difference,
                             testing::Le(tolerance));
}

PixelImage ImageOf(std::initializer_list<std::string_view> rows) {
    const std::map<char, Pixel> palette{{'R', kRedPixel},   {'G', kGreenPixel}, {'B', kBluePixel},
                                        {'W', kWhitePixel}, {'K', kBlackPixel}, {'.', Pixel{}}};

    // Rows are written one behind the other, so there must be at least one, and all must be as
    // long as the first.
    PixelImage image(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
    auto pixel = image.Pixels().begin();
    for (const std::string_view row : rows) {
        pixel =
            std::transform(row.begin(), row.end(), pixel, [&](char letter) { return palette.at(letter); });
    }
    return image;
}

PictureTest::PictureTest() {
    WriteFileAtomically(media / "sprites.json", kSpriteIndex);
    WriteFileAtomically(media / "atlases/page.png", ImageOf({"RRWW", "RRBB", "GGBB", "GGWW"}).EncodePng());
    InstallDefaultFont(media);
    // The media have to be written before the engine is launched on their folder, and the camera
    // has to exist before SetScreenSize adjusts the main one.
    Relaunch([this](EngineOptions& options) { options.folders.readOnly = media.parent_path(); });

    AddNode("Camera").Add<Camera>();
    SetScreenSize({64, 64});
}

void PictureTest::SetScreenSize(Vec2 size) {
    Screen::SetMetrics({.size = size});
    Camera::Main().halfHeight = size.y / 2;
    Camera::Main().GetNode().SetPosition(size * 0.5f);
}

SpriteRenderer& PictureTest::AddSprite(Node& parent, PixelImage image, const Rect& rect,
                                       TextureFilter filter) {
    const SpriteRef sprite(std::make_shared<Texture>(std::move(image), filter), {0, 0}, 1);
    Node& node = parent.AddChild("Sprite");
    node.SetPosition(rect.min);
    // At one pixel to a unit, Size is the image size: 2 by 2 over 20 by 40 gives a scale of 10 by
    // 20.
    node.SetScale(rect.Size() / sprite.Size());
    return node.Add<SpriteRenderer>(sprite);
}

SpriteRenderer& PictureTest::AddCover(Node& parent, Pixel color) {
    return AddSprite(parent, PixelImage(1, 1, color), {{0, 0}, Screen::Size()});
}

void PictureTest::Capture() {
    picture = Renderer::Current().Capture();
}

Pixel PictureTest::At(int x, int y) const {
    // The picture's row 0 is at the top, while y counts from the bottom.
    return picture.At(x, picture.Height() - 1 - y);
}

Rect PictureTest::BoundsOf(Pixel color, int tolerance) const {
    Rect bounds;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (Difference(At(x, y), color) > tolerance) continue;
            const Rect pixel{Vec2(x, y), Vec2(x + 1, y + 1)};
            // The first match replaces the empty rectangle, whose corners would otherwise count
            // towards the bounds. Without a match the result stays empty.
            bounds = bounds.IsEmpty()
                         ? pixel
                         : Rect{glm::min(bounds.min, pixel.min), glm::max(bounds.max, pixel.max)};
        }
    }
    return bounds;
}

Node& PictureTest::Root() {
    return RunLong().Root();
}

} // namespace varelon
