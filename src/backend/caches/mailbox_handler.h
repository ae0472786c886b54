#pragma once

#include "backend/api/api_services.h"
#include "backend/caches/cache_handler.h"
#include "backend/caches/record_handlers.h"
#include "backend/friends/friend_list.h"

#include <span>
#include <string>
#include <vector>

namespace varelon {

/// The mailbox: parcels to collect and friend requests to answer. Requests carry their senders' names and
/// pictures from the friend list's profiles, which it follows.
class MailboxHandler final : public CacheHandler<Mailbox, IMailboxHandler>, public IDataListener<FriendList> {
public:
    MailboxHandler(IDBService& dBService, IAPIService& apiService, IFriendListHandler& friendListHandler,
                   IBackpackHandler& backpackHandler);

    /// Follows the friend list from now on.
    void Init() override;

    std::vector<Parcel> GetMailboxPackages() const override;
    std::vector<FriendRequest> GetFriendRequests() const override;
    void DismissPackage(const Parcel& parcel) override;
    void DismissRequest(const FriendRequest& request) override;
    void AcceptRequest(const FriendRequest& request) override;
    void DismissMultiple(std::span<const std::string> playerIDs) override;
    void MarkAllMessagesSeen() override;
    std::int32_t GetUnseenCount() const override;

    /// Collects parcels through the server, which grants what they hold; PlayerReceivedReward follows.
    Task<> ReceiveParcels(std::vector<std::string> parcelIDs);
    Task<> ReceiveParcel(std::string parcelID);
    Task<> ReceiveAllParcels();

    /// From the database.
    void DataUpdated(Mailbox record) override;
    /// From the friend list, whose profiles may have changed.
    void DataUpdated(FriendList record) override;
    /// Replace one half of the local copy, and tell the listeners at the next dispatch.
    void UpdateParcels(MailboxParcels parcels);
    void UpdateFriendRequests(MailboxFriendRequests requests);

private:
    void UpdateFriendData();
    void Write();

    IAPIService& apiService;
    IFriendListHandler& friendListHandler;
    IBackpackHandler& backpackHandler;
};

/// The history of parcels, which no database node feeds; the composition makes none.
class MailHistoryHandler final : public CacheHandler<MailHistory, IMailHistoryHandler> {
public:
    explicit MailHistoryHandler(IDBService& dBService);
};

} // namespace varelon
