/*
 * Sends web requests through the engine and checks that their answers arrive as tasks in a later
 * frame. A loopback server or a replaced network does the answering, so no test depends on an
 * outside host.
 */
#include "platform/engine/async/workers.h"
#include "platform/engine/web/web_request.h"
#include "platform/library/disk/files.h"
#include "support/engine_test.h"
#include "support/loopback_server.h"

#include <latch>

namespace varelon {
namespace {

using WebRequest = EngineTest;

TEST_F(WebRequest, ARefusalArrivesInALaterFrameAsAResponse) {
    const LoopbackServer server([](auto&) { return LoopbackServer::Reply{.status = 404}; });

    const auto task = SendWebRequest(HttpRequest::Get(server.UrlOf()));

    EXPECT_FALSE(task.IsDone());
    // The task succeeds although the server refused: a 404 is an answer, and the refusal is read
    // from the response.
    ASSERT_TRUE(StepUntil([&] { return task.Succeeded(); }));
    EXPECT_TRUE(task.Result().IsHttpError());
}

TEST_F(WebRequest, AStandInAnswersForTheNetworkButNotForFiles) {
    WriteFileAtomically(folder / "manifest.json", "{}");
    ReplaceNetwork(
        [](const HttpRequest& request) { return HttpResponse::NetworkError("No way to " + request.url); });

    const auto remote = SendWebRequest(HttpRequest::Get("http://127.0.0.1:1/"));
    const auto local = SendWebRequest(HttpRequest::Get(FileUrl(folder / "manifest.json")));

    EXPECT_FALSE(remote.IsDone());
    ASSERT_TRUE(StepUntil([&] { return remote.IsDone() && local.IsDone(); }));
    EXPECT_EQ(remote.Result().error, "No way to http://127.0.0.1:1/");
    EXPECT_EQ(local.Result().Text(), "{}");
}

TEST_F(WebRequest, QuittingCancelsARequestThatHangs) {
    // Declared before the server, so it outlives the handler that refers to it.
    std::latch arrived(1);
    const LoopbackServer server([&](auto&) {
        arrived.count_down();
        return LoopbackServer::Reply{.hang = true};
    });
    // The test blocks on the latch without stepping the engine, so the request must go out from
    // another thread.
    Workers::Current().UseThreads(true);

    // With an hour to go, the timeout cannot be what ends the request.
    const auto task = SendWebRequest({.url = server.UrlOf(), .timeout = std::chrono::hours(1)});
    arrived.wait();
    engine.reset();

    EXPECT_EQ(task.Status(), TaskStatus::Cancelled);
}

} // namespace
} // namespace varelon
