#pragma once

#include "platform/di/container.h"
#include "platform/engine/component.h"
#include "platform/library/geometry.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

class Scene;

/// Fills a new node with its components and children. None of them is created or enabled until it returns.
using NodeBuilder = std::function<void(Node&)>;

/// Whether a search also looks at nodes that are not active in their scene, as all are inside a builder.
enum class Search { ActiveOnly, IncludeInactive };

/// A named place in a scene, with components and ordered children, all of which it owns.
/// Nothing is deleted before the end of the frame, so a reference is good until then. Beyond that, and for
/// use in OnDestroy, hold a Handle.
class Node final : public Owner {
public:
    /// For Scene and AddChild.
    Node(Scene& scene, Node* parent, std::string name);

    const std::string& Name() const {
        return name;
    }

    void SetName(std::string newName);

    /// The names from the top of the scene down to this node, joined by "/".
    std::string Path() const;

    // ---- The tree

    Scene& GetScene() const {
        return *scene;
    }

    /// Null only for the root of a scene.
    Node* Parent() const {
        return parent;
    }

    /// In drawing order. The view is spoilt by adding or moving a child; `Destroy` is safe.
    std::span<const std::unique_ptr<Node>> Children() const {
        return children;
    }

    Node& AddChild(std::string childName);

    /// If the builder throws, the half-built child is destroyed without ever having been active.
    Node& AddChild(std::string childName, const NodeBuilder& build);

    /// The first node below this one, depth first, with that name; for "A/B", a B somewhere below an A.
    Node* Find(std::string_view path, Search search = Search::IncludeInactive) const;

    bool IsWithin(const Node& ancestor) const;

    enum class Keep { LocalPlacement, WorldPlacement };

    /// Makes it the last child of the new parent, which may be in another scene.
    /// During destruction: a node whose own turn has come stays where it is, and one that is moved into what
    /// is being destroyed is destroyed instead.
    void SetParent(Node& newParent, Keep keep = Keep::LocalPlacement);

    std::size_t SiblingIndex() const;

    /// An index past the end makes it the last child.
    void SetSiblingIndex(std::size_t index);

    /// Moves it to the scene that lasts the whole run. It must not hold services of the scene that it leaves.
    void SurviveSceneLoads();

    /// Destroys it with everything below it, late in this frame or in the frame in which the game time is up.
    void Destroy(float afterSeconds = 0);

    // ---- Being active

    /// Its own switch.
    bool IsActive() const {
        return active;
    }

    /// Its own switch and those of all its ancestors.
    bool IsActiveInScene() const {
        return activeInScene;
    }

    void SetActive(bool activate);

    // ---- Components

    /// Builds a component, with its collaborators from the scene's container ahead of the given arguments.
    /// On a node that is already active it is created and enabled inside this call.
    template <std::derived_from<Component> T, class... Args>
    T& Add(Args&&... args) {
        auto made = Services().Create<T>(std::forward<Args>(args)...);
        T& component = *made;
        Attach(std::move(made), TypeName<T>());
        return component;
    }

    /// The first component that is a `T`, which may be an interface; or null.
    template <class T>
    T* Get() const {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    /// As Get, but a missing component is an error that names the node.
    template <class T>
    T& Require() const {
        if (T* component = Get<T>()) return *component;
        ThrowMissing(TypeName<T>());
    }

    template <std::derived_from<Component> T>
    T& GetOrAdd() {
        T* component = Get<T>();
        return component ? *component : Add<T>();
    }

    /// On this node or the nearest ancestor that has one.
    template <class T>
    T* GetInParents() const {
        T* component = Get<T>();
        return component || !parent ? component : parent->GetInParents<T>();
    }

    /// On this node and below it, depth first.
    template <class T>
    std::vector<T*> GetAllInChildren(Search search = Search::ActiveOnly) const {
        std::vector<T*> found;
        VisitComponents(search, [&found](Component& component) {
            if (auto* match = dynamic_cast<T*>(&component)) found.push_back(match);
        });
        return found;
    }

    template <class T>
    T* GetInChildren(Search search = Search::ActiveOnly) const {
        const auto found = GetAllInChildren<T>(search);
        return found.empty() ? nullptr : found.front();
    }

    std::span<const std::unique_ptr<Component>> Components() const {
        return components;
    }

    /// The container of its scene.
    Container& Services() const;

    // ---- Placement. The world is flat: z only orders what is drawn, and turning about x or y foreshortens.

    /// From the anchor, in the parent's units.
    Vec3 Position() const {
        return position;
    }

    void SetPosition(Vec3 newPosition);
    /// Keeps z.
    void SetPosition(Vec2 newPosition);

    /// Degrees about each axis; about z, counter-clockwise.
    Vec3 Rotation() const {
        return rotation;
    }

    void SetRotation(Vec3 degrees);
    /// About z.
    void SetRotation(float degrees);

    Vec3 Scale() const {
        return scale;
    }

    void SetScale(Vec3 newScale);
    void SetScale(Vec2 newScale);
    void SetScale(float newScale);

    /// The point of the parent that Position counts from: its origin, unless the UI has anchored this node
    /// elsewhere.
    Vec2 Anchor() const {
        return anchor;
    }

    void SetAnchor(Vec2 point);

    /// The board and the UI share one world, so a position in one is a position in the other.
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 worldPosition);
    /// Keeps z.
    void SetWorldPosition(Vec2 worldPosition);

    /// From this node's own units to the world's.
    const Affine& ToWorld() const;

private:
    friend class Scene;
    friend class SceneManager;

    void Attach(std::unique_ptr<Component> component, std::string_view className);
    [[noreturn]] void ThrowMissing(std::string_view className) const;
    void VisitComponents(Search search, const std::function<void(Component&)>& visit) const;

    void FinishBuilding();
    void RefreshActive();
    void SpreadActive(std::vector<Component*>& affected);
    void SpreadScene(Scene& newScene);
    void ForgetWorldPlacement();
    std::unique_ptr<Node> DetachFromParent();

    // The steps of destruction, which the scene manager takes in this order.
    void Retire();
    void EndLives();
    static void Retire(Component& component);
    void Delete(Component& component);
    bool IsWithinDoomed() const;

    Scene* scene;
    Node* parent;
    std::string name;
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<Node>> children;

    Vec2 anchor{};
    Vec3 position{};
    Vec3 rotation{};
    Vec3 scale{1};
    mutable Affine toWorld;
    mutable bool toWorldIsStale = true;

    bool active = true;
    bool activeInScene = false;
    /// Being built or being destroyed: inactive whatever its switch says.
    bool dormant = true;
    /// Its destruction has begun, and nothing can save it.
    bool doomed = false;
};

} // namespace varelon
