/*
 * Calls the hooks of components in bulk: Start, the per-frame ones, pause and quit. A component
 * waits in starting until StartNew adds it to perFrame, and stays in created for pause and quit.
 * The lists hold plain pointers, so ForgetRetired must run before a retired component is
 * destroyed, and not from within a hook.
 */
#include "platform/engine/component_list.h"

#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "platform/library/run_state.h"

namespace varelon {

ComponentList& ComponentList::Current() {
    return RunState<ComponentList>();
}

void ComponentList::AddCreated(Component& component) {
    created.push_back(&component);
}

void ComponentList::AddStarting(Component& component) {
    starting.push_back(&component);
}

void ComponentList::ForgetRetired() {
    for (auto* list : {&created, &starting, &perFrame}) {
        std::erase_if(*list, [](const Component* component) { return component->retired; });
    }
}

void ComponentList::StartNew() {
    // By index: a Start may enable more components.
    for (std::size_t i = 0; i < starting.size(); ++i) {
        Component& component = *starting[i];
        // A component enabled twice before its Start is listed twice. One that has stopped again
        // is dropped, and FollowNode lists it anew when it next runs.
        if (component.started || !component.running) continue;

        component.started = true;
        perFrame.push_back(&component);
        Log::CatchAll(component.className, [&] { component.Start(); });
    }
    starting.clear();
}

void ComponentList::CallEachFrame(bool Component::* uses, void (Component::*hook)()) {
    // A hook that enables a component adds to starting, not to this list, so the loop stays valid.
    for (Component* component : perFrame) {
        if (!(component->*uses) || !component->running) continue;
        Log::CatchAll(component->className, [&] { (component->*hook)(); });
    }
}

void ComponentList::EarlyUpdate() {
    CallEachFrame(&Component::usesEarlyUpdate, &Component::EarlyUpdate);
}

void ComponentList::Update() {
    CallEachFrame(&Component::usesUpdate, &Component::Update);
}

void ComponentList::Animate() {
    CallEachFrame(&Component::usesAnimate, &Component::Animate);
}

void ComponentList::LateUpdate() {
    CallEachFrame(&Component::usesLateUpdate, &Component::LateUpdate);

    // A component that overrides none of the four hooks leaves once each of them has been called.
    std::erase_if(perFrame, [](const Component* component) {
        return !component->usesEarlyUpdate && !component->usesUpdate && !component->usesAnimate &&
               !component->usesLateUpdate;
    });
}

template <class Hook>
void ComponentList::CallOnActiveNodes(Hook hook) {
    // The count is fixed first, so components created by a hook are not called in this round; an
    // index stays valid when the vector grows.
    for (std::size_t i = 0, count = created.size(); i < count; ++i) {
        Component& component = *created[i];
        if (component.GetNode().IsActiveInScene())
            Log::CatchAll(component.className, [&] { hook(component); });
    }
}

void ComponentList::SendPause(bool paused) {
    CallOnActiveNodes([paused](Component& component) { component.OnPause(paused); });
}

void ComponentList::SendQuit() {
    CallOnActiveNodes([](Component& component) { component.OnQuit(); });
}

} // namespace varelon
