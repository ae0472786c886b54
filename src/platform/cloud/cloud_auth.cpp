/*
 * Turns sign-in calls into requests on the shared CloudConnection and passes the replies to its
 * SignedIn, which gives the user. CloudAuth holds no user of its own, so its copies agree on who
 * is signed in. What can be refused without a request comes back as a failed task instead of an
 * exception, so callers handle both kinds of failure in one way.
 */
#include "platform/cloud/cloud_auth.h"

#include "platform/cloud/cloud_connection.h"
#include "platform/cloud/cloud_error.h"
#include "platform/cloud/later.h"

namespace varelon {

namespace {

// The same six fields are sent for each provider. Those that a credential doesn't use go as empty
// strings: an email credential has an empty `idToken`, for example.
Json CredentialJson(const CloudCredential& credential) {
    return Json::Object{
        {"providerId", credential.providerId},   {"email", credential.email},
        {"password", credential.password},       {"idToken", credential.idToken},
        {"accessToken", credential.accessToken}, {"nonce", credential.nonce},
    };
}

// The parameters are taken by value because the coroutine outlives the call: they are kept in its
// frame, and the connection stays alive even if the CloudAuth is gone before the reply comes.
Task<CloudUser> SignIn(std::shared_ptr<CloudConnection> connection, std::string op, Json body) {
    const Json reply = co_await connection->Request(op, std::move(body));
    // A failed request throws out of the co_await above, so this isn't reached and the user stays
    // as it was.
    co_return connection->SignedIn(reply);
}

// The reply is taken in just as after a sign-in, so the connection learns of the linked user in
// the same way.
Task<CloudUser> Link(std::shared_ptr<CloudConnection> connection, Json body) {
    const Json reply = co_await connection->Request("auth.link", std::move(body));
    co_return connection->SignedIn(reply);
}

Task<> Delete(std::shared_ptr<CloudConnection> connection) {
    co_await connection->Request("auth.delete", Json::Object{});
    // Signing out waits for the backend's answer. Done first, it would lose the user even when the
    // deletion is refused.
    connection->SignOut();
}

// The error is made without being thrown, ready for FailLater to put into a task.
std::exception_ptr NotAvailable() {
    return std::make_exception_ptr(CloudError(CloudErrorCode::Unimplemented, std::string(kNotAvailableHere)));
}

std::exception_ptr NobodySignedIn() {
    return std::make_exception_ptr(CloudError(CloudErrorCode::Unauthenticated, "Nobody is signed in."));
}

} // namespace

CloudCredential CloudCredential::Email(std::string email, std::string password) {
    return {.providerId = std::string(CloudProviders::kEmail),
            .email = std::move(email),
            .password = std::move(password)};
}

CloudCredential CloudCredential::SocialNetwork(std::string accessToken) {
    return {.providerId = std::string(CloudProviders::kSocialNetwork), .accessToken = std::move(accessToken)};
}

// With "test-user:p1" as the ID token, the prefix is cut off and the result is Test("p1"); the
// access token is then dropped. Any other ID token is passed on unchanged.
CloudCredential CloudCredential::PlatformAccount(std::string idToken, std::string accessToken) {
    // The stand-in for the platform's sign-in answers with the test provider's token.
    if (idToken.starts_with(kTestTokenPrefix)) return Test(idToken.substr(kTestTokenPrefix.size()));
    return {.providerId = std::string(CloudProviders::kPlatformAccount),
            .idToken = std::move(idToken),
            .accessToken = std::move(accessToken)};
}

// The nonce comes before the access token here, unlike in the struct. All four are strings, so the
// compiler won't notice two that are swapped.
CloudCredential CloudCredential::OAuth(std::string providerId, std::string idToken, std::string nonce,
                                       std::string accessToken) {
    return {.providerId = std::move(providerId),
            .idToken = std::move(idToken),
            .accessToken = std::move(accessToken),
            .nonce = std::move(nonce)};
}

// PlatformAccount undoes this, so the prefix must be the same constant in both.
std::string CloudCredential::TestIdToken(std::string_view testUser) {
    return std::string(kTestTokenPrefix) + std::string(testUser);
}

CloudCredential CloudCredential::Test(std::string testUser) {
    // The name goes into `idToken` without the prefix, which only marks tokens on their way
    // through PlatformAccount.
    return {.providerId = std::string(CloudProviders::kTest), .idToken = std::move(testUser)};
}

CloudAuth::CloudAuth(std::shared_ptr<CloudConnection> connection) : connection(std::move(connection)) {}

std::optional<CloudUser> CloudAuth::CurrentUser() const {
    return connection->User();
}

Task<CloudUser> CloudAuth::SignInWithCustomToken(std::string customToken) {
    return SignIn(connection, "auth.customToken", Json::Object{{"customToken", std::move(customToken)}});
}

Task<CloudUser> CloudAuth::SignInAnonymously() {
    return SignIn(connection, "auth.anonymous", Json::Object{});
}

Task<CloudUser> CloudAuth::SignInWithCredential(CloudCredential credential) {
    return SignIn(connection, "auth.credential", Json::Object{{"credential", CredentialJson(credential)}});
}

Task<CloudUser> CloudAuth::SignInWithProvider(CloudFederatedProvider provider) {
    // No browser flow here; the test provider signs in the user named by its "user" parameter.
    if (provider.providerId == CloudProviders::kTest) {
        // Find gives a pointer, which is null when the parameter is absent; the test user's name
        // is then sent empty.
        const std::string* user = provider.customParameters.Find("user");
        return SignInWithCredential(CloudCredential::Test(user ? *user : std::string()));
    }
    return FailLater<CloudUser>(NotAvailable());
}

Task<CloudUser> CloudAuth::LinkWithCredential(CloudCredential credential) {
    // This is checked before anything is sent, since linking needs a current user to add the
    // provider to.
    if (!connection->User()) return FailLater<CloudUser>(NobodySignedIn());
    return Link(connection, Json::Object{{"credential", CredentialJson(credential)}});
}

Task<> CloudAuth::DeleteCurrentUser() {
    // With nobody signed in there is nothing to delete, so the task fails and no request is made.
    if (!connection->User()) return FailLater<void>(NobodySignedIn());
    return Delete(connection);
}

void CloudAuth::SignOut() {
    connection->SignOut();
}

// Gives the held token if it is fresh, and otherwise has the connection renew it. `forceRefresh`
// skips the held token even when it is still good.
Task<std::string> CloudAuth::GetIdToken(bool forceRefresh) {
    if (!connection->User()) return FailLater<std::string>(NobodySignedIn());
    if (!forceRefresh) {
        // An empty string means that no fresh token is held, and leads on to the renewal.
        // ResultLater is used even though the token is at hand, so that the task completes in a
        // later frame like the others.
        if (auto token = connection->FreshIdToken(); !token.empty()) return ResultLater(std::move(token));
    }
    return connection->RenewIdToken();
}

} // namespace varelon
