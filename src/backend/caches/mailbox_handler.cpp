/*
 * Keeps the player's parcels and friend requests, answers the requests and collects the parcels
 * through the server. Most edits are made in place on the cached record, which Write then submits
 * whole and announces. Senders' names and photos are filled in from the friend list whenever the
 * mailbox or that list changes, which needs Init to have registered the listener. Parcels are
 * collected by ReceiveParcels, which has the mailbox refreshed when the call fails.
 */
#include "backend/caches/mailbox_handler.h"

#include <algorithm>

namespace varelon {

MailboxHandler::MailboxHandler(IDBService& dBService, IAPIService& apiService,
                               IFriendListHandler& friendListHandler, IBackpackHandler& backpackHandler)
    : CacheHandler(dBService, MessageID::MailboxUpdated),
      apiService(apiService),
      friendListHandler(friendListHandler),
      backpackHandler(backpackHandler) {}

void MailboxHandler::Init() {
    friendListHandler.RegisterListener(Handle<IDataListener<FriendList>>(*this));
}

// The base stores the record first, because UpdateFriendData works on the stored copy and would
// otherwise fill in the old one.
void MailboxHandler::DataUpdated(Mailbox record) {
    CacheHandler::DataUpdated(std::move(record));
    UpdateFriendData();
}

// The list passed in is not read: UpdateFriendData asks friendListHandler for each sender's
// profile. Nothing is submitted, as only display data changes.
void MailboxHandler::DataUpdated(FriendList /*record*/) {
    UpdateFriendData();
    SendDataUpdatedMessage();
}

void MailboxHandler::UpdateParcels(MailboxParcels parcels) {
    Record().parcels = std::move(parcels);
    SendDataUpdatedMessage();
}

void MailboxHandler::UpdateFriendRequests(MailboxFriendRequests requests) {
    Record().friends = std::move(requests);
    SendDataUpdatedMessage();
}

// Copies the map key into fromPlayerId as well. DismissRequest and AcceptRequest look a request up
// by that field, so it must match the key.
void MailboxHandler::UpdateFriendData() {
    if (!HasValidData() || !dataContainer.data->friends || dataContainer.data->friends->empty()) return;

    for (auto& [senderID, request] : *dataContainer.data->friends) {
        const PlayerData profile = friendListHandler.GetFriendData(senderID);
        request.fromPlayerId = senderID;
        request.fromDisplayName = profile.displayName;
        request.fromPhoto = profile.photo;
    }
}

// Dereferences the record without a test, so callers must check HasValidData first.
void MailboxHandler::Write() {
    SubmitData(*dataContainer.data);
    SendDataUpdatedMessage();
}

std::vector<Parcel> MailboxHandler::GetMailboxPackages() const {
    // Empty without a mailbox: the panels ask during sign-out too.
    if (!HasValidData() || !dataContainer.data->parcels) return {};
    return *dataContainer.data->parcels;
}

// Returns copies of the pending requests only. Answered ones stay in the record but drop out of
// this list and of GetUnseenCount.
std::vector<FriendRequest> MailboxHandler::GetFriendRequests() const {
    std::vector<FriendRequest> pending;
    if (!HasValidData() || !dataContainer.data->friends) return pending;

    for (const auto& [_, request] : *dataContainer.data->friends) {
        if (request.IsPending()) pending.push_back(request);
    }
    return pending;
}

std::int32_t MailboxHandler::GetUnseenCount() const {
    std::int32_t unseen = 0;
    for (const Parcel& parcel : GetMailboxPackages()) {
        if (!parcel.seen) ++unseen;
    }
    for (const FriendRequest& request : GetFriendRequests()) {
        if (!request.seen) ++unseen;
    }
    return unseen;
}

// The removal is local and calls no Write: the server is told through ReceiveParcel, which is
// called even when the parcel is not in the list.
void MailboxHandler::DismissPackage(const Parcel& parcel) {
    // A copy: the parcel may be the very entry that is taken out.
    std::string parcelID = parcel.parcelID;
    if (HasValidData() && dataContainer.data->parcels) {
        MailboxParcels& parcels = *dataContainer.data->parcels;
        const auto found = std::ranges::find(parcels, parcelID, &Parcel::parcelID);
        if (found != parcels.end()) {
            parcels.erase(found);
            SendDataUpdatedMessage();
        }
    }
    ReceiveParcel(std::move(parcelID));
}

// The argument only supplies the sender's id. The status is set on the stored entry, since the
// caller usually holds a copy from GetFriendRequests.
void MailboxHandler::DismissRequest(const FriendRequest& request) {
    if (!HasValidData() || !dataContainer.data->friends) return;
    FriendRequest* stored = dataContainer.data->friends->Find(request.fromPlayerId);
    if (!stored) return;

    MessageCenter::QueueMessage<MessageID::FriendRequestSeen>(request.fromPlayerId);
    MessageCenter::QueueMessage<MessageID::FriendRequestRejected>(request.fromPlayerId);
    stored->status = FriendRequest::Status::Rejected;
    Write();
}

void MailboxHandler::AcceptRequest(const FriendRequest& request) {
    if (!HasValidData() || !dataContainer.data->friends) return;
    FriendRequest* stored = dataContainer.data->friends->Find(request.fromPlayerId);
    if (!stored) return;

    stored->MarkSeen();
    stored->status = FriendRequest::Status::Accepted;
    MessageCenter::QueueMessage<MessageID::FriendRequestSeen>(request.fromPlayerId);
    Write();
}

void MailboxHandler::DismissMultiple(std::span<const std::string> playerIDs) {
    // Without a mailbox there is nothing to answer, and nothing to write over.
    if (!HasValidData()) return;

    Mailbox& mailbox = *dataContainer.data;
    if (mailbox.friends) {
        // Ids without a request are skipped, and one Write after the loop covers all the answers.
        for (const std::string& playerID : playerIDs) {
            FriendRequest* stored = mailbox.friends->Find(playerID);
            if (stored) stored->status = FriendRequest::Status::Rejected;
        }
    }
    Write();
}

void MailboxHandler::MarkAllMessagesSeen() {
    if (!HasValidData()) return;

    Mailbox& mailbox = *dataContainer.data;
    // Set only when something was unseen, so opening a mailbox already read causes no write.
    bool changed = false;
    if (mailbox.parcels) {
        for (Parcel& parcel : *mailbox.parcels) {
            if (parcel.seen) continue;
            parcel.MarkSeen();
            changed = true;
        }
    }
    if (mailbox.friends) {
        for (auto& [senderID, request] : *mailbox.friends) {
            // Answered requests are left alone, which matches what GetUnseenCount counts.
            if (!request.IsPending() || request.seen) continue;
            MessageCenter::QueueMessage<MessageID::FriendRequestSeen>(senderID);
            request.MarkSeen();
            changed = true;
        }
    }
    if (changed) Write();
}

Task<> MailboxHandler::ReceiveParcel(std::string parcelID) {
    return ReceiveParcels({std::move(parcelID)});
}

Task<> MailboxHandler::ReceiveAllParcels() {
    std::vector<std::string> parcelIDs;
    for (const Parcel& parcel : GetMailboxPackages()) {
        parcelIDs.push_back(parcel.parcelID);
    }
    return ReceiveParcels(std::move(parcelIDs));
}

Task<> MailboxHandler::ReceiveParcels(std::vector<std::string> parcelIDs) {
    // Taken before the call, because the granted items may reach the backpack while it is awaited.
    // The reward message carries it as the inventory from before.
    const Backpack before{backpackHandler.GetData().items};
    MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(1);

    const Task<Result<AcceptParcelsResult>> collection = apiService.ReceiveParcels(std::move(parcelIDs));
    co_await collection.Finished();
    // Dismissed before the outcome is looked at, so the panel goes away on failure too.
    MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);

    if (!collection.Succeeded()) {
        // A task that did not succeed may hold no exception; TaskCancelled then stands in, so that
        // the log gets one either way.
        Log::Exception(collection.Fault() ? collection.Fault() : std::make_exception_ptr(TaskCancelled()),
                       "[MailboxHandler] ReceiveParcels");
        // A parcel taken out of the list before the call is still on the server; without its record again,
        // the next write of the mailbox would delete it there.
        dBService.Refresh<Mailbox>();
        co_return;
    }

    Result<AcceptParcelsResult> result = collection.Result();
    // A call that completes can still report no success, and the mailbox is then fetched again
    // too.
    if (!result.success) dBService.Refresh<Mailbox>();
    AcceptParcelsResult reply = std::move(result.Value);
    reply.previousInventory = before;
    MessageCenter::QueueMessage<MessageID::PlayerReceivedReward>(std::move(reply));
}

MailHistoryHandler::MailHistoryHandler(IDBService& dBService)
    : CacheHandler(dBService, MessageID::MailHistoryUpdated) {}

} // namespace varelon
