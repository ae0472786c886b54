#include "ui/rewards/reward_spotlight.h"

#include "content/items/bonus_item.h"
#include "content/items/charm_item.h"
#include "content/localization/components/localized_string.h"
#include "core/messages/message_center.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/widgets/graphics/image.h"

#include <algorithm>
#include <cmath>

namespace varelon {
namespace {

void ShowKey(const Handle<LocalizedString>& text, const std::string& key) {
    if (!text) return;
    text->SetLocKey(key);
    text->UpdateString();
}

} // namespace

void RewardSpotlight::Setup(std::vector<SpotlightData> spotlights, Callback<> onDismiss) {
    if (ItemPanel) ItemPanel->SetActive(false);
    if (NextButton) NextButton->SetActive(false);
    dismissAction = std::move(onDismiss);
    SpotlightQueue.assign(spotlights.begin(), spotlights.end());
}

void RewardSpotlight::AdvanceQueue() {
    if (SpotlightQueue.empty()) {
        // Taken out first: the action may set up the next box and a new spotlight.
        if (auto action = std::exchange(dismissAction, nullptr)) action();
        return;
    }
    SpotlightData next = std::move(SpotlightQueue.front());
    SpotlightQueue.pop_front();
    StopAllSequences();
    StartSequence(Spotlight(std::move(next)));
}

void RewardSpotlight::ShowNextButton() {
    if (NextButton) NextButton->SetActive(true);
}

Sequence RewardSpotlight::Spotlight(SpotlightData spotlight) {
    if (NextButton) NextButton->SetActive(false);
    if (!spotlight.Item) {
        AdvanceQueue();
        co_return;
    }

    const ItemInfo& info = spotlight.Item->Object();
    std::string title = kLocNewItem;
    if (auto charm = std::dynamic_pointer_cast<CharmItem>(spotlight.Item)) {
        if (spotlight.Level == 0) {
            MessageCenter::QueueMessage<MessageID::CharmEarned>(charm);
            title = kLocNewCharm;
        } else {
            title = spotlight.Level == 1 ? kLocCharmLvl2 : kLocCharmLvl3;
        }
    } else if (auto booster = std::dynamic_pointer_cast<BonusItem>(spotlight.Item)) {
        MessageCenter::QueueMessage<MessageID::ItemEarned>(booster);
    }
    ShowKey(TitleText, title);
    ShowKey(NameText, info.locNameKey);
    ShowKey(DescriptionText, info.locDescriptionKey);
    if (IconImage) IconImage->sprite = info._icon;

    if (ItemPanel) {
        ItemPanel->SetActive(true);
        for (double elapsed = 0; elapsed < showSeconds;) {
            co_await NextFrame();
            elapsed += Clock::Delta();
            const auto t = static_cast<float>(std::min(1.0, elapsed / showSeconds));
            ItemPanel->SetScale(0.4f +
                                0.6f * (1 + 2.2f * std::pow(t - 1, 3.0f) + 1.2f * std::pow(t - 1, 2.0f)));
        }
        ItemPanel->SetScale(1.0f);
    }
    ShowNextButton();
}

} // namespace varelon
