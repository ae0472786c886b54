/*
 * Wraps the two sign-in plugins as scene components and turns their outcomes into bus messages.
 * The social network is initialised when its component is created and activated again on each
 * return from pause, while the platform account is configured once at creation and then signs in
 * through a coroutine. Failures announced here reach PlayerAccount as UserLoginFailure, which
 * takes the loading panel down.
 */
#include "backend/auth/sign_in_helpers.h"

#include "backend/services/cloud_service_base.h"
#include "core/messages/message_center.h"
#include "platform/cloud/cloud_error.h"
#include "platform/library/log.h"

#include <stdexcept>

namespace varelon {

namespace {

class SignInUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void AnnounceFailure(std::exception_ptr failure) {
    MessageCenter::QueueMessage<MessageID::UserLoginFailure>(std::move(failure));
}

} // namespace

bool SocialNetworkHelper::IsReady() {
    return SocialNetworkPlugin::IsInitialized();
}

void SocialNetworkHelper::OnCreate() {
    // The plugin's state is static and can outlast this component, so a later instance finds it
    // initialised and only activates the app.
    if (SocialNetworkPlugin::IsInitialized()) {
        Activate();
        return;
    }
    SocialNetworkPlugin::Initialize({*this, [this] {
                                         // The callback alone does not prove success, so the state
                                         // is checked again before activating.
                                         if (!SocialNetworkPlugin::IsInitialized()) {
                                             Log::Info("[SocialNetwork] The SDK could not be initialised.");
                                             return;
                                         }
                                         Activate();
                                     }});
}

void SocialNetworkHelper::OnPause(bool paused) {
    // A resume before initialisation is skipped; the callback from OnCreate activates the app once
    // the plugin is ready.
    if (!paused && IsReady()) Activate();
}

void SocialNetworkHelper::Activate() {
    SocialNetworkPlugin::ActivateApp();
    Log::Info("[SocialNetwork] The SDK is initialised and the app activated.");
}

void SocialNetworkHelper::Login(Callback<void(const SocialLoginResult&)> onLogin) const {
    if (!IsReady()) {
        Log::Warning("[SocialNetwork] The SDK is not ready; the login is not started.");
        AnnounceFailure(
            std::make_exception_ptr(SignInUnavailable("The social network's sign-in is not ready.")));
        return;
    }
    SocialNetworkPlugin::Login({"public_profile", "email", "user_friends"}, std::move(onLogin));
}

// Static, like the platform account's SignOut, so PlayerAccount can sign out without holding
// either component.
void SocialNetworkHelper::LogOut() {
    SocialNetworkPlugin::LogOut();
}

void PlatformAccountHelper::OnCreate() {
    Init(webClientId);
}

void PlatformAccountHelper::Init(const std::string& webClientId) {
    configuration = {
        .webClientId = webClientId, .useGameSignIn = false, .requestIdToken = true, .requestProfile = true};
    PlatformAccountPlugin::Configure(configuration);
    // Means only that the configuration was handed over, not that anyone is signed in.
    ready = true;
}

Task<std::optional<std::string>> PlatformAccountHelper::SignIn() {
    Task<std::string> signIn = PlatformAccountPlugin::SignIn();
    // Waits for the end without taking the result, so a failure is examined below instead of being
    // thrown out of this coroutine.
    co_await signIn.Finished();

    if (!signIn.Succeeded()) {
        const std::exception_ptr failure = TaskFailure(signIn);
        // The empty token tells GoogleSignIn listeners that the attempt is over; the reason
        // travels separately in UserLoginFailure.
        MessageCenter::QueueMessage<MessageID::GoogleSignIn>(std::string());
        Log::Info("[PlatformAccount] Sign-in failed: {}", MessageOf(failure));
        // The loading panel went up for this sign-in, and must come down with it.
        AnnounceFailure(failure);
        co_return std::nullopt;
    }

    const std::string token = signIn.Result();
    MessageCenter::QueueMessage<MessageID::GoogleSignIn>(token);
    MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
    Log::Info("[PlatformAccount] Signed in.");
    co_return token;
}

void PlatformAccountHelper::SignOut() {
    PlatformAccountPlugin::SignOut();
}

void ThirdPartyInstallers::Install(Scene& scene) const {
    scene.BindComponent<SocialNetworkHelper>().Eager();
    // The id is passed to the constructor and reaches the plugin when OnCreate calls Init.
    scene.BindComponent<PlatformAccountHelper>(releaseGoogleId).Eager();
}

} // namespace varelon
