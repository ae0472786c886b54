#pragma once

#include "backend/records/inventory_records.h"
#include "content/rewards/reward_result.h"
#include "platform/library/date_time.h"
#include "platform/library/ordered_map.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The mailbox: parcels that give things, and friend requests.
namespace varelon {

/// A parcel's text in one language.
struct LocMessage {
    /// A SystemLanguage number.
    std::int32_t lang = 0;
    std::string text;

    friend bool operator==(const LocMessage&, const LocMessage&) = default;
};
BOOST_DESCRIBE_STRUCT(LocMessage, (), (lang, text))

struct Parcel {
    DateTime TimeCreated() const;
    void SetTimeCreated(DateTime time);
    DateTime ExpirationDate() const;
    void SetExpirationDate(DateTime time);

    void MarkSeen() {
        seen = true;
    }

    std::string from;
    std::string parcelID;
    bool seen = false;
    std::int32_t priority = 0;
    std::vector<Package> contents;
    std::vector<LocMessage> message;
    std::int64_t timeCreated = 0;
    std::int64_t expirationDate = 0;

    friend bool operator==(const Parcel&, const Parcel&) = default;
};
BOOST_DESCRIBE_STRUCT(Parcel, (),
                      (from, parcelID, seen, priority, contents, message, timeCreated, expirationDate))

/// A request from another player, kept under the sender's id after it has been answered.
struct FriendRequest {
    struct Status {
        static constexpr std::string_view Pending = "PENDING";
        static constexpr std::string_view Rejected = "REJECTED";
        static constexpr std::string_view Accepted = "ACCEPTED";
    };

    DateTime TimeSent() const;

    void MarkSeen() {
        seen = true;
    }

    bool IsPending() const {
        return status == Status::Pending;
    }

    std::string status;
    bool seen = false;
    std::int64_t sent = 0;

    // Filled in by the client from the sender's profile and the map key; never stored.
    std::string fromDisplayName;
    std::string fromPlayerId;
    std::string fromPhoto;

    friend bool operator==(const FriendRequest&, const FriendRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(FriendRequest, (), (status, seen, sent))

using MailboxParcels = std::vector<Parcel>;
/// By the sender's player id.
using MailboxFriendRequests = OrderedMap<std::string, FriendRequest>;

/// Under "mailbox/".
struct Mailbox {
    std::optional<MailboxParcels> parcels;
    std::optional<MailboxFriendRequests> friends;

    friend bool operator==(const Mailbox&, const Mailbox&) = default;
};
BOOST_DESCRIBE_STRUCT(Mailbox, (), (parcels, friends))

struct ParcelHistory {
    enum class ParcelStatus : std::int32_t { Received, Rejected, Expired };
    BOOST_DESCRIBE_NESTED_ENUM(ParcelStatus, Received, Rejected, Expired)

    ParcelStatus status = ParcelStatus::Received;
    Parcel parcel;

    friend bool operator==(const ParcelHistory&, const ParcelHistory&) = default;
};
BOOST_DESCRIBE_STRUCT(ParcelHistory, (), (status, parcel))

/// Past parcels. The database has no node for it.
struct MailHistory {
    std::optional<std::vector<ParcelHistory>> pastParcels;

    friend bool operator==(const MailHistory&, const MailHistory&) = default;
};
BOOST_DESCRIBE_STRUCT(MailHistory, (), (pastParcels))

struct ParcelRewards {
    std::vector<RewardResult> rewarded;
};
BOOST_DESCRIBE_STRUCT(ParcelRewards, (), (rewarded))

/// Reply of "Parcels-AcceptParcels", posted as PlayerReceivedReward.
struct AcceptParcelsResult {
    /// Filled in by the client with the items held before the parcels were opened.
    Backpack previousInventory;
    std::vector<std::string> acceptedParcels;
    std::vector<ParcelRewards> rewards;
};
BOOST_DESCRIBE_STRUCT(AcceptParcelsResult, (), (previousInventory, acceptedParcels, rewards))

namespace ParcelExtensions {

/// The text of the language, else the last English one, else the first.
std::string Localize(const std::vector<LocMessage>& message, std::int32_t language);

} // namespace ParcelExtensions

} // namespace varelon
