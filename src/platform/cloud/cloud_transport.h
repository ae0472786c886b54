#pragma once

#include "platform/library/json/json.h"

#include <functional>

namespace varelon {

/// The one way in which the kit speaks to the backend: JSON messages both ways.
///
/// The kit sends requests, each an object with a numeric "id", an "op" naming the operation and, when signed
/// in, the ID token under "token". The backend answers each request once, with {"reply": id, "value": ...} or
/// {"reply": id, "error": {"code": "not-found", "message": "..."}}, and also sends events of its own, such
/// as {"event": "value", "listener": 3, ...} for a database change.
///
/// A transport promises:
/// - The receiver is called on the main thread, never inside `Send`.
/// - Messages reach the receiver in the order in which the backend sent them, so a record change that a
///   function made arrives before that function's reply.
/// - Requests reach the backend in the order in which they were sent, so a write applies before a later call.
class ICloudTransport {
public:
    using Receiver = std::function<void(Json message)>;

    virtual ~ICloudTransport() = default;

    /// Set once, before the first Send.
    virtual void SetReceiver(Receiver receiver) = 0;

    virtual void Send(Json request) = 0;
};

} // namespace varelon
