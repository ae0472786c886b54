/*
 * Mirrors one player's database records onto the message bus, driven by a single table of rows
 * that says where each record lives and how its value is announced. Values come in two ways, from
 * listeners and from explicit reads, and both end in the row's announce function. Along the way
 * the arrivals map notes which records have been read, and PushRecord consults it before writing.
 * Opening another player runs SignOut first, which clears listeners, caches and arrivals, and
 * Resume then attaches the listeners again.
 */
#include "backend/services/cloud_db_service.h"

#include "backend/records/backend_records.h"
#include "backend/results/remote_data.h"
#include "backend/services/backend_notice.h"
#include "core/messages/message_center.h"
#include "platform/library/log.h"
#include "platform/library/text/strings.h"

#include <algorithm>
#include <array>

namespace varelon {

/// One record of the tree: where it lives, and how its value reaches the bus.
struct CloudDBService::Row {
    // Also the key of listeners and arrivals, so it must be unique in the table: a second row with
    // the same type would not be subscribed.
    TypeId type;
    std::string_view name;
    /// "client" for a global record; for the player's own, the root that the player id follows.
    std::string_view path;
    // When set, path is complete as it stands, and PushRecord leaves the record alone.
    bool global = false;
    /// The map is heard child by child, each child one level's result.
    bool byChild = false;
    /// Reads the whole value, or for the map one child, and queues it. Throws for a value of the wrong shape.
    void (*announce)(const std::string& key, const Json& value) = nullptr;
};

namespace {

// The value is converted before anything is queued, so a JsonError leaves the bus untouched. The
// key parameter is there to fit Row::announce.
template <MessageID kId, class T>
void AnnounceValue(const std::string&, const Json& value) {
    MessageCenter::QueueMessage<kId>(FromJson<T>(value));
}

template <MessageID kId, class T>
void AnnounceChild(const std::string& key, const Json& value) {
    MessageCenter::QueueMessage<kId>(Keyed<T>{key, FromJson<T>(value)});
}

// Type, name and announce function all derive from the same T, so a row cannot listen for one
// record and parse another.
template <class T, MessageID kId>
CloudDBService::Row Global(std::string_view path) {
    return {TypeId::Of<T>(), TypeName<T>(), path, true, false, &AnnounceValue<kId, T>};
}

template <class T, MessageID kId>
CloudDBService::Row PlayerRecord(std::string_view root) {
    return {TypeId::Of<T>(), TypeName<T>(), root, false, false, &AnnounceValue<kId, T>};
}

/// Logs an error that the database sent a listener in place of a value; true when there was one.
bool LoggedError(const CloudDBService::Row& row, const DatabaseEvent& event) {
    if (!event.error) return false;
    Log::Error("[DBService] Value {} error {}: {}", row.name, event.error->code, event.error->message);
    return true;
}

// True for no text, for "" (all_of holds on an empty range) and for white space alone, such as "
// \n". The range from \t to \r covers the control characters 9 to 13.
bool IsBlank(const std::optional<std::string>& text) {
    return !text || std::ranges::all_of(*text, [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

} // namespace

// In the order in which they are subscribed.
const std::vector<CloudDBService::Row>& CloudDBService::Rows() {
    // Built on first use and constant afterwards. Listener callbacks hold references to these
    // rows, and FindRow hands out pointers that are kept across a co_await, so the elements must
    // not move or be replaced while the program runs.
    static const std::vector<Row> kRows = {
        Global<ClientSettings, MessageID::ClientSettingsUpdated>("client"),
        Global<Store, MessageID::StoreUpdated>("store"),
        Global<LiveStorePrice, MessageID::StoreUpdated>("liveStore"),
        PlayerRecord<PlayerBonuses, MessageID::PlayerBonusesUpdated>("playerbonus/"),
        PlayerRecord<PlayerData, MessageID::PlayerUpdated>("player/"),
        PlayerRecord<Wallet, MessageID::WalletUpdated>("wallet/"),
        PlayerRecord<Backpack, MessageID::BackpackUpdated>("backpack/"),
        PlayerRecord<Team, MessageID::TeamUpdated>("team/"),
        PlayerRecord<Mailbox, MessageID::MailboxUpdated>("mailbox/"),
        PlayerRecord<PurchaseHistory, MessageID::PurchaseHistoryUpdated>("purchasehistory/"),
        PlayerRecord<Achievement, MessageID::AchievementsUpdated>("achievements/"),
        PlayerRecord<PlayerHearts, MessageID::PlayerHeartsChanged>("hearts/"),
        PlayerRecord<PlayerMetadata, MessageID::MetadataUpdated>("metadata/"),
        PlayerRecord<Model::TutorialData, MessageID::TutorialDataUpdated>("tutorialdata/"),
        PlayerRecord<FriendList, MessageID::FriendListUpdated>("friendlist/"),
        {TypeId::Of<MapProgress>(), "LevelStatus", "map/", false, true,
         &AnnounceChild<MessageID::MapsUpdated, LevelStatus>},
    };
    return kRows;
}

const CloudDBService::Row* CloudDBService::FindRow(TypeId record) {
    const auto& rows = Rows();
    const auto row = std::ranges::find(rows, record, &Row::type);
    return row == rows.end() ? nullptr : &*row;
}

CloudDBService::CloudDBService(CloudDatabase& database, Lazy<Localizer> localizer)
    : database(database), localizer(localizer) {}

void CloudDBService::InitializeDatabase(const std::string& uid) {
    Log::Info("Initializing player ID: {}", uid);
    // The same player again keeps listeners, caches and arrivals; the records are just read once
    // more.
    if (playerId == uid) {
        RefreshAll();
        return;
    }

    // Has to come before the new id is stored, because SignOut resets playerId. It runs for the
    // first player too, so the caches get their clearing message then as well.
    SignOut();
    playerId = uid;
    Resume();
}

void CloudDBService::SignOut() {
    Log::Info("Logging user out: {}", playerId.value_or(""));
    // Listeners go before the caches are cleared; otherwise a value of the departing player could
    // still be announced after the clearing.
    UnsubscribeAll();
    MessageCenter::QueueMessage<MessageID::ClearDBCache>(true, Delivery::Immediate);

    // The game reads true here as "whatever the state was, it starts again".
    connected = false;
    MessageCenter::QueueMessage<MessageID::ConnectionStateChanged>(true);

    // Reset last, since UnsubscribeAll logs the id. The arrivals must go with the player: an
    // Arrived left over from one player would let PushRecord write over a record of the next that
    // has not been read.
    playerId.reset();
    listenersInitialized = false;
    arrivals.clear();
    unreadableShown = false;
}

void CloudDBService::SetOfflineMode(bool) {}

// Does nothing without a player. Calling it twice is harmless for the records, as those already
// listened to are skipped.
void CloudDBService::Resume() {
    if (IsBlank(playerId)) return;
    SubscribeAll();
    listenersInitialized = true;
}

void CloudDBService::Pause() {
    // UnsubscribeAll clears the flag, so a second Pause does nothing. The player id and the
    // arrivals stay, which lets Resume continue with the same player.
    if (listenersInitialized && !IsBlank(playerId)) UnsubscribeAll();
}

void CloudDBService::Dispose() {
    Pause();
}

std::optional<std::string> CloudDBService::PlayerID() const {
    return playerId;
}

bool CloudDBService::Connected() const {
    return connected;
}

std::string CloudDBService::PathOf(TypeId record) const {
    const Row* row = FindRow(record);
    return row == nullptr || IsBlank(playerId) ? std::string() : NodePath(*row);
}

// For player "p7" the wallet row gives "wallet/p7", while the store row gives "store" whoever is
// signed in.
std::string CloudDBService::NodePath(const Row& row) const {
    return row.global ? std::string(row.path) : std::string(row.path) + playerId.value_or("");
}

void CloudDBService::SubscribeAll() {
    for (const Row& row : Rows()) {
        if (row.byChild) {
            SubscribeForChildChanges(row);
        } else {
            SubscribeForChanges(row);
        }
    }
    // Kept apart from the listeners map because it belongs to no record; assigning here replaces
    // the handle of an earlier subscription.
    connectionListener =
        database.Reference(".info/connected").ListenToValue({*this, [this](const DatabaseEvent& event) {
                                                                 OnConnection(event);
                                                             }});
    Log::Info("Initialized listeners for userID: {}", playerId.value_or(""));
}

void CloudDBService::UnsubscribeAll() {
    Log::Info("Cleaning up listeners for user: {}", playerId.value_or(""));
    for (const Row& row : Rows()) {
        if (row.byChild) {
            UnsubscribeFromChild(row);
        } else {
            Unsubscribe(row);
        }
    }
    connectionListener.Reset();
    listenersInitialized = false;
}

void CloudDBService::SubscribeForChanges(const Row& row) {
    // Checked before the call, because emplace would turn the duplicate away only after its
    // argument had attached a second listener.
    if (listeners.contains(row.type)) return;
    listeners.emplace(
        row.type,
        database.Reference(NodePath(row)).ListenToValue({*this, [this, &row](const DatabaseEvent& event) {
                                                             OnValue(row, event);
                                                         }}));
}

void CloudDBService::SubscribeForChildChanges(const Row& row) {
    if (listeners.contains(row.type)) return;
    listeners.emplace(
        row.type,
        database.Reference(NodePath(row)).ListenToChildren({*this, [this, &row](const DatabaseEvent& event) {
                                                                OnChild(row, event);
                                                            }}));
}

void CloudDBService::Unsubscribe(const Row& row) {
    // Destroying the handle is what detaches the listener; erasing a type that has none changes
    // nothing.
    listeners.erase(row.type);
}

void CloudDBService::UnsubscribeFromChild(const Row& row) {
    listeners.erase(row.type);
}

// An error event leaves the record's arrival as it was. A JsonError that Announce rethrows ends
// here, in the log, whereas in RefreshRecord it fails the task.
void CloudDBService::OnValue(const Row& row, const DatabaseEvent& event) {
    if (LoggedError(row, event)) return;
    // An absent node is news as well: the record has no value yet, and its zero value is the truth.
    try {
        Announce(row, event.snapshot);
    } catch (const JsonError& error) {
        Log::Error("Failed to deserialize value for {}: {}", row.name, event.snapshot.RawJson());
        Log::Error("{}", error.what());
    }
}

// Serves both the map's listener and RefreshRecord. It calls the row's announce directly, so a bad
// child is logged without the dialog that Announce would show.
void CloudDBService::OnChild(const Row& row, const DatabaseEvent& event) {
    if (LoggedError(row, event)) return;
    // One malformed level result is left out; the others still count.
    try {
        row.announce(event.snapshot.Key(), event.snapshot.Value());
    } catch (const JsonError& error) {
        Log::Error("Failed to deserialize value for {}: {}: {}", row.name, event.snapshot.RawJson(),
                   error.what());
    }
}

void CloudDBService::OnConnection(const DatabaseEvent& event) {
    if (event.error || !event.snapshot.Value().IsBool()) return;
    const bool now = event.snapshot.Value().AsBool();
    // Only changes are announced. SignOut sets the field to false, so a following true counts as a
    // change, while a following false stays quiet.
    if (now == connected) return;
    connected = now;
    MessageCenter::QueueMessage<MessageID::ConnectionStateChanged>(now);
}

void CloudDBService::Announce(const Row& row, const DataSnapshot& snapshot) {
    try {
        row.announce(snapshot.Key(), snapshot.Value());
        // Reached only when the value was converted and queued. Marking it earlier would let
        // PushRecord overwrite a value that no cache has received.
        SetArrival(row.type, Arrival::Arrived);
    } catch (const JsonError&) {
        // Blocks writes to this record until a later value can be read, so the stored data that
        // could not be understood is kept.
        SetArrival(row.type, Arrival::Unreadable);
        ShowUnreadableRecord();
        throw;
    }
}

// The exchange sets the flag and returns its old value: the first call passes, later ones return
// until SignOut clears the flag.
void CloudDBService::ShowUnreadableRecord() {
    // One dialog is enough: the player can do nothing about the second record either.
    if (std::exchange(unreadableShown, true)) return;
    PresentBackendNotice(localizer, "$Notification_Record_Header", "$Notification_Record_Description");
}

void CloudDBService::SetArrival(TypeId record, Arrival arrival) {
    arrivals[record] = arrival;
}

// A record without an entry counts as NotYet, which is why clearing the map is enough to forbid
// writes again.
CloudDBService::Arrival CloudDBService::ArrivalOf(TypeId record) const {
    const auto found = arrivals.find(record);
    return found == arrivals.end() ? Arrival::NotYet : found->second;
}

Task<> CloudDBService::RefreshAll() {
    if (IsBlank(playerId)) co_return;

    // Names each record of the table once; a record added to Rows() needs an entry here too, or it
    // is listened to but not refreshed.
    static constexpr std::array kOrder = {
        TypeId::Of<ClientSettings>(),
        TypeId::Of<Store>(),
        TypeId::Of<LiveStorePrice>(),
        TypeId::Of<PlayerData>(),
        TypeId::Of<PlayerBonuses>(),
        TypeId::Of<Wallet>(),
        TypeId::Of<Backpack>(),
        TypeId::Of<Team>(),
        TypeId::Of<MapProgress>(),
        TypeId::Of<Mailbox>(),
        TypeId::Of<PurchaseHistory>(),
        TypeId::Of<Achievement>(),
        TypeId::Of<PlayerHearts>(),
        TypeId::Of<PlayerMetadata>(),
        TypeId::Of<Model::TutorialData>(),
        TypeId::Of<FriendList>(),
    };
    std::vector<Task<>> reads;
    for (const TypeId record : kOrder) {
        reads.push_back(RefreshRecord(record));
    }

    // All reads are waited for, even after one has failed. The fault passed on is the first in
    // list order, not in time: if Wallet fails and then Store, the caller gets Store's.
    std::exception_ptr firstFault;
    for (const Task<>& read : reads) {
        co_await read.Finished();
        if (!firstFault) firstFault = read.Fault();
    }
    if (firstFault) std::rethrow_exception(firstFault);
}

Task<> CloudDBService::RefreshRecord(TypeId record) {
    const Row* row = FindRow(record);
    if (row == nullptr || IsBlank(playerId)) co_return;

    // A copy, because playerId may be reset or replaced while the read is suspended. After a
    // SignOut it is empty and so differs from the copy as well.
    const std::string opened = *playerId;
    const DataSnapshot snapshot = co_await database.Reference(NodePath(*row)).Get();
    // The player may have changed during the read, and the value belongs to the one before.
    if (playerId != opened) co_return;

    if (!snapshot.Exists()) {
        // With nothing stored there is nothing a write could lose, so PushRecord may go ahead from
        // here.
        SetArrival(row->type, Arrival::Arrived);
        co_return;
    }
    if (!row->byChild) {
        Announce(*row, snapshot);
        co_return;
    }

    // The whole map, announced as its children would be.
    if (!snapshot.Value().IsObject()) {
        throw JsonError(fmt::format("\"{}\" holds {}, not level results by id", NodePath(*row),
                                    snapshot.Value().Summary()));
    }
    // A map of {"12": ..., "13": ...} queues two messages, keyed "12" and "13". The events carry
    // no error, and OnChild catches a malformed child's JsonError, so the loop goes on to the
    // rest.
    for (const auto& [key, child] : snapshot.Value().AsObject()) {
        OnChild(*row, DatabaseEvent{.snapshot = DataSnapshot(key, child)});
    }
}

Task<> CloudDBService::PushRecord(TypeId record, Json value) {
    // No open player is an error for the caller, while an unknown type or a global record is
    // passed over silently below.
    if (IsBlank(playerId)) throw UnauthorizedAccess("User is not logged in or database is not initialized!");
    const Row* row = FindRow(record);
    if (row == nullptr || row->global) co_return;

    // Refuses Unreadable as well as NotYet. The refusal throws, outside the try below, so the
    // caller learns of it.
    if (ArrivalOf(record) != Arrival::Arrived) {
        throw std::runtime_error(fmt::format(
            "{} is not written: its stored value has not been read yet, and would be lost", row->name));
    }

    try {
        co_await database.Reference(NodePath(*row)).Set(std::move(value));
    } catch (const std::exception&) {
        // A failed write ends in the log, and the task still completes normally; callers cannot
        // tell from it that the value was stored.
        Log::Exception(std::current_exception(), "CloudDBService::Push");
    }
}

} // namespace varelon
