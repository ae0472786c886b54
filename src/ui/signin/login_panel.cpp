/*
 * Runs the sign-in screen: it picks which flow to show from the saved age and the existing
 * account, and passes each provider's result to PlayerAccount. Present decides between the age
 * question, the first-time flow and the returning flow; the age gate calls Present again once it
 * is answered, and ProceedToAgeGate when its answers turn out to be missing. Facebook and Google
 * tokens come back as messages, and the listeners added in Start do the login.
 */
#include "ui/signin/login_panel.h"

#include "backend/auth/player_account.h"
#include "backend/auth/sign_in_helpers.h"
#include "core/messages/message_center.h"
#include "platform/cloud/sign_in_plugins.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "ui/screens/screen_controller.h"
#include "ui/signin/age_gate_panel.h"

namespace varelon {
namespace {

void SetShown(const Handle<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

} // namespace

LoginPanel::LoginPanel(ScreenController& screenController, PlayerAccount& playerAccount,
                       PlatformAccountHelper& platformAccountHelper, SocialNetworkHelper& socialNetworkHelper)
    : screenController(screenController),
      playerAccount(playerAccount),
      platformAccountHelper(platformAccountHelper),
      socialNetworkHelper(socialNetworkHelper) {}

void LoginPanel::Start() {
    // The controller finds this panel by type only while it is registered; OnDestroy takes it out
    // before the panel is gone.
    screenController.RegisterPanel(*this);
    MessageCenter::AddListener<MessageID::FacebookSignIn>(*this, &LoginPanel::FacebookLogin);
    MessageCenter::AddListener<MessageID::GoogleSignIn>(*this, &LoginPanel::GoogleSignIn);
    MessageCenter::QueueMessage<MessageID::SetBGM>(music);
    ShowAvailableProviders();
}

void LoginPanel::OnDestroy() {
    screenController.UnregisterPanel(*this);
    MessageCenter::RemoveListener<MessageID::FacebookSignIn>(*this);
    MessageCenter::RemoveListener<MessageID::GoogleSignIn>(*this);
}

void LoginPanel::ShowAvailableProviders() {
    // A button that could only fail is not offered.
    SetShown(facebookButton, SocialNetworkHelper::IsReady());
    SetShown(googleButton, platformAccountHelper.IsReady() && PlatformAccountPlugin::IsAvailable());
    SetShown(signInWithAppleButton, AppleSignInPlugin::IsAvailable());
}

void LoginPanel::Present() {
    PanelBase::Present();
    UpdateAge();

    const bool hasAccount = playerAccount.HasExistingAccount();
    // With a saved age of 0, an existing account goes straight to the question and a new player to
    // the initial flow; with an age of 30, both get the returning flow. A scene without an age
    // gate counts as answered.
    const bool ageMissing = ageGatePanel && ageGatePanel->ShouldPresent();
    if (hasAccount && ageMissing) {
        ProceedToAgeGate();
    } else if (ageMissing) {
        InitialFlow();
    } else {
        ReturningFlow();
    }
}

void LoginPanel::UpdateAge() {
    if (!ageGatePanel) return;

    const std::int32_t age = ageGatePanel->SavedAge();
    // The keypad gives at most two digits, so 99 is its highest age, and 0 means not asked yet.
    // Outside 1 to 99 the nodes keep whatever state they have.
    if (age < 1 || age > 99) return;
    for (const Handle<Node>& node : hideWhenUnderage) {
        SetShown(node, age >= kUnderageLimit);
    }
}

bool LoginPanel::AgeGate() const {
    return ageGatePanel && ageGatePanel->SavedAge() < kUnderageLimit;
}

void LoginPanel::ProceedToAgeGate() {
    SetShown(initialFlowPanel, false);
    SetShown(returningFlowPanel, false);
    if (ageGatePanel && ageGatePanel->ShouldPresent()) {
        ageGatePanel->Present();
    } else {
        ReturningFlow();
    }
}

void LoginPanel::ReturningFlow() {
    SetShown(initialFlowPanel, false);
    SetShown(returningFlowPanel, true);
    ToggleAccountButtons();
}

void LoginPanel::InitialFlow() {
    SetShown(initialFlowPanel, true);
    SetShown(returningFlowPanel, false);
}

void LoginPanel::ToggleAccountButtons() {
    if (!playerAccount.IsFederatedAccount()) return;

    for (const Handle<Node>& node : toggleWithAccount) {
        if (node) node->SetActive(!node->IsActive());
    }
}

void LoginPanel::CreateDeviceButton() {
    playerAccount.StartGame("", ageGatePanel ? ageGatePanel->SavedAge() : 0);
    MessageCenter::QueueMessage<MessageID::TitleReady>(false);
}

void LoginPanel::LoginFacebookButton() {
    MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(1);
    socialNetworkHelper.Login({*this, [](const SocialLoginResult& result) {
                                   MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
                                   // A cancelled login counts as failed even when its error text
                                   // is empty.
                                   if (result.cancelled || !result.error.empty()) {
                                       Log::Warning("[LoginPanel] Could not login to facebook: {}",
                                                    result.error);
                                       // The empty token tells listeners that the attempt ended
                                       // without a login; FacebookLogin returns on it.
                                       MessageCenter::QueueMessage<MessageID::FacebookSignIn>(std::string());
                                       return;
                                   }
                                   MessageCenter::QueueMessage<MessageID::FacebookSignIn>(result.accessToken);
                               }});
}

void LoginPanel::FacebookLogin(const std::string& token) {
    if (token.empty()) return;

    playerAccount.LoginAccount(token, PlayerAccount::AccountLoginType::Facebook);
    MessageCenter::QueueMessage<MessageID::TitleReady>(true);
}

void LoginPanel::LoginGoogleButton() {
    MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(1);
    SignInWithGoogle();
}

Task<> LoginPanel::SignInWithGoogle() {
    // Declared outside the try so that it is still there to await after the handler.
    Task<std::optional<std::string>> signIn;
    try {
        signIn = platformAccountHelper.SignIn();
    } catch (const std::exception& error) {
        // The overlay went up for this sign-in and comes down with it, whatever went wrong.
        Log::Warning("[LoginPanel] Could not start the sign-in: {}", error.what());
        MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
        co_return;
    }

    co_await signIn.Finished();
    // The order of the tests matters: the result is read only after success, and its string only
    // if the optional holds one.
    const bool signedIn = signIn.Succeeded() && signIn.Result() && !signIn.Result()->empty();
    // On success the overlay stays up, and the login itself happens in GoogleSignIn when the token
    // message arrives.
    if (!signedIn) MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
}

void LoginPanel::GoogleSignIn(const std::string& idToken) {
    if (idToken.empty()) return;

    playerAccount.LoginAccount(idToken, PlayerAccount::AccountLoginType::Google);
    MessageCenter::QueueMessage<MessageID::TitleReady>(true);
}

void LoginPanel::LoginApple() {
    MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(1);
    MessageCenter::QueueMessage<MessageID::TitleReady>(true);
    playerAccount.AppleLogin();
}

void LoginPanel::SignOutButton() {
    playerAccount.SignOut(true);
}

void LoginPanel::ShowProfileScreen() {
    if (!profileSubPanel) return;

    // HideProfileScreen only sets a trigger and leaves the node active, so this line matters when
    // the node starts out inactive.
    profileSubPanel->GetNode().SetActive(true);
    profileSubPanel->ResetTrigger("Dismiss");
    profileSubPanel->SetTrigger("Present");
}

void LoginPanel::HideProfileScreen() {
    if (!profileSubPanel) return;

    profileSubPanel->ResetTrigger("Present");
    profileSubPanel->SetTrigger("Dismiss");
}

void LoginPanel::LoginFailed(const std::exception_ptr& /*error*/) {
    // Chooses the flow afresh from the current age and account, and queues ScreenPresented again,
    // but bypasses the controller, so no opening sound is played.
    Present();
}

} // namespace varelon
