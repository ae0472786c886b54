#pragma once

#include "platform/cloud/cloud_auth.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_transport.h"
#include "platform/engine/async/task.h"
#include "platform/library/callback.h"
#include "platform/library/date_time.h"
#include "platform/library/json/json.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace varelon {

/// What the kit's services share: the transport, the requests awaiting their replies, the database
/// listeners, and the signed-in user with their tokens. Main thread only.
///
/// Requests leave in the order they were made. While the ID token is being renewed they wait, and then go
/// in that same order, each with the new token.
class CloudConnection {
public:
    enum class ReplyError { Cloud, Function };

    CloudConnection(std::filesystem::path folder, std::unique_ptr<ICloudTransport> transport);
    ~CloudConnection();

    CloudConnection(const CloudConnection&) = delete;
    CloudConnection& operator=(const CloudConnection&) = delete;

    /// Sends the operation with the body's members, and completes with the reply's value. A refusal fails
    /// it with a CloudError, or a FunctionError for `ReplyError::Function`.
    Task<Json> Request(std::string_view op, Json body, ReplyError errors = ReplyError::Cloud);

    int Listen(const std::string& path, bool children, Callback<void(const DatabaseEvent&)> listener);
    void Unlisten(int listener);

    const std::optional<CloudUser>& User() const {
        return user;
    }

    /// Takes the user and tokens of a sign-in reply, and keeps them for the next run.
    CloudUser SignedIn(const Json& reply);
    /// Forgets the user, here and on disk.
    void SignOut();

    /// The held ID token while it has more than a minute left, else empty. Its life is measured both by the
    /// game's running time and by the wall clock: the first stands still while the computer sleeps, the
    /// second jumps when the player sets the clock, and the backend counts by its own wall clock.
    std::string FreshIdToken() const;
    /// Renews the ID token with the refresh token. Fails when nobody is signed in.
    Task<std::string> RenewIdToken();

private:
    struct Pending {
        TaskSource<Json> source;
        ReplyError errors;
    };

    struct Listening {
        std::string path;
        Callback<void(const DatabaseEvent&)> callback;
    };

    /// Sends an operation that has no reply.
    void Tell(std::string_view op, Json body);
    void Receive(Json message);
    void Deliver(Json request);
    void Flush();
    void StartRenewal();
    void OnRenewed(const Json& reply);
    void OnRenewFailed(const Json& error);
    void Save() const;
    void Load();

    std::filesystem::path folder;
    std::unique_ptr<ICloudTransport> transport;
    std::string installSecret;

    std::int64_t nextRequest = 1;
    int nextListener = 1;
    std::map<std::int64_t, Pending> pending;
    std::map<int, Listening> listeners;

    std::optional<CloudUser> user;
    std::string idToken;
    double idTokenExpiry = 0;
    DateTime idTokenExpiryUtc{};
    std::string refreshToken;

    /// Requests held back while the ID token is renewed.
    std::deque<Json> waiting;
    std::int64_t renewal = 0;
    std::string renewingUid;
    std::vector<TaskSource<std::string>> renewalWaiters;
};

} // namespace varelon
