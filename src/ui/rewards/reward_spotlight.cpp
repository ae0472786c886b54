/*
 * Plays a queue of cards, one for each item or charm handed to Setup, on a single set of shared
 * nodes. Setup only fills the queue, so nothing appears until AdvanceQueue is called. AdvanceQueue
 * starts one sequence for the front card, and that sequence brings up the Next button when its
 * animation is over. When the queue is empty, the next AdvanceQueue runs the dismiss action
 * instead.
 */
#include "ui/rewards/reward_spotlight.h"

#include "battle/charms/charm_effect.h"
#include "content/assets/asset_loader.h"
#include "content/entities/charm_data.h"
#include "content/items/bonus_item.h"
#include "content/items/charm_item.h"
#include "content/localization/components/localized_string.h"
#include "core/messages/message_center.h"
#include "platform/engine/animation/curve.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "ui/rewards/panel_burst.h"

#include <algorithm>
#include <cmath>

namespace varelon {
namespace {

// The text reads its new key only through UpdateString, so the two calls stay together. A handle
// that is not set is skipped.
void ShowKey(const Handle<LocalizedString>& text, const std::string& key) {
    if (!text) return;
    text->SetLocKey(key);
    text->UpdateString();
}

void SetShown(const Handle<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

} // namespace

RewardSpotlight::RewardSpotlight(AssetLoader<CharmData>* charmDataLoader)
    : charmDataLoader(charmDataLoader) {}

void RewardSpotlight::HideAll() {
    SetShown(LevelUpPanel, false);
    SetShown(ItemPanel, false);
    SetShown(charmChargeA.object, false);
    SetShown(charmChargeB.object, false);
    SetShown(levelPipsParent, false);
    if (DescriptionText) DescriptionText->GetNode().SetActive(false);
}

// Replaces whatever queue and dismiss action were left from before, so the cards of two calls
// never mix. An empty list is allowed: the first AdvanceQueue then runs the action at once.
void RewardSpotlight::Setup(std::vector<SpotlightData> spotlights, Callback<> onDismiss) {
    HideAll();
    SetShown(NextButton, false);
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
    // The card before this one may still be animating the same panels, so it is stopped before the
    // new one starts.
    StopAllSequences();
    SetShown(NextButton, false);
    // The cast also gives null for an entry without an item, which therefore goes to
    // ItemSpotlight.
    if (auto charm = std::dynamic_pointer_cast<CharmItem>(next.Item)) {
        StartSequence(CharmSpotlight(std::move(charm), next.Level));
    } else {
        StartSequence(ItemSpotlight(std::move(next)));
    }
}

void RewardSpotlight::ShowNextButton() {
    SetShown(NextButton, true);
}

void RewardSpotlight::PlayFanfare() {
    if (fanfareVFX && IconImage) fanfareVFX->PlayAt(IconImage->GetNode().WorldPosition());
    if (!fanfareSound.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(fanfareSound);
}

Sequence RewardSpotlight::ItemSpotlight(SpotlightData spotlight) {
    if (!spotlight.Item) {
        AdvanceQueue();
        co_return;
    }
    if (auto booster = std::dynamic_pointer_cast<BonusItem>(spotlight.Item))
        MessageCenter::QueueMessage<MessageID::ItemEarned>(booster);
    const ItemInfo& info = spotlight.Item->Object();
    ShowKey(TitleText, kLocNewItem);
    ShowKey(NameText, info.locNameKey);
    ShowKey(DescriptionText, info.locDescriptionKey);
    if (DescriptionText) DescriptionText->GetNode().SetActive(true);
    if (IconImage) IconImage->sprite = info._icon;
    // The card before may have been a charm. Its charges, pips and level-up panel are put away
    // here, since HideAll runs only in Setup.
    SetShown(LevelUpPanel, false);
    SetShown(charmChargeA.object, false);
    SetShown(charmChargeB.object, false);
    SetShown(levelPipsParent, false);
    SetShown(ItemPanel, true);
    co_await ItemAnim();
    ShowNextButton();
}

// Without data the display keeps its old text and picture, and CharmSpotlight hides its node. A
// level with no effect gets an empty text.
void RewardSpotlight::ShowCharge(const CharmChargeDisplay& charge, const CharmData* data, int level) const {
    if (!data) return;
    const auto effect = data->GetCharmEffectForLevel(level).Get();
    if (charge.chargeText) charge.chargeText->SetText(effect ? std::to_string(effect->RequiredFill) : "");
    if (charge.image) charge.image->sprite = data->Icon();
}

// Level 0 is a newly earned charm, and any other level is a level-up, which plays the portrait
// first. Level 1 compares two charges, those of levels 0 and 1. The others show one charge with a
// description, so level 2 fills only charge A.
Sequence RewardSpotlight::CharmSpotlight(std::shared_ptr<CharmItem> charm, std::uint16_t level) {
    if (level != 0 && LevelUpPanel) {
        if (LevelUpPortraitImage) LevelUpPortraitImage->sprite = charm->LevelUpPortrait;
        SetShown(ItemPanel, false);
        SetShown(LevelUpPanel, true);
        co_await LevelUpAnim();
    }

    std::shared_ptr<CharmData> data;
    if (charmDataLoader && !charm->Charm.empty()) {
        // The wait comes before any text or picture is set, so the card is filled in one go once
        // the data is there. If it cannot be found, the card still shows, without charges.
        if (!charmDataLoader->IsLoaded(charm->Charm)) co_await charmDataLoader->LoadAssetByGUID(charm->Charm);
        data = charmDataLoader->FindById(charm->Charm);
    }

    std::string title;
    if (level == 1) {
        title = kLocCharmLvl2;
        ShowCharge(charmChargeA, data.get(), 0);
        ShowCharge(charmChargeB, data.get(), 1);
        if (DescriptionText) DescriptionText->GetNode().SetActive(false);
    } else {
        if (level == 0) {
            MessageCenter::QueueMessage<MessageID::CharmEarned>(charm);
            title = kLocNewCharm;
        } else {
            title = kLocCharmLvl3;
        }
        ShowCharge(charmChargeA, data.get(), level);
        ShowKey(DescriptionText, charm->GetDescKeyForCharmLevel(level));
        if (DescriptionText) DescriptionText->GetNode().SetActive(true);
    }

    const ItemInfo& info = charm->Object();
    ShowKey(TitleText, title);
    ShowKey(NameText, info.locNameKey);
    // The item's own icon comes first, and the charm's collected picture stands in when there is
    // none.
    if (IconImage) IconImage->sprite = info._icon ? info._icon : charm->IconCollected;
    charm->SetActiveForLevel(level, levelPips);
    SetShown(charmChargeA.object, data != nullptr);
    SetShown(charmChargeB.object, data != nullptr && level == 1);
    SetShown(levelPipsParent, true);
    SetShown(LevelUpPanel, false);
    SetShown(ItemPanel, true);
    co_await ItemAnim();
    ShowNextButton();
}

// Grows the card from 0.4 of its size to full size. With 0.45 seconds, the fanfare comes at the
// first frame from 0.27 seconds on. The last frame has t at 1, so even one very long frame plays
// it, and the flag keeps it to once.
Sequence RewardSpotlight::ItemAnim() {
    if (!ItemPanel) co_return;
    bool fanfared = false;
    for (double elapsed = 0; elapsed < showSeconds;) {
        co_await NextFrame();
        elapsed += Clock::Delta();
        const auto t = static_cast<float>(std::min(1.0, elapsed / showSeconds));
        ItemPanel->SetScale(0.4f + 0.6f * Eased(Ease::OutBack, t));
        if (!fanfared && t >= 0.6f) {
            fanfared = true;
            PlayFanfare();
        }
    }
    ItemPanel->SetScale(1.0f);
}

Sequence RewardSpotlight::LevelUpAnim() {
    // The portrait swells in, holds, and the whole panel turns a little as it glows.
    for (double elapsed = 0; elapsed < levelUpSeconds && LevelUpPanel;) {
        co_await NextFrame();
        elapsed += Clock::Delta();
        const auto t = static_cast<float>(std::min(1.0, elapsed / levelUpSeconds));
        // The swell takes the first 0.4 of the time, 0.48 of 1.2 seconds, and the rest is the
        // hold.
        const float grow = Eased(Ease::OutBack, std::min(1.0f, t * 2.5f));
        LevelUpPanel->SetScale(0.3f + 0.7f * grow);
        // One full swing that dies away: 4.5 at a quarter of the time, back through 0 at half, and
        // -1.5 at three quarters.
        LevelUpPanel->SetRotation(6 * std::sin(t * 6.2832f) * (1 - t));
    }
    // The panel is checked again, as it may have gone during a wait. The exact pose is set for the
    // next use.
    if (LevelUpPanel) {
        LevelUpPanel->SetScale(1.0f);
        LevelUpPanel->SetRotation(0.0f);
    }
}

} // namespace varelon
