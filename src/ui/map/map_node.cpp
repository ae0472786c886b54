/*
 * Keeps one map node's level, lock and number, and passes them on to its icon, button, stars and
 * label. Widgets that are not set are skipped, so a node may lack some of them. A tap does not
 * open the level here; it only queues a message that carries the node.
 */
#include "ui/map/map_node.h"

#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"

#include <string>

namespace varelon {
namespace {

void Show(const Handle<Node>& part, bool show) {
    if (Node* node = part.Get()) node->SetActive(show);
}

} // namespace

void MapNode::SelectNode() {
    if (_puzzleID.empty()) {
        Log::Warning("Puzzle ID is missing.");
        return;
    }
    MessageCenter::QueueMessage<MessageID::MapNodeSelected>(*this);
}

// Touches only the empty frames; the earned stars over them are set apart, by SetStarValue.
void MapNode::SetState(const SpriteRef& sprite, bool isLocked, bool showStars) {
    if (Image* icon = _icon.Get()) icon->sprite = sprite;
    _locked = isLocked;
    if (Button* button = _button.Get()) button->SetInteractable(!isLocked);
    Show(_starFrame1, showStars);
    Show(_starFrame2, showStars);
    Show(_starFrame3, showStars);
}

// Fills from the first star on: 2 shows the first and second and hides the third, and anything
// above 3 looks like 3.
void MapNode::SetStarValue(std::uint16_t stars) {
    Show(_star1, stars > 0);
    Show(_star2, stars > 1);
    Show(_star3, stars > 2);
}

Node* MapNode::GetStar(int starIndex) const {
    switch (starIndex) {
    case 1:
        return _star2.Get();
    case 2:
        return _star3.Get();
    default:
        return _star1.Get();
    }
}

void MapNode::PlayFocusedVFX(bool play) {
    if (play) {
        // A second play keeps the running effect instead of stacking another; without a template
        // nothing is made and IsFocused stays false.
        if (vfxObject || !focusedVfxPrefab) return;
        vfxObject = focusedVfxPrefab.Instantiate(GetNode());
        return;
    }
    if (Node* effect = vfxObject.Get()) effect->Destroy();
    // IsFocused reads this handle, and the next play starts a new effect only once it is empty.
    vfxObject = {};
}

void MapNode::SetPuzzleBoard(std::string puzzleID, std::int32_t nodeIndex) {
    _puzzleID = std::move(puzzleID);
    _index = nodeIndex;
    UpdateLabel();
}

void MapNode::UpdateLabel() {
    Log::Info("Updating label on {}", _index);
    if (Label* label = _indexText.Get()) label->SetText(std::to_string(_index));
}

} // namespace varelon
