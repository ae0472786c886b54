/*
 * Counts the open requests for two loaders, the full overlay and the mini one, and shows each by
 * its own count. Messages reach the handlers, which change a count and call ShowLoader when the
 * loader has to change; ShowLoader alone writes the shown flags and drives the nodes. A delayed
 * dismissal waits first and then goes by the count it finds, so requests made during the wait
 * still matter.
 */
#include "ui/dialogs/loading_panel.h"

#include "core/messages/message_center.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"

namespace varelon {

void LoadingPanel::OnCreate() {
    // The order matters: the bus delivers the ids in the order they were first listened to.
    MessageCenter::AddListener<MessageID::PresentLoadingPanel>(*this, &LoadingPanel::Present);
    MessageCenter::AddListener<MessageID::DismissLoadingPanel>(*this, &LoadingPanel::Dismiss);
    MessageCenter::AddListener<MessageID::PresentMiniLoader>(*this, &LoadingPanel::PresentMini);
    MessageCenter::AddListener<MessageID::DismissMiniLoader>(*this, &LoadingPanel::DismissMini);
    MessageCenter::AddListener<MessageID::ClearLoader>(*this, &LoadingPanel::ClearLoader);

    // Brings flags and nodes into line with `startEnabled` while both counts are still 0. A loader
    // that starts up has no request behind it, so Present (1) only counts and the matching Dismiss
    // (1) takes it down.
    ShowLoader(loadingPanel, overlayShown, startEnabled);
    ShowLoader(miniLoader, miniShown, startEnabled);
}

void LoadingPanel::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::PresentLoadingPanel>(*this);
    MessageCenter::RemoveListener<MessageID::DismissLoadingPanel>(*this);
    MessageCenter::RemoveListener<MessageID::PresentMiniLoader>(*this);
    MessageCenter::RemoveListener<MessageID::DismissMiniLoader>(*this);
    MessageCenter::RemoveListener<MessageID::ClearLoader>(*this);
}

void LoadingPanel::Present(int count) {
    panelDependencies += count;
    // A loader that is already up is only counted, so its opening trigger is not fired again.
    if (panelDependencies > 0 && !overlayShown) {
        coDismiss.Stop();
        ShowLoader(loadingPanel, overlayShown, true);
    }
}

void LoadingPanel::Dismiss(int count) {
    panelDependencies -= count;
    if (panelDependencies > 0) return;

    coDismiss.Stop();
    ShowLoader(loadingPanel, overlayShown, false);
    // Drops any surplus of closings: with 1 open, Dismiss (3) gives -2, and without this reset a
    // later Present (1) would reach only -1 and show nothing.
    panelDependencies = 0;
}

void LoadingPanel::PresentMini(int count) {
    miniDependencies += count;
    if (miniDependencies > 0 && !miniShown) ShowLoader(miniLoader, miniShown, true);
}

void LoadingPanel::DismissMini(int count) {
    miniDependencies -= count;
    if (miniDependencies > 0) return;

    coDismissMini.Stop();
    ShowLoader(miniLoader, miniShown, false);
    miniDependencies = 0;
}

// Leaves the mini loader and its count alone. Without `remove` the overlay stays up at count 0
// until a later dismissal, immediate or delayed.
void LoadingPanel::ClearLoader(bool remove) {
    Log::Info("ClearLoader");
    panelDependencies = 0;
    if (remove) ShowLoader(loadingPanel, overlayShown, false);
}

void LoadingPanel::Clear() {
    panelDependencies = 0;
}

void LoadingPanel::ShowLoader(const Handle<Node>& loader, bool& shown, bool show) {
    // The flag follows the request even when there is no node to show.
    shown = show;
    Node* node = loader.Get();
    if (!node) return;

    auto* animator = node->Get<Animator>();
    if (!animator) {
        node->SetActive(show);
        return;
    }
    // The node is switched on for closing too, because its animator has to play that out. The
    // opposite trigger is reset first, so that one still pending cannot turn the loader back.
    node->SetActive(true);
    animator->ResetTrigger(show ? "Dismiss" : "Present");
    animator->SetTrigger(show ? "Present" : "Dismiss");
}

void LoadingPanel::DelayedDismissal(bool mini) {
    RestartSequence(mini ? coDismissMini : coDismiss, FollowRequestsLater(mini));
}

Sequence LoadingPanel::FollowRequestsLater(bool mini) {
    co_await EndOfFrame();
    co_await NextFrame();
    co_await EndOfFrame();
    // The count is read only now: after Clear and DelayedDismissal, a Present (1) during the wait
    // keeps the overlay up.
    if (mini) {
        ShowLoader(miniLoader, miniShown, miniDependencies > 0);
    } else {
        ShowLoader(loadingPanel, overlayShown, panelDependencies > 0);
    }
}

} // namespace varelon
