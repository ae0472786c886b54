#pragma once

#include "platform/engine/async/task.h"
#include "platform/library/ordered_map.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace varelon {

class CloudConnection;

/// The signed-in user of the backend, as it stood when the kit last heard of it.
struct CloudUser {
    std::string uid;
    std::string displayName;
    std::string email;
    std::string photoUrl;
    /// Milliseconds since 1970, UTC.
    std::int64_t lastSignInTime = 0;
    std::int64_t creationTime = 0;
    bool isAnonymous = false;
};

/// The ids of the sign-in providers that the kit knows.
namespace CloudProviders {
inline constexpr std::string_view kEmail = "password";
inline constexpr std::string_view kSocialNetwork = "facebook.com";
inline constexpr std::string_view kPlatformAccount = "google.com";
inline constexpr std::string_view kApple = "apple.com";
/// Accepted only by a backend in developer mode, where it stands in for the others in tests.
inline constexpr std::string_view kTest = "test";
} // namespace CloudProviders

/// Proof of who the player is at some provider, for signing in or for linking to the current user.
struct CloudCredential {
    std::string providerId;
    std::string email;
    std::string password;
    std::string idToken;
    std::string accessToken;
    /// The raw nonce that the ID token was made for.
    std::string nonce;

    static CloudCredential Email(std::string email, std::string password);
    static CloudCredential SocialNetwork(std::string accessToken);
    /// An ID token made by TestIdToken gives the test provider's credential instead.
    static CloudCredential PlatformAccount(std::string idToken, std::string accessToken);
    static CloudCredential OAuth(std::string providerId, std::string idToken, std::string nonce,
                                 std::string accessToken = {});
    /// The test provider's id token is the name of the test user that it signs in.
    static CloudCredential Test(std::string testUser);
    /// The platform account's ID token that stands for a test user.
    static std::string TestIdToken(std::string_view testUser);

private:
    static constexpr std::string_view kTestTokenPrefix = "test-user:";
};

/// An interactive sign-in with a provider, such as a browser window, with the provider's own parameters.
struct CloudFederatedProvider {
    std::string providerId;
    OrderedMap<std::string, std::string> customParameters;
};

/// Signing in to the backend. The signed-in user is kept between runs, in the kit's folder, so a restart
/// finds it again (CurrentUser) without asking the backend.
///
/// Every task completes in a later frame than the call that started it; a refusal fails it with a CloudError
/// whose message is the backend's, and leaves the current user as it was. ID tokens never reach the log.
class CloudAuth {
public:
    explicit CloudAuth(std::shared_ptr<CloudConnection> connection);

    /// Empty when nobody is signed in.
    std::optional<CloudUser> CurrentUser() const;

    Task<CloudUser> SignInWithCustomToken(std::string customToken);
    Task<CloudUser> SignInAnonymously();
    Task<CloudUser> SignInWithCredential(CloudCredential credential);
    /// Fails with kNotAvailableHere for a provider that has no interactive sign-in on this platform.
    Task<CloudUser> SignInWithProvider(CloudFederatedProvider provider);

    /// Adds the credential's provider to the current user, who keeps its id.
    Task<CloudUser> LinkWithCredential(CloudCredential credential);
    /// Deletes the current user from the backend's sign-in, then signs out. A failure leaves them signed in.
    Task<> DeleteCurrentUser();
    void SignOut();

    /// The current user's ID token: the held one while it is fresh, unless `forceRefresh`. Fails when nobody
    /// is signed in. An ID token expires an hour after it is issued.
    Task<std::string> GetIdToken(bool forceRefresh);

private:
    std::shared_ptr<CloudConnection> connection;
};

} // namespace varelon
