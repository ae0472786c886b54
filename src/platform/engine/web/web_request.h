#pragma once

#include "platform/engine/async/task.h"
#include "platform/library/web/http.h"

#include <functional>

namespace varelon {

/// Sends the request on a worker. The task ends in a later frame, and succeeds even when the request does
/// not: look at the response. It is cancelled when the game quits. A file URL reads any file the player can,
/// so check the scheme of a URL that comes from outside.
///
///     const HttpResponse response = co_await SendWebRequest(HttpRequest::Get(url));
Task<HttpResponse> SendWebRequest(HttpRequest request);

/// For the rest of the run this function answers instead of the network, on the main thread.
/// File URLs are still read from the disk.
void ReplaceNetwork(std::function<HttpResponse(const HttpRequest&)> answer);

} // namespace varelon
