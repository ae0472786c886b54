/*
 * Gives every sign-in plugin a fixed answer, except the platform account, whose answer depends on
 * one piece of state shared by its methods: the test user's name. Answers go through coroutines
 * that first wait a frame, so no caller is called back from within its own call.
 */
#include "platform/cloud/sign_in_plugins.h"

#include "platform/cloud/cloud_auth.h"
#include "platform/cloud/cloud_error.h"
#include "platform/cloud/later.h"
#include "platform/engine/async/waits.h"

namespace varelon {

namespace {

/// Set by tests only; the game never signs in as a test user of its own accord.
std::string& TestUser() {
    // Lives as long as the process, so a name set by one test stays until UseTestUser is called
    // with an empty one.
    static std::string name;
    return name;
}

std::exception_ptr NotAvailable() {
    return std::make_exception_ptr(CloudError(CloudErrorCode::Unimplemented, std::string(kNotAvailableHere)));
}

// Takes the callback by value, since the coroutine outlives the call that started it.
Task<> CallBackLater(Callback<void()> callback) {
    co_await NextFrame();
    callback();
}

Task<> LoginLater(Callback<void(const SocialLoginResult&)> onLogin) {
    co_await NextFrame();
    // Reported as an error and not as a cancellation, so the caller can tell it from a player who
    // backed out.
    onLogin(
        SocialLoginResult{.cancelled = false, .error = std::string(kNotAvailableHere), .accessToken = {}});
}

} // namespace

bool SocialNetworkPlugin::IsInitialized() {
    return false;
}

void SocialNetworkPlugin::Initialize(Callback<void()> onInitialized) {
    CallBackLater(std::move(onInitialized));
}

void SocialNetworkPlugin::ActivateApp() {}

void SocialNetworkPlugin::Login(const std::vector<std::string>&,
                                Callback<void(const SocialLoginResult&)> onLogin) {
    LoginLater(std::move(onLogin));
}

void SocialNetworkPlugin::LogOut() {}

bool PlatformAccountPlugin::IsAvailable() {
    return !TestUser().empty();
}

void PlatformAccountPlugin::Configure(PlatformAccountConfiguration) {}

Task<std::string> PlatformAccountPlugin::SignIn() {
    // The test user is looked up at the call, not in the later frame, so a change in between does
    // not alter this answer.
    if (TestUser().empty()) return FailLater<std::string>(NotAvailable());
    return ResultLater(CloudCredential::TestIdToken(TestUser()));
}

void PlatformAccountPlugin::SignOut() {}

void PlatformAccountPlugin::UseTestUser(std::string name) {
    TestUser() = std::move(name);
}

bool AppleSignInPlugin::IsAvailable() {
    return false;
}

Task<AppleSignInResult> AppleSignInPlugin::SignIn() {
    return FailLater<AppleSignInResult>(NotAvailable());
}

} // namespace varelon
