/*
 * Walks the node trees of the scenes once, gathers what may be drawn and sorts it from back to
 * front. Visit carries an Inheritance down by value, adding z and applying running modifiers, and
 * stamps each drawable with the state and rank that result. Collect refills the one shared items
 * list, so an earlier span goes stale.
 */
#include "platform/render/drawing/draw_queue.h"

#include "platform/engine/scene_manager.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace varelon {

void Inheritance::Enter(const Node& node) {
    // What is not a number cannot be sorted.
    if (std::isfinite(node.Position().z)) z += node.Position().z;
}

// A new unit takes the z of the node whose modifier set it; one left equal keeps the outer unit's
// z.
void Inheritance::Apply(const DrawModifier& modifier) {
    const auto outerUnit = state.unit;
    modifier.Modify(state);
    if (state.unit != outerUnit) unitZ = z;
}

// Members of a unit share one rank, so tree order decides between them. Otherwise z is negated: z
// 5 becomes -5 and sorts before z 0, being further away.
DrawRank Inheritance::RankOf(Sorting own) const {
    return state.unit ? DrawRank{*state.unit, -unitZ} : DrawRank{own, -z};
}

std::span<const DrawQueue::Item> DrawQueue::Collect() {
    items.clear();
    SceneManager::Current().ForEachScene([this](Scene& scene) { Visit(scene.Root(), {}); });

    // Not stable_sort, which allocates.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // No two items share placeInTree, so an unstable sort still gives one fixed order.
        return std::tie(a.rank, a.placeInTree) < std::tie(b.rank, b.placeInTree);
    });
    return items;
}

void DrawQueue::Visit(const Node& node, Inheritance inherited) {
    if (!node.IsActiveInScene()) return;
    inherited.Enter(node);

    // Modifiers and effects are gathered before any drawable is queued, so their place among the
    // components does not matter to it.
    bool hasEffects = false;
    for (const auto& component : node.Components()) {
        if (!component->IsRunning()) continue;
        const Role role = RoleOf(*component);
        if (role == Role::Modifier) inherited.Apply(static_cast<const DrawModifier&>(*component));
        if (role == Role::Effect) hasEffects = true;
    }

    for (const auto& component : node.Components()) {
        if (!component->IsRunning() || RoleOf(*component) != Role::Drawable) continue;
        const auto& drawable = static_cast<const Drawable&>(*component);
        if (drawable.color.a * inherited.state.alpha <= 0) continue;
        items.push_back(
            {&drawable, inherited.state, inherited.RankOf(drawable.sorting), items.size(), hasEffects});
    }

    for (const auto& child : node.Children()) {
        Visit(*child, inherited);
    }
}

DrawQueue::Role DrawQueue::RoleOf(const Component& component) {
    const auto [entry, isNew] = roles.try_emplace(&typeid(component), Role::None);
    if (isNew) {
        if (dynamic_cast<const Drawable*>(&component)) entry->second = Role::Drawable;
        if (dynamic_cast<const DrawModifier*>(&component)) entry->second = Role::Modifier;
        if (dynamic_cast<const VertexEffect*>(&component)) entry->second = Role::Effect;
    }
    return entry->second;
}

} // namespace varelon
