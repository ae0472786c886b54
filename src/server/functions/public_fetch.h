#pragma once

#include "platform/library/bytes.h"

#include <chrono>
#include <cstddef>
#include <string>

namespace varelon::server {

struct PublicFetchLimits {
    std::size_t maxBytes = std::size_t{2} << 20;
    /// For the whole exchange, redirects included.
    std::chrono::milliseconds timeout{6000};
    int maxRedirects = 3;
};

struct PublicFetchResult {
    bool ok = false;
    Bytes body;
    /// For the log when it failed; never holds the address.
    std::string error;
};

/// Fetches an http or https address on behalf of a player, but only from the public internet: each host,
/// and the host of each redirect, must resolve to public addresses alone, and the connection goes to the
/// address that was checked, through no proxy. Capped in size and time. Blocks, so call it off the store.
PublicFetchResult FetchPublicUrl(const std::string& url, const PublicFetchLimits& limits = {});

/// Whether an address in text form belongs to the public internet (not loopback, private, link-local,
/// shared, multicast or reserved).
bool IsPublicAddress(const std::string& address);

} // namespace varelon::server
