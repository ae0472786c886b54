/*
 * Carries the outcome of an ad from whoever showed it to whoever listens: who asked, how it ended
 * and which placement ran. Both enums start at Unknown, so a record that nobody has filled in
 * counts as not completed. The Describe macros repeat the enumerators and members for generic
 * code, which cannot see one that is missing from its list.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>

// What the ads report on the bus as AdEngaged.
namespace varelon {

/// Where an ad was asked for.
enum class AdSource : std::int32_t {
    // Values count up from 0 here to 12 for DefeatPanel, so an insertion in the middle renumbers
    // those after it.
    Unknown,
    VictoryPanel,
    AlmostLossPanel,
    HeartPanel,
    BoosterPanel,
    GiftPanel,
    SubPanelHearts,
    SubPanelBooster,
    OutOfHeartsPanel,
    BonusMacaron,
    LoadingScene,
    BetweenLevels,
    DefeatPanel,
};
BOOST_DESCRIBE_ENUM(AdSource, Unknown, VictoryPanel, AlmostLossPanel, HeartPanel, BoosterPanel, GiftPanel,
                    SubPanelHearts, SubPanelBooster, OutOfHeartsPanel, BonusMacaron, LoadingScene,
                    BetweenLevels, DefeatPanel)

enum class AdResult : std::int32_t { Unknown, Failed, Complete, Busy };
BOOST_DESCRIBE_ENUM(AdResult, Unknown, Failed, Complete, Busy)

/// A rewarded video's outcome.
struct AdVideoEngagement {
    bool IsSource(AdSource other) const {
        return source == other;
    }

    // Busy, Failed and Unknown all give false.
    bool Completed() const {
        return result == AdResult::Complete;
    }

    AdSource source = AdSource::Unknown;
    AdResult result = AdResult::Unknown;
    std::string placementID;
};
BOOST_DESCRIBE_STRUCT(AdVideoEngagement, (), (source, result, placementID))

/// An interstitial's outcome.
struct AdInterstitialEngagement {
    bool IsSource(AdSource other) const {
        return source == other;
    }

    bool Completed() const {
        return result == AdResult::Complete;
    }

    /// "placement Source -> Result"
    std::string ToString() const;

    AdSource source = AdSource::Unknown;
    AdResult result = AdResult::Unknown;
    std::string placementID;
};
BOOST_DESCRIBE_STRUCT(AdInterstitialEngagement, (), (source, result, placementID))

} // namespace varelon
