#include "platform/library/encoding/base64.h"
#include "platform/library/log.h"
#include "server/function_failure.h"
#include "server/functions/arguments.h"
#include "server/functions/picture_conversion.h"
#include "server/functions/public_fetch.h"
#include "server/functions/server_functions.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>

namespace varelon::server {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kMaxUrlLength = 2048;
constexpr int kMaxFetchesAtOnce = 8;

std::atomic<int> fetchesUnderWay{0};

/// Fetches a player's picture from its public address, so that the game never reaches a provider's host
/// itself, and converts it to PNG. The fetch runs outside the store; the answer holds the PNG as Base64 under
/// "image". "hash" is the name that the game files the picture under; the server only checks it.
Json ConvertImageFromUrl(CallContext& call) {
    const Arguments arguments(call.Arguments());
    const std::string url = arguments.Text("url", kMaxUrlLength);
    const std::string hash = arguments.Text("hash", 64);
    if (!std::ranges::all_of(hash, [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '+' || c == '-';
        })) {
        FailInvalidArgument("\"hash\" is not a picture's name.");
    }
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        FailInvalidArgument("\"url\" must be an http or https address.");
    }

    // Each fetch has a thread of its own while it runs, so only a few may run at once.
    if (fetchesUnderWay.fetch_add(1) >= kMaxFetchesAtOnce) {
        fetchesUnderWay.fetch_sub(1);
        throw FunctionFailure(FailureCodes::kResourceExhausted,
                              "Too many pictures are on their way; try again.");
    }
    auto fetch = std::make_shared<std::future<PublicFetchResult>>(std::async(std::launch::async, [url] {
        PublicFetchResult result = FetchPublicUrl(url);
        fetchesUnderWay.fetch_sub(1);
        return result;
    }));
    const auto answer = [fetch, hash]() -> Json {
        PublicFetchResult result = fetch->get();
        if (!result.ok) {
            Log::Warning("[Image] A picture could not be fetched: {}", result.error);
            throw FunctionFailure(FailureCodes::kUnavailable, "The picture could not be fetched.");
        }
        std::string problem;
        const std::optional<Bytes> png = ConvertToPng(result.body, problem);
        if (!png) {
            Log::Warning("[Image] A fetched picture could not be read: {}", problem);
            throw FunctionFailure(FailureCodes::kFailedPrecondition,
                                  "That address holds no PNG or JPEG picture.");
        }
        return Json::Object{{"hash", hash}, {"contentType", "image/png"}, {"image", ToBase64(*png)}};
    };
    // The fetch keeps to its own limit in real time, which the server's clock may outrun in a test: until it
    // has settled, the reply waits for it without holding the service, also past the reply's limit.
    call.HoldReply({.poll = [answer](CallContext&) -> std::optional<Json> { return answer(); },
                    .limit = PublicFetchLimits().timeout,
                    .onTimeout = [answer](CallContext&) { return answer(); },
                    .settled = [fetch] { return fetch->wait_for(0s) == std::future_status::ready; }});
    return Json();
}

} // namespace

void RegisterImageFunctions(FunctionRegistry& registry) {
    registry.Add("Image-ConvertImageFromURL", ConvertImageFromUrl, {.requiresSignIn = false});
}

} // namespace varelon::server
