/*
 * Turns game messages into events for the analytics service and the social app events, and sets
 * the user ids and properties that go with them. Begin registers the listeners, grouped by
 * subject, once the component is created. Events pass through LogEvent, which feeds both services,
 * apart from the two purchase events, which call each service directly. BoardStarted resets the
 * state of a board, later messages fill it, and LogPuzzleEnd reads it for the closing event.
 * Session counts run beside this, from one StartSession to the next, and CompleteSession reports
 * them.
 */
#include "flow/analytics/analytics_event_helper.h"

#include "ads/ad_types.h"
#include "backend/auth/player_account.h"
#include "backend/friends/friend_list.h"
#include "backend/records/ad_records.h"
#include "backend/records/player_records.h"
#include "backend/records/progress_records.h"
#include "backend/services/remote_game_config.h"
#include "board/level/puzzle_board.h"
#include "content/items/bonus_item.h"
#include "content/items/charm_item.h"
#include "content/items/item_cache.h"
#include "content/tile_color.h"
#include "core/messages/message_center.h"
#include "core/version/version_helper.h"
#include "flow/levels/puzzle_grid_loader.h"
#include "platform/engine/clock.h"
#include "platform/library/calendar.h"
#include "platform/library/log.h"
#include "platform/library/text/enum_names.h"

#include <cctype>

namespace varelon {
namespace {

// Goes out as the user id when the privacy answers don't allow the player's own.
constexpr const char* kNoPlayer = "00000000-0000-0000-0000-000000000000";
// Stands in as the level name of an ad event when there is no puzzle name to give.
constexpr const char* kMapScreen = "map_screen";

/// Analytics names are lower case, with underscores for blanks.
std::string AnalyticsName(std::string_view name) {
    std::string converted;
    for (const char letter : name) {
        // The cast to unsigned char is needed because std::tolower is undefined for a negative
        // char, which bytes outside ASCII can be. Each blank gives one underscore and other signs
        // stay, so "used_Big Hammer" becomes "used_big_hammer".
        converted +=
            letter == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    return converted;
}

// A flag is sent to the analytics service as the text "True" or "False", while the social service
// gets the parameters unconverted.
AnalyticsService::Value ForAnalytics(const AnalyticsEventHelper::Value& value) {
    if (const bool* flag = std::get_if<bool>(&value)) return std::string(*flag ? "True" : "False");
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return *whole;
    // Reached only when the three checks above fail. std::get throws std::bad_variant_access for
    // anything but a double, so a further alternative in Value needs its own check before this
    // line.
    return std::get<double>(value);
}

// Widens a count to the 64-bit integer alternative of Value, so it is stored as a whole number and
// not as a flag or a double.
std::int64_t Whole(std::int64_t value) {
    return value;
}

} // namespace

AnalyticsEventHelper::AnalyticsEventHelper(AnalyticsService& analytics, SocialAppEvents& social,
                                           CrashKeys& crashKeys, ItemCache& itemCache,
                                           IFriendListHandler& friendHandler, PlayerAccount& playerAccount,
                                           PuzzleGridLoader& gridLoader)
    : analytics(analytics),
      social(social),
      crashKeys(crashKeys),
      itemCache(itemCache),
      friendHandler(friendHandler),
      playerAccount(playerAccount),
      gridLoader(gridLoader) {}

// Only the keys are rewritten for analytics; the event name and the text values go out as given.
// With keepNames a key such as "placementID" keeps its capitals, where it would otherwise become
// "placementid". The social service gets the original keys in either case.
void AnalyticsEventHelper::LogEvent(std::string_view name, const Parameters& parameters, bool keepNames) {
    AnalyticsService::Parameters converted;
    for (const auto& [key, value] : parameters)
        converted.emplace_back(keepNames ? key : AnalyticsName(key), ForAnalytics(value));
    analytics.LogEvent(std::string(name), converted);
    LogSocialEvent(name, parameters);
}

// Since the amount is sent as 0, the three parameters are what tells one purchase from another.
void AnalyticsEventHelper::LogSocialPurchase(const StorePremium& entry) {
    // The store's entries carry no price of their own.
    social.LogPurchase(
        0, {},
        {{"appleID", entry.appleID}, {"googleID", entry.googleID}, {"description", entry.description}});
}

void AnalyticsEventHelper::LogSocialEvent(std::string_view name, const Parameters& parameters) {
    social.LogAppEvent(std::string(name), parameters);
}

void AnalyticsEventHelper::OnCreate() {
    Begin();
}

// Gives an empty string when the cache has no such item. Callers take an empty name as a sign to
// leave the item out, so an unknown id never becomes a nameless entry.
std::string AnalyticsEventHelper::ItemName(const std::string& itemId) const {
    const auto item = itemCache.GetItemData(itemId);
    return item ? item->Name() : std::string();
}

void AnalyticsEventHelper::Begin() {
    ListenToPlay();
    ListenToFriendsAndRewards();
    ListenToAdsAndPromotions();
    ListenToPurchases();
    ListenToAccount();

    Log::Info("Started analytics service.");
    const VersionNumber version = VersionHelper::CurrentVersion();
    analytics.SetUserProperty("app_version", version.SmallString());
    crashKeys.SetCustomKey("app_version", version.VersionString());
}

void AnalyticsEventHelper::ListenToPlay() {
    using namespace AnalyticsEvents;

    MessageCenter::AddListener<MessageID::ScreenView>(
        *this, [this](const std::string& screen) { LogEvent(SCREEN_VIEW, {{"screen_name", screen}}); });
    MessageCenter::AddListener<MessageID::DailyGiftReceived>(*this, [this](int streak) {
        Log::Info("[Analytics] Logging a daily gift event with {} days", streak);
        LogEvent(DAILY_GIFT, {{"login_streak", Whole(streak)}});
    });
    MessageCenter::AddListener<MessageID::BoardStarted>(
        *this, [this](const std::shared_ptr<PuzzleBoard>& level) {
            // Counts boards begun, not boards finished, so a board that is left early still adds
            // to levels_played.
            ++sessionLevelsPlayed;
            charmActivations = 0;
            movesLeft = 0;
            // The turn count is kept here because completion_moves is worked out from it when the
            // puzzle ends. A null level gives 0 moves and an empty name, and the event is still
            // logged.
            movesForBoard = level ? level->Object().puzzleGoal.turnCount : 0;
            itemsUsed.Clear();
            itemsPurchased.Clear();
            currentPuzzleName = level ? level->Name() : std::string();
            LogEvent(PUZZLE_BEGAN, {{"level_name", currentPuzzleName}});
        });
    // Moves the name over, so currentPuzzleName is empty between boards and the earned, video and
    // interstitial events can tell where they happened. AddLevelData reads currentPuzzleName, so
    // victory or defeat has to be handled before this message for the end event to carry its level
    // name.
    MessageCenter::AddListener<MessageID::BoardComplete>(
        *this, [this] { lastPuzzleName = std::exchange(currentPuzzleName, {}); });
    MessageCenter::AddListener<MessageID::CharmEffectActivated>(*this, [this] { ++charmActivations; });
    // The only place that sets movesLeft above 0. A board that ends without this message therefore
    // reports all its moves as used.
    MessageCenter::AddListener<MessageID::StartPuzzleFlurry>(
        *this, [this](std::uint32_t turnsLeft) { movesLeft = static_cast<std::int32_t>(turnsLeft); });
    MessageCenter::AddListener<MessageID::PuzzleVictory>(*this, [this](const PuzzleGoal& goal) {
        // Raised before the end event is logged; a defeat leaves it alone, so levels_beaten counts
        // victories only.
        ++sessionLevelsWon;
        LogPuzzleEnd(goal, true);
    });
    MessageCenter::AddListener<MessageID::PuzzleDefeat>(
        *this, [this](const PuzzleGoal& goal) { LogPuzzleEnd(goal, false); });
    MessageCenter::AddListener<MessageID::ActivateItem>(*this, [this](const std::string& itemId) {
        const std::string name = ItemName(itemId);
        // An item the cache can't name is neither counted nor logged.
        if (name.empty()) return;
        itemsUsed[name] += 1;
        LogEvent(ITEM_USED, {{"item", name}, {"level_name", currentPuzzleName}});
    });
}

void AnalyticsEventHelper::ListenToFriendsAndRewards() {
    using namespace AnalyticsEvents;

    MessageCenter::AddListener<MessageID::FriendRequestSent>(*this, [this](bool byFriendCode) {
        // The message says whether a friend code was used and the event says the opposite: a
        // request sent by code is logged with is_suggested false.
        LogEvent(FRIEND_REQUEST,
                 {{"is_suggested", !byFriendCode}, {"friend_count", Whole(friendHandler.GetFriendCount())}});
    });
    MessageCenter::AddListener<MessageID::FriendRequestAccepted>(
        *this, [this](const std::string& from) { FriendEvent(FRIEND_ADDED, from); });
    MessageCenter::AddListener<MessageID::FriendRequestRejected>(
        *this, [this](const std::string& from) { FriendEvent(FRIEND_REJECTED, from); });
    MessageCenter::AddListener<MessageID::FriendRequestSeen>(
        *this, [this](const std::string& from) { FriendEvent(FRIEND_REQ_SEEN, from); });
    MessageCenter::AddListener<MessageID::CharmEarned>(
        *this, [this](const std::shared_ptr<CharmItem>& charm) {
            // With no board running the name is empty, and the charm is then put down to the daily
            // gift. The item listener below follows the same rule.
            LogEvent(CHARM_EARNED, {{"source", currentPuzzleName.empty() ? "Daily Gift" : currentPuzzleName},
                                    {"name", charm ? charm->Name() : std::string()}});
        });
    MessageCenter::AddListener<MessageID::ItemEarned>(*this, [this](const std::shared_ptr<BonusItem>& item) {
        LogEvent(ITEM_EARNED, {{"source", currentPuzzleName.empty() ? "Daily Gift" : currentPuzzleName},
                               {"name", item ? item->Name() : std::string()}});
    });
}

void AnalyticsEventHelper::ListenToAdsAndPromotions() {
    using namespace AnalyticsEvents;

    MessageCenter::AddListener<MessageID::AdClicked>(*this, [this](const std::string& placement) {
        LogEvent(AD_CLICKED, {{"placementID", placement}}, true);
    });
    MessageCenter::AddListener<MessageID::PromoShown>(
        *this, [this](const std::string& promo) { LogEvent(PROMO_SHOWN, {{"promoID", promo}}, true); });
    MessageCenter::AddListener<MessageID::PromoClicked>(
        *this, [this](const std::string& promo) { LogEvent(PROMO_CLICKED, {{"promoID", promo}}, true); });
    // Two listeners share the AdEngaged id and are told apart by payload type. A video is tied to
    // the board now running, an interstitial to the last completed one, because currentPuzzleName
    // has already been emptied once a board completes.
    MessageCenter::AddListener<MessageID::AdEngaged, AdVideoEngagement>(
        *this, [this](const AdVideoEngagement& engagement) {
            LogEvent(AD_ENGAGED,
                     {{"request_source", EnumName(engagement.source)},
                      {"result", EnumName(engagement.result)},
                      {"level_name", currentPuzzleName.empty() ? kMapScreen : currentPuzzleName}});
        });
    MessageCenter::AddListener<MessageID::AdEngaged, AdInterstitialEngagement>(
        *this, [this](const AdInterstitialEngagement& engagement) {
            LogEvent(AD_INTERSTITIAL, {{"request_source", EnumName(engagement.source)},
                                       {"result", EnumName(engagement.result)},
                                       {"level_name", lastPuzzleName.empty() ? kMapScreen : lastPuzzleName}});
        });
    // Builds one listener body for both ad request events. It holds the name as a view, without
    // copying the characters, so pass only names that outlive the listener, such as the
    // AnalyticsEvents constants.
    const auto adRequest = [this](std::string_view name) {
        return [this, name](const AdEvents::AdRequest& request) {
            LogEvent(name, {{"ad_type", request.adType},
                            {"ad_identifier", request.adIdentifier},
                            {"error_code", Whole(request.errorCode)},
                            {"success", request.success},
                            {"network", request.network}});
        };
    };
    MessageCenter::AddListener<MessageID::AdLoadEvent>(*this, adRequest(AD_LOAD));
    MessageCenter::AddListener<MessageID::AdPlaybackEvent>(*this, adRequest(AD_DISPLAY));
}

void AnalyticsEventHelper::ListenToPurchases() {
    using namespace AnalyticsEvents;

    MessageCenter::AddListener<MessageID::InAppPurchaseCompleted>(
        *this, [this](const PurchaseData& purchase) {
            if (!purchase.success) return;
            const StorePremium& entry = purchase.item;
            // Calls the service directly because LogEvent would also send a plain app event to the
            // social service, which is told through LogPurchase instead. The key conversion is
            // skipped too, so the keys are written in lower case here.
            analytics.LogEvent(std::string(IN_APP_PURCHASE), {{"appleid", entry.appleID},
                                                              {"googleid", entry.googleID},
                                                              {"description", entry.description}});
            LogSocialPurchase(entry);
        });
    MessageCenter::AddListener<MessageID::BasicPurchaseCompleted>(
        *this, [this](const BasicPurchaseEvent& event) {
            if (event.item.contents.empty()) return;
            for (const Package& line : event.item.contents) {
                const std::string name = ItemName(line.id);
                // Lines that resolve to the same name add up: counts of 2 and 3 make 5 in the end
                // event of the board. A line without a known name is left out of this tally, but
                // the purchase itself is still logged.
                if (!name.empty()) itemsPurchased[name] += line.count;
            }
            const std::string source = EnumName(event.source);
            analytics.LogEvent(std::string(BASIC_PURCHASE), {{"source", source},
                                                             {"price", Whole(event.item.price)},
                                                             {"description", event.item.description}});
            // The price travels as the value of the app event, not as a parameter, which is why
            // LogEvent isn't used here.
            social.LogAppEvent(std::string(BASIC_PURCHASE),
                               {{"source", source}, {"description", event.item.description}},
                               static_cast<double>(event.item.price));
        });
}

void AnalyticsEventHelper::ListenToAccount() {
    using namespace AnalyticsEvents;

    MessageCenter::AddListener<MessageID::RemoteConfigInitialized>(
        *this, [this](const Handle<RemoteGameConfig>& config) {
            if (!config) return;
            Parameters groups;
            for (const auto& [key, value] : config->GetAllData()) {
                // Only settings that carry a non-empty test group become parameters, with the
                // setting's key as the name. If none does, no event is sent.
                if (value.testGroup && !value.testGroup->empty()) groups.emplace_back(key, *value.testGroup);
            }
            if (!groups.empty()) LogEvent(TEST_GROUP, groups);
        });
    MessageCenter::AddListener<MessageID::UserLoginSuccess>(*this, [this](const User& user) {
        // Kept for the metadata listener, which passes it on as the user id, and for the session
        // event. The login has to be handled before the metadata, or that listener works with an
        // older value.
        uid = user.userID;
        const std::string provider = EnumName(playerAccount.LoginType());
        analytics.SetUserProperty("provider", provider);
        social.UpdateUserProperties({{"provider", provider}});
    });
    MessageCenter::AddListener<MessageID::MetadataUpdated>(*this, [this](const PlayerMetadata& metadata) {
        const PrivacyPreferences& privacy = metadata.privacy;
        // Until the player has answered the privacy questions, this message changes no id and no
        // property.
        if (!privacy.didRespond) return;
        // Both conditions must hold for uid to be used: an age-restricted player gets kNoPlayer
        // even with collection allowed. The same id then goes to analytics, the social service and
        // the crash keys, so the three agree.
        const std::string id = !privacy.ageRestricted && privacy.allowCollection ? uid : kNoPlayer;
        analytics.SetUserId(id);
        social.SetUserId(id);
        this->crashKeys.SetUserId(id);
        analytics.SetUserProperty("age_restricted", privacy.ageRestricted ? "True" : "False");
        analytics.SetUserProperty("user_age", std::to_string(privacy.age));
        social.UpdateUserProperties({{"provider", EnumName(playerAccount.LoginType())},
                                     {"user_age", std::to_string(privacy.age)},
                                     {"age_restricted", privacy.ageRestricted}});
    });
    MessageCenter::AddListener<MessageID::PlayerLoggedOut>(*this, [this] { CompleteSession(); });
}

void AnalyticsEventHelper::FriendEvent(std::string_view name, const std::string& from) {
    LogEvent(name, {{"friend_count", Whole(friendHandler.GetFriendCount())}, {"from", from}});
}

void AnalyticsEventHelper::AddLevelData(Parameters& parameters, const PuzzleGoal& goal) const {
    parameters.emplace_back("game_type", EnumName(goal.gameType));
    parameters.emplace_back("primary_objective", EnumName(goal.primaryGoal.objective));
    parameters.emplace_back("secondary_objective", EnumName(goal.secondaryGoal.objective));
    parameters.emplace_back("level_name", currentPuzzleName);
    parameters.emplace_back("total_moves", Whole(movesForBoard));
    // With 25 moves on the board and 7 left at the flurry, this gives 18; without a flurry
    // movesLeft is 0 and it gives 25.
    parameters.emplace_back("completion_moves", Whole(movesForBoard - movesLeft));
    parameters.emplace_back("moves_left", Whole(movesLeft));
    // The item's name becomes part of the key, so each item has its own parameter. LogEvent later
    // puts these keys into analytics form.
    for (const auto& [name, count] : itemsUsed)
        parameters.emplace_back("used_" + name, Whole(count));
    for (const auto& [name, count] : itemsPurchased)
        parameters.emplace_back("purchased_" + name, Whole(count));
    if (gridLoader.HadVideoOption()) {
        for (const std::string& itemId : gridLoader.GetFreeItemIDs()) {
            const std::string name = ItemName(itemId);
            if (!name.empty()) parameters.emplace_back("ad_bonus", name);
        }
    }
    // The cast gives null both for an id the cache doesn't know and for an item that isn't a
    // charm, and the three charm parameters are then left out.
    const auto charm =
        std::dynamic_pointer_cast<CharmItem>(itemCache.GetItemData(gridLoader.GetSelectedCharmID()));
    if (charm) {
        parameters.emplace_back("selected_charm", charm->Name());
        parameters.emplace_back("charm_color", EnumName(charm->AffinityColor));
        parameters.emplace_back("charm_activation_count", Whole(charmActivations));
    }
}

void AnalyticsEventHelper::LogPuzzleEnd(const PuzzleGoal& goal, bool victory) {
    Parameters parameters;
    AddLevelData(parameters, goal);
    parameters.emplace_back("victory", victory ? "true" : "false");
    LogEvent(AnalyticsEvents::PUZZLE_END, parameters);
}

void AnalyticsEventHelper::OnPause(bool paused) {
    const DateTime now = Clock::UtcNow();
    if (paused) {
        sessionPauseTime = now;
        return;
    }
    // A short interruption continues the session; only a gap longer than kSessionSplitTime starts
    // a new one. count() gives the raw ticks of the time difference, so the constant must be in
    // that same unit.
    if ((now - sessionPauseTime).count() > kSessionSplitTime) StartSession();
}

void AnalyticsEventHelper::OnQuit() {
    CompleteSession();
}

void AnalyticsEventHelper::StartSession() {
    // Must come first, as it reports the counters and the start time that the next lines
    // overwrite.
    CompleteSession();
    sessionLevelsPlayed = 0;
    sessionLevelsWon = 0;
    sessionStartTime = Clock::UtcNow();
    MessageCenter::QueueMessage<MessageID::NewSessionStarted>(sessionStartTime);
}

void AnalyticsEventHelper::CompleteSession() {
    // A start time still at its default means no session has begun, so quitting or logging out
    // then logs nothing.
    if (sessionStartTime == DateTime{}) return;
    const double playTime = ToSeconds(Clock::UtcNow() - sessionStartTime);
    LogEvent(AnalyticsEvents::SESSION, {{"user_id", uid},
                                        {"play_time", playTime},
                                        {"levels_played", Whole(sessionLevelsPlayed)},
                                        {"levels_beaten", Whole(sessionLevelsWon)}});
}

} // namespace varelon
