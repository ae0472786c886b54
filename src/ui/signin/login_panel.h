#pragma once

#include "platform/engine/async/task.h"
#include "platform/library/handle.h"
#include "ui/screens/panel_base.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace varelon {

class AgeGatePanel;
class Animator;
class PlatformAccountHelper;
class PlayerAccount;
class ScreenController;
class SocialNetworkHelper;

/// The sign-in screen of the title. It shows one of three views: the first run's welcome, the age question
/// (for an account without a saved age) and the returning player's choices, which are to play on this device
/// or through a sign-in provider. Once the player has chosen it queues `TitleReady`, which start-up counts.
class LoginPanel final : public PanelBase {
public:
    /// Below this age the `hideWhenUnderage` objects are hidden.
    static constexpr std::int32_t kUnderageLimit = 16;

    LoginPanel(ScreenController& screenController, PlayerAccount& playerAccount,
               PlatformAccountHelper& platformAccountHelper, SocialNetworkHelper& socialNetworkHelper);

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::Login;
    }

    void Present() override;

    /// Shows or hides what is not for players under age, once the age is known.
    void UpdateAge();
    void ProceedToAgeGate();
    void ReturningFlow();
    void InitialFlow();
    /// For an account of a provider, flips each of `toggleWithAccount`.
    void ToggleAccountButtons();

    // ---- Bound to the buttons

    void CreateDeviceButton();
    void LoginFacebookButton();
    void LoginGoogleButton();
    void LoginApple();
    void SignOutButton();
    void ShowProfileScreen();
    void HideProfileScreen();

    void LoginFailed(const std::exception_ptr& error);

    /// True below `kUnderageLimit`.
    bool AgeGate() const;

    /// A GUID.
    std::string music;
    std::vector<Handle<Node>> hideWhenUnderage;
    std::vector<Handle<Node>> toggleWithAccount;
    Handle<AgeGatePanel> ageGatePanel;
    Handle<Node> initialFlowPanel;
    Handle<Node> returningFlowPanel;
    Handle<Node> facebookButton;
    Handle<Node> googleButton;
    Handle<Node> signInWithAppleButton;
    Handle<Animator> profileSubPanel;

private:
    void Start() override;
    void OnDestroy() override;

    void FacebookLogin(const std::string& token);
    void GoogleSignIn(const std::string& idToken);
    Task<> SignInWithGoogle();
    void ShowAvailableProviders();

    ScreenController& screenController;
    PlayerAccount& playerAccount;
    PlatformAccountHelper& platformAccountHelper;
    SocialNetworkHelper& socialNetworkHelper;
};

} // namespace varelon
