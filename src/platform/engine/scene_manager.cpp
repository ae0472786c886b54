/*
 * Queues scene loads and the removal of nodes and components during a frame, and carries them out
 * in EndFrame. What is due goes before the first load and again after each one. Destruction and
 * closing share one order: retire, end the lives, let the scheduler and the component list drop
 * what was retired, and only then delete.
 */
#include "platform/engine/scene_manager.h"

#include "platform/engine/async/scheduler.h"
#include "platform/engine/clock.h"
#include "platform/engine/component_list.h"
#include "platform/engine/engine.h"

#include <fmt/format.h>

#include <algorithm>

namespace varelon {
namespace {

/// Lets go of everything that still points at what was retired, while that can still be touched safely.
void ReleaseRetired() {
    Scheduler::Current().Sweep();
    ComponentList::Current().ForgetRetired();
}

} // namespace

SceneManager& SceneManager::Current() {
    return Engine::Current().Scenes();
}

void SceneManager::Define(std::string name, Scene::Builder build) {
    if (std::ranges::find(definitions, name, &Definition::name) != definitions.end()) {
        throw std::logic_error(fmt::format("The scene \"{}\" is defined twice.", name));
    }
    definitions.push_back({std::move(name), std::move(build)});
}

Task<> SceneManager::Load(std::string name, LoadMode mode) {
    // Nothing is looked up yet: the queued entry keeps the source of this task, and Perform
    // completes or faults it.
    return pendingLoads.emplace_back(PendingLoad{std::move(name), mode}).done.GetTask();
}

Task<> SceneManager::Load(int index, LoadMode mode) {
    const bool isKnown = index >= 0 && index < std::ssize(definitions);
    // With three scenes defined, index 3 becomes the name "#3", so a bad index takes the same path
    // as an unknown name.
    return Load(isKnown ? definitions[index].name : fmt::format("#{}", index), mode);
}

Scene& SceneManager::Active() {
    // A single load empties `open` before adding its scene, so that scene stands in front of any
    // additive ones.
    return open.empty() ? runLong : *open.front();
}

Node* SceneManager::FindNode(std::string_view path, Search search) {
    Node* found = nullptr;
    ForEachScene([&](Scene& scene) {
        if (!found) found = scene.Root().Find(path, search);
    });
    return found;
}

void SceneManager::DestroyLater(Node& node, float afterSeconds) {
    // At game time 10 a delay of 2.5 makes the node due in the first pass that sees 12.5 or more.
    pendingDestructions.push_back({node, Clock::GameTime() + afterSeconds});
}

void SceneManager::RemoveLater(Component& component) {
    pendingRemovals.emplace_back(component);
}

void SceneManager::BuildRunLong(const Scene::Builder& build) {
    runLong.Build(build);
}

void SceneManager::EndFrame() {
    DestroyWhatIsDue();
    // The queue is emptied first, so a load requested by a builder waits for the next EndFrame and
    // cannot disturb this loop.
    for (const PendingLoad& load : std::exchange(pendingLoads, {})) {
        Perform(load);
        DestroyWhatIsDue();
    }
    Scheduler::Current().Sweep();
}

void SceneManager::DestroyWhatIsDue() {
    const auto isDue = [](const PendingDestruction& pending) {
        // An entry whose node is already gone counts as due, so that it leaves the list.
        return !pending.node || pending.gameTime <= Clock::GameTime();
    };

    // In rounds, since an OnDestroy may destroy more.
    while (!pendingRemovals.empty() || std::ranges::any_of(pendingDestructions, isDue)) {
        std::vector<Component*> components;
        for (const Handle<Component>& component : std::exchange(pendingRemovals, {})) {
            if (!component) continue;
            components.push_back(component.Get());
            Node::Retire(*component);
            component->EndLife();
        }

        // Due handles are copied out and their entries erased before any life ends, because ending
        // one may add to `pendingDestructions`.
        std::vector<Handle<Node>> due;
        for (const PendingDestruction& pending : pendingDestructions) {
            if (isDue(pending)) due.push_back(pending.node);
        }
        std::erase_if(pendingDestructions, isDue);

        std::vector<Node*> nodes;
        for (const Handle<Node>& node : due) {
            if (!node) continue;
            nodes.push_back(node.Get());
            node->Retire();
            node->EndLives();
        }

        ReleaseRetired();
        // Components go before nodes: GetNode() needs a living node, and that node may itself be
        // in `nodes`.
        for (Component* component : components) {
            component->GetNode().Delete(*component);
        }
        // A node listed after one of its ancestors was skipped above, so none of these is deleted twice.
        for (Node* node : nodes) {
            node->DetachFromParent();
        }
    }
}

void SceneManager::Perform(const PendingLoad& load) {
    try {
        const auto found = std::ranges::find(definitions, load.name, &Definition::name);
        if (found == definitions.end()) {
            throw std::invalid_argument(fmt::format("There is no scene \"{}\".", load.name));
        }
        const auto index = static_cast<int>(found - definitions.begin());
        // A copy, since a builder that calls Define can make `definitions` reallocate while it
        // runs.
        const Scene::Builder build = found->build;

        // The name has been found by now, so an unknown scene never closes the open ones.
        if (load.mode == LoadMode::Single) CloseOpenScenes();
        // Listed before it is built, so ForEachScene reaches it during the build, and it stays
        // open if the builder throws.
        open.push_back(std::make_unique<Scene>(load.name, index, &runLong.Services()));
        open.back()->Build(build);
        load.done.SetResult();
    } catch (...) {
        load.done.SetFault(std::current_exception());
    }
}

void SceneManager::CloseOpenScenes() {
    while (!open.empty()) {
        Close(*open.back());
        // Takes ownership so that the scene has left `open` before it is destroyed at the end of
        // this turn.
        const auto closed = std::move(open.back());
        open.pop_back();
    }
}

void SceneManager::CloseEverything() {
    pendingLoads.clear();
    CloseOpenScenes();
    Close(runLong);
}

void SceneManager::Close(Scene& scene) {
    scene.Root().Retire();
    scene.Services().Close();
    scene.Root().EndLives();
    ReleaseRetired();
}

} // namespace varelon
