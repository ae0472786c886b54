/*
 * Draws images and a label on a tiny screen and reduces each capture to sixteen letters, so an
 * expected string is a rough map of the image. Tests change the image or its surroundings and call
 * Sample, which captures anew. Overlap, masking and sorting show as letters that replace one
 * another.
 */
#include "platform/engine/input/screen.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/graphics/label.h"
#include "platform/widgets/widget_test.h"

namespace varelon {
namespace {

/// The image is 800 units square, on a screen with one pixel to ten units.
class Images : public WidgetTest {
public:
    Images() {
        // At a tenth of the canvas size, the 800 unit image covers 80 pixels, or 20 per sample.
        Screen::SetMetrics({.size = Canvas::kLeastSize / 10.0f});
    }

    /// Four rows of four samples, the top row first: R, G, B, W, or a dot for the black background.
    static std::string Sample() {
        const PixelImage picture = Renderer::Current().Capture();
        std::string letters;
        for (const int y : {72, 52, 32, 12}) {
            if (!letters.empty()) letters += ' ';
            for (const int x : {9, 29, 49, 69}) {
                // The heights count from the bottom while picture rows count from the top, hence
                // the flip.
                const Pixel pixel = picture.At(x, picture.Height() - 1 - y);
                // Red adds 1, green 2 and blue 4 to the index: blue alone picks the B at 4, and
                // white the W at 7. Other mixtures give a question mark.
                letters += ".RG?B??W"[(pixel.r > 127) + (pixel.g > 127) * 2 + (pixel.b > 127) * 4];
            }
        }
        return letters;
    }

    Image& image = AddBox(*canvas, {{0, 0}, {800, 800}});
};

TEST_F(Images, FillsGrowFromTheirSideOrRoundTheClock) {
    // Amounts above 1 count as 1, and NaN draws nothing. Round fills start at the top, so three
    // quarters clockwise leave the upper left empty. The disc is cut where the fill ends, while
    // the bar, which has borders, is squeezed: at 0.75 it shows RGB and keeps its blue end.
    const struct {
        const char* sprite;
        Fill fill;
        float amount;
        const char* expected;
    } cases[] = {
        {"", Fill::FromBottom, 0.25f, ".... .... .... WWWW"},
        {"", Fill::FromTop, 0.5f, "WWWW WWWW .... ...."},
        {"disc", Fill::FromLeft, 0.75f, "RRG. RRG. RRG. RRG."},
        {"disc", Fill::FromRight, 0.25f, "...G ...G ...G ...G"},
        {"disc", Fill::FromLeft, 7, "RRGG RRGG RRGG RRGG"},
        {"disc", Fill::FromLeft, std::nanf(""), ".... .... .... ...."},
        {"disc", Fill::Clockwise, 0.75f, "..GG ..GG RRGG RRGG"},
        {"disc", Fill::CounterClockwise, 0.25f, "RR.. RR.. .... ...."},
        {"bar", Fill::FromLeft, 1, "RGGB RGGB RGGB RGGB"},
        {"bar", Fill::FromLeft, 0.75f, "RGB. RGB. RGB. RGB."},
        {"bar", Fill::FromLeft, 0.2f, ".... B... B... ...."},
    };
    image.borderScale = 20;
    for (const auto& [sprite, fill, amount, expected] : cases) {
        image.sprite = SpriteRef(sprite);
        image.fill = fill;
        image.fillAmount = amount;
        EXPECT_EQ(Sample(), expected) << sprite << " at " << amount;
    }
}

TEST_F(Images, KeepingTheAspectLeavesTheSpareRoomToThePivot) {
    image.sprite = SpriteRef("disc");
    image.keepAspect = true;
    // The disc is twice as wide as high, so it takes 400 of the 800 units in height. The centred
    // pivot splits the rest, and the bottom left one leaves it above.
    EXPECT_EQ(Sample(), ".... RRGG RRGG ....");

    image.GetRect().Pin(Align::kBottomLeft, {800, 800});
    EXPECT_EQ(Sample(), ".... .... RRGG RRGG");

    // In a narrow slot it asks a layout for no more height than it can use.
    image.GetRect().SetSize(kHorizontal, 10);
    EXPECT_EQ(image.PreferredLength(kVertical), 5);
}

TEST_F(Images, ANestedCanvasIsDrawnOverLaterSiblingsAndOutsideTheMaskAboveIt) {
    // Made invisible so that it does not cover the samples, though it is still there.
    image.color = kClear;
    ScrollView& view = AddScrollView(*canvas, {{0, 400}, {800, 800}}, {400, 800});
    view.GetNode().Require<Image>().color = kClear;
    Node& lifted = view.content->GetNode();
    lifted.Add<Image>(SpriteRef("disc"));
    AddBox(*canvas, {{0, 600}, {800, 800}});
    // The mask hides the disc's lower half, and the box added later covers its top row. The nested
    // canvas below lifts the disc out of both.
    EXPECT_EQ(Sample(), "WWWW RG.. .... ....");

    lifted.Add<Canvas>(Sorting{SortingLayer::UI, 1});
    EXPECT_EQ(Sample(), "RGWW RG.. RG.. RG..");
}

TEST_F(Images, ALabelWithNoCanvasIsDrawnInTheWorldAtItsOwnSorting) {
    // A bar so large that its ink covers the second column.
    Node& popUp = canvas->GetScene().Root().AddChild("PopUp");
    auto& label =
        popUp.Add<Label>("|", TextFormat{.size = 10, .wrap = false}, TextLook{Color::Hex(0xff0000)});
    // Screen x 29 is the second sampled column, and 42 is halfway between the lowest and highest
    // rows.
    popUp.SetWorldPosition(Camera::Main().ScreenToWorld({29, 42}));
    EXPECT_EQ(Sample(), "WWWW WWWW WWWW WWWW") << "the UI is over it";

    label.sorting = {SortingLayer::UI, 1};
    EXPECT_EQ(Sample(), "WRWW WRWW WRWW WRWW");
}

} // namespace
} // namespace varelon
