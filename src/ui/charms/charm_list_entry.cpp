/*
 * Fills one slot of a charm list from its data and turns a tap on it into queued messages.
 * SetEntryData redraws the slot from the data it is given and stores the entry type and the two
 * IDs, of which Select reads the type and the charm ID later. A slot without a charm leaves both
 * IDs empty, which makes Select do nothing.
 */
#include "ui/charms/charm_list_entry.h"

#include "content/items/charm_item.h"
#include "core/messages/message_center.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "platform/widgets/ui_rect.h"
#include "ui/tutorials/tutorial_display.h"
#include "ui/tutorials/tutorial_focus.h"

namespace varelon {
namespace {

void SetShown(const Handle<Node>& node, bool shown) {
    if (Node* found = node.Get()) found->SetActive(shown);
}

} // namespace

void CharmList_Entry::SetEntryData(const CharmList_EntryData& data) {
    const std::shared_ptr<CharmItem>& item = data.charmItem;
    const CharmProgressState state = data.progressState;
    // A charm being upgraded counts as owned, so it keeps its collected look and its level pips
    // and shows no meter.
    const bool owned =
        state == CharmProgressState::UpgradeInProgress || state == CharmProgressState::Complete;
    _entryType = data.entryType;
    // Relies on the order of CharmProgressState: only states with a value above Hidden answer a
    // tap.
    if (Button* button = _button.Get()) button->SetInteractable(state > CharmProgressState::Hidden);
    SetShown(_activeImage, data.active);

    if (Image* frame = _iconFrame.Get()) {
        if (item) {
            frame->sprite = owned                                     ? item->BackgroundCollected
                            : state == CharmProgressState::InProgress ? item->BackgroundProgress
                                                                      : item->BackgroundHidden;
        }
        // Stands outside the item check so that a slot without a charm hides its frame instead of
        // showing an earlier sprite.
        frame->GetNode().SetActive(item != nullptr);
    }
    if (Image* icon = _iconImage.Get()) {
        if (item) {
            icon->sprite = owned                                     ? item->Object()._icon
                           : state == CharmProgressState::InProgress ? item->IconProgress
                                                                     : item->IconHidden;
            UiRect::Of(icon->GetNode()).SetPivot(item->IconPivot).SetAnchoredPosition({0, 0});
        }
        icon->GetNode().SetActive(item != nullptr);
    }
    SetShown(_imageParent, item != nullptr);

    const bool collecting = state == CharmProgressState::InProgress;
    SetShown(_fillParent, collecting);
    SetShown(_meterParent, collecting);
    if (Image* fill = _fill.Get()) {
        fill->color = item ? item->DisplayColor : kWhite;
        // Both counts are integers, so they are widened before the division: 3 of 12 gives 0.25,
        // where whole-number division would give 0. A requirement of 0 leaves the meter empty
        // rather than dividing by it.
        fill->fillAmount = data.requirement == 0 ? 0.0f
                                                 : static_cast<float>(static_cast<double>(data.progress) /
                                                                      static_cast<double>(data.requirement));
    }
    if (Label* count = _countText.Get()) {
        count->SetText(std::to_string(data.progress) + "/" + std::to_string(data.requirement));
    }

    if (!_pipImages.empty() && owned && item) item->SetActiveForLevel(data.level, _pipImages);
    SetShown(_pipsParent, owned);

    _charmItemID = item ? item->ObjectID() : std::string();
    _charmDataID = item ? item->Charm : std::string();
}

void CharmList_Entry::Select() {
    if (_charmDataID.empty()) return;
    // Choosing a charm also dismisses the selection panel; any other entry type only asks for the
    // charm's information.
    if (_entryType == CharmEntryType::Selection) {
        MessageCenter::QueueMessage<MessageID::SetBoonspark>(_charmDataID);
        MessageCenter::QueueMessage<MessageID::DismissScreen>(PanelType::CharmSelection);
        MessageCenter::QueueMessage<MessageID::FadeUI>(false);
    } else {
        MessageCenter::QueueMessage<MessageID::SelectCharmInfo>(_charmDataID);
    }
}

void CharmList_Entry::AddTutorialFocus(TutorialDisplay& display, const std::string& tutorialID) {
    // Keeps a second call from adding another focus to the node while the first is still held.
    if (tutorialFocus) return;
    auto& focus = GetNode().Add<TutorialFocusRuntime>();
    focus.SetFocus(tutorialID, _button.Get(), TutorialFocusType::Arrow, 0);
    focus.SetTutorialDisplay(&display);
    focus.RegisterIfValid();
    tutorialFocus = focus;
}

} // namespace varelon
