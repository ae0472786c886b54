#pragma once

#include "platform/render/drawing/drawable.h"

#include <span>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace varelon {

/// Where something stands in the drawing order, before the order of the tree has its say.
struct DrawRank {
    Sorting sorting;
    /// The opposite of z.
    float nearness = 0;

    friend auto operator<=>(const DrawRank&, const DrawRank&) = default;
};

/// What is carried down the tree. Drawing and hit tests both go by it, so they cannot disagree.
struct Inheritance {
    DrawState state;
    float z = 0;
    /// That of the node at which the unit began.
    float unitZ = 0;

    void Enter(const Node& node);
    void Apply(const DrawModifier& modifier);
    DrawRank RankOf(Sorting own) const;
};

/// Finds the drawables that can be seen, and puts them in order. Internal to drawing.
class DrawQueue {
public:
    struct Item {
        const Drawable* drawable = nullptr;
        DrawState state;
        DrawRank rank;
        std::size_t placeInTree = 0;
        bool hasEffects = false;
    };

    /// From back to front. Good until the next call.
    std::span<const Item> Collect();

private:
    enum class Role { None, Drawable, Modifier, Effect };

    void Visit(const Node& node, Inheritance inherited);
    Role RoleOf(const Component& component);

    std::vector<Item> items;
    /// Saves three failing casts for nearly every component in every frame.
    std::unordered_map<const std::type_info*, Role> roles;
};

} // namespace varelon
