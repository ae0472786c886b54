/*
 * SendHttpRequest blocks its thread while one Transfer carries out the exchange. The constructor
 * sets up the curl handle, Run drives it until it ends or a stop is requested, Receive gathers the
 * body meanwhile, and Finish turns the outcome into a response. Failures become responses with
 * status 0 and an error text, which is how callers tell them from answers of a server.
 */
#include "platform/library/web/http.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <memory>

namespace varelon {
namespace {

constexpr int kStatusOk = 200;
constexpr int kFirstErrorStatus = 400;
constexpr long kMaxRedirects = 10;
constexpr int kPollMilliseconds = 1000;

template <auto Release>
struct Releaser {
    void operator()(auto* resource) const {
        Release(resource);
    }
};

/// One exchange. It runs through curl's multi interface, the only one that another thread can wake at once.
class Transfer {
public:
    explicit Transfer(const HttpRequest& request) : request(request) {
        SetTarget();
        SetContent();
        Set(CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_ERRORBUFFER, errorText.data());
        curl_multi_add_handle(multi.get(), easy.get());
    }

    // Curl holds the address of this object and of its error buffer, so it must stay where it was
    // built.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    ~Transfer() {
        // The handle has to leave the multi handle before the members release either of them.
        curl_multi_remove_handle(multi.get(), easy.get());
    }

    HttpResponse Run(const std::stop_token& stop) {
        // Runs on the thread that requests the stop, or at once if that has already happened. Its
        // destructor waits for a running callback, so the multi handle is still alive whenever the
        // wake-up is sent.
        const std::stop_callback wake(stop, [this] { curl_multi_wakeup(multi.get()); });
        while (!stop.stop_requested()) {
            int count = 0;
            const CURLMcode status = curl_multi_perform(multi.get(), &count);
            if (status != CURLM_OK) return HttpResponse::NetworkError(curl_multi_strerror(status));
            // There is one handle, so the first message is the end of this exchange.
            if (const CURLMsg* end = curl_multi_info_read(multi.get(), &count))
                return Finish(end->data.result);

            // Sleeps until there is network activity, a curl timer is due, a wake-up comes or the
            // limit passes. A wake-up sent just before the call is not lost: it makes the poll
            // return immediately.
            curl_multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
        }
        return HttpResponse::NetworkError("The request was stopped");
    }

private:
    // curl_easy_setopt is variadic and converts nothing, so the value must have exactly the type
    // that the option expects. That is why numbers are passed as 1L or cast.
    template <class Value>
    void Set(CURLoption option, Value value) {
        curl_easy_setopt(easy.get(), option, value);
    }

    void SetTarget() {
        Set(CURLOPT_URL, request.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https,file");
        // Narrower than the list above, so that a redirect cannot lead to a local file.
        Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, kMaxRedirects);
        // Curl takes 0 as no time limit.
        Set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
        // Keeps curl from using signals for its time-outs, which do not suit a program with
        // several threads.
        Set(CURLOPT_NOSIGNAL, 1L);
        // Otherwise a time-out or a stop still waits for a name lookup that hangs.
        Set(CURLOPT_QUICK_EXIT, 1L);
    }

    void SetContent() {
        for (const auto& [name, value] : request.headers) {
            // Appending copies the text and returns the head of the list. The pointer gives up the
            // old head first, or the reset would free the list it is about to hold.
            headers.reset(curl_slist_append(headers.release(), fmt::format("{}: {}", name, value).c_str()));
        }
        Set(CURLOPT_HTTPHEADER, headers.get());

        if (request.body) {
            // With an explicit size the body may contain zero bytes. Curl does not copy the data,
            // so the request must outlive the transfer.
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
            Set(CURLOPT_POSTFIELDS, request.body->data());
        }
    }

    static std::size_t Receive(char* data, std::size_t, std::size_t size, void* transfer) {
        auto& self = *static_cast<Transfer*>(transfer);
        // Taking less than was offered makes curl abort with a write error, which Finish reports
        // as too large an answer. The body never exceeds the limit, so the subtraction cannot
        // wrap: with a limit of 10 and 8 bytes held, 2 more are taken and 3 are refused.
        if (size > self.request.maxResponseSize - self.body.size()) return 0;

        self.body.insert(self.body.end(), data, data + size);
        return size;
    }

    HttpResponse Finish(CURLcode result) {
        if (result == CURLE_WRITE_ERROR) {
            return HttpResponse::NetworkError(
                fmt::format("The answer is larger than {} bytes", request.maxResponseSize));
        }
        if (result != CURLE_OK) {
            // The buffer starts zeroed, so an empty one means that curl gave no details.
            return HttpResponse::NetworkError(errorText.front() ? errorText.data()
                                                                : curl_easy_strerror(result));
        }

        long status = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        // A file has no status code and leaves 0, which would otherwise count as a network error.
        const bool isFile = status == 0;
        return HttpResponse::Answer(isFile ? kStatusOk : static_cast<int>(status), std::move(body));
    }

    const HttpRequest& request;
    Bytes body;
    std::array<char, CURL_ERROR_SIZE> errorText{};
    // Members are released in reverse order, so the header list, which curl uses without copying,
    // outlives the handle.
    std::unique_ptr<curl_slist, Releaser<curl_slist_free_all>> headers;
    std::unique_ptr<CURLM, Releaser<curl_multi_cleanup>> multi{curl_multi_init()};
    std::unique_ptr<CURL, Releaser<curl_easy_cleanup>> easy{curl_easy_init()};
};

bool HasLineBreak(const std::pair<std::string, std::string>& header) {
    return (header.first + header.second).find_first_of("\r\n") != std::string::npos;
}

} // namespace

HttpRequest HttpRequest::Get(std::string url) {
    return {.url = std::move(url)};
}

HttpRequest HttpRequest::PostForm(std::string url, const FormFields& fields) {
    // No content type is set, because curl announces a URL-encoded form by itself unless a header
    // says otherwise.
    return {.url = std::move(url), .body = EncodeForm(fields)};
}

HttpResponse HttpResponse::Answer(int status, Bytes body) {
    return {status, std::move(body),
            status >= kFirstErrorStatus ? fmt::format("HTTP status {}", status) : ""};
}

HttpResponse HttpResponse::NetworkError(std::string error) {
    return {.error = std::move(error)};
}

bool HttpResponse::Succeeded() const {
    return !IsNetworkError() && !IsHttpError();
}

bool HttpResponse::IsNetworkError() const {
    return status == 0;
}

bool HttpResponse::IsHttpError() const {
    return status >= kFirstErrorStatus;
}

std::string HttpResponse::Text() const {
    return std::string(AsText(body));
}

HttpResponse SendHttpRequest(const HttpRequest& request, std::stop_token stop) {
    // Runs once, on the first request, even when several threads arrive together; a failure is
    // kept and answers later requests too.
    static const CURLcode kStarted = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (kStarted != CURLE_OK) return HttpResponse::NetworkError(curl_easy_strerror(kStarted));
    // A line break inside a header would begin another header line in the request.
    if (std::ranges::any_of(request.headers, HasLineBreak)) {
        return HttpResponse::NetworkError("A header holds a line break");
    }
    return Transfer(request).Run(stop);
}

} // namespace varelon
