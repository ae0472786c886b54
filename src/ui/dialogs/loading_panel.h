#pragma once

#include "platform/engine/component.h"

namespace varelon {

/// The full-screen loading overlay, and a small loader beside it. Each is up while at least one request for
/// it is open: `PresentLoadingPanel` (n) opens n, `DismissLoadingPanel` (n) closes n, and the same for the
/// mini loader. Whoever opens a request closes it when the work ends, whether it worked or not.
/// More closings than openings only leave it down with nothing open, so a later request still shows it.
///
/// A loader with an Animator opens and closes with the triggers "Present" and "Dismiss"; one without is
/// switched on and off. It listens from its creation to its destruction, opening before closing, so that a
/// request and its end in the same frame leave it down.
class LoadingPanel final : public Component {
public:
    void Present(int count);
    void Dismiss(int count);
    void PresentMini(int count);
    void DismissMini(int count);

    /// Forgets every open request for the overlay, and takes it down when `remove` is set.
    void ClearLoader(bool remove);
    /// Forgets every open request for the overlay and leaves it as it is.
    void Clear();
    /// After the end of the second frame from now, shows or hides the loader by whether it is still wanted.
    void DelayedDismissal(bool mini);

    bool IsOverlayShown() const {
        return overlayShown;
    }

    bool IsMiniShown() const {
        return miniShown;
    }

    int PanelDependencies() const {
        return panelDependencies;
    }

    /// When false both loaders start hidden.
    bool startEnabled = false;
    Handle<Node> loadingPanel;
    Handle<Node> miniLoader;

private:
    void OnCreate() override;
    void OnDestroy() override;

    void ShowLoader(const Handle<Node>& loader, bool& shown, bool show);
    Sequence FollowRequestsLater(bool mini);

    int panelDependencies = 0;
    int miniDependencies = 0;
    bool overlayShown = false;
    bool miniShown = false;
    SequenceHandle coDismiss;
    SequenceHandle coDismissMini;
};

} // namespace varelon
