#pragma once

#include "core/messages/panel_type.h"
#include "platform/engine/component.h"

namespace varelon {

/// A screen or pop-up that the screen controller can show and hide by its type.
class IPanel {
public:
    virtual ~IPanel() = default;

    virtual Node& PanelNode() const = 0;
    virtual varelon::PanelType PanelType() const = 0;
    virtual void Present() = 0;
    virtual void Dismiss() = 0;
};

/// The base of every panel: it shows and hides its own node, and reports each change on the bus
/// (`ScreenPresented`, `ScreenDismissed`), which the controller relies on to clean up copies.
/// Code never calls it directly: it queues `PresentScreen` or `DismissScreen` with the type.
class PanelBase : public Component, public IPanel {
public:
    Node& PanelNode() const final {
        return GetNode();
    }

    /// `Invalid` unless a panel class says otherwise. Panels that share a type share one place in the
    /// controller's tables.
    varelon::PanelType PanelType() const override {
        return varelon::PanelType::Invalid;
    }

    /// Activates the node, then queues `ScreenPresented`.
    void Present() override;
    /// Deactivates the node, then queues `ScreenDismissed`.
    void Dismiss() override;

protected:
    void ReportPresented() const;
    void ReportDismissed() const;
};

/// A panel that stays active and lets its Animator open and close it with the triggers "Present" and
/// "Dismiss", as the kit's dialogs do. Setting one trigger takes back the other. Without an Animator it only
/// reports the change.
class AnimatedPanel : public PanelBase {
public:
    void Present() override;
    void Dismiss() override;

protected:
    /// The triggers alone, for a panel that reports the change itself.
    void TriggerPresent();
    void TriggerDismiss();
};

} // namespace varelon
