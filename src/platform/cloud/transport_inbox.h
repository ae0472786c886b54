#pragma once

#include "platform/cloud/cloud_transport.h"
#include "platform/engine/async/workers.h"

#include <deque>
#include <memory>
#include <mutex>
#include <utility>

namespace varelon {

/// What a transport's shared state keeps for the messages the backend sends: they arrive on any thread and
/// reach the receiver on the main thread, in order, with one delivery posted at a time. `Self` is the
/// shared state that derives from it.
template <typename Self>
struct TransportInbox : std::enable_shared_from_this<Self> {
    /// From any thread: queues the message, and posts a delivery unless one is waiting.
    void Deliver(Json message) {
        const std::scoped_lock lock(mutex);
        if (closed) return;
        inbox.push_back(std::move(message));
        if (deliveryPosted) return;
        deliveryPosted = true;
        Workers::Current().PostToMain([weak = this->weak_from_this()] {
            if (const auto shared = weak.lock()) shared->DeliverInbox();
        });
    }

    /// On the main thread: everything that arrived, in order.
    void DeliverInbox() {
        std::deque<Json> arrived;
        {
            const std::scoped_lock lock(mutex);
            arrived = std::exchange(inbox, {});
            deliveryPosted = false;
        }
        for (auto& message : arrived) {
            if (closed || !receiver) return;
            receiver(std::move(message));
        }
    }

    /// Guards the inbox, and whatever else of the shared state the transport puts under it.
    std::mutex mutex;
    std::deque<Json> inbox;
    bool deliveryPosted = false;
    bool closed = false;
    ICloudTransport::Receiver receiver;
};

} // namespace varelon
