/*
 * Checks the framing of the board camera and the motion of three kinds of shake. The framing is a
 * pure function tried over screen shapes and banners. The shakes are driven by hand with fixed
 * time steps, so their offsets, pauses and endings follow from the sum of the steps and not from a
 * clock.
 */
#include "board_view/camera/camera_fit.h"
#include "board_view/camera/shake_effect.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

TEST(BoardCamera, FitsTheBoardToTheScreenAndMakesRoomForABanner) {
    struct Case {
        const char* name;
        float aspect;
        Vec2 screen;
        BannerState banner;
        Vec2 position;
        float halfHeight;
    };
    // The half-heights follow from the width to be shown: at 9:16, 4.5 / 0.5625 - 0.4 = 7.6, and
    // at 1080 by 2340, 4.5 * 2340 / 1080 - 0.4 = 9.35.
    const Case cases[] = {
        {"9:16, no banner", 0.5625f, {1080, 1920}, {}, {4, 8.1f}, 7.6f},
        {"9:19.5 sees more above and below",
         1080.f / 2340,
         {1080, 2340},
         {},
         {4, 8.1f},
         -0.4f + 4.5f * 2340 / 1080},
        {"a wide tablet is fitted as 9:16", 0.75f, {1536, 2048}, {}, {4, 8.1f}, 7.6f},
        {"a banner on a tablet lifts it by its height",
         0.75f,
         {1500, 2000},
         {true, 100},
         {4, 8.1f - 0.76f + 0.5f},
         -0.4f + 5 / 0.5625f},
        {"a banner on a narrow phone",
         1080.f / 2340,
         {1080, 2340},
         {true, 150},
         {4, 8.1f - 0.25f},
         -0.4f + 5.5f * 2340 / 1080},
    };
    for (const auto& c : cases) {
        const auto fit = FitBoardCamera(8, 9, c.aspect, c.screen, c.banner, 7.6f);
        EXPECT_NEAR(fit.position.x, c.position.x, 1e-4) << c.name;
        EXPECT_NEAR(fit.position.y, c.position.y, 1e-4) << c.name;
        EXPECT_NEAR(fit.halfHeight, c.halfHeight, 1e-4) << c.name;
    }
}

TEST(CameraShake, ADirectionalShakeSwingsByWholeStepsAndEndsWithItsCallback) {
    int finished = 0;
    Owner owner;
    // Intensity 10 on a view of half-height 5 and 1000 pixels.
    DirectionalShakeEffect shake(DirectionalShakeEffect::Direction::Vertical, 0.05f, 10,
                                 Callback<>(owner, [&] { ++finished; }), 2 * 5.f / 1000);
    // One pixel is 2 * 5 / 1000 = 0.01 units, so intensity 10 spans 0.1 and swings 0.05 to each
    // side. Three steps of 0.02 add up to 0.06, past the duration of 0.05, so the third both moves
    // and finishes.
    const float expected[] = {-0.05f, 0.05f, -0.05f};
    for (const float offset : expected) {
        const Vec2 moved = shake.Update(0.02f);
        EXPECT_FLOAT_EQ(moved.x, 0);
        EXPECT_NEAR(moved.y, offset, 1e-6);
    }
    EXPECT_TRUE(shake.IsDone());
    EXPECT_EQ(finished, 1);

    // Stopping a shake that has already ended must not run the callback a second time.
    shake.Stop();
    EXPECT_EQ(finished, 1);
}

TEST(CameraShake, AnIntermittentShakeMovesOnlyInTheFirstPartOfEachPeriod) {
    IntermittentShakeEffect shake(0.1f, 0.2f, 10, 4);
    int movedIn = 0;
    int restedIn = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        const Vec2 moved = shake.Update(0.01f);
        // A period is 0.1 s of motion and 0.2 s of rest, so sixty frames of 0.01 s cover two
        // periods.
        const float phase = std::fmod(frame * 0.01f, 0.3f);
        // The margins keep frames on a border, such as 10 and 30, out of the rest check, where
        // rounding could put them on either side. That leaves frames 11 to 29 and 41 to 59, 38 in
        // all.
        if (phase > 0.1005f && phase < 0.2995f) {
            EXPECT_EQ(moved, Vec2{}) << frame;
            ++restedIn;
        } else if (moved != Vec2{}) {
            ++movedIn;
        }
    }
    EXPECT_GT(movedIn, 10);
    EXPECT_GT(restedIn, 30);
}

TEST(CameraShake, TheStrengthIsHalfTheIntensityUnlessACurveShapesIt) {
    BasicShakeEffect shake(1, 8);
    EXPECT_FLOAT_EQ(shake.Strength(), 4);
    shake.SetAnimationCurve(Curve::Linear(0, 0, 1, 1));
    shake.Update(0.5f);
    // Halfway through, the linear curve gives 0.5, so 4 becomes 2. Without a curve the strength is
    // back at 4, as elapsed time alone does not weaken it.
    EXPECT_FLOAT_EQ(shake.Strength(), 2);
    shake.SetAnimationCurve({});
    EXPECT_FLOAT_EQ(shake.Strength(), 4);
}

} // namespace
} // namespace varelon
