#include "platform/cloud/cloud_connection.h"

#include "platform/cloud/cloud_error.h"
#include "platform/cloud/later.h"
#include "platform/engine/clock.h"
#include "platform/library/disk/files.h"
#include "platform/library/encoding/cipher.h"
#include "platform/library/encoding/hex.h"
#include "platform/library/log.h"

#include <fmt/format.h>

#include <stdexcept>
#include <system_error>

namespace varelon {

namespace {

constexpr std::string_view kUserFile = "user.json";
constexpr std::string_view kSecretFile = "install-secret";

/// Writes one of the sign-in's own files, whole or not at all. A full disk is said in the game's words, as
/// the saves say it: the copy there before is still there.
void WriteSignInFile(const std::filesystem::path& file, std::string_view content) {
    try {
        WriteFileAtomically(file, content, FileAccess::OwnerOnly);
    } catch (const std::system_error& failure) {
        if (failure.code() != std::errc::no_space_on_device) throw;
        throw std::runtime_error(
            fmt::format("[Cloud] The disk is full, so the sign-in could not be saved in {}: "
                        "free some space on it and start again. Nothing that was saved is "
                        "lost.",
                        file.parent_path().string()));
    }
}

/// A token this close to its end is renewed first, so that it does not expire on the way.
constexpr double kTokenMarginSeconds = 60;

std::string Text(const Json& json, std::string_view key) {
    return json[key].IsString() ? json[key].AsString() : std::string();
}

CloudUser UserFromJson(const Json& json) {
    return CloudUser{
        .uid = Text(json, "uid"),
        .displayName = Text(json, "displayName"),
        .email = Text(json, "email"),
        .photoUrl = Text(json, "photoUrl"),
        .lastSignInTime = json["lastSignInTime"].TryInt64().value_or(0),
        .creationTime = json["creationTime"].TryInt64().value_or(0),
        .isAnonymous = json["isAnonymous"].IsBool() && json["isAnonymous"].AsBool(),
    };
}

Json UserToJson(const CloudUser& user) {
    return Json::Object{
        {"uid", user.uid},
        {"displayName", user.displayName},
        {"email", user.email},
        {"photoUrl", user.photoUrl},
        {"lastSignInTime", user.lastSignInTime},
        {"creationTime", user.creationTime},
        {"isAnonymous", user.isAnonymous},
    };
}

std::exception_ptr ErrorFrom(const Json& error, CloudConnection::ReplyError kind) {
    const auto code = CloudErrorCodeFromName(Text(error, "code"));
    const std::string message = Text(error, "message");
    if (kind == CloudConnection::ReplyError::Function) {
        return std::make_exception_ptr(FunctionError(code, message, error["details"]));
    }
    return std::make_exception_ptr(CloudError(code, message));
}

} // namespace

CloudConnection::CloudConnection(std::filesystem::path folder, std::unique_ptr<ICloudTransport> transport)
    : folder(std::move(folder)), transport(std::move(transport)) {
    this->transport->SetReceiver([this](Json message) { Receive(std::move(message)); });

    if (this->folder.empty()) {
        installSecret = ToHex(SecureRandomBytes(32));
        return;
    }
    const auto secretFile = this->folder / kSecretFile;
    std::error_code error;
    if (std::filesystem::exists(secretFile, error)) installSecret = ReadTextFile(secretFile);
    if (installSecret.size() < 32) {
        installSecret = ToHex(SecureRandomBytes(32));
        WriteSignInFile(secretFile, installSecret);
    }
    Load();
}

CloudConnection::~CloudConnection() {
    // The transport goes first, so that no late message reaches what is left of this.
    transport.reset();
}

Task<Json> CloudConnection::Request(std::string_view op, Json body, ReplyError errors) {
    if (!body.IsObject()) body = Json::Object{};
    const std::int64_t id = nextRequest++;
    body.Set("id", id);
    body.Set("op", op);
    auto& entry = pending.emplace(id, Pending{TaskSource<Json>(), errors, body, id}).first->second;
    auto task = entry.source.GetTask();
    Deliver(std::move(body));
    return task;
}

void CloudConnection::Tell(std::string_view op, Json body) {
    // The backend answers with events, or not at all, so nothing waits for a reply.
    body.Set("id", nextRequest++);
    body.Set("op", op);
    Deliver(std::move(body));
}

void CloudConnection::Deliver(Json request, std::int64_t order) {
    if (order == 0) order = request["id"].AsInt64();
    const bool signingIn = request["op"].AsString().starts_with("auth.") &&
                           request["op"] != Json("auth.link") && request["op"] != Json("auth.delete");
    const bool mustRenew = !signingIn && user && !refreshToken.empty() && FreshIdToken().empty();
    if (!signingIn && (renewal != 0 || mustRenew || !waiting.empty())) {
        const auto place =
            std::ranges::find_if(waiting, [order](const auto& held) { return held.first > order; });
        waiting.insert(place, {order, std::move(request)});
        if (renewal == 0) StartRenewal();
        return;
    }
    Send(std::move(request));
}

void CloudConnection::Send(Json request) {
    request.Set("secret", installSecret);
    const std::string token = FreshIdToken();
    if (!token.empty()) request.Set("token", token);
    if (request["op"] == Json("db.listen")) {
        const auto found = listeners.find(request["listener"].AsInt());
        if (found != listeners.end()) found->second.token = token;
    } else if (const auto found = pending.find(request["id"].AsInt64()); found != pending.end()) {
        found->second.token = token;
    }
    transport->Send(std::move(request));
}

void CloudConnection::Flush() {
    auto held = std::exchange(waiting, {});
    for (auto& [order, request] : held)
        Send(std::move(request));
}

bool CloudConnection::SendAgainRenewed(std::int64_t id, const Json& error) {
    const auto found = pending.find(id);
    if (found == pending.end() || found->second.sentAgain || !user || refreshToken.empty()) return false;
    const auto code = CloudErrorCodeFromName(Text(error, "code"));
    if (code != CloudErrorCode::Unauthenticated && code != CloudErrorCode::PermissionDenied) return false;
    // The backend takes the bearer of a lapsed token for nobody, and refuses them the player's own records.
    // That refusal of a token that has lapsed here since is a lapsed sign-in as well; with the token that is
    // still held, it is the backend's last word.
    if (code == CloudErrorCode::PermissionDenied &&
        (found->second.token.empty() || found->second.token == FreshIdToken()))
        return false;
    Pending again = std::move(found->second);
    pending.erase(found);
    again.sentAgain = true;
    // The transport may still hold the first id's refusal, so the second sending has an id of its own.
    const std::int64_t newId = nextRequest++;
    Json request = again.request;
    request.Set("id", newId);
    const std::int64_t order = again.order;
    const bool tokenRefused = !again.token.empty() && again.token == FreshIdToken();
    pending.emplace(newId, std::move(again));
    if (tokenRefused) {
        // Refused with the token that still looks fresh here: the backend no longer takes it.
        idTokenExpiry = 0;
        idTokenExpiryUtc = {};
    }
    Deliver(std::move(request), order);
    return true;
}

bool CloudConnection::AttachAgainRenewed(int listener, const Json& error) {
    const auto found = listeners.find(listener);
    if (found == listeners.end() || found->second.attachedAgain || !user || refreshToken.empty())
        return false;
    const auto code = CloudErrorCodeFromName(Text(error, "code"));
    if (code != CloudErrorCode::Unauthenticated && code != CloudErrorCode::PermissionDenied) return false;
    // Refused with the token that it carried when that is no longer the one held: the sign-in had lapsed.
    if (!found->second.token.empty() && found->second.token == FreshIdToken()) return false;
    found->second.attachedAgain = true;
    // The transport forgets the refused attach, so that it does not send it again after a later break.
    Tell("db.unlisten", Json::Object{{"listener", listener}});
    Tell("db.listen", Json::Object{{"listener", listener},
                                   {"path", found->second.path},
                                   {"kind", found->second.children ? "child" : "value"}});
    return true;
}

Task<std::string> CloudConnection::RenewIdToken() {
    if (renewal == 0 && (!user || refreshToken.empty())) {
        return FailLater<std::string>(
            std::make_exception_ptr(CloudError(CloudErrorCode::Unauthenticated, "Nobody is signed in.")));
    }
    TaskSource<std::string> waiter;
    auto task = waiter.GetTask();
    renewalWaiters.push_back(waiter);
    if (renewal == 0) StartRenewal();
    return task;
}

void CloudConnection::StartRenewal() {
    renewal = nextRequest++;
    renewingUid = user->uid;
    transport->Send(Json::Object{{"id", renewal},
                                 {"op", "auth.refresh"},
                                 {"uid", user->uid},
                                 {"refreshToken", refreshToken},
                                 {"secret", installSecret}});
}

void CloudConnection::OnRenewed(const Json& reply) {
    renewal = 0;
    // A sign-out or another sign-in while the renewal was under way has the last word.
    const bool stillOurs = user && user->uid == Text(reply["user"], "uid");
    if (stillOurs) SignedIn(reply);
    for (const auto& waiter : std::exchange(renewalWaiters, {})) {
        if (stillOurs) {
            waiter.SetResult(idToken);
        } else {
            waiter.SetFault(std::make_exception_ptr(CloudError(
                CloudErrorCode::Unauthenticated, "The user signed out while the token was renewed.")));
        }
    }
    Flush();
}

void CloudConnection::OnRenewFailed(const Json& error) {
    renewal = 0;
    const auto fault = ErrorFrom(error, ReplyError::Cloud);
    // A refresh token that the backend no longer takes ends the sign-in, as a deleted user does.
    if (CloudErrorCodeFromName(Text(error, "code")) == CloudErrorCode::Unauthenticated && user &&
        user->uid == renewingUid) {
        SignOut();
    }
    for (const auto& waiter : std::exchange(renewalWaiters, {}))
        waiter.SetFault(fault);
    Flush();
}

void CloudConnection::Receive(Json message) {
    if (message.Contains("reply")) {
        const auto id = message["reply"].TryInt64().value_or(0);
        if (id != 0 && id == renewal) {
            if (message.Contains("error")) return OnRenewFailed(message["error"]);
            return OnRenewed(message["value"]);
        }
        if (message.Contains("error") && SendAgainRenewed(id, message["error"])) return;
        const auto found = pending.find(id);
        if (found == pending.end()) return;
        Pending answered = std::move(found->second);
        pending.erase(found);
        if (message.Contains("error"))
            return answered.source.SetFault(ErrorFrom(message["error"], answered.errors));
        return answered.source.SetResult(std::move(message.AsObject()["value"]));
    }

    const int id = message["listener"].TryInt64().value_or(0) > 0 ? message["listener"].AsInt() : 0;
    const auto found = listeners.find(id);
    if (found == listeners.end()) return;
    // Copied: the callback may detach itself or others.
    const auto callback = found->second.callback;
    const std::string path = found->second.path;
    const std::string event = Text(message, "event");

    DatabaseEvent heard;
    if (event == "cancel") {
        if (AttachAgainRenewed(id, message["error"])) return;
        listeners.erase(found);
        heard.error = DatabaseError{static_cast<int>(CloudErrorCodeFromName(Text(message["error"], "code"))),
                                    Text(message["error"], "message")};
    } else if (event == "value") {
        // Heard: the attach took, so a later lapse of the sign-in may attach it again.
        found->second.attachedAgain = false;
        const Json& value = message["value"];
        heard.snapshot = DataSnapshot(KeyOfPath(path), value.IsNull() ? std::nullopt : std::optional(value));
    } else if (event == "child") {
        found->second.attachedAgain = false;
        const std::string kind = Text(message, "kind");
        heard.kind = kind == "added"     ? ChildEventKind::Added
                     : kind == "removed" ? ChildEventKind::Removed
                     : kind == "moved"   ? ChildEventKind::Moved
                                         : ChildEventKind::Changed;
        const Json& value = message["value"];
        heard.snapshot =
            DataSnapshot(Text(message, "key"), value.IsNull() ? std::nullopt : std::optional(value));
    } else {
        return;
    }
    Log::CatchAll("a database listener", [&] { callback(heard); });
}

int CloudConnection::Listen(const std::string& path, bool children,
                            Callback<void(const DatabaseEvent&)> listener) {
    const int id = nextListener++;
    listeners.emplace(id, Listening{path, std::move(listener), children});
    Tell("db.listen", Json::Object{{"listener", id}, {"path", path}, {"kind", children ? "child" : "value"}});
    return id;
}

void CloudConnection::Unlisten(int listener) {
    if (listeners.erase(listener) == 0) return;
    Tell("db.unlisten", Json::Object{{"listener", listener}});
}

CloudUser CloudConnection::SignedIn(const Json& reply) {
    if (reply["user"].IsObject()) user = UserFromJson(reply["user"]);
    if (reply["idToken"].IsString()) {
        idToken = reply["idToken"].AsString();
        const double lifetime = reply["expiresIn"].AsDouble();
        idTokenExpiry = Clock::RealTime() + lifetime;
        idTokenExpiryUtc = Clock::UtcNow() + FromSeconds(lifetime);
    }
    if (reply["refreshToken"].IsString()) refreshToken = reply["refreshToken"].AsString();
    Save();
    return user.value_or(CloudUser{});
}

void CloudConnection::SignOut() {
    user.reset();
    idToken.clear();
    refreshToken.clear();
    idTokenExpiry = 0;
    idTokenExpiryUtc = {};
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::remove(folder / kUserFile, error);
    }
}

std::string CloudConnection::FreshIdToken() const {
    if (!user || Clock::RealTime() + kTokenMarginSeconds >= idTokenExpiry) return {};
    if (Clock::UtcNow() + FromSeconds(kTokenMarginSeconds) >= idTokenExpiryUtc) return {};
    return idToken;
}

void CloudConnection::Save() const {
    if (folder.empty() || !user) return;
    const Json saved = Json::Object{{"user", UserToJson(*user)}, {"refreshToken", refreshToken}};
    WriteSignInFile(folder / kUserFile, saved.ToString());
}

void CloudConnection::Load() {
    std::error_code error;
    if (!std::filesystem::exists(folder / kUserFile, error)) return;
    const auto saved = Json::TryParse(ReadTextFile(folder / kUserFile));
    if (!saved || !(*saved)["user"].IsObject() || !(*saved)["refreshToken"].IsString()) {
        Log::Warning("[Cloud] The saved sign-in could not be read; the player signs in again.");
        return;
    }
    user = UserFromJson((*saved)["user"]);
    refreshToken = (*saved)["refreshToken"].AsString();
}

} // namespace varelon
