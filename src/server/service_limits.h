#pragma once

#include <cstddef>
#include <cstdint>

namespace varelon::server {

/// How much of the shared server one player may take, so that no player can slow, fill or crowd out the
/// others. Each is a setting of `varelon-server` (docs/hosting.md) with a default that the game itself stays
/// far within; a game's own backend keeps the defaults.
struct ServiceLimits {
    /// The longest JSON text of one record. A write that would make a record longer is refused with
    /// "resource-exhausted", and the record stays as it was, readable by its owner.
    std::size_t recordBytes = std::size_t{2} << 20;
    /// Parcels that one mailbox holds. Past it, a parcel for that mailbox is refused until some are collected
    /// or expire.
    std::size_t mailboxParcels = 100;
    /// Taunts from one sender that one mailbox holds; a newer one takes the place of the sender's oldest.
    std::size_t tauntsPerSender = 10;
    /// Files, and bytes, that one player may upload in a day (from midnight UTC).
    std::size_t uploadsPerDay = 20;
    std::int64_t uploadBytesPerDay = std::int64_t{16} << 20;
    /// A reported score above this many times the level's highest star threshold (and above 1,000) is a lie,
    /// refused with "invalid-argument". The best that the bot reaches is under three times.
    std::int64_t scoreCapFactor = 10;
    /// The least time between two hearts for videos; sooner, "resource-exhausted". The next video takes at
    /// least this long to load in the game.
    std::int64_t heartRestoreGapMs = 500;

    /// The defaults, each replaced by its `VARELON_…` setting in the environment when that is set. Throws
    /// std::runtime_error, naming the setting, for a value that is not a whole number above 0.
    static ServiceLimits FromSettings();
};

/// The setting of that name in the environment, a whole number above 0, or `fallback` when it is not set.
/// Throws std::runtime_error, naming the setting, for any other value.
std::int64_t PositiveSetting(const char* name, std::int64_t fallback);

} // namespace varelon::server
