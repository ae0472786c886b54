#include "platform/library/encoding/base64.h"
#include "platform/library/log.h"
#include "server/function_failure.h"
#include "server/functions/arguments.h"
#include "server/functions/public_fetch.h"
#include "server/functions/server_functions.h"

#include <algorithm>
#include <future>
#include <memory>

namespace varelon::server {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kMaxUrlLength = 2048;

/// The kinds of picture that the game's image cache can decode, by their first bytes.
std::string PictureType(const Bytes& bytes) {
    const auto startsWith = [&](std::initializer_list<std::uint8_t> magic) {
        return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
    };
    if (startsWith({0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a})) return "image/png";
    if (startsWith({0xff, 0xd8, 0xff})) return "image/jpeg";
    if (startsWith({'G', 'I', 'F', '8'})) return "image/gif";
    if (bytes.size() >= 12 && startsWith({'R', 'I', 'F', 'F'}) && bytes[8] == 'W' && bytes[9] == 'E' &&
        bytes[10] == 'B' && bytes[11] == 'P') {
        return "image/webp";
    }
    return {};
}

/// Fetches a player's picture from its public address, so that the game never reaches a provider's host
/// itself. The fetch runs outside the store; the answer holds the picture as Base64 under "image". "hash"
/// is the name that the game files the picture under; the server only checks it.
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

    auto fetch = std::make_shared<std::future<PublicFetchResult>>(
        std::async(std::launch::async, [url] { return FetchPublicUrl(url); }));
    const auto answer = [fetch, hash]() -> Json {
        PublicFetchResult result = fetch->get();
        if (!result.ok) {
            Log::Warning("[Image] A picture could not be fetched: {}", result.error);
            throw FunctionFailure(FailureCodes::kUnavailable, "The picture could not be fetched.");
        }
        const std::string type = PictureType(result.body);
        if (type.empty())
            throw FunctionFailure(FailureCodes::kFailedPrecondition, "That address holds no picture.");
        return Json::Object{{"hash", hash}, {"contentType", type}, {"image", ToBase64(result.body)}};
    };
    // The fetch keeps to its own limit in real time, which the server's clock may outrun in a test: at the
    // reply's limit it is waited for, never given up.
    call.HoldReply({.poll = [fetch, answer](CallContext&) -> std::optional<Json> {
                        if (fetch->wait_for(0s) != std::future_status::ready) return std::nullopt;
                        return answer();
                    },
                    .limit = PublicFetchLimits().timeout,
                    .onTimeout = [answer](CallContext&) { return answer(); }});
    return Json();
}

} // namespace

void RegisterImageFunctions(FunctionRegistry& registry) {
    registry.Add("Image-ConvertImageFromURL", ConvertImageFromUrl, {.requiresSignIn = false});
}

} // namespace varelon::server
