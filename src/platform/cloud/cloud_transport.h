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
/// The operations, with the members of their requests and of their replies' values:
///
/// | op | request | value |
/// | --- | --- | --- |
/// | "auth.customToken" | customToken | user, idToken, expiresIn (s), refreshToken |
/// | "auth.anonymous" | | the same |
/// | "auth.credential" | credential {providerId, email, password, idToken, accessToken, nonce} | the same |
/// | "auth.refresh" | uid, refreshToken | the same |
/// | "auth.link" | credential | user |
/// | "auth.delete" | | {} |
/// | "db.listen" | listener (a number the kit chose), path, kind "value" or "child" | no reply: events |
/// | "db.unlisten" | listener | no reply |
/// | "db.get" | path | value, null when absent |
/// | "db.set" | path, value (null removes) | {} |
/// | "fn.call" | name, data | the function's reply |
/// | "fn.http" | name | status, body: what a plain web request would get |
/// | "storage.metadata" | path | path, size, updated (ms), contentType, contentEncoding |
/// | "storage.download" | path, maxBytes | data (Base64) |
/// | "storage.upload" | path, data (Base64), contentType, contentEncoding | as storage.metadata |
/// | "config.fetch" | | values: key to text |
///
/// Every request also carries "secret", the install's secret. The events are {"event": "value", "listener",
/// "value"}, {"event": "child", "listener", "kind": "added" | "changed" | "removed", "key", "value"} and
/// {"event": "cancel", "listener", "error"}, after which the listener hears nothing more.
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
