#include "board_view/display/number_displays.h"

#include "core/text/string_utils.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/render/camera.h"
#include "platform/widgets/graphics/label.h"

#include <algorithm>

namespace varelon {

TurnsLeftDisplay::TurnsLeftDisplay(Label* textDisplay) : textDisplay(textDisplay) {}

void TurnsLeftDisplay::TurnsChanged(std::uint32_t turnsLeft) {
    if (!textDisplay) return;
    if (turnsLeft == kUnlimited) {
        textDisplay->SetText("\u221e");
        return;
    }
    textDisplay->SetText(std::string(StringUtils::ConvertToString(turnsLeft, buffer)));
}

TileScoreDisplay::TileScoreDisplay(TileScoreDisplayPool& displayPool, Label& text)
    : displayPool(displayPool), text(text) {}

void TileScoreDisplay::OnCreate() {
    textColor = text.color;
}

void TileScoreDisplay::OnEnable() {
    t = 0;
}

void TileScoreDisplay::SetPosition(Vec3 position) {
    startPos = KeptInView(position);
    GetNode().SetWorldPosition(startPos);
}

Vec3 TileScoreDisplay::KeptInView(Vec3 position) const {
    // The whole number stays in the window as it rises, at an edge tile of a board that fills the width too.
    const Rect view = Camera::Main().View();
    const Vec2 half = Vec2(text.PreferredLength(kHorizontal), text.PreferredLength(kVertical)) * 0.5f;
    const float rise = riseCurve.Evaluate(riseSpeed);
    if (view.Size().x > 2 * half.x)
        position.x = std::clamp(position.x, view.min.x + half.x, view.max.x - half.x);
    if (view.Size().y > 2 * half.y + rise) position.y = std::min(position.y, view.max.y - half.y - rise);
    return position;
}

void TileScoreDisplay::SetScoreDisplay(std::uint32_t scoreAmount) {
    text.SetText(std::string(StringUtils::ConvertToString(scoreAmount, buffer)));
}

void TileScoreDisplay::Update() {
    t += Clock::Delta();
    // Kept in view again each frame, since a resized window refits the board under a number in flight.
    GetNode().SetWorldPosition(KeptInView(startPos) + Vec3(0, riseCurve.Evaluate(t * riseSpeed), 0));
    const float alpha = fadeCurve.Evaluate(fadeSpeed * t);
    if (alpha < 0) {
        displayPool.ReturnObject(this);
        GetNode().SetActive(false);
        return;
    }
    Color faded = textColor;
    faded.a = alpha;
    text.color = faded;
}

} // namespace varelon
