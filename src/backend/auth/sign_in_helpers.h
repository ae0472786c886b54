#pragma once

#include "platform/cloud/sign_in_plugins.h"
#include "platform/engine/async/task.h"
#include "platform/engine/component.h"
#include "platform/engine/scene.h"
#include "platform/library/callback.h"

#include <optional>
#include <string>

namespace varelon {

/// Stands between the game and the social network's sign-in plugin: activates the app and logs in with
/// the read permissions that the game needs.
class SocialNetworkHelper final : public Component {
public:
    /// True once the plugin reports that it is initialised.
    static bool IsReady();

    /// Calls back with the plugin's result. Before the plugin is ready it calls nothing and announces a
    /// failed sign-in instead, so that nobody waits for an answer that cannot come.
    void Login(Callback<void(const SocialLoginResult&)> onLogin) const;
    static void LogOut();

private:
    void OnCreate() override;
    void OnPause(bool paused) override;

    void Activate();
};

/// Stands between the game and the platform account's sign-in plugin.
class PlatformAccountHelper final : public Component {
public:
    /// Configured with this OAuth web client id as it is created.
    explicit PlatformAccountHelper(std::string webClientId) : webClientId(std::move(webClientId)) {}

    bool IsReady() const {
        return ready;
    }

    void Init(const std::string& webClientId);

    /// The ID token, also announced as GoogleSignIn; nothing after a failure, which announces an empty token
    /// and a failed sign-in.
    Task<std::optional<std::string>> SignIn();
    static void SignOut();

    const PlatformAccountConfiguration& Configuration() const {
        return configuration;
    }

private:
    void OnCreate() override;

    std::string webClientId;
    bool ready = false;
    PlatformAccountConfiguration configuration;
};

/// Binds the two sign-in helpers, each on an object of its own, made at once.
struct ThirdPartyInstallers {
    void Install(Scene& scene) const;

    /// The OAuth web client ids of the platform account; only the release one is used.
    std::string googleClientId;
    std::string releaseGoogleId;
};

} // namespace varelon
