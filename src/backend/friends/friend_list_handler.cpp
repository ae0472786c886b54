/*
 * Keeps the friend list record together with two caches that the server fills: profiles by player
 * id, and suggested players. A new record starts a profile call for each friend not seen yet, and
 * a look-up of suggestions when there are none; replies fill the caches and are announced by
 * messages. Both caches are shared under `cacheLock`, which is held for short copies and edits and
 * released before any call or message. Signing out empties them. Friend requests go straight to
 * the API service, and the functions at the end turn their results into notices.
 */
#include "backend/friends/friend_list_handler.h"

#include "backend/results/api_extensions.h"
#include "content/localization/localizer.h"
#include "core/notifications/notification_builder.h"
#include "platform/library/text/format.h"

namespace varelon {

FriendListHandler::FriendListHandler(IDBService& dBService, IPlayerAPIService& playerAPIService,
                                     IFriendAPIService& friendAPIService)
    : CacheHandler(dBService, MessageID::FriendListUpdated),
      playerAPIService(playerAPIService),
      friendAPIService(friendAPIService) {
    MessageCenter::AddListener<MessageID::PlayerLoggedOut>(*this, &FriendListHandler::PlayerLogout);
}

void FriendListHandler::DataUpdated(FriendList record) {
    // Stored first, because the loop below walks the stored record and not the argument, which has
    // been moved from.
    CacheHandler::DataUpdated(std::move(record));

    const FriendList& stored = *dataContainer.data;
    if (stored.friends) {
        for (const auto& [friendID, _] : *stored.friends) {
            bool known = false;
            {
                // The lock ends with this block, since CacheFriendData takes the same mutex, which
                // is not recursive.
                const std::scoped_lock lock(cacheLock);
                known = cachedPlayers.Contains(friendID);
            }
            if (!known) CacheFriendData(friendID);
        }
    }

    bool lookFor = false;
    {
        const std::scoped_lock lock(cacheLock);
        // An empty list counts as none, so after a failed look-up the next record tries again.
        lookFor = !suggestedFriends || suggestedFriends->empty();
    }
    if (lookFor) RefreshSuggestedFriends();
}

void FriendListHandler::PlayerLogout(bool /*manual*/) {
    const std::scoped_lock lock(cacheLock);
    // Removing the entries also makes a profile reply still under way find nothing to fill, and
    // lets the same ids be asked for again after the next sign-in.
    cachedPlayers.Clear();
    if (suggestedFriends) suggestedFriends->clear();
}

void FriendListHandler::CacheFriendData(const std::string& friendID) {
    {
        const std::scoped_lock lock(cacheLock);
        // The empty entry goes in before the call. It marks the id as known, so a second request
        // for it is not sent while the first is under way, and the reply is dropped if it finds no
        // entry.
        cachedPlayers.Set(friendID, PlayerData());
    }
    CacheFriendProfile(friendID);
}

// Takes the id by value: the caller's string may be gone by the time the reply resumes this
// coroutine.
Task<> FriendListHandler::CacheFriendProfile(std::string friendID) {
    std::optional<Result<FriendData>> answer;
    try {
        answer.emplace(co_await playerAPIService.GetPublicProfile(friendID));
    } catch (...) {
        // The call has logged it; the empty profile stays until the next sign-in.
        co_return;
    }

    const Result<FriendData>& reply = *answer;
    if (!reply.success) {
        Log::Error("Could not cache data for {}: {}", friendID, MessageOf(reply.exception));
        co_return;
    }

    PlayerData profile;
    {
        const std::scoped_lock lock(cacheLock);
        PlayerData* entry = cachedPlayers.Find(friendID);
        // Signed out in the meantime.
        if (!entry) co_return;

        // An empty field in the reply leaves the entry's own value alone.
        if (!reply.Value.name.empty()) entry->displayName = reply.Value.name;
        if (!reply.Value.photo.empty()) entry->photo = reply.Value.photo;
        // Copied under the lock so that the logging and the messages below can run without it.
        profile = *entry;
    }
    if (!reply.Value.photo.empty()) PrecacheImage(reply.Value.photo);
    Log::Info("Cached {} data: {}", friendID, API::Extensions::SerializeNative(profile));
    // The record itself has not changed, but GetFriendList now returns a fuller profile, so its
    // listeners are told again.
    SendDataUpdatedMessage();
}

void FriendListHandler::PrecacheImage(const std::string& url) {
    MessageCenter::QueueMessage<MessageID::CacheImage>(url);
}

void FriendListHandler::RefreshSuggestedFriends() {
    LookupSuggestedFriends();
}

Task<> FriendListHandler::LookupSuggestedFriends() {
    {
        const std::scoped_lock lock(cacheLock);
        // Drops the earlier suggestions and leaves an empty list, not an absent one: from here on
        // GetSuggestedFriends shows that a look-up has begun. If the call fails, the list stays
        // empty and no message is sent.
        suggestedFriends.emplace();
    }

    std::optional<Result<SuggestedFriends>> reply;
    try {
        reply.emplace(co_await friendAPIService.GetSuggestedFriendsForUser());
    } catch (...) {
        co_return;
    }
    if (!reply->success) co_return;

    std::vector<PlayerData> suggestions;
    {
        const std::scoped_lock lock(cacheLock);
        if (!suggestedFriends) suggestedFriends.emplace();
        suggestedFriends->insert(suggestedFriends->end(), reply->Value.suggestion.begin(),
                                 reply->Value.suggestion.end());
        suggestions = *suggestedFriends;
    }
    MessageCenter::QueueMessage<MessageID::SuggestedFriendsUpdated>(std::move(suggestions));
}

std::vector<PlayerData> FriendListHandler::GetFriendList() const {
    const FriendList record = GetData();
    if (!record.friends || record.friends->empty()) return {};

    std::vector<PlayerData> friends;
    const std::scoped_lock lock(cacheLock);
    // Walks the cache to keep its order and uses the record only as a filter. With a, b, c cached
    // and a record of c and a, the result is a, c. Cached players who are not friends, such as
    // those asked for through GetFriendData, are left out.
    for (const auto& [friendID, profile] : cachedPlayers) {
        if (record.friends->Contains(friendID)) friends.push_back(profile);
    }
    return friends;
}

std::optional<std::vector<PlayerData>> FriendListHandler::GetSuggestedFriends() const {
    const std::scoped_lock lock(cacheLock);
    return suggestedFriends;
}

PlayerData FriendListHandler::GetFriendData(const std::string& friendID) {
    {
        const std::scoped_lock lock(cacheLock);
        if (const PlayerData* cached = cachedPlayers.Find(friendID)) return *cached;
    }
    // Reached only with the lock released, as CacheFriendData locks again. The caller gets an
    // empty profile now and hears of the real one by the update message.
    CacheFriendData(friendID);
    return {};
}

int FriendListHandler::GetFriendCount() const {
    const FriendList record = GetData();
    return record.friends ? static_cast<int>(record.friends->size()) : 0;
}

bool FriendListHandler::IsFriend(const std::string& playerID) const {
    // The order of the tests matters: the record is read only once it is known to be there. Before
    // that, nobody is a friend.
    return HasValidData() && dataContainer.data->friends && dataContainer.data->friends->Contains(playerID);
}

Task<Result<FriendRequestResult>> FriendListHandler::Request(Task<Result<FriendRequestResult>> call) {
    try {
        // Awaited inside the try, so that an exception from the call is caught here and becomes
        // the failed Result.
        co_return co_await call;
    } catch (...) {
        co_return Result<FriendRequestResult>(std::current_exception());
    }
}

Task<Result<FriendRequestResult>> FriendListHandler::AddFriendByCode(std::string friendCode) {
    return Request(friendAPIService.AddFriendByCode(std::move(friendCode)));
}

Task<Result<FriendRequestResult>> FriendListHandler::SendFriendRequestToPlayer(std::string playerID) {
    const Task<Result<FriendRequestResult>> call = friendAPIService.SendFriendRequest(std::move(playerID));
    // Waits for the end without rethrowing, so the outcome can be examined below. A reply that
    // says the request was refused still counts as answered, and the suggestions are then looked
    // up anew.
    co_await call.Finished();
    // A call that never answered leaves the suggestions as they were.
    if (!call.Succeeded()) co_return Result<FriendRequestResult>(call.Fault());

    {
        const std::scoped_lock lock(cacheLock);
        if (suggestedFriends) suggestedFriends->clear();
    }
    RefreshSuggestedFriends();
    co_return call.Result();
}

Task<Result<FriendRequestResult>> FriendListHandler::AcceptFriendRequestFromPlayer(std::string playerID) {
    return Request(friendAPIService.AcceptFriendRequest(std::move(playerID)));
}

Task<std::vector<Result<FriendRequestResult>>>
FriendListHandler::AcceptMultipleFriends(std::vector<std::string> playerIDs) {
    std::vector<Result<FriendRequestResult>> results;
    for (std::string& playerID : playerIDs) {
        // A reply with `success` false is added like any other and the loop goes on. An exception
        // leaves the coroutine instead, and the caller then gets none of the results gathered so
        // far.
        results.push_back(co_await friendAPIService.AcceptFriendRequest(std::move(playerID)));
    }
    co_return results;
}

void FriendExtensions::PresentResults(const Result<FriendRequestResult>& result, bool addedByCode,
                                      const Localizer& localizer) {
    // The lambda holds the localizer by reference, which is enough because the texts are all
    // fetched before this call returns.
    PresentResults(result, addedByCode,
                   [&](std::string_view key) { return localizer.GetLocalizedText(key); });
}

void FriendExtensions::PresentResults(const Result<FriendRequestResult>& result, bool addedByCode,
                                      const std::function<std::string(std::string_view)>& localize) {
    NotificationBuilder notice;
    if (!result.success) {
        notice.SetHeader(localize("$Friends_Add_Error_Header"))
            .SetMessage(localize("$Friends_Add_Error_Message"))
            .Present();
        return;
    }

    const std::string& status = result.Value.status;
    // The success texts are the starting point, so a pending request and a status not listed below
    // both use them. Accepted changes only the message; rejected changes the header too, although
    // the call itself succeeded.
    std::string_view header = "$Friends_Add_Success_Header";
    std::string_view message = "$Friends_Add_Success_Message";
    if (status == FriendRequest::Status::Pending) {
        MessageCenter::QueueMessage<MessageID::FriendRequestSent>(addedByCode);
    } else if (status == FriendRequest::Status::Accepted) {
        message = "$Friends_Add_Success_Result";
    } else if (status == FriendRequest::Status::Rejected) {
        header = "$Friends_Add_Error_Header";
        message = "$Friends_Add_Error_AlreadyRequested";
    }
    notice.SetHeader(localize(header))
        .SetMessage(Format(localize(message), result.Value.friendPlayer.displayName))
        .Present();
}

} // namespace varelon
