/*
 * Animates reward entries, the macarons that fly into them and the popup that describes an item.
 * SetEntryData fills an entry and its RewardEntryProgress; SetPositions and PlayShowAnim bring it
 * in, and PlayFillAnim then sends macarons through the display. Each landing comes back through
 * OnMacaronBulletHit, which updates the count, text, bar and craft effect. MacaronPool reuses the
 * flying macarons and wraps their landing callbacks so that each returns to the pool first.
 * Clicking an entry queues a message with its item, which RewardDescriptionDisplay listens for.
 */
#include "ui/rewards/reward_list_entry.h"

#include "content/items/charm_item.h"
#include "content/items/macaron_data.h"
#include "content/localization/components/localized_string.h"
#include "content/localization/localizer.h"
#include "core/messages/message_center.h"
#include "platform/engine/animation/curve.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "ui/rewards/panel_burst.h"
#include "ui/rewards/rewards_panel.h"

#include <algorithm>
#include <cmath>

namespace varelon {
namespace {

constexpr double kFillDelay = 0.3;
constexpr double kSecondsPerMacaron = 0.1;
// Pace of the skip-all summary, where the count rises without macarons in flight.
constexpr double kSecondsPerSummaryStep = 0.05;

void SetShown(const Handle<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

void ShowIcon(const Handle<Image>& image, const SpriteRef& sprite) {
    if (!image) return;
    image->sprite = sprite;
    image->GetNode().SetActive(static_cast<bool>(sprite));
}

} // namespace

// ---- A flying macaron

void MacaronBulletMessage::SetImage(const RewardListEntryData& data) {
    data.GetSprites(baseIcon, charmIcon, craftedIcon);
}

void MacaronBullet::Fire(MacaronBulletMessage message) {
    // A macaron from the pool must drop any earlier flight before it takes a new one, or two would
    // move the same node.
    StopAllSequences();
    ShowIcon(macaronImage, message.baseIcon);
    ShowIcon(charmImage, message.charmIcon);
    ShowIcon(itemImage, message.craftedIcon);
    StartSequence(Flight(std::move(message)));
}

// The message is taken by value, so it lives in the coroutine for the whole flight even after the
// caller's own is gone or changed.
Sequence MacaronBullet::Flight(MacaronBulletMessage message) {
    Node& node = GetNode();
    node.SetPosition(message.startPos);
    for (double elapsed = 0; elapsed < flightSeconds;) {
        co_await NextFrame();
        elapsed += Clock::Delta();
        // Capped at 1, so a long last frame ends on the target and not beyond it.
        const auto t = static_cast<float>(std::min(1.0, elapsed / flightSeconds));
        // Up and over, as if tossed out of the box, turning as it goes.
        const Vec3 arc{0, 120 * 4 * t * (1 - t), 0};
        // The arc adds nothing at either end and 120 at the middle, where t is 0.5, so it doesn't
        // shift the start or the landing.
        node.SetPosition(message.startPos + (message.endPos - message.startPos) * t + arc);
        node.SetRotation(360 * t);
        // Grows from 0.7 to 1.2 at the top of the arc and shrinks back to 0.7.
        node.SetScale(0.7f + 0.5f * 4 * t * (1 - t));
    }
    node.SetRotation(0.0f);
    // Has to be the last step: the pool's callback stops this macaron's sequences and hides its
    // node.
    if (message.OnHitEvent) message.OnHitEvent();
}

// ---- The macarons in flight

void MacaronPool::Fire(const TemplateRef& prefab, Node& anchor, MacaronBulletMessage message) {
    Handle<MacaronBullet> bullet;
    // A pooled macaron may have been destroyed along with its node; such empty handles are dropped
    // until a live one turns up.
    while (!bullet && !bulletPool.empty()) {
        bullet = bulletPool.front();
        bulletPool.pop_front();
    }
    if (!bullet && prefab) bullet = prefab.Instantiate(anchor).Require<MacaronBullet>();
    if (!bullet) {
        // With no macaron to fly, the landing is reported at once, so the entry's count still
        // moves on.
        if (message.OnHitEvent) message.OnHitEvent();
        return;
    }
    // The pooled macaron may have flown under another anchor before.
    bullet->GetNode().SetParent(anchor);
    bullet->GetNode().SetActive(true);

    // The entry's callback is set aside and wrapped. On landing the macaron goes back to the pool
    // first, and then the entry counts it.
    auto land = std::move(message.OnHitEvent);
    message.OnHitEvent = Callback<>(*this, [this, bullet, land] {
        if (bullet) Return(*bullet);
        if (land) land();
    });
    bullet->Fire(std::move(message));
    visibleBullets.push_back(bullet);
}

void MacaronPool::Return(MacaronBullet& bullet) {
    // Stopping the flight also means that its landing is never reported. An entry that waits for
    // it has to catch up by itself, as FillSequence does.
    bullet.StopAllSequences();
    bullet.GetNode().SetActive(false);
    std::erase_if(visibleBullets,
                  [&bullet](const Handle<MacaronBullet>& held) { return held.Get() == &bullet; });
    // Returning the same macaron twice must not pool it twice, or two later shots would share one
    // node.
    const bool pooled = std::ranges::any_of(
        bulletPool, [&bullet](const Handle<MacaronBullet>& held) { return held.Get() == &bullet; });
    if (!pooled) bulletPool.emplace_back(bullet);
}

void MacaronPool::ReturnAll() {
    // Walks a copy, because Return removes from the list being walked.
    for (const auto& bullet : std::vector(visibleBullets)) {
        if (bullet) Return(*bullet);
    }
}

std::size_t MacaronPool::Visible() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(visibleBullets, [](const Handle<MacaronBullet>& bullet) {
            return bullet && bullet->GetNode().IsActive();
        }));
}

// ---- An entry

VictoryPanel_RewardList_Entry::VictoryPanel_RewardList_Entry(const Localizer* localizer)
    : localizer(localizer) {}

void VictoryPanel_RewardList_Entry::SetInfoKey(const std::string& key, const std::string& parameter) {
    if (!infoText) return;
    // The key is set before the parameter, and only one of the two calls below follows: a plain
    // refresh, or the parameter for the text's placeholder.
    infoText->SetLocKey(key);
    if (parameter.empty()) {
        infoText->UpdateString();
    } else {
        infoText->SetLabelParameters(parameter);
    }
}

void VictoryPanel_RewardList_Entry::SetUpBase(const RewardListEntryData& data, std::uint64_t quantity) {
    progress.SetUpBase(quantity);
    if (data.CraftData) GetNode().SetName(data.CraftData->Name());
    SetQuantityText();
}

void VictoryPanel_RewardList_Entry::SetEntryData(const RewardListEntryData& data) {
    // Leaves the entry as it was, before any animation is stopped or data replaced.
    if (!data.HasKnownType()) {
        Log::Error("SetEntryData: Unknown RewardType in RewardListEntryData");
        return;
    }
    // An entry is reused for new data, so animations of the old data must end before the new state
    // is written.
    showSequence.Stop();
    StopAllSequences();
    // A craft punch stopped halfway would otherwise leave the icon swollen.
    if (icon) icon->SetScale(1.0f);
    DescriptionData.reset();

    const std::string nameKey = data.CraftData ? data.CraftData->Object().locNameKey : std::string();
    switch (data.Type) {
    case RewardType::CurrencyData:
        SetUpBase(data, data.ModValue);
        SetInfoKey(nameKey);
        SetShown(fillPanel, true);
        break;
    case RewardType::BonusItem:
        SetUpBase(data, data.ModValue);
        SetInfoKey(nameKey);
        DescriptionData = data.CraftData;
        SetShown(fillPanel, false);
        break;
    case RewardType::CharmItem: {
        // A quantity of 0 with no maximum hides the quantity text, which a charm doesn't need.
        SetUpBase(data, 0);
        // A charm level reached by macarons names the level; a charm on its own is simply the charm.
        std::string key = "$Charm_Level_Notify_0";
        // StartValue is the step's count as GroupSummary stored it. With levels 5, 15 and 30 and a
        // start of 15, the search stops at index 1 and picks the second key.
        if (data.MacaronData && !data.MacaronData->levels.empty()) {
            const auto& steps = data.MacaronData->levels;
            const auto start = static_cast<std::uint16_t>(data.StartValue);
            // The last step stands when the start lies above all of them.
            std::size_t i = steps.size() - 1;
            for (std::size_t k = 0; k < steps.size(); ++k) {
                if (steps[k] >= start) {
                    i = k;
                    break;
                }
            }
            if (i == 1) key = "$Charm_Level_Notify_1";
            if (i == 2) key = "$Charm_Level_Notify_2";
        }
        const std::string name =
            localizer ? localizer->GetLocalizedText(nameKey) : (nameKey.empty() ? std::string(" ") : nameKey);
        // A blank stands in for an empty name, since an empty parameter would make SetInfoKey
        // treat the text as having none.
        SetInfoKey(key, name.empty() ? std::string(" ") : name);
        DescriptionData = data.CraftData;
        SetShown(fillPanel, false);
        break;
    }
    case RewardType::MacaronData:
        if (data.MacaronData) {
            progress.SetUpMacaron(*data.MacaronData, data.StartValue, data.ModValue);
            GetNode().SetName(data.MacaronData->Name());
            SetQuantityText();
        } else {
            // Without the macaron's asset its goal is unknown, so the entry shows a plain quantity
            // such as "x3".
            SetUpBase(data, data.ModValue);
        }
        // A macaron whose crafted item is missing or unnamed goes by its own name.
        SetInfoKey(nameKey.empty() && data.MacaronData ? data.MacaronData->Object().locNameKey : nameKey);
        DescriptionData = data.CraftData;
        SetShown(fillPanel, true);
        break;
    default:
        break;
    }

    // At most one effect shows: the one whose index equals the tier. A tier outside the list turns
    // them all off.
    for (std::size_t i = 0; i < rewardTierVFX.size(); ++i)
        SetShown(rewardTierVFX[i], static_cast<int>(i) == data.RewardTier);
    // The flying macarons carry the same pictures as the entry they land on.
    message.SetImage(data);
    data.ApplySprites(baseImage, charmImage, craftedImage);
}

void VictoryPanel_RewardList_Entry::Hide() {
    progress.SetPlaying(false);
    DescriptionData.reset();
    showSequence.Stop();
    StopAllSequences();
    ListViewEntryOf<RewardListEntryData>::Hide();
}

// Call this before PlayShowAnim: the animation starts from wherever the node stands and ends at
// the place and scale stored here.
void VictoryPanel_RewardList_Entry::SetPositions(Vec3 start, Vec3 end, float finalScale) {
    endPosition = end;
    endScale = finalScale;
    GetNode().SetPosition(start);
    GetNode().SetScale(0.1f);
    SetMessagePositions(start, end);
}

void VictoryPanel_RewardList_Entry::SetMessagePositions(Vec3 start, Vec3 end) {
    message.startPos = start;
    message.endPos = end;
}

void VictoryPanel_RewardList_Entry::PlayShowAnim(Callback<> onComplete) {
    Show();
    showSequence = StartSequence(ShowAnim(std::move(onComplete)));
}

Sequence VictoryPanel_RewardList_Entry::ShowAnim(Callback<> onComplete) {
    const Vec3 start = GetNode().Position();
    for (double elapsed = 0; elapsed < showSeconds;) {
        co_await NextFrame();
        elapsed += Clock::Delta();
        const auto t = static_cast<float>(std::min(1.0, elapsed / showSeconds));
        // OutBack rises above 1 before it settles, so the card goes slightly past its place and
        // size and comes back.
        const float eased = Eased(Ease::OutBack, t);
        GetNode().SetPosition(start + (endPosition - start) * eased);
        GetNode().SetScale(0.1f + (endScale - 0.1f) * eased);
    }
    // Sets the exact end values, free of rounding from the eased steps.
    GetNode().SetPosition(endPosition);
    GetNode().SetScale(endScale);
    PlayItemSettleSound();
    if (onComplete) onComplete();
}

void VictoryPanel_RewardList_Entry::SkipFillAnim() {
    // Stopping the entrance leaves out its settle sound and its onComplete callback, so whoever
    // skips must not wait for that callback.
    if (showSequence.IsRunning()) {
        showSequence.Stop();
        GetNode().SetPosition(endPosition);
        GetNode().SetScale(endScale);
    }
    // A running fill notices this mark by itself and finishes at its target.
    progress.Skip();
}

void VictoryPanel_RewardList_Entry::PlayFillAnim(RewardsDisplay& display) {
    if (progress.NeedsFill()) {
        progress.SetPlaying(true);
        StopAllSequences();
        StartSequence(FillSequence(display));
    } else {
        // Nothing is left to fill, but landing on the target still refreshes the text and lets a
        // macaron that is already full play its craft.
        OnMacaronBulletHit(progress.TargetQuantity());
        progress.SetPlaying(false);
    }
}

// `display` is held by reference across frames, so it must outlive the sequence.
Sequence VictoryPanel_RewardList_Entry::FillSequence(RewardsDisplay& display) {
    co_await Seconds(kFillDelay);
    double pending = 0;
    for (std::uint64_t n = progress.StartQuantity(); n < progress.TargetQuantity();) {
        if (progress.IsSkipped()) break;
        co_await NextFrame();
        pending += Clock::Delta();
        if (pending < kSecondsPerMacaron) continue;
        // The surplus time is carried over, which keeps the average pace independent of the frame
        // rate. At frames of 0.02 s, a macaron leaves every fifth frame; in a slow frame still
        // only one leaves.
        pending -= kSecondsPerMacaron;
        ++n;
        // Each macaron carries the count it stands for: from 2 to 5 they land as 3, 4 and 5. A
        // late one can't lower the count, because progress ignores a smaller number.
        message.OnHitEvent = Callback<>(*this, [this, n] { OnMacaronBulletHit(n); });
        display.FireMacaron(message);
    }
    // All macarons are on their way here, but the count moves only as they land.
    co_await Until(
        [this] { return progress.IsSkipped() || progress.CurrentQuantity() >= progress.TargetQuantity(); });
    if (!progress.IsSkipped()) co_await Seconds(kFillDelay);
    // A skip may have sent the last macaron back to the pool before it landed.
    if (progress.CurrentQuantity() < progress.TargetQuantity()) OnMacaronBulletHit(progress.TargetQuantity());
    // Cleared only after any catch-up landing above, so the entry counts as playing until its
    // count is final.
    progress.SetPlaying(false);
}

void VictoryPanel_RewardList_Entry::PlaySkipAllFill() {
    // An entry that isn't showing starts no sequence, so it is never marked as playing without one
    // to clear the mark.
    if (!GetNode().IsActiveInScene()) return;
    progress.SetPlaying(true);
    StopAllSequences();
    StartSequence(SkipAllFill());
}

Sequence VictoryPanel_RewardList_Entry::SkipAllFill() {
    double pending = 0;
    for (std::uint64_t n = progress.StartQuantity(); n < progress.TargetQuantity();) {
        if (progress.IsSkipped()) break;
        co_await NextFrame();
        pending += Clock::Delta();
        // Several counts may pass in one frame, unlike in the flying fill. A frame of 0.12 s lands
        // two and carries 0.02 s over.
        while (pending >= kSecondsPerSummaryStep && n < progress.TargetQuantity()) {
            pending -= kSecondsPerSummaryStep;
            OnMacaronBulletHit(++n);
        }
    }
    // Reached after a skip, this jumps straight to the target.
    if (progress.CurrentQuantity() < progress.TargetQuantity()) OnMacaronBulletHit(progress.TargetQuantity());
    progress.SetPlaying(false);
}

void VictoryPanel_RewardList_Entry::OnMacaronBulletHit(std::uint64_t count) {
    // Flights, the summary fill and the catch-up landings all come through here, so sound, text
    // and craft follow one set of rules.
    const RewardEntryProgress::Landing landing = progress.OnMacaronBulletHit(count);
    if (landing.tallySound && !itemTally.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(itemTally);
    SetQuantityText();
    if (landing.craft) {
        if (CraftItemVfx) CraftItemVfx->PlayAt(GetNode().WorldPosition());
        // Runs beside the fill sequence, which goes on counting while the icon is punched.
        StartSequence(CraftAnim());
    }
}

Sequence VictoryPanel_RewardList_Entry::CraftAnim() {
    if (!bonusMacaronSound.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(bonusMacaronSound);
    // Without an icon the entry's own node only serves to time the loop; nothing is scaled or
    // turned. The handle also ends the loop if the node goes away.
    const Handle<Node> punched = icon ? icon : Handle<Node>(GetNode());
    constexpr double kCraftSeconds = 0.5;
    for (double elapsed = 0; elapsed < kCraftSeconds && punched;) {
        co_await NextFrame();
        elapsed += Clock::Delta();
        const auto t = static_cast<float>(std::min(1.0, elapsed / kCraftSeconds));
        // A punch that swells and settles back with a wobble.
        const float punch = 0.35f * std::sin(t * 3.14159f) * (1 - t * 0.5f);
        // Halfway through, the punch is 0.35 × 1 × 0.75, so the icon stands at about 1.26 of its
        // size. The turn swings twice to each side and dies out towards the end.
        if (icon) {
            icon->SetScale(1 + punch);
            icon->SetRotation(12 * std::sin(t * 6.2832f * 2) * (1 - t));
        }
    }
    // The icon is checked again, as it may have gone while the sequence waited for a frame.
    if (icon) {
        icon->SetScale(1.0f);
        icon->SetRotation(0.0f);
    }
}

void VictoryPanel_RewardList_Entry::SetQuantityText() {
    if (fillImage) fillImage->fillAmount = progress.FillAmount();
    if (quantityText) {
        quantityText->SetText(progress.QuantityText());
        // The text is set even when it is then hidden, so it is up to date once it shows again.
        quantityText->GetNode().SetActive(progress.ShowsQuantity());
    }
}

void VictoryPanel_RewardList_Entry::OnRewardClicked() {
    // A currency entry has no description data; the popup ignores the empty message.
    MessageCenter::QueueMessage<MessageID::ShowRewardDescription>(DescriptionData);
}

void VictoryPanel_RewardList_Entry::PlayItemSettleSound() {
    if (!itemSettleSound.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(itemSettleSound);
}

void VictoryPanel_RewardList_Entry::PlayBonusMacaronSound() {
    if (!bonusMacaronSound.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(bonusMacaronSound);
}

void VictoryPanel_RewardList_Entry::EndFillAnimation() {
    progress.SetPlaying(false);
}

void VictoryPanel_RewardList_Entry::OnFillComplete() {
    progress.SetPlaying(false);
}

// ---- The description popup

void RewardDescriptionDisplay::Start() {
    SetShown(DescriptionObject, false);
    // Paired with the removal in OnDestroy, so that no message reaches a popup that is gone.
    MessageCenter::AddListener<MessageID::ShowRewardDescription>(*this, &RewardDescriptionDisplay::Show);
}

void RewardDescriptionDisplay::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::ShowRewardDescription>(*this);
}

void RewardDescriptionDisplay::Show(const std::shared_ptr<ItemData>& item) {
    // An entry without an item to describe leaves the popup as it is, open or closed.
    if (!item) return;
    const ItemInfo& info = item->Object();
    if (ItemImage) ItemImage->sprite = info._icon;
    if (ItemNameText) {
        ItemNameText->SetLocKey(info.locNameKey);
        ItemNameText->UpdateString();
    }
    if (ItemDescText) {
        ItemDescText->SetLocKey(info.locDescriptionKey);
        ItemDescText->UpdateString();
    }
    // The popup is shown before its animation starts. A second click while it is open replaces the
    // texts and restarts the swell.
    SetShown(DescriptionObject, true);
    StopAllSequences();
    StartSequence(PopIn());
}

Sequence RewardDescriptionDisplay::PopIn() {
    // The namespace is needed: inside the class, PopIn alone names this method and not the shared
    // animation.
    if (DescriptionObject) co_await varelon::PopIn(*DescriptionObject, 0.5f, 0.3f);
}

void RewardDescriptionDisplay::Close() {
    // Ends a swell still in progress, so it doesn't go on scaling the hidden popup.
    StopAllSequences();
    SetShown(DescriptionObject, false);
}

} // namespace varelon
