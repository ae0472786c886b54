#pragma once

#include "platform/library/json/json.h"
#include "server/record_transaction.h"

#include <map>
#include <string>
#include <string_view>

namespace varelon::server {

/// One player's records within a transaction: each is read when first asked for and written back by Save,
/// whole, when it was asked for as changed. Granting, hearts and purchases share it, so that a function that
/// does several of them writes each record once.
class PlayerRecords {
public:
    PlayerRecords(RecordTransaction& records, std::string playerId);

    const std::string& PlayerId() const {
        return playerId;
    }

    /// The record under a root such as "wallet", as an object (empty when absent).
    const Json& Read(std::string_view root);
    /// The same record, to change; Save writes it back.
    Json& Change(std::string_view root);

    Json& Wallet() {
        return Change("wallet");
    }
    Json& Backpack();
    Json& Team();
    Json& Hearts() {
        return Change("hearts");
    }

    /// The count of an item in the backpack; 0 when it has none.
    std::uint64_t ItemCount(std::string_view itemId);
    void SetItemCount(std::string_view itemId, std::uint64_t count);
    /// Adds to the item's count, as CountPlus does.
    void AddItems(std::string_view itemId, std::uint64_t count);

    /// Writes every changed record.
    void Save();

private:
    struct Loaded {
        Json value;
        bool changed = false;
    };

    Loaded& Load(std::string_view root);

    RecordTransaction& records;
    std::string playerId;
    std::map<std::string, Loaded, std::less<>> loaded;
};

/// held + more, or the largest count there is where that would not fit. Every count that the server adds to
/// (currencies, items, hearts) goes through it: the wallet and the backpack are their owner's to write, and a
/// count written near the top must stay there, not wrap round to a small one.
std::uint64_t CountPlus(std::uint64_t held, std::uint64_t more);

/// "ROOT/PLAYER".
std::string RecordPath(std::string_view root, std::string_view playerId);

} // namespace varelon::server
