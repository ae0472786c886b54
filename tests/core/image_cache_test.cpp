/*
 * Runs the image cache against a fake server and a clock the tests move by hand. The server notes
 * each request and answers a frame later, so a test asks, steps a few frames and reads the widths
 * its callback collected. The width tells which version of the picture arrived.
 */
#include "core/bus_test.h"
#include "core/images/image_cache.h"
#include "platform/engine/clock.h"
#include "platform/library/disk/files.h"
#include "platform/library/pictures/pixel_image.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace std::chrono_literals;
using namespace testing;

constexpr const char* kPhoto = "https://photos.example/users/7.jpg";

HttpResponse PictureOfWidth(int width) {
    return HttpResponse::Answer(200, PixelImage(width, 1).EncodePng());
}

struct ImageServer : IImageServer {
    Task<HttpResponse> PostForm(std::string function, FormFields fields, std::string) override {
        requests.push_back(function + "?" + EncodeForm(fields));
        // The answer is copied before the wait, so changing it meanwhile does not alter a request
        // already on its way.
        const HttpResponse response = answer;
        co_await NextFrame();
        co_return response;
    }

    std::vector<std::string> requests;
    HttpResponse answer = PictureOfWidth(1);
};

class Images : public BusTest {
public:
    void Ask() {
        cache.GetSprite(kPhoto,
                        {owner, [this](const SpriteRef& sprite) { widths.push_back(sprite.Size().x); }});
    }

    void ReleaseAndAsk() {
        cache.ReleaseSprite(kPhoto);
        Ask();
        Step(5);
    }

    ImageServer server;
    ImageCache& cache = AddNode().Add<ImageCache>(&server);
    std::vector<float> widths;
};

TEST_F(Images, RequestsForOnePictureShareOneFetch) {
    Step();
    // Immediate delivery starts the fetch before either Ask, so both join one already under way.
    MessageCenter::QueueMessage<MessageID::CacheImage>(kPhoto, Delivery::Immediate);
    EXPECT_THAT(server.requests, SizeIs(1));
    Ask();
    Ask();
    Step(5);

    EXPECT_THAT(widths, ElementsAre(1, 1));
    EXPECT_THAT(server.requests,
                ElementsAre("Image-ConvertImageFromURL?" +
                            EncodeForm({{"url", kPhoto}, {"hash", ImageCache::URLToFilename(kPhoto)}})));
}

TEST_F(Images, AStoredFileServesForTwoDaysAndIsThenShownUntilItsReplacementComes) {
    ReleaseAndAsk();
    server.answer = PictureOfWidth(2);

    Clock::ShiftUtc(47h);
    ReleaseAndAsk();
    EXPECT_THAT(widths, ElementsAre(1, 1));

    // 47 and 2 make 49 hours, past the two days: the callback runs first with the stored width 1,
    // then with the fetched 2.
    Clock::ShiftUtc(2h);
    ReleaseAndAsk();
    EXPECT_THAT(widths, ElementsAre(1, 1, 1, 2));
}

TEST_F(Images, AfterAnyFailureALaterRequestFetchesAgain) {
    for (const HttpResponse& failure : {HttpResponse::NetworkError("offline"), HttpResponse::Answer(500),
                                        HttpResponse::Answer(200, ToBytes("no picture"))}) {
        server.answer = failure;
        Ask();
        Step(5);
        EXPECT_THAT(log.TakeErrors(), SizeIs(1));
    }
    // The third failure had status 200, yet a body that is no picture must not be stored either.
    EXPECT_TRUE(std::filesystem::is_empty(ImageCache::CachePath()));

    // A stored file that cannot be decoded must not block the picture: the request goes on to the
    // server and yields 3.
    WriteFileAtomically(ImageCache::CachePath() / ImageCache::URLToFilename(kPhoto), "damaged");
    server.answer = PictureOfWidth(3);
    Ask();
    Step(5);
    EXPECT_THAT(widths, ElementsAre(3));
}

TEST_F(Images, AFileNameComesFromThePathAloneAndCannotLeaveTheFolder) {
    EXPECT_EQ(ImageCache::URLToFilename(kPhoto), ImageCache::URLToFilename("http://other/users/7.jpg?big"));
    EXPECT_NE(ImageCache::URLToFilename(kPhoto), ImageCache::URLToFilename("http://other/users/8.jpg"));
    for (int user = 0; user < 100; ++user) {
        EXPECT_THAT(ImageCache::URLToFilename(fmt::format("http://host/../../{}", user)),
                    MatchesRegex("([A-Za-z0-9+_]{6})+"));
    }

    // An empty address is ignored silently, while a malformed one logs an error.
    cache.GetSprite("", nullptr);
    cache.GetSprite("../not a url", nullptr);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("[ImageCache] failed to convert URL to hash: ../not a url"));
    EXPECT_THAT(server.requests, IsEmpty());
}

} // namespace
} // namespace varelon
