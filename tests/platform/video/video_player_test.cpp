/*
 * Encodes a one-second clip, plays it with VideoPlayer and judges playback by the hue of a pixel
 * inside the square. Red means the first half second and blue the second, so a hue stands for a
 * playing time. AddPlayer counts the ended and failed events, and Prepare steps the engine until
 * the player is ready or has given up. Players run on stepped time, except in the test that
 * launches in real time.
 */
#include "platform/audio/media_test.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/textures/texture.h"
#include "platform/video/video_player.h"

namespace varelon {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// One second on green: a square that is red for the first half and blue for the second. The English track is
/// silent, the French one a tone.
constexpr std::string_view kClip =
    "-f lavfi -i 'color=0x00ff00:s=50x50:r=10:d=1,drawbox=15:15:20:20:red:fill,"
    "drawbox=15:15:20:20:blue:fill:enable=gte(t\\,0.5)' -f lavfi -i aevalsrc=0:d=0.9 "
    "-f lavfi -i 'aevalsrc=0.5*sin(2*PI*440*t):d=0.9' -map 0 -map 1 -map 2 -c:v libvpx-vp9 -c:a libvorbis "
    "-metadata:s:a:0 language=eng -metadata:s:a:1 language=fra";

// Encoding shifts colours a little, hence thresholds in place of exact values. Red is tested
// first, so white would count as red too.
std::string_view HueOf(Pixel pixel) {
    if (pixel.r > 200) return "red";
    if (pixel.b > 200) return "blue";
    return pixel.g > 200 ? "green" : "none";
}

class VideoPlayerTest : public MediaTest {
public:
    VideoPlayer& AddPlayer() {
        auto& player = AddNode().Add<VideoPlayer>();
        player.SetClip(clip);
        player.ended.Add(owner, [this] { ++ends; });
        player.failed.Add(owner, [this] { ++failures; });
        return player;
    }

    // Returns whether the preparation succeeded. It also adds the renderer that puts the picture
    // on the screen, so call it once per player.
    bool Prepare(VideoPlayer& player) {
        const Task<bool> prepared = player.Prepare();
        EXPECT_TRUE(StepUntil([&] { return prepared.IsDone(); }));
        player.GetNode().Add<SpriteRenderer>(player.Picture());
        return prepared.Result();
    }

    static std::string_view OnScreen() {
        return HueOf(Renderer::Current().Capture().At(270, 480));
    }

    const VideoClipRef clip{"cheer"};
    // Encoded anew for each test, because the fixture is constructed for each. A test may
    // therefore damage the file.
    const std::filesystem::path file = Encode("video/cheer.webm", kClip);
    int ends = 0;
    int failures = 0;
};

TEST_F(VideoPlayerTest, PlaysPausesEndsAndStartsOver) {
    VideoPlayer& player = AddPlayer();
    EXPECT_NEAR(player.Length(), 1, 0.01);
    ASSERT_TRUE(Prepare(player));
    EXPECT_EQ(OnScreen(), "red");

    player.Play();
    // Stops 0.05 seconds before the square turns blue. Time that leaked through the pause would
    // show as blue, and the 0.1 seconds after resuming lead to 0.55.
    StepSeconds(0.45);
    player.Pause();
    StepSeconds(2);
    EXPECT_EQ(OnScreen(), "red");

    player.Play();
    StepSeconds(0.1);
    EXPECT_EQ(OnScreen(), "blue");
    EXPECT_EQ(ends, 0);

    StepSeconds(2);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(OnScreen(), "blue");

    // Playing after the end starts from the beginning, so 0.2 seconds later the square is red
    // again.
    player.Play();
    StepSeconds(0.2);
    EXPECT_EQ(OnScreen(), "red");
}

TEST_F(VideoPlayerTest, LoopsAndDecodesNothingThatIsNotDrawn) {
    VideoPlayer& player = AddPlayer();
    player.loop = true;
    player.Play();
    ASSERT_TRUE(Prepare(player));

    StepSeconds(0.8);
    // The clip has run for 0.8 seconds without a capture, and the texture has not been updated
    // once.
    EXPECT_EQ(player.Picture().GetTexture()->Revision(), 0u);

    StepSeconds(2.4);
    // 0.8 + 2.4 = 3.2 seconds make three full rounds, each announcing its end, and 0.2 seconds of
    // the fourth, which is red. Half a second more reaches blue.
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(OnScreen(), "red");
    StepSeconds(0.5);
    EXPECT_EQ(OnScreen(), "blue");

    player.SetEnabled(false);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_THAT(AudioMixer::Current().Voices(), IsEmpty());
}

TEST_F(VideoPlayerTest, InRealTimeAWorkerKeepsThePictureUp) {
    Launch(false);
    VideoPlayer& player = AddPlayer();
    ASSERT_TRUE(Prepare(player));
    // Reads the texture without a capture, so the picture has to arrive without one being asked
    // for.
    const auto hue = [&] { return HueOf(player.Picture().GetTexture()->Image().At(25, 25)); };

    player.Play();
    EXPECT_TRUE(StepUntil([&] { return hue() == "blue"; }));
    EXPECT_GE(player.Time(), 0.5);

    player.Rewind();
    // No step lies between, so Rewind itself must bring back the first picture.
    EXPECT_EQ(hue(), "red");

    // With a picture under way.
    engine->Step(0.2);
    player.GetNode().Destroy();
    Step(3);
}

TEST_F(VideoPlayerTest, OnlyTheEnabledAudioTracksAreHeard) {
    OpenDevice();
    EXPECT_THAT(clip.AudioLanguages(), ElementsAre("eng", "fra"));
    VideoPlayer& player = AddPlayer();
    player.EnableAudioTrack(0, false);
    player.EnableAudioTrack(1, true);

    player.Play();
    Step(4);
    // The English track is silent, so loudness cannot tell whether it is off; the list of voices
    // can.
    EXPECT_THAT(AudioMixer::Current().Voices(), ElementsAre(testing::Field(&Voice::name, "cheer (fra)")));
    EXPECT_GT(Listen(), 0.2);

    player.Pause();
    Step();
    EXPECT_EQ(Listen(), 0);
}

TEST_F(VideoPlayerTest, TheColourKeyLeavesTheFigureWithoutAFringe) {
    VideoPlayer& player = AddPlayer();
    player.colorKey = ColorKey();
    ASSERT_TRUE(Prepare(player));

    const PixelImage& image = player.Picture().GetTexture()->Image();
    EXPECT_EQ(image.At(2, 2).a, 0);
    EXPECT_EQ(image.At(25, 25).a, 255);
    for (const Pixel pixel : image.Pixels()) {
        // Green beyond both other channels, weighted by alpha: an excess of 100 at alpha 51 gives
        // 20 and fails. The assertion stops at the first such pixel.
        ASSERT_LT((pixel.g - std::max(pixel.r, pixel.b)) * pixel.a / 255, 16);
    }
}

TEST(ColorKey, KeepsGreensWithinTheFigure) {
    constexpr Pixel kLeaf{90, 190, 70, 255};
    PixelImage image(9, 1, kLeaf);
    image.At(0, 0) = {4, 250, 2, 255};

    RemoveBackground(image, {});

    EXPECT_EQ(image.At(0, 0).a, 0);
    // Four pixels away from the background the leaf must be untouched. The pixels between are not
    // checked.
    EXPECT_EQ(image.At(4, 0), kLeaf);
}

TEST_F(VideoPlayerTest, ChangingTheClipEndsAPreparationUnderWay) {
    VideoPlayer& player = AddPlayer();
    const Task<bool> abandoned = player.Prepare();
    // Going through an empty clip makes both calls a real change, though the clip ends up the
    // same.
    player.SetClip({});
    player.SetClip(clip);

    EXPECT_TRUE(Prepare(player));
    Step();
    EXPECT_FALSE(abandoned.Result());
}

TEST_F(VideoPlayerTest, ADamagedClipFailsOrEndsButNeverHangs) {
    const Bytes whole = ReadFile(file);
    // Starts with an empty file. The loop adds two for each eighth, one cut off there and one with
    // 200 bytes overwritten from there, which makes 15. The overwriting needs at least 200 bytes
    // in the last eighth.
    std::vector<Bytes> damaged{{}};
    for (std::size_t eighth = 1; eighth < 8; ++eighth) {
        const auto place = static_cast<std::ptrdiff_t>(whole.size() * eighth / 8);
        damaged.emplace_back(whole.begin(), whole.begin() + place);
        std::fill_n(damaged.emplace_back(whole).begin() + place, 200, 0xA5);
    }

    for (const Bytes& bytes : damaged) {
        WriteFileAtomically(file, bytes);
        Launch();
        ends = failures = 0;

        VideoPlayer& player = AddPlayer();
        player.Play();
        const bool prepared = Prepare(player);
        StepSeconds(0.9);
        // Capturing makes the player decode a late picture, so damage there is really met. The
        // steps add up to 1.1 seconds, past the clip's end.
        OnScreen();
        StepSeconds(0.2);

        EXPECT_FALSE(player.IsPlaying());
        // A clip that was prepared must end exactly once, even if damaged. Otherwise it must have
        // failed once. An empty file may not be prepared, and each failure logs one error naming
        // the file.
        EXPECT_EQ(ends, prepared ? 1 : 0);
        EXPECT_TRUE(prepared ? !bytes.empty() : failures == 1);
        EXPECT_THAT(log.TakeErrors(),
                    testing::AllOf(testing::SizeIs(failures), testing::Each(HasSubstr("cheer.webm"))));
    }
}

} // namespace
} // namespace varelon
