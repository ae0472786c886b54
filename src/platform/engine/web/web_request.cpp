#include "platform/engine/web/web_request.h"

#include "platform/engine/async/workers.h"
#include "platform/library/run_state.h"
#include "platform/library/text/strings.h"

namespace varelon {
namespace {

struct NetworkStandIn {
    std::function<HttpResponse(const HttpRequest&)> answer;
};

} // namespace

Task<HttpResponse> SendWebRequest(HttpRequest request) {
    const auto& answer = RunState<NetworkStandIn>().answer;
    if (answer && !ToLower(request.url).starts_with("file:")) {
        // Handed over by a worker all the same, so that it arrives when a real answer could.
        return RunOnWorker([response = answer(request)] { return response; });
    }

    return RunOnWorker([request = std::move(request)](std::stop_token stop) {
        return SendHttpRequest(request, std::move(stop));
    });
}

void ReplaceNetwork(std::function<HttpResponse(const HttpRequest&)> answer) {
    RunState<NetworkStandIn>().answer = std::move(answer);
}

} // namespace varelon
