/*
 * Runs the URL parser and the blocking HTTP client against a loopback server. The responses fall
 * into three kinds: success, an HTTP error that keeps the server's status and body, and a network
 * error that has a message but no body. Most cases shape the server's reply to provoke one of
 * these and then check that the client sorts it correctly.
 */
#include "platform/library/disk/files.h"
#include "platform/library/web/http.h"
#include "support/loopback_server.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using Reply = LoopbackServer::Reply;

TEST(Url, IsTakenApart) {
    const auto url = Url::Parse("HTTPS://me@pics.example:8080/a/b c/d%2Fé.png?size=2#top");

    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme, "https");
    EXPECT_EQ(url->host, "pics.example");
    EXPECT_EQ(url->query, "size=2");
    // The raw space and the é are escaped, é as its UTF-8 bytes C3 A9. The %2F stays as it is,
    // since decoding it would add a slash and split the segment.
    EXPECT_THAT(url->Segments(), ElementsAre("a", "b%20c", "d%2F%C3%A9.png"));
    // A trailing slash gives an empty last segment, while a URL without a path has no segments at
    // all.
    EXPECT_THAT(Url::Parse("http://host/a/")->Segments(), ElementsAre("a", ""));
    EXPECT_THAT(Url::Parse("http://host")->Segments(), ElementsAre());
    EXPECT_FALSE(Url::Parse("/no/scheme"));
    EXPECT_FALSE(Url::Parse(""));
}

TEST(Http, PostsAnEscapedFormWithItsHeaders) {
    // The explicit length keeps the zero byte and what follows: 3 + 1 + 4 = 8.
    const LoopbackServer server([](auto&) { return Reply{.body = std::string("pic\0ture", 8)}; });
    auto request = HttpRequest::PostForm(server.UrlOf("/convert"), {{"url", "a b&c=%41+"}, {"hash", ""}});
    // A content type given by the caller wins over the one a form would have.
    request.headers = {{"Content-Type", "application/json"}};

    const HttpResponse response = SendHttpRequest(request);

    EXPECT_TRUE(response.Succeeded());
    EXPECT_EQ(response.Text(), std::string("pic\0ture", 8));
    const auto received = server.Requests().at(0);
    EXPECT_EQ(received.method, "POST");
    // The % of the value is itself escaped, so %41 arrives as typed and not as "A". An empty value
    // keeps its key and equals sign.
    EXPECT_EQ(received.body, "url=a%20b%26c%3D%2541%2B&hash=");
    EXPECT_EQ(received.headers.at("content-type"), "application/json");

    // A line break in a value would start a header of its own, so the request has to fail.
    request.headers = {{"Name", "x\r\nSmuggled: 1"}};
    EXPECT_TRUE(SendHttpRequest(request).IsNetworkError());
}

TEST(Http, ARefusalKeepsItsStatusAndBody) {
    const LoopbackServer server([](auto&) { return Reply{503, "Back soon"}; });

    const HttpResponse response = SendHttpRequest(HttpRequest::Get(server.UrlOf()));

    EXPECT_TRUE(response.IsHttpError());
    EXPECT_FALSE(response.IsNetworkError());
    EXPECT_EQ(response.error, "HTTP status 503");
    EXPECT_EQ(response.Text(), "Back soon");
}

TEST(Http, WithoutAWholeAnswerItIsANetworkError) {
    const std::pair<const char*, Reply> cases[] = {
        {"silent", {.hang = true}},
        {"too large", {.body = std::string(101, 'x')}},
        {"cut short", {.body = "abc", .headers = {{"Content-Length", "50"}}}},
        {"redirects for ever", {.status = 302, .headers = {{"Location", "/"}}}},
    };
    for (const auto& [name, reply] : cases) {
        const LoopbackServer server([&](auto&) { return reply; });

        // The body of 101 is one byte over the limit. Only the silent server gets the short
        // timeout; with 20 seconds the other cases fail for their own reason even on a slow
        // machine.
        const auto response = SendHttpRequest(
            {.url = server.UrlOf(), .timeout = reply.hang ? 50ms : 20s, .maxResponseSize = 100});

        EXPECT_TRUE(response.IsNetworkError()) << name;
        EXPECT_NE(response.error, "") << name;
        // The three bytes that did arrive in the case cut short are dropped, so a caller cannot
        // take them for an answer.
        EXPECT_EQ(response.Text(), "") << name;
    }
}

TEST(Http, ReadsAFileUrlButIsNotRedirectedToOne) {
    const TempFolder folder;
    // Unescaped, the # or ? would end the path and %41 would turn into "A", so FileUrl must escape
    // them all.
    const auto path = folder / "a b#%41?.txt";
    WriteFileAtomically(path, "secret");
    const LoopbackServer server([&](const LoopbackServer::Request& request) {
        if (request.target == "/new") return Reply{.body = "moved"};
        return Reply{.status = 302,
                     .headers = {{"Location", request.target == "/old" ? "/new" : FileUrl(path)}}};
    });

    EXPECT_EQ(SendHttpRequest(HttpRequest::Get(FileUrl(path))).Text(), "secret");
    EXPECT_TRUE(SendHttpRequest(HttpRequest::Get(FileUrl(folder / "missing"))).IsNetworkError());
    // Shows that redirects are followed as such, so the failure below is down to the file URL it
    // leads to.
    EXPECT_EQ(SendHttpRequest(HttpRequest::Get(server.UrlOf("/old"))).Text(), "moved");
    // A server must not be able to point the client at local files.
    EXPECT_TRUE(SendHttpRequest(HttpRequest::Get(server.UrlOf("/trap"))).IsNetworkError());
}

TEST(Http, AStopEndsTheWait) {
    std::stop_source stop;
    const LoopbackServer server([&](auto&) {
        // Asks for the stop while the request is under way. The server then hangs, so no reply can
        // end the wait instead.
        stop.request_stop();
        return Reply{.hang = true};
    });

    EXPECT_EQ(SendHttpRequest(HttpRequest::Get(server.UrlOf()), stop.get_token()).error,
              "The request was stopped");
}

} // namespace
} // namespace varelon
