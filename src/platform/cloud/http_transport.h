#pragma once

#include "platform/cloud/cloud_transport.h"

#include <chrono>
#include <memory>
#include <string>

namespace varelon {

/// Carries the kit's requests to a backend over the network: one WebSocket, "/v1/connect" under the URL,
/// on a thread of its own. The answers come back to the main thread in the order the backend sent them.
///
/// What it promises beyond the transport's contract:
/// - "https" is verified against the system's certificates; plain "http" is taken only for a loopback host.
/// - When the connection breaks, every ".info/connected" listener hears false, and the transport connects
///   again, waiting longer after each failure up to `kLongestRetry`. Then it attaches the listeners again and
///   sends again, in their order, the requests that had no reply; the backend knows them by their ids and
///   runs none twice.
/// - In virtual time it keeps step with the frames: a request sent while connected returns once the backend
///   has handled it, so its answer arrives in the next frame, and a frame waits a moment while a reply is
///   due.
class HttpTransport final : public ICloudTransport {
public:
    static constexpr std::chrono::milliseconds kFirstRetry{200};
    static constexpr std::chrono::milliseconds kLongestRetry{15000};

    /// Throws std::invalid_argument for a URL it will not speak to, saying why.
    explicit HttpTransport(const std::string& url);
    ~HttpTransport() override;

    void SetReceiver(Receiver receiver) override;
    void Send(Json request) override;

    /// Waits until the backend has handled every request sent so far and what they sent has arrived here, off
    /// the main thread: true when that happened within the limit. It reaches the receiver in the next frame.
    bool Settle(std::chrono::milliseconds limit);

    struct Shared;

private:
    static void KeepStepWithVirtualTime(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared;
};

/// Plain "http" goes only to a loopback host; "https" anywhere. Empty when the URL is fit, else the reason.
std::string RefusalOfServerUrl(const std::string& url);

} // namespace varelon
