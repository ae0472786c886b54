/*
 * Holds the title screen's play button and the drawing of a path between event map nodes. The path
 * is made once, at the start, from one template piece per pair of neighbours, each centred, turned
 * and stretched to span its two nodes.
 */
#include "ui/menu/title_screens.h"

#include "platform/engine/node.h"
#include "platform/widgets/ui_rect.h"
#include "ui/map/map_node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace varelon {
namespace {

/// In degrees, from 0 to 180: the rotation does not tell an upward piece from its mirror image.
float UnsignedAngle(Vec2 from, Vec2 to) {
    const float lengths = std::sqrt((from.x * from.x + from.y * from.y) * (to.x * to.x + to.y * to.y));
    // A zero vector has no direction, and dividing by its length would give no usable cosine.
    if (lengths < 1e-15f) return 0;
    // Rounding can push the quotient just past 1, where acos gives NaN.
    const float cosine = std::clamp((from.x * to.x + from.y * to.y) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}

} // namespace

TitleScreen::TitleScreen(IMenuSceneLoader& sceneLoader) : sceneLoader(sceneLoader) {}

void TitleScreen::OnPlayButton() {
    sceneLoader.LoadMenuScene();
}

void EventMapDisplay::Start() {
    if (!_pathPrefab) return;
    Node& parent = _pathParent ? *_pathParent : GetNode();

    // Four nodes give three pieces. Writing i + 1 on the left keeps an empty list from wrapping
    // the unsigned size.
    for (std::size_t i = 0; i + 1 < _mapNodes.size(); ++i) {
        const MapNode* from = _mapNodes[i].Get();
        const MapNode* to = _mapNodes[i + 1].Get();
        // A missing node leaves out the pieces on both its sides; its neighbours are not joined
        // directly.
        if (!from || !to) continue;

        UiRect& piece = UiRect::Of(_pathPrefab.Instantiate(parent));
        const Vec2 a = UiRect::Of(from->GetNode()).AnchoredPosition();
        const Vec2 b = UiRect::Of(to->GetNode()).AnchoredPosition();
        const Vec2 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        const Vec2 direction = length > 0.00001f ? d / length : Vec2{};

        // From (0, 0) to (30, 40) the length is 50, the centre (15, 20) and the angle about 53
        // degrees; a piece 25 wide is stretched by 2.
        piece.SetAnchoredPosition(a + d * 0.5f);
        piece.GetNode().SetRotation(UnsignedAngle({1, 0}, direction));
        const float width = piece.Size().x;
        piece.GetNode().SetScale(Vec3{width < 1 ? width : length / width, 1, 1});
        _paths.emplace_back(&piece);
    }
}

} // namespace varelon
