#pragma once

#include "backend/api/api_handlers.h"
#include "backend/caches/cache_handler.h"
#include "backend/caches/record_handlers.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// The player's own record and progress: profile, hearts, the map, metadata, tutorials, and the global client
// settings.
namespace varelon {

class PlayerHandler final : public CacheHandler<PlayerData, IPlayerHandler> {
public:
    explicit PlayerHandler(IDBService& dBService);

    bool IsLoggedIn() const override;
    void SetPlayerName(const std::string& newName) override;
    void SetLanguagePreference(std::int32_t languageID) override;
    void UpdateLastPlayed() override;
    void UpdateToken(const std::string& token) override;

    /// Also puts back a push token that arrived before the record, or that the record lacks.
    void DataUpdated(PlayerData record) override;

private:
    void RequirePlayer() const;
    void Store(PlayerData record);

    /// A push token waiting to be stored.
    std::string fcm;
};

/// The hearts record is the server's: a change here only shows at once what the server will write.
class PlayerHeartHandler final : public CacheHandler<PlayerHearts, IPlayerHeartHandler> {
public:
    PlayerHeartHandler(IDBService& dBService, IAPIHandler& apiHandler);

    Task<PlayerHearts> ConsumeHeart() override;
    Task<PlayerHearts> RestoreHeart() override;
    Task<PlayerHearts> UpdateHearts() override;
    bool HasArrived() const override {
        return HasValidData();
    }

private:
    void Show(PlayerHearts hearts);

    IAPIHandler& apiHandler;
};

/// The database announces the map level by level; this builds the whole of it and tells start-up when it
/// holds as many levels as the server counts.
class MapProgressHandler final : public CacheHandler<MapProgress, IMapHandler> {
public:
    explicit MapProgressHandler(IDBService& dBService);

    std::int32_t GetCompletedLevelCount() const override;
    LevelStatus GetStatusForLevel(const std::string& levelID) const override;
    void SetExpectedLevelCount(std::int32_t levelCount) override;

    /// One level's result, on MapsUpdated.
    void StatusUpdated(const Keyed<LevelStatus>& status);

private:
    bool MapValid() const;
    std::size_t LevelCount() const;
    void MapReady();

    /// Until start-up sets it, nothing is ready.
    std::int32_t expectedLevelCount = std::numeric_limits<std::int32_t>::max();
};

class MetadataHandler final : public CacheHandler<PlayerMetadata, IMetadataHandler> {
public:
    explicit MetadataHandler(IDBService& dBService);

    void IncrementVictoryCount() override;
    void SetVictoryCount(std::int32_t victoryCount) override;
    void ReviewSubmitted() override;
    std::int32_t GetInterstitialCooldown() const override;
    void SetInterstitialCooldown(std::int32_t cooldown) override;
    MutePreferences GetMutePreferences() const override;
    void UpdateMutes(MutePreferences preferences) override;
    PrivacyPreferences GetPrivacyPreferences() const override;
    void UpdatePrivacy(PrivacyPreferences preferences) override;

    /// On MuteTaunts.
    void SetTauntMute(bool muteTaunt);

private:
    template <class Change>
    void Edit(Change change);
};

class TutorialDataHandler final : public CacheHandler<Model::TutorialData, ITutorialDataHandler> {
public:
    explicit TutorialDataHandler(IDBService& dBService);

    void SetTutorialState(const std::string& tutorialID, std::int32_t state) override;
    std::int32_t GetTutorialState(const std::string& tutorialID) const override;
    void SetTutorialSeen(const std::string& tutorialID) override;
    bool GetTutorialSeen(const std::string& tutorialID) const override;
    std::vector<std::string> GetAllTutorialsSeen() const override;
};

class SettingsHandler final : public CacheHandler<ClientSettings, ISettingsHandler> {
public:
    explicit SettingsHandler(IDBService& dBService);

    OutOfMovesSettings GetOutOfMovesSettings() const override;
};

/// No database node feeds it, and the composition makes none.
class StateHandler final : public CacheHandler<GameState, IStateHandler> {
public:
    explicit StateHandler(IDBService& dBService);
};

class AchievementHandler final : public CacheHandler<Achievement, IAchievementHandler> {
public:
    explicit AchievementHandler(IDBService& dBService);
};

} // namespace varelon
