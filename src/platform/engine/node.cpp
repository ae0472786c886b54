/*
 * Implements the scene tree: nodes own their children and components, and each change of place or
 * activity spreads down from the node where it was made. Activity is worked out for a whole
 * subtree before hooks run, while world placement is cached and worked out again only when asked
 * for. Destroy merely hands the node to the scene manager, which later takes it through retiring,
 * ending lives and deletion.
 */
#include "platform/engine/node.h"

#include "platform/engine/scene_manager.h"
#include "platform/library/log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace varelon {

Node::Node(Scene& scene, Node* parent, std::string name)
    : scene(&scene), parent(parent), name(std::move(name)) {
    // A node made under a parent whose life has ended is doomed from the start.
    if (parent && !parent->IsAlive()) EndLives();
}

void Node::SetName(std::string newName) {
    name = std::move(newName);
}

std::string Node::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

Node& Node::AddChild(std::string childName) {
    return AddChild(std::move(childName), [](Node&) {});
}

Node& Node::AddChild(std::string childName, const NodeBuilder& build) {
    // The child is in the tree before its builder runs, so the builder can reach ancestors and
    // services. It stays dormant, and so inactive, until FinishBuilding.
    Node& child = *children.emplace_back(std::make_unique<Node>(*scene, this, std::move(childName)));
    try {
        build(child);
    } catch (...) {
        child.Destroy();
        throw;
    }
    child.FinishBuilding();
    return child;
}

Node* Node::Find(std::string_view path, Search search) const {
    const auto slash = path.find('/');
    for (const auto& child : children) {
        if (search == Search::ActiveOnly && !child->activeInScene) continue;

        // Without a slash this compares the whole path. With "A/B", a child named A is searched
        // for B at any depth; if that fails, the search for the full "A/B" goes on below the same
        // child.
        if (child->name == path.substr(0, slash)) {
            if (slash == std::string_view::npos) return child.get();
            if (Node* found = child->Find(path.substr(slash + 1), search)) return found;
        }
        if (Node* found = child->Find(path, search)) return found;
    }
    return nullptr;
}

bool Node::IsWithin(const Node& ancestor) const {
    return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

void Node::SetParent(Node& newParent, Keep keep) {
    // A root has no parent to leave, and moving a node under itself or its own descendant would
    // close a loop.
    if (!parent || newParent.IsWithin(*this)) {
        throw std::logic_error(fmt::format("\"{}\" cannot be moved under \"{}\".", Path(), newParent.Path()));
    }

    if (doomed) return;
    if (newParent.IsWithinDoomed()) return Destroy();

    // Both must be read before the move, while the old parent still determines them.
    const Vec3 worldPosition = WorldPosition();
    const Affine local = newParent.ToWorld().Inverse() * ToWorld();

    newParent.children.push_back(DetachFromParent());
    parent = &newParent;
    SpreadScene(*newParent.scene);
    ForgetWorldPlacement();
    // By index: a hook may add a component.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Log::CatchAll(components[i]->className, [&] { components[i]->OnParentChanged(); });
    }

    if (keep == Keep::WorldPlacement) {
        // Splits the matrix back into turn and scale. Axes (0, 2) and (3, 0) have determinant -6,
        // giving 90 degrees and scale (2, -3). Any turn about x or y ends up in the scale, as it
        // only shortened an axis.
        const float mirror = local.Determinant() < 0 ? -1 : 1;
        SetRotation(Vec3(0, 0, ToDegrees(std::atan2(local.xAxis.y, local.xAxis.x))));
        SetScale(Vec2(glm::length(local.xAxis), glm::length(local.yAxis) * mirror));
        SetWorldPosition(worldPosition);
    }
    // The new ancestors may switch the subtree on or off. This comes last, so that hooks it sets
    // off find the final placement.
    RefreshActive();
}

std::size_t Node::SiblingIndex() const {
    if (!parent) return 0;
    const auto& siblings = parent->children;
    return std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin();
}

void Node::SetSiblingIndex(std::size_t index) {
    if (!parent) return;
    auto self = DetachFromParent();
    auto& siblings = parent->children;
    // The index counts without the node itself: in A, B, C, moving A to 1 gives B, A, C.
    siblings.insert(siblings.begin() + std::min(index, siblings.size()), std::move(self));
}

void Node::SurviveSceneLoads() {
    Scene& lasting = SceneManager::Current().RunLong();
    if (scene != &lasting) SetParent(lasting.Root(), Keep::WorldPlacement);
}

void Node::Destroy(float afterSeconds) {
    if (!parent)
        throw std::logic_error(fmt::format("\"{}\" is the root of a scene, and ends with it.", name));
    SceneManager::Current().DestroyLater(*this, afterSeconds);
}

// Needs a parent, and leaves the pointer to it unchanged. The caller owns the result and must put
// it into a list of children, or the node is deleted.
std::unique_ptr<Node> Node::DetachFromParent() {
    const auto slot = parent->children.begin() + SiblingIndex();
    auto self = std::move(*slot);
    parent->children.erase(slot);
    return self;
}

void Node::SpreadScene(Scene& newScene) {
    // A subtree always belongs to one scene, so nothing below needs a visit either.
    if (scene == &newScene) return;
    scene = &newScene;
    for (const auto& child : children) {
        child->SpreadScene(newScene);
    }
}

// ---- Being active

void Node::SetActive(bool activate) {
    active = activate;
    RefreshActive();
}

void Node::FinishBuilding() {
    dormant = false;
    RefreshActive();
}

void Node::RefreshActive() {
    // The whole subtree changes before any hook runs, and every OnCreate comes before any OnEnable.
    std::vector<Component*> affected;
    SpreadActive(affected);

    for (Component* component : affected) {
        component->Create();
    }
    for (Component* component : affected) {
        component->FollowNode();
    }
}

void Node::SpreadActive(std::vector<Component*>& affected) {
    const bool shouldBeActive = active && !dormant && (!parent || parent->activeInScene);
    // If this node's state stays the same, so does everything below it. A child whose own switch
    // is off therefore shields its subtree when the parent is toggled. The new value must be
    // stored before the children are visited, as they read it.
    if (std::exchange(activeInScene, shouldBeActive) == shouldBeActive) return;

    for (const auto& component : components) {
        affected.push_back(component.get());
    }
    for (const auto& child : children) {
        child->SpreadActive(affected);
    }
}

// ---- Components

Container& Node::Services() const {
    return scene->Services();
}

void Node::Attach(std::unique_ptr<Component> component, std::string_view className) {
    Component& added = *components.emplace_back(std::move(component));
    added.node = this;
    added.className = className;
    // Ends the newcomer's life as well when the node's own has already ended.
    if (!IsAlive()) EndLives();

    added.OnAttach();
    added.Create();
    added.FollowNode();
}

void Node::ThrowMissing(std::string_view className) const {
    throw std::logic_error(fmt::format("The node \"{}\" needs a {}.", Path(), className));
}

void Node::VisitComponents(Search search, const std::function<void(Component&)>& visit) const {
    // Nothing below an inactive node can be active, so the whole subtree is skipped.
    if (search == Search::ActiveOnly && !activeInScene) return;

    // The visitor must not add components or children, which could invalidate these loops.
    for (const auto& component : components) {
        visit(*component);
    }
    for (const auto& child : children) {
        child->VisitComponents(search, visit);
    }
}

// ---- Destruction

void Node::Retire() {
    // Set before any hook runs, so that SetParent can no longer move this node away. Being dormant
    // then switches the subtree off before its components retire.
    doomed = true;
    dormant = true;
    RefreshActive();

    // By index: a hook may add a component.
    for (std::size_t i = 0; i < components.size(); ++i) {
        components[i]->Retire();
    }

    // A copy, because hooks may add or move children while the loop runs.
    std::vector<Node*> below;
    for (const auto& child : children) {
        below.push_back(child.get());
    }
    for (Node* child : below) {
        // A hook may have moved it out of harm's way.
        if (child->parent == this) child->Retire();
    }
}

bool Node::IsWithinDoomed() const {
    // Descendants are marked only when their own turn comes, so the ancestors must be asked too.
    return doomed || (parent && parent->IsWithinDoomed());
}

void Node::Retire(Component& component) {
    component.Retire();
}

void Node::EndLives() {
    doomed = true;
    EndLife();
    for (const auto& component : components) {
        component->retired = true;
        component->EndLife();
    }
    for (const auto& child : children) {
        child->EndLives();
    }
}

void Node::Delete(Component& component) {
    const auto slot = std::ranges::find(components, &component, &std::unique_ptr<Component>::get);
    // Held until the function returns, so the destructor runs when the list no longer contains the
    // component. It must belong to this node.
    const auto deleted = std::move(*slot);
    components.erase(slot);
}

// ---- Placement

void Node::SetPosition(Vec3 newPosition) {
    // Setting the same value keeps the cached matrices of the whole subtree.
    if (std::exchange(position, newPosition) != newPosition) ForgetWorldPlacement();
}

void Node::SetPosition(Vec2 newPosition) {
    SetPosition(Vec3(newPosition, position.z));
}

void Node::SetRotation(Vec3 degrees) {
    if (std::exchange(rotation, degrees) != degrees) ForgetWorldPlacement();
}

void Node::SetRotation(float degrees) {
    SetRotation(Vec3(rotation.x, rotation.y, degrees));
}

void Node::SetScale(Vec3 newScale) {
    if (std::exchange(scale, newScale) != newScale) ForgetWorldPlacement();
}

void Node::SetScale(Vec2 newScale) {
    SetScale(Vec3(newScale, scale.z));
}

void Node::SetScale(float newScale) {
    SetScale(Vec3(newScale));
}

void Node::SetAnchor(Vec2 point) {
    if (std::exchange(anchor, point) != point) ForgetWorldPlacement();
}

Vec3 Node::WorldPosition() const {
    // Depth is a plain sum of z up the tree, untouched by scale or rotation.
    float depth = 0;
    for (const Node* node = this; node; node = node->parent) {
        depth += node->position.z;
    }
    return {ToWorld().origin, depth};
}

void Node::SetWorldPosition(Vec3 worldPosition) {
    // Written directly, since z has no part in ToWorld and needs no refresh. The Vec2 overload
    // then keeps it.
    position.z = worldPosition.z - (parent ? parent->WorldPosition().z : 0);
    SetWorldPosition(Vec2(worldPosition));
}

void Node::SetWorldPosition(Vec2 worldPosition) {
    // Position counts from the anchor, so that is taken off. With a parent at x 100, scale 2 and
    // an anchor at 10, world x 140 is 20 in the parent and gives position 10.
    SetPosition((parent ? parent->ToWorld().Inverse().MapPoint(worldPosition) : worldPosition) - anchor);
}

const Affine& Node::ToWorld() const {
    if (!toWorldIsStale) return toWorld;

    Affine local{{scale.x, 0}, {0, scale.y}, anchor + Vec2(position)};
    if (rotation != Vec3(0)) {
        const Vec2 right(std::cos(ToRadians(rotation.z)), std::sin(ToRadians(rotation.z)));
        // A turn about y narrows the x axis by its cosine: 60 degrees halves the width. A turn
        // about x does the same to the height.
        local.xAxis = right * scale.x * std::cos(ToRadians(rotation.y));
        local.yAxis = Vec2(-right.y, right.x) * scale.y * std::cos(ToRadians(rotation.x));
    }

    // Asking the parent refreshes it first, so a fresh node never has a stale ancestor.
    // ForgetWorldPlacement relies on this to stop early.
    toWorld = parent ? parent->ToWorld() * local : local;
    toWorldIsStale = false;
    return toWorld;
}

void Node::ForgetWorldPlacement() {
    // Below a stale node everything is stale already: a child is only worked out after its parent.
    if (std::exchange(toWorldIsStale, true)) return;
    for (const auto& child : children) {
        child->ForgetWorldPlacement();
    }
}

} // namespace varelon
