/*
 * Gives the plain records their behaviour: dates, readable text and small lookups. Times stay in
 * the records as integer milliseconds and become a DateTime only in the getters, while the setters
 * convert back, so the stored form remains a bare number. Lists and maps that may be absent are
 * checked before they are read.
 */
#include "backend/records/backend_records.h"

#include "platform/library/calendar.h"
#include "platform/library/text/enum_names.h"

#include <fmt/format.h>

namespace varelon {

namespace {

constexpr std::int32_t kEnglish = 10;

} // namespace

std::string InventoryUpgradeResult::ToString() const {
    // Counts entries, not their amounts: one Package with a count of 5 is reported as 1.
    return fmt::format("{} items received from upgrades.", upgrades.size());
}

DateTime PlayerData::LastPlayed() const {
    // A field that was never set holds 0, which stands for the start of 1970 and not for "no
    // date".
    return FromUnixMilliseconds(lastPlayedInternal);
}

void PlayerData::SetLastPlayed(DateTime time) {
    lastPlayedInternal = ToUnixMilliseconds(time);
}

DateTime PlayerData::LastLoginDate() const {
    return FromUnixMilliseconds(lastLoginDate);
}

DateTime PlayerData::NextGiftAvailable() const {
    return FromUnixMilliseconds(nextGiftAvailable);
}

std::string LevelStatus::ToString() const {
    return fmt::format("[{} stars, {} pts]", stars, score);
}

std::string LevelScoreResult::ToString() const {
    // fmt prints the std::uint8_t stars as a number, where an iostream would print a character.
    return fmt::format("Level {}: {} points, {} stars, and {} rewards.", id, score, stars, rewards.size());
}

std::string LevelRewardResult::ToString() const {
    return fmt::format("{} ({}) x{}", id, type, quantity);
}

DateTime Parcel::TimeCreated() const {
    return FromUnixMilliseconds(timeCreated);
}

void Parcel::SetTimeCreated(DateTime time) {
    timeCreated = ToUnixMilliseconds(time);
}

DateTime Parcel::ExpirationDate() const {
    return FromUnixMilliseconds(expirationDate);
}

void Parcel::SetExpirationDate(DateTime time) {
    expirationDate = ToUnixMilliseconds(time);
}

DateTime FriendRequest::TimeSent() const {
    return FromUnixMilliseconds(sent);
}

// An exact match returns at once, so the first one wins, while English only replaces the fallback
// and the last one stays. With languages 3, 10, 10 and texts a, b, c, asking for 3 gives a, for 10
// gives b and for 7 gives c. An empty list gives an empty string.
std::string ParcelExtensions::Localize(const std::vector<LocMessage>& message, std::int32_t language) {
    std::string fallback = message.empty() ? std::string() : message.front().text;
    for (const LocMessage& entry : message) {
        if (entry.lang == language) return entry.text;
        if (entry.lang == kEnglish) fallback = entry.text;
    }
    return fallback;
}

DateTime PlayerBonus::StartTime() const {
    return FromUnixMilliseconds(start);
}

void PlayerBonus::SetStartTime(DateTime time) {
    start = ToUnixMilliseconds(time);
}

DateTime PlayerBonus::EndTime() const {
    return FromUnixMilliseconds(end);
}

void PlayerBonus::SetEndTime(DateTime time) {
    end = ToUnixMilliseconds(time);
}

DateTime PlayerBonus::ExpireTime() const {
    return FromUnixMilliseconds(expires);
}

void PlayerBonus::SetExpireTime(DateTime time) {
    expires = ToUnixMilliseconds(time);
}

DateTime PlayerHearts::LastHeartChanged() const {
    return FromUnixMilliseconds(heartsUsedAt);
}

namespace Model {

void Model::TutorialData::SetTutorialState(const std::string& id, std::int32_t value) {
    // The map may be absent, so the first write has to create it.
    if (!tutorials) tutorials.emplace();
    tutorials->Set(id, value);
}

std::int32_t Model::TutorialData::GetTutorialState(const std::string& id) const {
    // An absent map and an unknown id both read as 0, the same as a tutorial not yet seen.
    const std::int32_t* value = tutorials ? tutorials->Find(id) : nullptr;
    return value ? *value : 0;
}

std::vector<std::string> Model::TutorialData::GetAllSeenTutorials() const {
    std::vector<std::string> seen;
    if (!tutorials) return seen;

    for (const auto& [id, value] : *tutorials) {
        if (value > 0) seen.push_back(id);
    }
    return seen;
}

} // namespace Model

std::string OutOfMovesSettings::RewardSettings::ToString() const {
    // The flag hides cost and moves, so a default-made offer never reads as "0 moves for 0".
    if (!valid) return "[invalid]";
    return fmt::format("{} moves for {}", moves, cost);
}

std::string OutOfMovesSettings::ToString() const {
    return fmt::format("[Out of Moves] Ads: {}\nGems: {}", ad.ToString(), gem.ToString());
}

std::string AdInterstitialEngagement::ToString() const {
    return fmt::format("{} {} -> {}", placementID, EnumName(source), EnumName(result));
}

} // namespace varelon
