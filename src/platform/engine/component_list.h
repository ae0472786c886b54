#pragma once

#include "platform/engine/component.h"

#include <vector>

namespace varelon {

/// Calls the hooks of all components, in the order they were created and started. Internal to the engine.
class ComponentList {
public:
    static ComponentList& Current();

    void AddCreated(Component& component);
    void AddStarting(Component& component);

    /// Must be called between retiring components and deleting them.
    void ForgetRetired();

    /// Also starts the components that those Starts enable.
    void StartNew();
    void EarlyUpdate();
    void Update();
    void Animate();
    void LateUpdate();
    void SendPause(bool paused);
    void SendQuit();

private:
    void CallEachFrame(bool Component::* uses, void (Component::*hook)());

    template <class Hook>
    void CallOnActiveNodes(Hook hook);

    std::vector<Component*> created;
    std::vector<Component*> starting;
    /// The started components that may override a per-frame hook; most turn out not to, and are dropped.
    std::vector<Component*> perFrame;
};

} // namespace varelon
