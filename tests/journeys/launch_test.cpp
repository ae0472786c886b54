/*
 * Starts the game and judges it by what reaches the player: the text, the sounding music and the
 * pixels of a captured picture. One test repeats its checks after a relaunch, and the other
 * resizes the window and looks for uncovered background.
 */
#include "platform/audio/audio_source.h"
#include "platform/engine/input/screen.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "support/game/game_driver.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

Pixel PixelAt(Vec2 screenPosition) {
    const PixelImage picture = Renderer::Current().Capture();
    // Screen positions count up from the bottom and picture rows down from the top: in a picture
    // 480 high, y 0 is row 479.
    return picture.At(static_cast<int>(screenPosition.x),
                      picture.Height() - 1 - static_cast<int>(screenPosition.y));
}

bool IsHeard(std::string_view clip) {
    return std::ranges::any_of(
        SceneManager::Current().FindAll<AudioSource>(), [clip](const AudioSource* source) {
            // A source that plays at zero volume does not count as heard.
            return source->IsPlaying() && source->Volume() > 0 && source->clip.Name() == clip;
        });
}

TEST(Launch, ReachesTheTitleWithItsTextPictureAndMusic) {
    GameDriver game({270, 480});

    for (const char* run : {"first run", "from the bundle cache"}) {
        SCOPED_TRACE(run);
        game.Wait(2);

        EXPECT_EQ(SceneManager::Current().Active().Name(), "InitialScene");
        EXPECT_THAT(game.TextOf("Tagline"), testing::HasSubstr("orchard"));
        EXPECT_TRUE(IsHeard("music/title"));

        const Pixel nose = PixelAt(Camera::Main().WorldToScreen(game.Find("Pibbo/Body").WorldPosition()));
        EXPECT_TRUE(nose.r > 230 && nose.g < 190 && nose.b < 110) << "Pibbo is orange";

        game.Relaunch();
    }
}

TEST(Launch, TheOrchardFillsAWindowOfAnyShape) {
    GameDriver game;
    // The camera clears to this colour, so any pixel of it left in the picture was not drawn over.
    const Color gap = Color::Hex(0xff00ff);
    Camera::Main().background = gap;

    for (const Vec2 size : {Vec2(180, 320), Vec2(90, 400), Vec2(427, 240), Vec2(1001, 111)}) {
        Screen::SetMetrics({.size = size});
        game.Wait(0.1);

        const PixelImage picture = Renderer::Current().Capture();
        EXPECT_EQ(std::ranges::count(picture.Pixels(), ToPixel(gap)), 0) << size.x << " by " << size.y;
    }
}

} // namespace
} // namespace varelon
