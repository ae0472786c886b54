/*
 * Works out for single nodes what the draw queue works out for whole scenes, by climbing to the
 * root and applying Inheritance on the way back down. DrawsBefore compares ranks first and tree
 * paths only on a tie.
 */
#include "platform/render/drawing/draw_state.h"

#include "platform/engine/scene_manager.h"
#include "platform/render/drawing/draw_queue.h"

namespace varelon {
namespace {

Inheritance InheritanceOf(const Node& node) {
    // The parent comes first, so outer modifiers act before inner ones, as they do in the queue's
    // walk.
    Inheritance inherited = node.Parent() ? InheritanceOf(*node.Parent()) : Inheritance{};
    inherited.Enter(node);
    for (const auto& component : node.Components()) {
        const auto* modifier = dynamic_cast<const DrawModifier*>(component.get());
        if (modifier && modifier->IsRunning()) inherited.Apply(*modifier);
    }
    return inherited;
}

DrawRank RankOf(const Node& node) {
    const auto* drawable = node.Get<Drawable>();
    return InheritanceOf(node).RankOf(drawable ? drawable->sorting : Sorting{});
}

/// The place of its scene, then the sibling index of each node on the way down to it.
std::vector<std::size_t> TreePathOf(const Node& node) {
    if (node.Parent()) {
        auto path = TreePathOf(*node.Parent());
        path.push_back(node.SiblingIndex());
        return path;
    }

    std::size_t scenesSeen = 0;
    std::size_t place = 0;
    SceneManager::Current().ForEachScene([&](const Scene& scene) {
        if (&scene == &node.GetScene()) place = scenesSeen;
        ++scenesSeen;
    });
    return {place};
}

} // namespace

DrawState DrawStateOf(const Node& node) {
    return InheritanceOf(node).state;
}

bool DrawsBefore(const Node& back, const Node& front) {
    const auto order = RankOf(back) <=> RankOf(front);
    // Paths compare element by element and a prefix is the lesser: {0, 1} lies under its child {0,
    // 1, 0}, which lies under {0, 2}. A node is not before itself.
    return order == 0 ? TreePathOf(back) < TreePathOf(front) : order < 0;
}

} // namespace varelon
