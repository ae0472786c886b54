/*
 * Finds what the pointer would hit at a screen position and which node would answer a tap there.
 * GraphicAt converts the position to world space, tries the graphics under every root canvas and
 * keeps the one drawn last. The tap functions start from that graphic and climb to a node with a
 * running press or click handler.
 */
#include "platform/widgets/pointer/hit_test.h"

#include "platform/render/camera.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/graphics/graphic.h"
#include "platform/widgets/pointer/handlers_on.h"
#include "platform/widgets/pointer/pointer_handlers.h"
#include "platform/widgets/ui_group.h"

namespace varelon {
namespace {

/// A fade that eases out may never quite reach zero.
constexpr float kFadedOutAlpha = 0.01f;

bool IsHitAt(const Graphic& graphic, Vec2 worldPoint) {
    if (!graphic.GetRect().ContainsWorldPoint(worldPoint) || !CanBeHit(graphic)) return false;

    // The clip is compared in world space, so the part of a graphic that a mask cuts away cannot
    // be hit.
    const auto clip = DrawStateOf(graphic.GetNode()).clip;
    return !clip || clip->Contains(worldPoint);
}

} // namespace

bool CanBeHit(const Graphic& graphic) {
    if (!graphic.takesHits || !graphic.IsRunning()) return false;

    for (const Node* node = &graphic.GetNode(); node; node = node->Parent()) {
        const auto* group = node->Get<UiGroup>();
        // One running group with blocksInput off is enough, however far up; a blocking group
        // nearer the graphic does not override it.
        if (group && group->IsRunning() && !group->blocksInput) return false;
    }
    return DrawStateOf(graphic.GetNode()).alpha > kFadedOutAlpha;
}

Graphic* GraphicAt(Vec2 screenPosition) {
    const Vec2 worldPoint = Camera::Main().ScreenToWorld(screenPosition);

    Graphic* topmost = nullptr;
    for (const Canvas* canvas : Canvas::Roots()) {
        for (Graphic* graphic : canvas->GetNode().GetAllInChildren<Graphic>()) {
            if (!IsHitAt(*graphic, worldPoint)) continue;
            // The order of the search does not matter, as a later draw replaces an earlier one.
            if (!topmost || DrawsBefore(topmost->GetNode(), graphic->GetNode())) topmost = graphic;
        }
    }
    return topmost;
}

bool IsOverUi(Vec2 screenPosition) {
    return GraphicAt(screenPosition) != nullptr;
}

Node* TapTargetAt(Vec2 screenPosition) {
    const Graphic* hit = GraphicAt(screenPosition);
    return hit ? TapTargetOf(*hit) : nullptr;
}

Node* TapTargetOf(const Graphic& graphic) {
    Node* node = &graphic.GetNode();
    while (node && HandlersOn<IPressHandler>(*node).empty() && HandlersOn<IClickHandler>(*node).empty()) {
        node = node->Parent();
    }
    return node;
}

Vec2 ScreenCenterOf(const Node& node) {
    const auto* rect = node.Get<UiRect>();
    return Camera::Main().WorldToScreen(rect ? rect->WorldBounds().Center() : Vec2(node.WorldPosition()));
}

} // namespace varelon
