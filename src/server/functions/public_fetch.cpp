/*
 * Downloads a URL only when its host resolves to public addresses alone. FetchPublicUrl takes one
 * hop at a time: AddressOf splits the URL, ResolvePublic looks up the host and checks what it
 * finds, and curl is then tied to the checked address, so that it does no second lookup with a
 * different result. A redirect goes back to the start of the loop and through the same checks. One
 * deadline spans all hops, while Collect caps the body of each.
 */
#include "server/functions/public_fetch.h"

#include <curl/curl.h>
#include <netdb.h>

#include <array>
#include <cstring>
#include <memory>
#include <optional>

#include <arpa/inet.h>

namespace varelon::server {
namespace {

using Clock = std::chrono::steady_clock;

struct Address {
    std::string host;
    int port = 0;
    std::string scheme;
};

// The three deleters hand curl's objects back to curl's own functions, so that each early return
// frees them.
struct CurlUrlFree {
    void operator()(CURLU* url) const {
        curl_url_cleanup(url);
    }
};

struct CurlFree {
    void operator()(CURL* curl) const {
        curl_easy_cleanup(curl);
    }
};

struct SlistFree {
    void operator()(curl_slist* list) const {
        curl_slist_free_all(list);
    }
};

// Nothing is returned for a URL that does not parse, has another scheme than http or https, or
// carries a user name.
std::optional<Address> AddressOf(const std::string& url) {
    std::unique_ptr<CURLU, CurlUrlFree> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return std::nullopt;

    const auto part = [&](CURLUPart which, unsigned flags) -> std::optional<std::string> {
        char* text = nullptr;
        if (curl_url_get(parsed.get(), which, &text, flags) != CURLUE_OK || text == nullptr)
            return std::nullopt;
        std::string copy(text);
        // The text belongs to curl and must go back through curl_free, hence the copy.
        curl_free(text);
        return copy;
    };
    const std::optional<std::string> scheme = part(CURLUPART_SCHEME, 0);
    const std::optional<std::string> host = part(CURLUPART_HOST, 0);
    // The flag fills in the scheme's usual port when the URL names none, such as 443 for https.
    // The port is needed later for the curl resolve entry.
    const std::optional<std::string> port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || !port || (*scheme != "http" && *scheme != "https")) return std::nullopt;
    if (part(CURLUPART_USER, 0)) return std::nullopt;

    std::string bare = *host;
    // Curl gives an IPv6 host in its brackets, but getaddrinfo takes it without them.
    if (bare.size() > 2 && bare.front() == '[' && bare.back() == ']') bare = bare.substr(1, bare.size() - 2);
    return Address{bare, std::atoi(port->c_str()), *scheme};
}

bool IsPublicV4(const std::array<std::uint8_t, 4>& a) {
    // Whether the address shares its first bits with first.second.0.0. For 172.16 with 12 bits,
    // the second octet is masked with 0xf0: 20 becomes 16 and matches, 32 stays 32 and does not.
    const auto in = [&](std::uint8_t first, std::uint8_t second, int bits) {
        const std::uint32_t value = (a[0] << 24) | (a[1] << 16) | (a[2] << 8) | a[3];
        const std::uint32_t base = (std::uint32_t{first} << 24) | (std::uint32_t{second} << 16);
        // Shifting a 32-bit value by 32 is undefined, so 0 bits needs a case of its own.
        const std::uint32_t mask = bits == 0 ? 0 : ~std::uint32_t{0} << (32 - bits);
        return (value & mask) == (base & mask);
    };
    // The last range, 224 with 3 bits, covers everything from 224 up: multicast, reserved and
    // broadcast. The three documentation networks are compared by octet, because the helper takes
    // only two octets.
    return !(in(0, 0, 8) || in(10, 0, 8) || in(100, 64, 10) || in(127, 0, 8) || in(169, 254, 16) ||
             in(172, 16, 12) || in(192, 0, 24) || in(192, 168, 16) || in(198, 18, 15) || in(224, 0, 3) ||
             (a[0] == 192 && a[1] == 0 && a[2] == 2) || (a[0] == 198 && a[1] == 51 && a[2] == 100) ||
             (a[0] == 203 && a[1] == 0 && a[2] == 113));
}

bool IsPublicV6(const std::array<std::uint8_t, 16>& a) {
    static constexpr std::array<std::uint8_t, 12> kMappedV4{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    // An IPv4 address in IPv6 form is judged by the IPv4 rules. Without this, a mapped loopback
    // address would pass every test below and count as public.
    if (std::equal(kMappedV4.begin(), kMappedV4.end(), a.begin()))
        return IsPublicV4({a[12], a[13], a[14], a[15]});
    const bool zeroPrefix = std::all_of(a.begin(), a.begin() + 15, [](std::uint8_t b) { return b == 0; });
    if (zeroPrefix) return false;                                                   // :: and ::1
    if ((a[0] & 0xfe) == 0xfc) return false;                                        // unique local
    // The mask keeps the top two bits of the second byte, so fe80 to febf all match.
    if (a[0] == 0xfe && (a[1] & 0xc0) == 0x80) return false;                        // link-local
    if (a[0] == 0xff) return false;                                                 // multicast
    if (a[0] == 0x20 && a[1] == 0x01 && a[2] == 0x0d && a[3] == 0xb8) return false; // documentation
    if (a[0] == 0x00 && a[1] == 0x64 && a[2] == 0xff && a[3] == 0x9b) return false; // translated v4
    return true;
}

/// The first address of the host, when every address it has is public.
std::optional<std::string> ResolvePublic(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // One socket type keeps getaddrinfo from listing each address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return std::nullopt;
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owned(found, freeaddrinfo);

    std::optional<std::string> first;
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        std::array<char, INET6_ADDRSTRLEN> text{};
        const void* raw =
            entry->ai_family == AF_INET
                ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(entry->ai_addr)->sin_addr)
                : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(entry->ai_addr)->sin6_addr);
        if (inet_ntop(entry->ai_family, raw, text.data(), text.size()) == nullptr) return std::nullopt;
        // One address that is not public refuses the host, even when others are; picking out the
        // public ones would accept a host that also points inward.
        if (!IsPublicAddress(text.data())) return std::nullopt;
        // The brackets are the form in which a curl resolve entry takes an IPv6 address.
        if (!first) first = entry->ai_family == AF_INET6 ? "[" + std::string(text.data()) + "]" : text.data();
    }
    return first;
}

// What Collect fills during one hop. maxBytes must be set before the transfer, since the default
// of 0 refuses any content.
struct Download {
    Bytes body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* target) {
    auto& download = *static_cast<Download*>(target);
    const std::size_t length = size * count;
    // A body of exactly maxBytes still fits. With a cap of 100 and 90 held, 10 more are taken, but
    // 11 are dropped whole.
    if (download.body.size() + length > download.maxBytes) {
        download.tooLarge = true;
        // Returning less than was offered makes curl stop the transfer; the flag tells this apart
        // from other write errors.
        return 0;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    download.body.insert(download.body.end(), bytes, bytes + length);
    return length;
}

} // namespace

// Takes numeric addresses only. A host name parses as neither family and so counts as not public.
bool IsPublicAddress(const std::string& address) {
    std::array<std::uint8_t, 4> v4{};
    if (inet_pton(AF_INET, address.c_str(), v4.data()) == 1) return IsPublicV4(v4);
    std::array<std::uint8_t, 16> v6{};
    if (inet_pton(AF_INET6, address.c_str(), v6.data()) == 1) return IsPublicV6(v6);
    return false;
}

PublicFetchResult FetchPublicUrl(const std::string& url, const PublicFetchLimits& limits) {
    // A static local is initialised once, even when several threads arrive together, and later
    // calls see the same result.
    static const CURLcode kStarted = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (kStarted != CURLE_OK) return {.error = "the HTTP library did not start"};

    const Clock::time_point deadline = Clock::now() + limits.timeout;
    std::string next = url;
    // Hop 0 is the first request, so a maxRedirects of 3 allows four requests in all.
    for (int hop = 0; hop <= limits.maxRedirects; ++hop) {
        const std::optional<Address> address = AddressOf(next);
        if (!address) return {.error = "not an http or https address"};
        const std::optional<std::string> pinned = ResolvePublic(address->host);
        if (!pinned) return {.error = "the host is not on the public internet"};

        // Measured after the lookup, so the time spent there counts too. With 6000 ms in all and
        // 4000 gone, this hop gets 2000.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return {.error = "timed out"};

        std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
        // Ties host and port to the checked address, while the URL keeps the name for the Host
        // header and the certificate check.
        const std::string resolve = address->host + ":" + std::to_string(address->port) + ":" + *pinned;
        const std::unique_ptr<curl_slist, SlistFree> resolves(curl_slist_append(nullptr, resolve.c_str()));
        Download download{.maxBytes = limits.maxBytes};
        curl_easy_setopt(curl.get(), CURLOPT_URL, next.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_RESOLVE, resolves.get());
        curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
        // Curl must not follow redirects itself, as the new host would then skip AddressOf and
        // ResolvePublic.
        curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl.get(), CURLOPT_PROXY, "");
        // Keeps curl from using signals for its timeouts, which would disturb a program with
        // several threads.
        curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
        curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, std::min<long>(3000, left.count()));
        // Stops early when the host announces a size over the cap; Collect catches a body whose
        // size was not announced.
        curl_easy_setopt(curl.get(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
        curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &download);

        const CURLcode code = curl_easy_perform(curl.get());
        // Must come before the general check, which would report a transfer stopped by Collect as
        // a plain write error.
        if (download.tooLarge || code == CURLE_FILESIZE_EXCEEDED) return {.error = "the answer is too large"};
        if (code != CURLE_OK) return {.error = curl_easy_strerror(code)};

        long status = 0;
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
        if (status >= 300 && status < 400) {
            char* location = nullptr;
            // Curl has already made a relative location absolute here. The text belongs to the
            // handle, so it is copied into next before this pass ends and frees it.
            curl_easy_getinfo(curl.get(), CURLINFO_REDIRECT_URL, &location);
            if (location == nullptr) return {.error = "a redirect without a location"};
            next = location;
            continue;
        }
        // Only 200 counts as success; other answers fail, even 204.
        if (status != 200) return {.error = "the host answered " + std::to_string(status)};
        return {.ok = true, .body = std::move(download.body)};
    }
    return {.error = "too many redirects"};
}

} // namespace varelon::server
