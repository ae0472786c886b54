#pragma once

#include "platform/engine/component.h"
#include "platform/engine/templates.h"
#include "platform/library/callback.h"
#include "platform/library/geometry.h"
#include "platform/library/handle.h"
#include "platform/render/sprite.h"
#include "ui/lists/list_view.h"
#include "ui/rewards/reward_boxes.h"
#include "ui/rewards/reward_entry_progress.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace varelon {

class Image;
class ItemData;
class Label;
class LocalizedString;
class Localizer;
class PanelBurst;
class RewardsDisplay;

/// What one flying macaron carries: its pictures, where it flies and what to do when it lands.
struct MacaronBulletMessage {
    /// The pictures of the entry it flies to.
    void SetImage(const RewardListEntryData& data);

    SpriteRef baseIcon;
    SpriteRef charmIcon;
    SpriteRef craftedIcon;
    Vec3 startPos{};
    Vec3 endPos{};
    Callback<> OnHitEvent;
};

/// A small macaron that flies from the box to an entry.
class MacaronBullet final : public Component {
public:
    /// A flight still under way ends at once, without landing.
    void Fire(MacaronBulletMessage message);

    Handle<Image> macaronImage;
    Handle<Image> charmImage;
    Handle<Image> itemImage;
    float flightSeconds = 0.35f;

private:
    Sequence Flight(MacaronBulletMessage message);
};

/// The flying macarons of one display, reused rather than made anew for every flight. The pool only grows.
class MacaronPool final : public Owner {
public:
    /// Flies a macaron under `anchor`: one from the pool, or a new one from `prefab`. It goes back into the
    /// pool as it lands, before the message's own landing runs. With no macaron to take or make, the landing
    /// runs at once.
    void Fire(const TemplateRef& prefab, Node& anchor, MacaronBulletMessage message);
    /// Stops its flight without a landing. A macaron already in the pool stays there once.
    void Return(MacaronBullet& bullet);
    /// Every macaron in flight, back without landing.
    void ReturnAll();
    std::size_t Visible() const;

private:
    std::deque<Handle<MacaronBullet>> bulletPool;
    std::vector<Handle<MacaronBullet>> visibleBullets;
};

/// One line of a reward box: the reward's pictures, its name and quantity and, for macarons, a bar that
/// fills as they land and a craft when a set or a charm level is complete.
// The name that the panels' templates and their list views know it by.
// NOLINTNEXTLINE(readability-identifier-naming)
class VictoryPanel_RewardList_Entry final : public ListViewEntryOf<RewardListEntryData> {
public:
    explicit VictoryPanel_RewardList_Entry(const Localizer* localizer);

    /// An entry of a type it does not know is left as it was, and the fault logged.
    void SetEntryData(const RewardListEntryData& data) override;
    void Hide() override;

    /// Where it flies in from, where it settles and how large it ends; its macarons fly the same way.
    void SetPositions(Vec3 start, Vec3 end, float finalScale);
    void SetMessagePositions(Vec3 start, Vec3 end);
    /// Flies in from the box, and settles with a sound; then `onComplete`.
    void PlayShowAnim(Callback<> onComplete = nullptr);
    /// Whether the fly-in is under way.
    bool GetShowAnim() const {
        return showSequence.IsRunning();
    }
    void PlayFillAnim(RewardsDisplay& display);
    /// The summary's count: step by step, with no macarons flying. Only for an entry on screen.
    void PlaySkipAllFill();
    /// Ends the fly-in at once, and the fill jumps to its end without tally sounds.
    void SkipFillAnim();
    void OnMacaronBulletHit(std::uint64_t count);
    bool IsPlayingFillAnimation() const {
        return progress.IsPlayingFillAnimation();
    }
    const RewardEntryProgress& Progress() const {
        return progress;
    }

    /// A tap: asks for the description of what the entry gives, if it has one.
    void OnRewardClicked();
    void SetDescriptionData(std::shared_ptr<ItemData> item) {
        DescriptionData = std::move(item);
    }
    // Events of its own animations.
    void PlayItemSettleSound();
    void PlayBonusMacaronSound();
    void EndFillAnimation();
    void OnFillComplete();

    Handle<PanelBurst> CraftItemVfx;
    Handle<Image> baseImage;
    Handle<Image> charmImage;
    Handle<Image> craftedImage;
    Handle<Node> fillPanel;
    Handle<Image> fillImage;
    Handle<LocalizedString> infoText;
    Handle<Label> quantityText;
    /// What the craft punches.
    Handle<Node> icon;
    /// One per reward tier; the entry's own tier shows.
    std::vector<Handle<Node>> rewardTierVFX;
    std::string itemSettleSound;
    std::string itemTally;
    std::string bonusMacaronSound;
    float showSeconds = 0.35f;
    /// What the description popup shows; none for a macaron of no known item.
    std::shared_ptr<ItemData> DescriptionData;

private:
    Sequence ShowAnim(Callback<> onComplete);
    Sequence FillSequence(RewardsDisplay& display);
    Sequence SkipAllFill();
    Sequence CraftAnim();
    void SetUpBase(const RewardListEntryData& data, std::uint64_t quantity);
    void SetQuantityText();
    void SetInfoKey(const std::string& key, const std::string& parameter = {});

    const Localizer* localizer;
    RewardEntryProgress progress;
    MacaronBulletMessage message;
    Vec3 endPosition{};
    float endScale = 1;
    SequenceHandle showSequence;
};

using RewardListView = ListView<VictoryPanel_RewardList_Entry, RewardListEntryData>;

/// The popup that a tapped entry opens: the item's picture, name and description.
class RewardDescriptionDisplay final : public Component {
public:
    void Close();

    Handle<Node> DescriptionObject;
    Handle<Image> ItemImage;
    Handle<LocalizedString> ItemNameText;
    Handle<LocalizedString> ItemDescText;

private:
    void Start() override;
    void OnDestroy() override;
    void Show(const std::shared_ptr<ItemData>& item);
    Sequence PopIn();
};

} // namespace varelon
