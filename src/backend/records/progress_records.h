#pragma once

#include "platform/library/bytes.h"
#include "platform/library/date_time.h"
#include "platform/library/json/json_mapper.h"
#include "platform/library/ordered_map.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The player's progress and choices: metadata, hearts, started boosters, tutorials, achievements.
namespace varelon {

struct MutePreferences {
    /// Taunts from other players are muted.
    bool taunt = false;

    static constexpr JsonKey kJsonKeys[] = {{"taunt", "t"}};

    friend bool operator==(const MutePreferences&, const MutePreferences&) = default;
};
BOOST_DESCRIBE_STRUCT(MutePreferences, (), (taunt))

struct PrivacyPreferences {
    bool didRespond = false;
    bool ageRestricted = false;
    std::int32_t age = 0;
    bool doNotSell = false;
    bool allowCollection = false;

    static constexpr JsonKey kJsonKeys[] = {
        {"didRespond", "i"}, {"ageRestricted", "a"}, {"doNotSell", "dns"}, {"allowCollection", "col"}};

    friend bool operator==(const PrivacyPreferences&, const PrivacyPreferences&) = default;
};
BOOST_DESCRIBE_STRUCT(PrivacyPreferences, (), (didRespond, ageRestricted, age, doNotSell, allowCollection))

/// Under "metadata/", in short keys.
struct PlayerMetadata {
    /// Levels won.
    std::int32_t victoryCount = 0;
    /// The review prompt was answered.
    bool reviewSubmitted = false;
    /// Levels to go before the next interstitial.
    std::int32_t interstitialCooldown = 0;
    /// No interstitials and no banners for this player.
    bool adsRemoved = false;
    MutePreferences mute;
    PrivacyPreferences privacy;

    static constexpr JsonKey kJsonKeys[] = {{"victoryCount", "vc"},
                                            {"reviewSubmitted", "s"},
                                            {"interstitialCooldown", "icd"},
                                            {"adsRemoved", "noad"},
                                            {"mute", "m"},
                                            {"privacy", "pvc"}};

    friend bool operator==(const PlayerMetadata&, const PlayerMetadata&) = default;
};
BOOST_DESCRIBE_STRUCT(PlayerMetadata, (),
                      (victoryCount, reviewSubmitted, interstitialCooldown, adsRemoved, mute, privacy))

/// A booster that was started: active until `end`, then kept until `expires`.
struct PlayerBonus {
    DateTime StartTime() const;
    void SetStartTime(DateTime time);
    DateTime EndTime() const;
    void SetEndTime(DateTime time);
    DateTime ExpireTime() const;
    void SetExpireTime(DateTime time);

    /// The id of its PlayerBonusData.
    std::string bonusID;
    std::uint16_t useCount = 0;
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::int64_t expires = 0;

    friend bool operator==(const PlayerBonus&, const PlayerBonus&) = default;
};
BOOST_DESCRIBE_STRUCT(PlayerBonus, (), (bonusID, useCount, start, end, expires))

/// Under "playerbonus/".
struct PlayerBonuses {
    std::optional<std::vector<PlayerBonus>> bonuses;

    friend bool operator==(const PlayerBonuses&, const PlayerBonuses&) = default;
};
BOOST_DESCRIBE_STRUCT(PlayerBonuses, (), (bonuses))

/// Under "hearts/". Only the server writes it.
struct PlayerHearts {
    DateTime LastHeartChanged() const;

    std::uint8_t hearts = 0;
    std::int64_t heartsUsedAt = 0;

    friend bool operator==(const PlayerHearts&, const PlayerHearts&) = default;
};
BOOST_DESCRIBE_STRUCT(PlayerHearts, (), (hearts, heartsUsedAt))

namespace Model {

/// Under "tutorialdata/": a value above 0 means the tutorial was seen.
struct TutorialData {
    void SetTutorialState(const std::string& id, std::int32_t value);
    std::int32_t GetTutorialState(const std::string& id) const;
    std::vector<std::string> GetAllSeenTutorials() const;

    std::optional<OrderedMap<std::string, std::int32_t>> tutorials;

    static constexpr JsonKey kJsonKeys[] = {{"tutorials", "t"}};

    friend bool operator==(const TutorialData&, const TutorialData&) = default;
};
BOOST_DESCRIBE_STRUCT(TutorialData, (), (tutorials))

} // namespace Model

/// Under "achievements/".
struct Achievement {
    std::string achievementID;
    std::uint32_t progress = 0;

    friend bool operator==(const Achievement&, const Achievement&) = default;
};
BOOST_DESCRIBE_STRUCT(Achievement, (), (achievementID, progress))

/// A saved game state. The database has no node for it.
struct GameState {
    enum class State : std::int32_t { UIScreen, InGame };
    BOOST_DESCRIBE_NESTED_ENUM(State, UIScreen, InGame)

    State state = State::UIScreen;
    Bytes stateData;

    friend bool operator==(const GameState&, const GameState&) = default;
};
BOOST_DESCRIBE_STRUCT(GameState, (), (state, stateData))

/// No call uses these two.
struct UIState {
    UIState() = default;
    explicit UIState(const Bytes& /*data*/) {}
};

struct GameplayState {
    GameplayState() = default;
    explicit GameplayState(const Bytes& /*data*/) {}
};

} // namespace varelon
