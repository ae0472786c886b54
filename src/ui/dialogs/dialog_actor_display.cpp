/*
 * Slides one dialog actor in and out along x and plays its speaking tween, mirrored for the left
 * side. Showing and speaking are tracked apart: hiding leaves the speaking tween alone, and
 * DialogDisplay follows it with PlayActiveAnim(false). Either tween may be absent, in which case
 * the state still changes, without the motion.
 */
#include "ui/dialogs/dialog_actor_display.h"

#include "content/localization/components/localized_string.h"
#include "core/tween/lerp_tool.h"
#include "platform/engine/node.h"

namespace varelon {
namespace {

float Side(bool isRight) {
    return isRight ? 1.0f : -1.0f;
}

/// Along x only, at the item's own start height.
void RunAlongX(LerpToolItem& item, float fromX, float toX) {
    item.animStartPosition = Vec3(fromX, item.animStartPosition.y, 0);
    item.animEndPosition = Vec3(toX, item.animStartPosition.y, 0);
}

} // namespace

void DialogActorDisplay::Initialize(const Localizer* localizer) {
    this->localizer = localizer;
    isActive = false;
    isShown = false;
    for (const Handle<LerpTool>& tween : {ActiveAnim, ShowAnim}) {
        if (LerpTool* tool = tween.Get()) {
            tool->End(true);
            tool->mode = LerpTool::LerpMode::Forward;
            tool->SetAnimLerp(0);
        }
    }
    GetNode().SetActive(false);
}

void DialogActorDisplay::Show(bool isRight) {
    LerpTool* show = ShowAnim.Get();
    // An exit still under way is ended first: its end action switches the node off while isShown
    // is false, so this must come before SetActive(true).
    if (show && show->isPlaying) show->End();
    if (isShown && this->isRight == isRight) return;

    const bool crossing = isShown;
    GetNode().SetActive(true);
    const float side = Side(isRight);
    if (LerpTool* speaking = ActiveAnim.Get(); speaking && !speaking->items.empty()) {
        RunAlongX(speaking->items.front(), side * kOffScreenX, side * kSpeakingX);
    }
    if (show) {
        // One who was shown on the other side walks across instead of leaving and coming back.
        const float from = crossing ? -side * kShownX : side * kOffScreenX;
        // An actor crossing from left to right runs from -240 to 240, a newcomer on the right from
        // 1280 to 240.
        for (LerpToolItem& item : show->items)
            RunAlongX(item, from, side * kShownX);
        show->mode = LerpTool::LerpMode::Forward;
    }
    this->isRight = isRight;
    isShown = true;
    if (show) show->Begin();
}

void DialogActorDisplay::Hide() {
    if (!isShown) return;
    isShown = false;
    LerpTool* show = ShowAnim.Get();
    if (!show) return GetNode().SetActive(false);
    if (show->isPlaying) show->End();
    // Out by the edge of its side, whichever way it came in.
    for (LerpToolItem& item : show->items)
        RunAlongX(item, Side(isRight) * kOffScreenX, Side(isRight) * kShownX);
    // The ends are set as for an entrance and played backwards, so an actor on the right leaves
    // from 240 to 1280. After a crossing, the old ends would take it back to -240.
    show->mode = LerpTool::LerpMode::Reverse;
    show->Begin({*this, [this] {
                     if (!isShown) GetNode().SetActive(false);
                 }});
}

void DialogActorDisplay::PlayActiveAnim(bool isActive) {
    if (this->isActive == isActive) return;
    this->isActive = isActive;
    LerpTool* speaking = ActiveAnim.Get();
    if (!speaking) return;
    if (speaking->isPlaying) speaking->End();
    speaking->mode = isActive ? LerpTool::LerpMode::Forward : LerpTool::LerpMode::Reverse;
    speaking->Begin();
}

void DialogActorDisplay::EndAllAnims() {
    if (LerpTool* speaking = ActiveAnim.Get(); speaking && speaking->isPlaying) speaking->End();
}

bool DialogActorDisplay::IsPlayingActiveAnim() const {
    // Without a tween this is false, so the wait in DialogDisplay::ShowLine does not hang on an
    // actor that cannot animate.
    const LerpTool* speaking = ActiveAnim.Get();
    return speaking && speaking->isPlaying;
}

void DialogActorDisplay::SetDialogText(const std::string& locKey) {
    LocalizedString* box = TextBox.Get();
    if (!box) return;
    box->SetLocKey(locKey);
    box->UpdateString();
}

void DialogActorDisplay::PutOnTopIfActive() {
    if (isActive) GetNode().SetSiblingIndex(static_cast<std::size_t>(-1));
}

} // namespace varelon
