/*
 * Checks an ad source whose videos are answered by a test panel, and whose bonus placement also
 * needs a signed web callback to succeed. The replaced network records each URL and answers with
 * the status that the test chose. The outcome handlers count into the fixture, so totals add up
 * within a test unless it resets them.
 */
#include "ads/editor_ad_source.h"
#include "core/messages/message_center.h"
#include "core/messages/message_center_installer.h"
#include "platform/engine/web/web_request.h"
#include "platform/library/bytes.h"
#include "platform/library/encoding/digests.h"
#include "platform/library/encoding/hex.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

constexpr const char* kSecret = "Secret01234567890abc";

struct EditorAds : EngineTest {
    EditorAds() {
        MessageCenterInstaller().Install(RunLong());
        ReplaceNetwork([this](const HttpRequest& request) {
            // The status is read when a request arrives, so a test can change it after the fixture
            // is built.
            requests.push_back(request.url);
            return HttpResponse::Answer(status);
        });
    }

    /// Shows a video and answers the test panel.
    void Watch(EditorAdSource& source, const std::string& placement, bool pressed) {
        source.ShowVideo(placement, {owner, [this] { ++successes; }}, {owner, [this] { ++failures; }}, {});
        // The queued message stands for the player's answer; the four frames after it leave time
        // for its delivery and for the web reply.
        MessageCenter::QueueMessage<MessageID::TestAdvertisement>(pressed);
        Step(4);
    }

    int status = 200;
    std::vector<std::string> requests;
    int successes = 0;
    int failures = 0;
};

TEST_F(EditorAds, ABonusVideoCountsOnlyOnceTheServerTookItsSignedCallback) {
    struct Case {
        int status;
        int successes;
        int failures;
    };
    // A 403 and a status of 0, which is no HTTP status at all, both have to end as a failure.
    for (const Case row : {Case{200, 1, 0}, Case{403, 0, 1}, Case{0, 0, 1}}) {
        SCOPED_TRACE(row.status);
        EditorAdSource source("http://localhost:8080/", kSecret);
        source.SetUserID("player 7");
        source.Init("");
        // The second Init is deliberate: if it added another listener, one press would send two
        // callbacks and the size check below would fail.
        source.Init("");
        source.EnableVideos();
        status = row.status;
        successes = failures = 0;
        requests.clear();
        Watch(source, "BonusMacaron", true);
        EXPECT_EQ(successes, row.successes);
        EXPECT_EQ(failures, row.failures);
        ASSERT_EQ(requests.size(), 1u) << "one press, one callback, however often it was set up";
        EXPECT_THAT(requests.front(),
                    StartsWith("http://localhost:8080/Callbacks-RewardForAd?appUserId=player%207&"));
    }
}

TEST_F(EditorAds, TheSignatureCoversTimeEventPlayerAndCountWithTheSecret) {
    EditorAdSource source("http://host/", kSecret);
    source.SetUserID("p1");
    // The signed text is joined without separators: time 123, event TEST_EVENT, player p1, count
    // 1, then the secret.
    const std::string expected = ToHex(Md5(AsBytes(std::string("123TEST_EVENTp11") + kSecret)));
    EXPECT_THAT(source.CallbackUrl("BonusMacaron", "123"), Optional(EndsWith("&signature=" + expected)));
    EXPECT_EQ(source.CallbackUrl("HeartPanel", "123"), std::nullopt);
}

TEST_F(EditorAds, WithoutASecretOrForAnotherPlacementNoCallbackIsMade) {
    EditorAdSource withoutSecret("http://host/", "");
    withoutSecret.Init("");
    Watch(withoutSecret, "BonusMacaron", true);
    EXPECT_EQ(failures, 1) << "no reward can come without the secret";

    EditorAdSource source("http://host/", kSecret);
    source.Init("");
    Watch(source, "HeartPanel", true);
    Watch(source, "HeartPanel", false);
    // The earlier source is still alive here, so these totals also show that it does not answer a
    // later press again. The second failure is the panel that was not pressed.
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 2);

    // The backend in the game has no address: its bonus is confirmed the house network's way.
    EditorAdSource inTheGame("", kSecret);
    inTheGame.Init("");
    Watch(inTheGame, "BonusMacaron", true);
    EXPECT_EQ(successes, 2);
    EXPECT_THAT(requests, IsEmpty());
}

} // namespace
} // namespace varelon
