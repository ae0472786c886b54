#pragma once

#include "platform/engine/component.h"
#include "platform/engine/templates.h"
#include "platform/library/handle.h"
#include "platform/render/sprite.h"

#include <cstdint>
#include <string>

namespace varelon {

class Button;
class Image;
class Label;

/// One level on the map: its icon, its stars, its number, and a button that asks for its level.
class MapNode final : public Component {
public:
    const std::string& puzzleID() const {
        return _puzzleID;
    }

    const std::string& themeID() const {
        return _themeID;
    }

    std::int32_t index() const {
        return _index;
    }

    bool locked() const {
        return _locked;
    }

    /// Bound to the node's button: asks the menu for this level with `MapNodeSelected`.
    void SelectNode();

    /// Shows the sprite, takes taps exactly when unlocked, and shows or hides the empty star frames.
    void SetState(const SpriteRef& sprite, bool isLocked, bool showStars);
    void SetStarValue(std::uint16_t stars);
    /// The second star for 1, the third for 2, the first for anything else.
    Node* GetStar(int starIndex) const;
    /// The focus effect lives between a play and a stop.
    void PlayFocusedVFX(bool play);
    void SetPuzzleBoard(std::string puzzleID, std::int32_t nodeIndex);
    void SetThemeID(std::string themeID) {
        _themeID = std::move(themeID);
    }

    bool IsFocused() const {
        return static_cast<bool>(vfxObject);
    }

    Handle<Image> _icon;
    Handle<Button> _button;
    Handle<Node> _starFrame1, _starFrame2, _starFrame3;
    Handle<Node> _star1, _star2, _star3;
    Handle<Label> _indexText;
    TemplateRef focusedVfxPrefab;

private:
    void UpdateLabel();

    std::string _puzzleID;
    std::string _themeID;
    std::int32_t _index = 0;
    bool _locked = false;
    Handle<Node> vfxObject;
};

} // namespace varelon
