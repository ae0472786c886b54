#pragma once

#include "platform/ad_networks/event_journal.h"
#include "platform/engine/component.h"
#include "platform/library/date_time.h"
#include "platform/library/ordered_map.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace varelon {

class CrashKeys;
class IFriendListHandler;
class ItemCache;
class PlayerAccount;
class PuzzleGridLoader;
struct PuzzleGoal;
struct StorePremium;

/// The names of the analytics events.
namespace AnalyticsEvents {
constexpr std::string_view SESSION = "session";
constexpr std::string_view SCREEN_VIEW = "screen";
constexpr std::string_view PUZZLE_VICTORY = "puzzle_victory";
constexpr std::string_view PUZZLE_DEFEAT = "puzzle_defeat";
constexpr std::string_view PUZZLE_BEGAN = "puzzle_begin";
constexpr std::string_view PUZZLE_END = "puzzle_end";
constexpr std::string_view AD_CLICKED = "ad_clicked";
constexpr std::string_view AD_ENGAGED = "ad_engaged";
constexpr std::string_view AD_INTERSTITIAL = "interstitial";
constexpr std::string_view AD_LOAD = "ad_cached";
constexpr std::string_view AD_DISPLAY = "ad_displayed";
constexpr std::string_view PROMO_SHOWN = "promo_shown";
constexpr std::string_view PROMO_CLICKED = "promo_clicked";
constexpr std::string_view ITEM_USED = "item_used";
constexpr std::string_view IN_APP_PURCHASE = "in_app_purchase";
constexpr std::string_view BASIC_PURCHASE = "basic_purchase";
constexpr std::string_view FRIEND_REQUEST = "friend_request_sent";
constexpr std::string_view FRIEND_REQ_SEEN = "friend_request_received";
constexpr std::string_view FRIEND_ADDED = "friend_added";
constexpr std::string_view FRIEND_REJECTED = "friend_rejected";
constexpr std::string_view CHARM_EARNED = "charm_earned";
constexpr std::string_view ITEM_EARNED = "item_earned";
constexpr std::string_view TEST_GROUP = "ab_test_group";
constexpr std::string_view DAILY_GIFT = "login_gift";
} // namespace AnalyticsEvents

/// Turns the game's messages into analytics events, each mirrored to the social network's app events, and
/// keeps the user id and properties of both and of crash reports. A pause of more than 900 seconds ends a
/// play session: the session is logged and NewSessionStarted goes out, on which the ad sources start over.
class AnalyticsEventHelper final : public Component {
public:
    /// 900 seconds, in ticks of 100 ns.
    static constexpr std::int64_t kSessionSplitTime = 9'000'000'000;

    AnalyticsEventHelper(AnalyticsService& analytics, SocialAppEvents& social, CrashKeys& crashKeys,
                         ItemCache& itemCache, IFriendListHandler& friendHandler,
                         PlayerAccount& playerAccount, PuzzleGridLoader& gridLoader);

    /// One parameter of an event, in the social mirror's form; analytics takes booleans as text.
    using Value = SocialAppEvents::Value;
    using Parameters = SocialAppEvents::Parameters;

    /// Sends one event to both places.
    void LogEvent(std::string_view name, const Parameters& parameters, bool keepNames = false);
    void LogSocialEvent(std::string_view name, const Parameters& parameters);
    /// The social network's own record of a purchase with money.
    void LogSocialPurchase(const StorePremium& entry);

private:
    void OnCreate() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

    void Begin();
    /// Logs the screens, the daily gift and the levels, with what is used in them.
    void ListenToPlay();
    /// Logs friends, and the charms and items earned.
    void ListenToFriendsAndRewards();
    /// Logs ads and promotions.
    void ListenToAdsAndPromotions();
    /// Logs purchases.
    void ListenToPurchases();
    /// Logs the remote configuration and the player's account and privacy.
    void ListenToAccount();
    void AddLevelData(Parameters& parameters, const PuzzleGoal& goal) const;
    void LogPuzzleEnd(const PuzzleGoal& goal, bool victory);
    void FriendEvent(std::string_view name, const std::string& from);
    void StartSession();
    void CompleteSession();
    std::string ItemName(const std::string& itemId) const;

    AnalyticsService& analytics;
    SocialAppEvents& social;
    CrashKeys& crashKeys;
    ItemCache& itemCache;
    IFriendListHandler& friendHandler;
    PlayerAccount& playerAccount;
    PuzzleGridLoader& gridLoader;

    std::string uid;
    std::string currentPuzzleName;
    std::string lastPuzzleName;
    OrderedMap<std::string, std::int32_t> itemsUsed;
    OrderedMap<std::string, std::int32_t> itemsPurchased;
    DateTime sessionPauseTime{};
    DateTime sessionStartTime{};
    std::int32_t sessionLevelsPlayed = 0;
    std::int32_t sessionLevelsWon = 0;
    std::int32_t charmActivations = 0;
    std::int32_t movesForBoard = 0;
    std::int32_t movesLeft = 0;
};

} // namespace varelon
