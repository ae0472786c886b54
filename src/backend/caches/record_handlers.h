#pragma once

#include "backend/caches/data_handler.h"
#include "backend/records/backend_records.h"
#include "platform/engine/async/task.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// What the game asks of the local copies of the player's records. Every handler also serves
// IDataHandler of its record. They are used on the main thread.
namespace varelon {

class IBackpackHandler : public IDataHandler<Backpack> {
public:
    /// 0 for an item that is not there, and before the backpack has arrived.
    virtual std::uint64_t GetQuantity(const std::string& itemID) const = 0;
    /// Adds each item, then writes the backpack once. Items to clear are set to 0 first.
    virtual void AddItems(std::span<const InventoryItem> itemsToAdd,
                          std::span<const std::string> itemsToClear) = 0;
    /// Throws APIException(InsufficientInventory), and changes nothing, when any listed item is short.
    virtual void RemoveItems(std::span<const InventoryItem> itemsToRemove) = 0;
    virtual void AddItem(const std::string& id, std::uint64_t quantity) = 0;
    /// Throws APIException(InsufficientInventory), and changes nothing, when the item is short.
    virtual void RemoveItem(const std::string& id, std::uint64_t quantity) = 0;
};

class IWalletHandler : public IDataHandler<Wallet> {
public:
    /// False, and no change, when there is not enough. Listeners hear of it when the database echoes it.
    virtual bool SpendCurrency(std::uint64_t price) = 0;
    virtual bool SpendTickets(std::uint64_t price) = 0;
    /// Always true.
    virtual bool IncreaseTickets(std::uint64_t increment) = 0;
};

class ITeamHandler : public IDataHandler<Team> {
public:
    virtual bool Has(const std::string& charID) const = 0;
    /// Adds the charms not owned yet, at level A.
    virtual void AddCharm(std::span<const std::string> charIDs) = 0;
    /// 0, 1 or 2; 0 also for a charm that is not owned.
    virtual std::uint16_t GetCharmLevel(const std::string& charID) const = 0;
};

class IPurchaseHistoryHandler : public IDataHandler<PurchaseHistory> {
public:
    virtual bool HasPurchasedItem(const std::string& itemID) const = 0;
};

class IMailboxHandler : public IDataHandler<Mailbox> {
public:
    /// Empty while no mailbox has arrived.
    virtual std::vector<Parcel> GetMailboxPackages() const = 0;
    /// The pending requests, with their senders' names and pictures when known.
    virtual std::vector<FriendRequest> GetFriendRequests() const = 0;
    /// Collects the parcel; PlayerReceivedReward follows with what it gave.
    virtual void DismissPackage(const Parcel& parcel) = 0;
    virtual void DismissRequest(const FriendRequest& request) = 0;
    /// Records the answer only: the friend list's call makes the two players friends.
    virtual void AcceptRequest(const FriendRequest& request) = 0;
    virtual void DismissMultiple(std::span<const std::string> playerIDs) = 0;
    virtual void MarkAllMessagesSeen() = 0;
    virtual std::int32_t GetUnseenCount() const = 0;
};

class IMailHistoryHandler : public IDataHandler<MailHistory> {};

class IPlayerHandler : public IDataHandler<PlayerData> {
public:
    /// A player record has arrived.
    virtual bool IsLoggedIn() const = 0;
    /// These three throw APIException(Unauthenticated) while no player record has arrived.
    virtual void SetPlayerName(const std::string& newName) = 0;
    virtual void SetLanguagePreference(std::int32_t languageID) = 0;
    /// Stamps the current time and the game's version.
    virtual void UpdateLastPlayed() = 0;
    /// The device's push token; kept until the player record arrives.
    virtual void UpdateToken(const std::string& token) = 0;
};

class IPlayerHeartHandler : public IDataHandler<PlayerHearts> {
public:
    /// These show the change at once and then ask the server, whose record is the truth.
    virtual Task<PlayerHearts> ConsumeHeart() = 0;
    virtual Task<PlayerHearts> RestoreHeart() = 0;
    virtual Task<PlayerHearts> UpdateHearts() = 0;
    /// False until the first record has come in; till then the record reads no hearts at all.
    virtual bool HasArrived() const {
        return true;
    }
};

class IMapHandler : public IDataHandler<MapProgress> {
public:
    virtual std::int32_t GetCompletedLevelCount() const = 0;
    /// {0, 0} for a level without a result.
    virtual LevelStatus GetStatusForLevel(const std::string& levelID) const = 0;
    /// MapReady is sent once the map holds at least this many levels, and again with each later report.
    virtual void SetExpectedLevelCount(std::int32_t levelCount) = 0;
};

class IMetadataHandler : public IDataHandler<PlayerMetadata> {
public:
    virtual void IncrementVictoryCount() = 0;
    virtual void SetVictoryCount(std::int32_t victoryCount) = 0;
    virtual void ReviewSubmitted() = 0;
    virtual std::int32_t GetInterstitialCooldown() const = 0;
    virtual void SetInterstitialCooldown(std::int32_t cooldown) = 0;
    virtual MutePreferences GetMutePreferences() const = 0;
    virtual void UpdateMutes(MutePreferences preferences) = 0;
    virtual PrivacyPreferences GetPrivacyPreferences() const = 0;
    virtual void UpdatePrivacy(PrivacyPreferences preferences) = 0;
};

class ITutorialDataHandler : public IDataHandler<Model::TutorialData> {
public:
    virtual void SetTutorialState(const std::string& tutorialID, std::int32_t state) = 0;
    virtual std::int32_t GetTutorialState(const std::string& tutorialID) const = 0;
    virtual void SetTutorialSeen(const std::string& tutorialID) = 0;
    virtual bool GetTutorialSeen(const std::string& tutorialID) const = 0;
    virtual std::vector<std::string> GetAllTutorialsSeen() const = 0;
};

class ISettingsHandler : public IDataHandler<ClientSettings> {
public:
    /// Neither offer is valid before the client settings have arrived.
    virtual OutOfMovesSettings GetOutOfMovesSettings() const = 0;
};

class IStateHandler : public IDataHandler<GameState> {};

class IAchievementHandler : public IDataHandler<Achievement> {};

class IStoreHandler : public IDataHandler<Store> {
public:
    /// The catalogue, with its prices joined in and only the bundles that this version may offer.
    virtual Store GetStore() const = 0;
    /// It has its entries and its prices.
    virtual bool IsReady() const = 0;
    /// Throws std::out_of_range for an id that the catalogue lacks.
    virtual StorePremium GetByID(const std::string& id) const = 0;
};

class IPlayerBonusHandler : public IDataHandler<PlayerBonuses> {
public:
    virtual std::vector<PlayerBonus> AllBonuses() const = 0;
    /// Those whose end is still to come.
    virtual std::vector<PlayerBonus> ActiveBonuses() const = 0;
    /// Those that have ended and not yet expired.
    virtual std::vector<PlayerBonus> InactiveBonuses() const = 0;
    /// Merges them by bonus id, drops the expired ones and writes the list.
    virtual void PushBonuses(std::span<const PlayerBonus> bonuses) = 0;
};

} // namespace varelon
