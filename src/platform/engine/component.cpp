/*
 * Moves a component through its states and calls the hook for each change. Create takes effect
 * once, on an active node; FollowNode compares whether it should run with whether it does; Retire
 * ends it for good. ComponentList is told of components that are created or waiting for Start, and
 * calls their remaining hooks.
 */
#include "platform/engine/component.h"

#include "platform/engine/component_list.h"
#include "platform/engine/node.h"
#include "platform/engine/scene_manager.h"
#include "platform/library/log.h"

namespace varelon {

void Component::SetEnabled(bool enable) {
    enabled = enable;
    if (node) FollowNode();
}

void Component::Remove() {
    SceneManager::Current().RemoveLater(*this);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    SequenceHandle handle;
    RestartSequence(handle, std::move(sequence));
    return handle;
}

void Component::RestartSequence(SequenceHandle& slot, Sequence sequence) {
    if (!node || !node->IsActiveInScene()) {
        Log::Warning("{} cannot start a sequence while its node is inactive.", className);
        return;
    }
    mayHaveSequences = true;
    varelon::RestartSequence(*this, slot, std::move(sequence));
}

void Component::StopAllSequences() {
    if (std::exchange(mayHaveSequences, false)) varelon::StopAllSequences(*this);
}

void Component::EarlyUpdate() {
    // Reached when the class has no override; the cleared flag makes ComponentList skip this hook
    // from then on.
    usesEarlyUpdate = false;
}

void Component::Update() {
    usesUpdate = false;
}

void Component::Animate() {
    usesAnimate = false;
}

void Component::LateUpdate() {
    usesLateUpdate = false;
}

void Component::Create() {
    if (created || retired || !node->IsActiveInScene()) return;
    created = true;
    ComponentList::Current().AddCreated(*this);
    Log::CatchAll(className, [this] { OnCreate(); });
}

void Component::FollowNode() {
    if (retired || !node->IsActiveInScene()) StopAllSequences();

    const bool shouldRun = created && enabled && !retired && node->IsActiveInScene();
    if (shouldRun == running) return;

    // Set before the hook, so that a SetEnabled call inside it compares against the new state.
    running = shouldRun;
    if (running && !started) ComponentList::Current().AddStarting(*this);
    Log::CatchAll(className, [this] { running ? OnEnable() : OnDisable(); });
}

void Component::Retire() {
    if (std::exchange(retired, true)) return;
    // With retired set, this stops a running component, so OnDisable comes before OnDestroy.
    FollowNode();
    if (created) Log::CatchAll(className, [this] { OnDestroy(); });
}

} // namespace varelon
