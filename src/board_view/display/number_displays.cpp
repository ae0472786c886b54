#include "board_view/display/number_displays.h"

#include "core/text/string_utils.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/widgets/graphics/label.h"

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
    GetNode().SetWorldPosition(position);
    startPos = position;
}

void TileScoreDisplay::SetScoreDisplay(std::uint32_t scoreAmount) {
    text.SetText(std::string(StringUtils::ConvertToString(scoreAmount, buffer)));
}

void TileScoreDisplay::Update() {
    t += Clock::Delta();
    GetNode().SetWorldPosition(startPos + Vec3(0, riseCurve.Evaluate(t * riseSpeed), 0));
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
