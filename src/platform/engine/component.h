#pragma once

#include "platform/engine/async/sequence.h"
#include "platform/library/handle.h"

#include <string_view>

namespace varelon {

class Node;

/// A behaviour or a look that is attached to a node. Make one with `node.Add<T>(...)`.
///
/// Its constructor takes its collaborators and settings; it has no node until that returns. After that:
/// - OnCreate, once, when its node is first active. The rest of its scene or template has been built by then.
/// - OnEnable and OnDisable, whenever it starts or stops being both enabled and on an active node.
/// - Start, once, early in the first frame that finds it running; then the per-frame hooks, while it runs.
/// - OnDestroy, late in a frame, if it was created. Clean up there: a destructor must not use collaborators.
///
/// What a hook throws is logged. Deactivating the node stops the component's sequences, but not its tasks or
/// callbacks.
class Component : public Owner {
public:
    Node& GetNode() const {
        return *node;
    }

    bool IsEnabled() const {
        return enabled;
    }

    void SetEnabled(bool enable);

    /// Between OnEnable and OnDisable.
    bool IsRunning() const {
        return running;
    }

    /// Removes this component from its node, late in the frame.
    void Remove();

    /// On an inactive node nothing is started, and a warning is logged.
    SequenceHandle StartSequence(Sequence sequence);
    void RestartSequence(SequenceHandle& slot, Sequence sequence);
    void StopAllSequences();

    /// The name of the class that was added to the node.
    std::string_view ClassName() const {
        return className;
    }

private:
    friend class ComponentList;
    friend class Node;

    // Private, so that no override calls them: the per-frame ones note that they were not overridden.
    /// Inside `Add`, even on a node that is inactive or still being built. Few components need it.
    virtual void OnAttach() {}
    /// Its own node was given another parent, whether it is active or not.
    virtual void OnParentChanged() {}
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// Before any Update. The message bus is flushed here, and nothing else should need it.
    virtual void EarlyUpdate();
    virtual void Update();
    /// After the sequences have resumed and before any LateUpdate; for animators and particles.
    virtual void Animate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The window was minimised (true) or restored (false). One resume is sent at launch.
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}

    void Create();
    void FollowNode();
    void Retire();

    Node* node = nullptr;
    std::string_view className;
    bool enabled = true;
    bool created = false;
    bool running = false;
    bool started = false;
    bool retired = false;
    bool mayHaveSequences = false;
    bool usesEarlyUpdate = true;
    bool usesUpdate = true;
    bool usesAnimate = true;
    bool usesLateUpdate = true;
};

} // namespace varelon
