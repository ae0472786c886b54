/*
 * Holds the cached records of the player's profile, hearts, map progress, metadata, tutorials,
 * settings, state and achievements. Most edits copy the record, change it, submit it whole and
 * then tell the listeners. Hearts differ: the new count is shown locally and the API handler is
 * asked to make the change. Map progress is built up from single level reports, and MapReady is
 * queued once enough levels are known.
 */
#include "backend/caches/progress_handlers.h"

#include "backend/results/result.h"
#include "core/version/version_helper.h"
#include "platform/engine/clock.h"

namespace varelon {

PlayerHandler::PlayerHandler(IDBService& dBService) : CacheHandler(dBService, MessageID::PlayerUpdated) {
    // Without this, DataUpdated would write the token of the player who left into the next
    // player's record.
    MessageCenter::AddListener<MessageID::PlayerLoggedOut>(*this, [this] { fcm.clear(); });
}

bool PlayerHandler::IsLoggedIn() const {
    return HasValidData();
}

// Called first by the setters, so that a signed-out edit throws before a record is built from the
// zero one.
void PlayerHandler::RequirePlayer() const {
    if (!HasValidData()) throw APIException(ExceptionReason::Unauthenticated);
}

// Submits and also updates the local copy at once. DataUpdated is this class's override, so the
// token is checked again here.
void PlayerHandler::Store(PlayerData record) {
    SubmitData(record);
    DataUpdated(std::move(record));
}

void PlayerHandler::SetPlayerName(const std::string& newName) {
    RequirePlayer();
    PlayerData player = GetData();
    player.displayName = newName;
    Store(std::move(player));
}

void PlayerHandler::SetLanguagePreference(std::int32_t languageID) {
    RequirePlayer();
    PlayerData player = GetData();
    if (player.lang == languageID) return;

    player.lang = languageID;
    Store(std::move(player));
}

void PlayerHandler::UpdateLastPlayed() {
    RequirePlayer();
    PlayerData player = GetData();
    player.SetLastPlayed(Clock::UtcNow());
    player.version = VersionHelper::CurrentVersion().SmallString();
    Store(std::move(player));
}

void PlayerHandler::UpdateToken(const std::string& token) {
    // Always the newest: a record that arrives later is corrected to it, never back to an older one.
    fcm = token;
    if (!HasValidData()) return;

    PlayerData player = GetData();
    if (player.fcm == token) return;

    player.fcm = token;
    Store(std::move(player));
}

// Corrects a record that carries another token. If "a" arrives while "b" is remembered,
// UpdateToken stores "b", which leads back here through Store; the second pass finds the tokens
// equal and stops. That comparison is what ends the recursion.
void PlayerHandler::DataUpdated(PlayerData record) {
    CacheHandler::DataUpdated(std::move(record));
    if (!fcm.empty()) UpdateToken(fcm);
}

PlayerHeartHandler::PlayerHeartHandler(IDBService& dBService, IAPIHandler& apiHandler)
    : CacheHandler(dBService, MessageID::PlayerHeartsChanged), apiHandler(apiHandler) {}

// Changes the local copy only and dispatches immediately, so the count on screen does not wait for
// the server.
void PlayerHeartHandler::Show(PlayerHearts hearts) {
    DataUpdated(hearts);
    DispatchImmediate();
}

// The server is asked even at 0 hearts; the test only keeps the local count from going below 0.
Task<PlayerHearts> PlayerHeartHandler::ConsumeHeart() {
    PlayerHearts hearts = GetData();
    if (hearts.hearts > 0) {
        --hearts.hearts;
        Show(hearts);
    }
    return apiHandler.ConsumeHeart();
}

Task<PlayerHearts> PlayerHeartHandler::RestoreHeart() {
    PlayerHearts hearts = GetData();
    // The local count rises to 5 at most: 4 becomes 5, and 5 stays. The request is sent in both
    // cases.
    if (hearts.hearts <= 4) {
        ++hearts.hearts;
        Show(hearts);
    }
    return apiHandler.RestoreHeart();
}

Task<PlayerHearts> PlayerHeartHandler::UpdateHearts() {
    return apiHandler.UpdateHearts();
}

MapProgressHandler::MapProgressHandler(IDBService& dBService)
    : CacheHandler(dBService, MessageID::MapsUpdated) {
    // Listens on the same message id that the base was given, but for the payload of a single
    // level's status.
    MessageCenter::AddListener<MessageID::MapsUpdated, Keyed<LevelStatus>>(
        *this, &MapProgressHandler::StatusUpdated);
}

bool MapProgressHandler::MapValid() const {
    return HasValidData() && dataContainer.data->levels && !dataContainer.data->levels->empty();
}

std::size_t MapProgressHandler::LevelCount() const {
    return HasValidData() && dataContainer.data->levels ? dataContainer.data->levels->size() : 0;
}

// Counts the entries in the map without looking at their status.
std::int32_t MapProgressHandler::GetCompletedLevelCount() const {
    return MapValid() ? static_cast<std::int32_t>(dataContainer.data->levels->size()) : 0;
}

// An unknown level gives a default LevelStatus, the same answer as when there is no map.
LevelStatus MapProgressHandler::GetStatusForLevel(const std::string& levelID) const {
    if (!MapValid()) return {};

    const LevelStatus* status = dataContainer.data->levels->Find(levelID);
    return status ? *status : LevelStatus();
}

void MapProgressHandler::StatusUpdated(const Keyed<LevelStatus>& status) {
    // Edited in place: the map is never announced whole, so each report adds to the one stored copy.
    MapProgress& map = Record();
    // The first report creates the list and goes through DataUpdated; later ones only need the
    // listeners told.
    if (!map.levels) {
        map.levels.emplace();
        map.levels->Set(status.key, status.data);
        DataUpdated(map);
    } else {
        map.levels->Set(status.key, status.data);
        SendDataUpdatedMessage();
    }

    // Tested after the entry is set, so this report counts. With 3 expected, the third distinct
    // level queues MapReady, and so does each report after it.
    if (static_cast<std::int64_t>(LevelCount()) >= expectedLevelCount) MapReady();
}

// The count may come before or after the levels, so both this method and StatusUpdated test for
// readiness. An expected count of 0 is ready at once, even without a record.
void MapProgressHandler::SetExpectedLevelCount(std::int32_t levelCount) {
    expectedLevelCount = levelCount;
    Log::Info("Expected level count: {} and current count: {}", levelCount, LevelCount());
    const bool hasLevels = HasValidData() && dataContainer.data->levels;
    if (levelCount == 0 || (hasLevels && static_cast<std::int64_t>(LevelCount()) >= levelCount)) MapReady();
}

void MapProgressHandler::MapReady() {
    MessageCenter::QueueMessage<MessageID::MapReady>(Handle<IMapHandler>(*this));
}

MetadataHandler::MetadataHandler(IDBService& dBService)
    : CacheHandler(dBService, MessageID::MetadataUpdated) {
    MessageCenter::AddListener<MessageID::MuteTaunts>(*this, &MetadataHandler::SetTauntMute);
}

// Runs the change on a copy before returning, so callers' lambdas may capture their parameters by
// reference.
template <class Change>
void MetadataHandler::Edit(Change change) {
    PlayerMetadata metadata = GetData();
    change(metadata);
    SubmitData(metadata);
    SendDataUpdatedMessage();
}

void MetadataHandler::IncrementVictoryCount() {
    Edit([](PlayerMetadata& metadata) { ++metadata.victoryCount; });
}

void MetadataHandler::SetVictoryCount(std::int32_t victoryCount) {
    Edit([&](PlayerMetadata& metadata) { metadata.victoryCount = victoryCount; });
}

void MetadataHandler::ReviewSubmitted() {
    Edit([](PlayerMetadata& metadata) { metadata.reviewSubmitted = true; });
}

std::int32_t MetadataHandler::GetInterstitialCooldown() const {
    return GetData().interstitialCooldown;
}

void MetadataHandler::SetInterstitialCooldown(std::int32_t cooldown) {
    Edit([&](PlayerMetadata& metadata) { metadata.interstitialCooldown = cooldown; });
}

MutePreferences MetadataHandler::GetMutePreferences() const {
    return GetData().mute;
}

void MetadataHandler::UpdateMutes(MutePreferences preferences) {
    Edit([&](PlayerMetadata& metadata) { metadata.mute = preferences; });
}

PrivacyPreferences MetadataHandler::GetPrivacyPreferences() const {
    return GetData().privacy;
}

void MetadataHandler::UpdatePrivacy(PrivacyPreferences preferences) {
    Edit([&](PlayerMetadata& metadata) { metadata.privacy = preferences; });
    // The ads and the analytics wait for the answers on the bus, and a write that fails is never echoed:
    // they hear the answers the player gave at once. Any later write of the record carries them too; a
    // record still without them after a relaunch has the age asked again.
    MessageCenter::QueueMessage<MessageID::MetadataUpdated>(GetData());
}

void MetadataHandler::SetTauntMute(bool muteTaunt) {
    // An unchanged setting is not written again.
    if (GetData().mute.taunt != muteTaunt) UpdateMutes({.taunt = muteTaunt});
}

TutorialDataHandler::TutorialDataHandler(IDBService& dBService)
    : CacheHandler(dBService, MessageID::TutorialDataUpdated) {}

void TutorialDataHandler::SetTutorialState(const std::string& tutorialID, std::int32_t state) {
    Model::TutorialData tutorials = GetData();
    tutorials.SetTutorialState(tutorialID, state);
    SubmitData(tutorials);
    SendDataUpdatedMessage();
}

std::int32_t TutorialDataHandler::GetTutorialState(const std::string& tutorialID) const {
    return GetData().GetTutorialState(tutorialID);
}

void TutorialDataHandler::SetTutorialSeen(const std::string& tutorialID) {
    SetTutorialState(tutorialID, 1);
}

// Any state above 0 counts as seen, not just the 1 that SetTutorialSeen stores.
bool TutorialDataHandler::GetTutorialSeen(const std::string& tutorialID) const {
    return GetTutorialState(tutorialID) > 0;
}

std::vector<std::string> TutorialDataHandler::GetAllTutorialsSeen() const {
    return GetData().GetAllSeenTutorials();
}

SettingsHandler::SettingsHandler(IDBService& dBService)
    : CacheHandler(dBService, MessageID::ClientSettingsUpdated) {}

OutOfMovesSettings SettingsHandler::GetOutOfMovesSettings() const {
    return GetData().settings.outofmoves;
}

StateHandler::StateHandler(IDBService& dBService) : CacheHandler(dBService, MessageID::GameStateUpdated) {}

AchievementHandler::AchievementHandler(IDBService& dBService)
    : CacheHandler(dBService, MessageID::AchievementsUpdated) {}

} // namespace varelon
