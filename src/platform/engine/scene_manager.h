#pragma once

#include "platform/engine/async/task.h"
#include "platform/engine/scene.h"

#include <memory>
#include <string>
#include <vector>

namespace varelon {

enum class LoadMode {
    /// The new scene replaces all open ones.
    Single,
    /// The new scene joins the open ones.
    Additive,
};

/// Knows every scene by name, holds the open ones, and is the only place where nodes are deleted.
class SceneManager {
public:
    static SceneManager& Current();

    /// Scenes are numbered from 0 in the order they are defined.
    void Define(std::string name, Scene::Builder build);

    /// Loads late in this frame. `Then`, or a task that awaits it, goes on when the new components are
    /// created and enabled, and before they start; a sequence only after their first Update. It faults for an
    /// unknown scene, which changes nothing, and when the builder throws.
    Task<> Load(std::string name, LoadMode mode = LoadMode::Single);
    Task<> Load(int index, LoadMode mode = LoadMode::Single);

    /// The scene that no load replaces. Its container stands above that of every other scene.
    Scene& RunLong() {
        return runLong;
    }

    /// The scene of the last single load, and the run-long one before that.
    Scene& Active();

    /// The run-long scene, then the open ones in the order they were loaded.
    template <class Visitor>
    void ForEachScene(Visitor visit) {
        visit(runLong);
        for (const auto& scene : open) {
            visit(*scene);
        }
    }

    /// Every `T` in any scene.
    template <class T>
    std::vector<T*> FindAll(Search search = Search::ActiveOnly) {
        std::vector<T*> found;
        ForEachScene([&](Scene& scene) {
            const auto inScene = scene.Root().GetAllInChildren<T>(search);
            found.insert(found.end(), inScene.begin(), inScene.end());
        });
        return found;
    }

    template <class T>
    T* Find(Search search = Search::ActiveOnly) {
        const auto found = FindAll<T>(search);
        return found.empty() ? nullptr : found.front();
    }

    /// As Node::Find, in any scene.
    Node* FindNode(std::string_view path, Search search = Search::ActiveOnly);

private:
    friend class Component;
    friend class Engine;
    friend class Node;

    struct Definition {
        std::string name;
        Scene::Builder build;
    };

    struct PendingLoad {
        std::string name;
        LoadMode mode;
        TaskSource<> done;
    };

    struct PendingDestruction {
        Handle<Node> node;
        double gameTime;
    };

    void DestroyLater(Node& node, float afterSeconds);
    void RemoveLater(Component& component);

    void BuildRunLong(const Scene::Builder& build);
    void EndFrame();
    void CloseEverything();

    void DestroyWhatIsDue();
    void Perform(const PendingLoad& load);
    void CloseOpenScenes();
    static void Close(Scene& scene);

    std::vector<Definition> definitions;
    Scene runLong{"RunLong", -1, nullptr};
    std::vector<std::unique_ptr<Scene>> open;
    std::vector<PendingLoad> pendingLoads;
    std::vector<PendingDestruction> pendingDestructions;
    std::vector<Handle<Component>> pendingRemovals;
};

} // namespace varelon
