/*
 * Groups reads and writes of stored records into one store transaction, or into a savepoint when
 * the store already has a transaction open. A path is split into a record and a place inside it;
 * Load fetches the record once into `touched`, edits change its copy in memory, and Commit writes
 * the changed records in the order they were first touched. Index and user calls go straight to
 * the store instead, inside the same transaction. Unless Commit reaches its end, the destructor
 * rolls everything back.
 */
#include "server/record_transaction.h"

#include "platform/library/log.h"
#include "platform/library/random.h"
#include "platform/library/run_state.h"
#include "server/function_failure.h"
#include "server/record_path.h"

#include <fmt/format.h>

#include <algorithm>

namespace varelon::server {

namespace {

/// Where the samples of an index start. A generator of its own, which starts alike in every run: a seeded
/// game sees the same suggestions each time it is played, and drawing them takes nothing from its chances.
struct SampleChance {
    Random generator{0x5A3D1E};
};

PathSegments Checked(std::string_view path) {
    auto segments = SplitPath(path);
    // SplitPath accepts "" and "/" as an empty list, which names no record, so that is refused
    // here as well.
    if (!segments || segments->empty()) {
        throw FunctionFailure(FailureCodes::kInvalidArgument, "That is not a valid path of the record tree.");
    }
    return *segments;
}

/// The record's name and the path inside it; the path must reach a record.
std::pair<std::string, std::span<const std::string>> Locate(const PathSegments& segments) {
    const std::size_t depth = RecordDepth(segments);
    if (segments.size() < depth) {
        throw FunctionFailure(FailureCodes::kInvalidArgument,
                              "A path must name one record, such as \"wallet/ID\", or a node inside one.");
    }
    // "wallet/ID/gold" gives "wallet/ID" and the rest {"gold"}. The span points into `segments`,
    // so the caller must keep that vector alive as long as it uses the span.
    return {JoinPath(std::span(segments).first(depth)), std::span(segments).subspan(depth)};
}

} // namespace

RecordTransaction::RecordTransaction(Store& store)
    : store(store), nested(store.InTransaction()), changesBefore(store.Changes()) {
    // A savepoint lets this object undo its own work and leave what the outer transaction did
    // before it.
    if (nested) {
        store.Savepoint();
    } else {
        store.Begin();
    }
    open = true;
}

RecordTransaction::~RecordTransaction() {
    if (!open) return;
    // An exception that left a destructor would end the program, so a failed rollback is logged
    // and goes no further.
    try {
        if (nested) {
            store.RollbackToSavepoint();
        } else {
            store.Rollback();
        }
    } catch (const std::exception& error) {
        Log::Error("[Server] A transaction could not be rolled back: {}", error.what());
    }
}

bool RecordTransaction::HasChanges() const {
    // Two places must be asked: the store's own count shows index and user writes made directly,
    // while record edits wait in `touched` until Commit. A write of an equal value counts as a
    // change too.
    if (store.Changes() != changesBefore) return true;
    return std::ranges::any_of(touched, [](const auto& entry) { return entry.second.changed; });
}

bool RecordTransaction::IsValidKey(std::string_view key) {
    return IsSafeKey(key);
}

RecordTransaction::Touched& RecordTransaction::Load(RecordSpace space, const std::string& record) {
    const auto key = std::make_pair(space, record);
    auto known = touched.find(key);
    if (known == touched.end()) {
        Touched loaded;
        // A record that the store does not have is kept as well, null before and after, so later
        // calls find it in `touched` and do not ask the store again.
        if (const auto text = store.ReadRecord(space, record)) {
            try {
                loaded.before = Json::Parse(*text);
            } catch (const JsonError& error) {
                // Damaged in the store: nothing may be written over it, and it is no fault of the caller's.
                Log::Error("[Server] The stored record {} cannot be read: {}", record, error.what());
                throw FunctionFailure(FailureCodes::kDataLoss, "The record " + record + " cannot be read.");
            }
        }
        // `before` stays as it was read, so that Commit can report both states; edits go to
        // `after` alone.
        loaded.after = loaded.before;
        known = touched.emplace(key, std::move(loaded)).first;
        // Added at the first load only, so each record is written at most once however often it is
        // edited.
        order.push_back(key);
    }
    return known->second;
}

Json RecordTransaction::ReadIn(RecordSpace space, std::string_view path) {
    const auto segments = Checked(path);
    const auto [record, inside] = Locate(segments);
    // Looks in `after`, so a read sees the writes made earlier in this transaction. The caller
    // gets a copy of the node.
    const Json* node = NodeAt(Load(space, record).after, inside);
    return node ? *node : Json();
}

void RecordTransaction::WriteIn(RecordSpace space, std::string_view path, Json value) {
    const auto segments = Checked(path);
    const auto [record, inside] = Locate(segments);
    // The path inside the record adds its own levels: {"a":[1]} written at "wallet/ID/x/y" counts
    // 2 + 2 = 4. The check comes before Load, so a refused write touches no record.
    if (inside.size() + NestingOf(value) > Json::kMaxDepth) {
        // Stored, it could never be read again, and the whole record with it.
        throw FunctionFailure(FailureCodes::kInvalidArgument, "That value nests too deeply to store.");
    }
    Touched& entry = Load(space, record);
    const bool removing = value.IsNull();
    SetNodeAt(entry.after, inside, std::move(value));
    // SetNodeAt drops emptied children but leaves the root as {}. Removing "gold" from a record
    // {"gold":5} thus ends in null here, which makes Commit delete the record.
    if (removing && entry.after.IsObject() && entry.after.Size() == 0) entry.after = Json();
    entry.changed = true;
}

Json RecordTransaction::Read(std::string_view path) {
    return ReadIn(RecordSpace::Tree, path);
}

bool RecordTransaction::Exists(std::string_view path) {
    return !Read(path).IsNull();
}

void RecordTransaction::Write(std::string_view path, Json value) {
    WriteIn(RecordSpace::Tree, path, std::move(value));
}

void RecordTransaction::Remove(std::string_view path) {
    WriteIn(RecordSpace::Tree, path, Json());
}

std::vector<std::string> RecordTransaction::Keys(std::string_view path, std::size_t limit,
                                                 std::string_view after) {
    const auto segments = Checked(path);
    // "wallet" alone comes here, as its records lie one level down. A global root such as "store"
    // is itself a record, so its keys are read from its node below.
    if (segments.size() < RecordDepth(segments)) {
        // A root: its records, page by page. Records touched here and not yet stored are not among them.
        const std::string prefix = segments.front() + "/";
        auto names = store.RecordsUnder(RecordSpace::Tree, prefix, after, limit);
        for (auto& name : names)
            name.erase(0, prefix.size());
        return names;
    }
    std::vector<std::string> keys;
    const Json node = Read(path);
    if (node.IsObject()) {
        for (const auto& [key, value] : node.AsObject())
            keys.push_back(key);
    } else if (node.IsArray()) {
        for (std::size_t i = 0; i < node.Size(); ++i)
            keys.push_back(std::to_string(i));
    }
    return keys;
}

Json RecordTransaction::ReadState(std::string_view path) {
    return ReadIn(RecordSpace::State, path);
}

void RecordTransaction::WriteState(std::string_view path, Json value) {
    WriteIn(RecordSpace::State, path, std::move(value));
}

std::optional<std::string> RecordTransaction::FindIndex(std::string_view kind, std::string_view key) {
    return store.FindIndex(kind, key);
}

void RecordTransaction::SetIndex(std::string_view kind, std::string_view key, std::string_view id) {
    const auto holder = store.FindIndex(kind, key);
    // Setting the same id again passes; only another holder is refused. The entry goes to the
    // store at once, and a rollback takes it back.
    if (holder && *holder != id) {
        throw FunctionFailure(FailureCodes::kAlreadyExists, "That " + std::string(kind) + " is taken.");
    }
    store.SetIndex(kind, key, id);
}

void RecordTransaction::RemoveIndex(std::string_view kind, std::string_view key) {
    store.RemoveIndex(kind, key);
}

std::vector<std::string> RecordTransaction::SampleIndex(std::string_view kind, std::size_t limit) {
    return store.SampleIndex(kind, limit, RunState<SampleChance>().generator.NextBits());
}

std::string RecordTransaction::ActivePlayer(std::string_view uid) {
    const auto text = store.ReadUser(uid);
    // An unknown user, a missing player and a player that is not a string all give an empty
    // string.
    if (!text) return {};
    const Json user = Json::Parse(*text);
    return user["player"].IsString() ? user["player"].AsString() : std::string();
}

void RecordTransaction::SetActivePlayer(std::string_view uid, std::string_view playerId) {
    if (!IsSafeKey(uid) || !IsSafeKey(playerId)) {
        throw FunctionFailure(FailureCodes::kInvalidArgument, "That is not a valid player id.");
    }
    const auto text = store.ReadUser(uid);
    // The stored user is read first so that its other fields survive; a new one starts with its
    // uid alone.
    Json user = text ? Json::Parse(*text) : Json::Object{{"uid", uid}};
    user.Set("player", playerId);
    store.WriteUser(uid, user.ToString());
}

std::vector<RecordChange> RecordTransaction::Commit() {
    std::vector<RecordChange> changes;
    for (const auto& key : order) {
        Touched& entry = touched.at(key);
        // Records that were only read are in `order` too and need no write.
        if (!entry.changed) continue;
        const auto& [space, record] = key;
        if (entry.after.IsNull()) {
            store.DeleteRecord(space, record);
        } else {
            const std::string text = entry.after.ToString();
            // A record is read and written whole under the store's one lock, so a huge one would slow every
            // player's calls, and reach its owner in no reply at all.
            if (text.size() > store.LargestRecord()) {
                throw FunctionFailure(
                    FailureCodes::kResourceExhausted,
                    fmt::format("The record {} would hold {} bytes, past the {} that a record "
                                "may hold; it is left as it was.",
                                record, text.size(), store.LargestRecord()));
            }
            store.WriteRecord(space, record, text);
        }
        // Changes in the State space are stored but not reported. A null `before` means the record
        // is new, a null `after` that it was deleted.
        if (space == RecordSpace::Tree) changes.push_back({record, entry.before, entry.after});
    }
    if (nested) {
        // Releasing hands the work to the outer transaction, which can still roll it back, so the
        // changes returned are not final until that one commits.
        store.ReleaseSavepoint();
    } else {
        store.Commit();
    }
    // Cleared only after the store has accepted the commit; if that throws, the destructor still
    // rolls back.
    open = false;
    return changes;
}

} // namespace varelon::server
