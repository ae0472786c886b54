#pragma once

#include "platform/cloud/cloud_transport.h"

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace varelon {

/// One client's conversation with a backend that runs in this process. The backend calls `send` for each
/// reply or event, in order, from whatever thread handles the request.
class ICloudEndpointConnection {
public:
    virtual ~ICloudEndpointConnection() = default;

    /// Handles one request to the end, sending its reply, or leaving it to be sent by a later Poll.
    virtual void Handle(const Json& request) = 0;

    /// Sends what has come due since: held replies, for example. Called a few times a second while it answers
    /// true, which it does while some replies are still held.
    virtual bool Poll() = 0;
};

/// What a backend in this process offers the kit. The composition connects the game's server to it, so that
/// this folder knows nothing of the server.
class ICloudEndpoint {
public:
    using Sender = std::function<void(Json message)>;

    virtual ~ICloudEndpoint() = default;

    virtual std::unique_ptr<ICloudEndpointConnection> Open(Sender send) = 0;
};

/// Carries the kit's requests to a backend in this process. Requests are handled off the main thread, one
/// after another, and the answers come back to the main thread in the order in which they were sent. In
/// virtual time the work happens on the main thread early in the next frame, so a run repeats.
class LocalTransport final : public ICloudTransport {
public:
    explicit LocalTransport(ICloudEndpoint& endpoint);
    ~LocalTransport() override;

    void SetReceiver(Receiver receiver) override;
    void Send(Json request) override;

    struct Shared;

private:
    std::shared_ptr<Shared> shared;
};

} // namespace varelon
