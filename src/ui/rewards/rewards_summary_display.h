#pragma once

#include "platform/engine/component.h"
#include "platform/engine/templates.h"
#include "platform/library/handle.h"
#include "ui/rewards/reward_list_entry.h"

#include <deque>
#include <span>
#include <vector>

namespace varelon {

class IRewardItems;

/// The skip-all summary: everything that the boxes of a sequence give, merged and grouped, after the
/// rewards of the boxes not yet shown have flown out of the box. Its close button ends the sequence.
class RewardsSummaryDisplay final : public Component {
public:
    explicit RewardsSummaryDisplay(const IRewardItems& items);

    /// Groups the records into summary lines (`GroupSummary`) and lays them out; the fly-outs replace the
    /// ones held.
    void SetRewards(std::span<const RewardListEntryData> rewards, std::deque<RewardListEntryData> flyouts);
    void PlaySkipAllSequence();
    /// The close button; ignored while the summary is still coming in.
    void Dismiss();
    std::size_t VisibleMacarons() const;

    Handle<Node> SummaryPanel;
    RewardListView allRewardsAnchor;
    /// The parent of the flying macarons, and their template.
    Handle<Node> flyoutRewardsAnchor;
    TemplateRef bulletPrefab;
    /// The list's scrolled content, put back at its top on each reset.
    Handle<Node> scrollContent;
    std::string summarySound;
    bool IsShown = false;

private:
    Sequence SkipAllSequence();
    Sequence ShowSummaryAnim();
    void FireMacaron(const RewardListEntryData& record);
    void ResetSummary();

    const IRewardItems& items;
    std::deque<RewardListEntryData> flyoutsRewardsToShow;
    MacaronPool macarons;
    SequenceHandle showSummaryAnim;
};

} // namespace varelon
