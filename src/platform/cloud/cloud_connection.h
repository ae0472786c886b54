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
///
/// A request that the transport sent again after a long outage carries the token of its first sending, which
/// may have expired meanwhile; so may that of a request that was long on its way. When the backend refuses
/// one as unauthenticated, or refuses access with a token that has lapsed since, the kit renews the sign-in
/// and sends it once more under a new id (a refusal ran nothing), in the order of the first sending; a
/// listener refused with the old token is attached again in the same way.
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
        /// As it was made, without the secret and the token, for sending again.
        Json request;
        /// The id that it was first sent under, which keeps its place among the requests.
        std::int64_t order = 0;
        /// The ID token that it carried.
        std::string token;
        bool sentAgain = false;
    };

    struct Listening {
        std::string path;
        Callback<void(const DatabaseEvent&)> callback;
        bool children = false;
        /// The ID token that its attach carried.
        std::string token;
        /// Attached again since it last heard anything, so that a refusal of that attach is the last.
        bool attachedAgain = false;
    };

    /// Sends an operation that has no reply.
    void Tell(std::string_view op, Json body);
    void Receive(Json message);
    void Deliver(Json request, std::int64_t order = 0);
    /// Adds the secret and the token, and sends.
    void Send(Json request);
    /// True when the refusal was of a request that the kit sends again after renewing the sign-in.
    bool SendAgainRenewed(std::int64_t id, const Json& error);
    bool AttachAgainRenewed(int listener, const Json& error);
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

    /// Requests held back while the ID token is renewed, each with its place in the order.
    std::deque<std::pair<std::int64_t, Json>> waiting;
    std::int64_t renewal = 0;
    std::string renewingUid;
    std::vector<TaskSource<std::string>> renewalWaiters;
};

} // namespace varelon
