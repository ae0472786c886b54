#pragma once

#include "platform/library/bytes.h"
#include "platform/library/web/url.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace varelon {

struct HttpRequest {
    static HttpRequest Get(std::string url);
    /// Give the request a "Content-Type" header to announce the form as something else.
    static HttpRequest PostForm(std::string url, const FormFields& fields);

    /// http, https or file.
    std::string url;
    /// With a body the request is a POST, without one a GET.
    std::optional<std::string> body;
    std::vector<std::pair<std::string, std::string>> headers;
    /// For the whole exchange, in real time.
    std::chrono::milliseconds timeout = std::chrono::seconds(100);
    std::size_t maxResponseSize = std::size_t{64} << 20;
};

struct HttpResponse {
    /// An answer of a server. A status from 400 up is an HTTP error.
    static HttpResponse Answer(int status, Bytes body = {});
    static HttpResponse NetworkError(std::string error);

    /// 200 for a file that was read; 0 after a network error.
    int status = 0;
    Bytes body;
    /// What went wrong, for the log; empty after a success.
    std::string error;

    bool Succeeded() const;
    /// No whole answer came: no connection, no such file, a time-out, a stop, or too large a body.
    bool IsNetworkError() const;
    /// The server answered, but refused.
    bool IsHttpError() const;

    std::string Text() const;
};

/// Sends the request and waits for the answer, so call it on a worker; the game uses SendWebRequest.
/// Follows redirects, but only to http and https. A failure is reported in the response, never thrown.
HttpResponse SendHttpRequest(const HttpRequest& request, std::stop_token stop = {});

} // namespace varelon
