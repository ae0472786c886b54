#include "platform/library/encoding/guid.h"
#include "server/function_failure.h"
#include "server/functions/arguments.h"
#include "server/functions/server_functions.h"

#include <algorithm>

namespace varelon::server {
namespace {

constexpr std::size_t kMaxAddressLength = 254;
constexpr std::size_t kMaxMailLength = 20000;

Json GetTime(CallContext& call) {
    return Json::Object{{"time", call.Now()}};
}

/// The newest client, and the oldest that may still play.
Json GetVersion(CallContext& call) {
    const Json& version = call.Tables().Get("client")["version"];
    return version.IsObject() ? version : Json(Json::Object());
}

/// One "@" between two parts, no spaces, and a dot in the domain: enough to answer a player, and never a
/// second header line.
bool LooksLikeAddress(std::string_view address) {
    const std::size_t at = address.find('@');
    if (at == 0 || at == address.npos || address.find('@', at + 1) != address.npos) return false;
    if (std::ranges::any_of(
            address, [](char c) { return c == ' ' || c == ',' || c == ';' || c == '<' || c == '>'; })) {
        return false;
    }
    const std::string_view domain = address.substr(at + 1);
    return domain.find('.') != domain.npos && domain.front() != '.' && domain.back() != '.';
}

/// Leaves the player's message in the outbox, where the support team's mailer collects it. The address is
/// kept with it and nowhere else: it is never logged.
Json SendSupportMail(CallContext& call) {
    const Arguments arguments(call.Arguments());
    const std::string replyTo = arguments.Text("replyTo", kMaxAddressLength);
    if (!LooksLikeAddress(replyTo)) FailInvalidArgument("\"replyTo\" is not an e-mail address.");

    const Json& body = call.Arguments()["body"];
    if (!body.IsString() || body.AsString().empty()) FailInvalidArgument("\"body\" must be a text.");
    if (body.AsString().size() > kMaxMailLength) FailInvalidArgument("\"body\" is too long.");

    const Caller& caller = call.GetCaller();
    call.Records().WriteState(
        "outbox/" + Guid::New().ToCompactString(),
        Json::Object{{"replyTo", replyTo}, {"body", body}, {"uid", caller.uid}, {"received", call.Now()}});
    return Json::Object{{"status", "SENT"}};
}

} // namespace

void RegisterUtilityFunctions(FunctionRegistry& registry) {
    registry.Add("Utility-GetTime", GetTime, {.requiresSignIn = false});
    registry.Add("Utility-GetVersion", GetVersion, {.requiresSignIn = false});
    registry.Add("Support-SendSupportMail", SendSupportMail, {.requiresSignIn = false});
}

} // namespace varelon::server
