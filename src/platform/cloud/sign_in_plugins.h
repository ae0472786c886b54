#pragma once

#include "platform/engine/async/task.h"
#include "platform/library/callback.h"

#include <string>
#include <vector>

namespace varelon {

// The sign-in plugins of a phone: the social network's login, the platform account and the native Apple
// sign-in. This desktop has none of them, so each one answers kNotAvailableHere (cloud_error.h); the test
// provider (CloudProviders::kTest) takes their place in tests, through the platform account's sign-in.

struct SocialLoginResult {
    bool cancelled = false;
    /// Empty on success.
    std::string error;
    std::string accessToken;
};

class SocialNetworkPlugin {
public:
    /// Never true here.
    static bool IsInitialized();
    /// Calls back in a later frame; IsInitialized stays false.
    static void Initialize(Callback<void()> onInitialized);
    static void ActivateApp();
    /// Calls back in a later frame, with kNotAvailableHere as its error.
    static void Login(const std::vector<std::string>& permissions,
                      Callback<void(const SocialLoginResult&)> onLogin);
    static void LogOut();
};

struct PlatformAccountConfiguration {
    std::string webClientId;
    bool useGameSignIn = false;
    bool requestIdToken = true;
    bool requestProfile = true;
};

class PlatformAccountPlugin {
public:
    /// True only while a test user stands in for the platform account.
    static bool IsAvailable();
    static void Configure(PlatformAccountConfiguration configuration);
    /// Fails in a later frame with a CloudError of kNotAvailableHere; with a test user, answers in a later
    /// frame with an ID token that signs that user in with the test provider, on a backend in developer mode.
    static Task<std::string> SignIn();
    static void SignOut();

    /// Lets the sign-in answer for the named test user, or, with an empty name, no longer.
    static void UseTestUser(std::string name);
};

struct AppleSignInResult {
    std::string idToken;
    std::string nonce;
};

class AppleSignInPlugin {
public:
    /// Never true here.
    static bool IsAvailable();
    /// Fails in a later frame with a CloudError of kNotAvailableHere.
    static Task<AppleSignInResult> SignIn();
};

} // namespace varelon
