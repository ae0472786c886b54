#pragma once

#include "platform/library/handle.h"
#include "ui/level_start/stage_entries.h"
#include "ui/lists/list_view.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace varelon {

class Button;
class CharmItem;
class Image;
class Label;
class TutorialDisplay;
class TutorialFocusRuntime;

/// What a tap on a charm of a list does: open its information, or choose it for the next level.
enum class CharmEntryType : std::uint8_t { Inventory = 0, Selection = 1 };

/// One row of a list of charms, as the charm inventory display works it out.
struct CharmList_EntryData {
    CharmEntryType entryType = CharmEntryType::Inventory;
    /// None for an empty slot.
    std::shared_ptr<CharmItem> charmItem;
    CharmProgressState progressState = CharmProgressState::Hidden;
    /// The charm chosen for the next level.
    bool active = false;
    std::uint64_t progress = 0;
    std::uint64_t requirement = 0;
    std::uint16_t level = 0;
};

/// A charm of a list: its frame and picture by how far the player has come with it, the meter of its
/// macarons while it is still being collected, and its level pips once owned. A hidden charm does not
/// answer a tap.
class CharmList_Entry final : public ListViewEntryOf<CharmList_EntryData> {
public:
    void SetEntryData(const CharmList_EntryData& data) override;
    /// Bound to the button.
    void Select();
    /// Points a tutorial's arrow at the button.
    void AddTutorialFocus(TutorialDisplay& display, const std::string& tutorialID);

    const std::string& charmItemID() const {
        return _charmItemID;
    }
    const std::string& charmDataID() const {
        return _charmDataID;
    }
    CharmEntryType entryType() const {
        return _entryType;
    }

    std::string _macaronID;
    Handle<Button> _button;
    Handle<Image> _iconFrame;
    Handle<Image> _iconImage;
    Handle<Node> _imageParent;
    Handle<Node> _activeImage;
    Handle<Node> _fillParent;
    Handle<Node> _meterParent;
    Handle<Image> _fill;
    Handle<Label> _countText;
    std::vector<Handle<Image>> _pipImages;
    Handle<Node> _pipsParent;
    Handle<TutorialFocusRuntime> tutorialFocus;

private:
    std::string _charmItemID;
    std::string _charmDataID;
    CharmEntryType _entryType = CharmEntryType::Inventory;
};

using CharmListView = ListView<CharmList_Entry, CharmList_EntryData>;

} // namespace varelon
