/*
 * Plays a packed clip through a colour key and reads the alpha and colours of the resulting
 * texture. The fixture relaunches the engine on another read-only folder before adding the player,
 * then waits until the clip is prepared. Tests step the time and call Drawn, which captures first
 * so that the texture holds the current picture.
 */
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/textures/texture.h"
#include "platform/video/video_player.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

/// Plays the clip that the build packs from fixtures/: an outlined fruit that rolls along under a leaf.
class PackedClip : public EngineTest {
public:
    static constexpr int kLeafRows = 32;
    static constexpr int kFruitRow = 64;

    PackedClip() {
        Relaunch([](EngineOptions& options) { options.folders.readOnly.replace_filename("video-fixtures"); });
        player = &AddNode().Add<VideoPlayer>();
        player->colorKey = ColorKey();
        player->SetClip(VideoClipRef("roll"));
        player->Play();
        EXPECT_TRUE(StepUntil([this] { return player->IsPrepared(); }));
        // Pictures that are not drawn are not decoded, so the player's picture needs a renderer.
        player->GetNode().Add<SpriteRenderer>(player->Picture());
    }

    const PixelImage& Drawn() {
        Renderer::Current().Capture();
        return player->Picture().GetTexture()->Image();
    }

    VideoPlayer* player = nullptr;
};

TEST_F(PackedClip, HasItsLengthAndLanguagesAndPlaysToItsEnd) {
    EXPECT_NEAR(player->Length(), 0.5, 0.03);
    EXPECT_THAT(player->Clip().AudioLanguages(), testing::ElementsAre("eng", "und"));
    EXPECT_EQ(Drawn().At(20, kFruitRow).a, 255);

    // Just past the half second of the clip. Its last picture stays, with the fruit moved from x
    // 20 to x 76.
    StepSeconds(0.55);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(Drawn().At(20, kFruitRow).a, 0);
    EXPECT_EQ(Drawn().At(76, kFruitRow).a, 255);
}

TEST_F(PackedClip, TheKeyLeavesBrownOutlinesBrownAndGreenOnesWhole) {
    StepSeconds(0.2);
    const PixelImage& image = Drawn();

    constexpr int kReddestOutline = 180;
    int mostOlive = 0;
    double leafArea = 0;
    for (int row = 0; row < image.Height(); ++row) {
        for (int x = 0; x < image.Width(); ++x) {
            const Pixel pixel = image.At(x, row);
            if (row < kLeafRows) {
                leafArea += pixel.a / 255.0;
            } else if (pixel.r < kReddestOutline) {
                // The outline has less than half as much green as red.
                mostOlive = std::max(mostOlive, (pixel.g - pixel.r / 2) * pixel.a / 255);
            }
        }
    }

    EXPECT_LT(mostOlive, 8);
    constexpr double kDrawnLeafArea = 1109;
    // Summed alpha is the leaf's area in pixels, with soft edges counted in part. Holes cut by the
    // key lower it, and leftover background raises it.
    EXPECT_NEAR(leafArea, kDrawnLeafArea, 25);
}

} // namespace
} // namespace varelon
